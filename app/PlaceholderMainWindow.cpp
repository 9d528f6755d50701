/*
 * Shows a fixed-size window painted with the skin's lobby picture or a plain fill. The picture is
 * loaded once, in the constructor, and whether it is null then decides both the window's size and
 * how it is painted. The constructor reads TheSkinResources, so the skin has to be loaded by then.
 */
#include "app/PlaceholderMainWindow.h"

#include "app/ProgramTexts.h"
#include "idlehook/Restmon.h"
#include "platform/core/WindowMessages.h"
#include "platform/core/WindowMessaging.h"
#include "skin/SkinResources.h"

#include <QPainter>

namespace {

constexpr QSize PlainSize(800, 560);

// The lobby screen's background picture; null when the skin has none.
QImage LobbyBackground() {
    // Whatever a skin lookup throws becomes a null image, so a missing picture does not stop the
    // window.
    try {
        const CSkinResources::Node screen =
            TheSkinResources.FindChild(TheSkinResources.GetCurrentSkin(), "lobbyscreen");
        const std::string file = TheSkinResources.GetScreenImageFolder(screen) +
                                 CSkinResources::GetAttribute(screen, "img");
        return QImage(QString::fromStdString(CSkinResources::FilePath(file)));
    } catch (...) {
        return {};
    }
}

} // namespace

CPlaceholderMainWindow::CPlaceholderMainWindow() : m_background(LobbyBackground()) {
    RestmonInit();
    setWindowTitle(ProductCaption);
    setWindowIcon(TheSkinResources.LoadSkinIcon(CSkinResources::IconClient, false));
    // The size is logical, pixels divided by the device pixel ratio: a picture of 1600 by 1120 at
    // ratio 2 gives 800 by 560.
    setFixedSize(m_background.isNull() ? PlainSize : m_background.deviceIndependentSize().toSize());
}

CPlaceholderMainWindow::~CPlaceholderMainWindow() {
    // Balances the constructor's RestmonInit.
    RestmonTerm();
}

bool CPlaceholderMainWindow::ProcessWindowMessage(Platform::UINT message, Platform::WPARAM,
                                                  Platform::LPARAM, Platform::LRESULT&) {
    if (message == Platform::WM_DESTROY)
        Platform::PostQuitMessage(0);
    // False for WM_DESTROY too: the message is only observed here.
    return false;
}

void CPlaceholderMainWindow::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    if (m_background.isNull())
        painter.fillRect(rect(), QColor(0x1f, 0x4d, 0x34));
    else
        painter.drawImage(0, 0, m_background);
}
