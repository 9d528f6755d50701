/*
 * Gives a push button its pressed look. The pressed bit is added to the base's state and ranks
 * first in this class's image order, so ChooseImage tries the selected image before the others;
 * DrawText shifts or fades the caption.
 */
#include "skin/graphic/GraphicButtonControl.h"

#include <algorithm>

bool g_HandOverButtons = false;

namespace {

// Held down shows the selected image first; then the common order.
constexpr StateImageRule ButtonStateOrder[] = {
    {GraphicPressed, ControlImage::Selected},
    {GraphicDisabled, ControlImage::Disabled},
    {GraphicHovering, ControlImage::Hot},
    {GraphicFocused, ControlImage::Focused},
};

// A channel lifted as far as the image's constant alpha lowers the face.
int Faded(int channel, int alpha) {
    // Alpha 127 adds 128: a channel of 100 becomes 228, and one of 200 stops at 255.
    return std::min(255, channel + 255 - alpha);
}

} // namespace

CGraphicButtonControl::CGraphicButtonControl() {
    SetHandCursor(g_HandOverButtons);
}

unsigned CGraphicButtonControl::CurrentState() const {
    return CGraphicControlWindow::CurrentState() | (Window()->isDown() ? GraphicPressed : 0u);
}

std::span<const StateImageRule> CGraphicButtonControl::StateOrder() const {
    return ButtonStateOrder;
}

void CGraphicButtonControl::DrawText(QPainter& painter) {
    const int width = m_cx;
    const QColor color = GetTextColor();
    if (Window()->isDown()) {
        // Widened for this call only; m_cx is also the control's box width and must be put back.
        m_cx = width + 1;
        DrawTextAt(1, 1, painter);
        m_cx = width;
        return;
    }
    const int alpha = GetAlpha();
    if (!Window()->isEnabled() && alpha != 0)
        SetTextColor(QColor(Faded(color.red(), alpha), Faded(color.green(), alpha),
                            Faded(color.blue(), alpha), color.alpha()));
    DrawTextAt(0, 0, painter);
    SetTextColor(color);
}
