/*
 * Raises the window before opening its information box, and leaves the window alone when the text
 * is empty.
 */
#include "clients/common/dialogs/GameServerNotice.h"

#include "platform/ui/MessageBox.h"
#include "platform/ui/WindowHelpers.h"

void ShowGameServerNotice(QWidget& window, const std::string& text) {
    if (text.empty())
        return;
    Platform::BringWindowToFront(window);
    Platform::MessageBox(&window, text, "Game Server", Platform::MB_ICONINFORMATION);
}
