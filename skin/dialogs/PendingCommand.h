#pragma once

#include "platform/core/WindowHandle.h"
#include "platform/core/WindowMessages.h"

#include <cstdint>

// A window message kept to be posted again later: a command that needed a
// login first goes out once the login has succeeded.
struct PendingCommand {
    Platform::WindowHandle window;
    Platform::UINT message = 0;
    Platform::WPARAM wParam = 0;
    Platform::LPARAM lParam = 0;
};

// Fills the record with WM_COMMAND of that command id (low word) and
// notification code (high word) to the window; returns the record.
PendingCommand& MakeCommandMsg(PendingCommand& record, Platform::WindowHandle window,
                               std::uint16_t code, std::uint16_t id, Platform::LPARAM lParam);
