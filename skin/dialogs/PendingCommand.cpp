/*
 * Builds a WM_COMMAND record in the caller's storage, overwriting all four fields; nothing is
 * posted here.
 */
#include "skin/dialogs/PendingCommand.h"

PendingCommand& MakeCommandMsg(PendingCommand& record, Platform::WindowHandle window,
                               std::uint16_t code, std::uint16_t id, Platform::LPARAM lParam) {
    record = {window, Platform::WM_COMMAND, Platform::MakeWParam(id, code), lParam};
    return record;
}
