/*
 * Turns a label into a clickable link: a left press takes the focus and arms m_pressed, and the
 * matching release disarms it and sends the command if the mouse is still inside.
 */
#include "skin/controls/HyperlinkControl.h"

#include "platform/ui/WindowCore.h"
#include "skin/PainterContext.h"

#include <QMouseEvent>

namespace Controls {

CHyperlinkControl::CHyperlinkControl() : CLabelControl(CHoverFlags{true, true}) {}

bool CHyperlinkControl::Create(QWidget* parent, int id, IControlsBackground* background) {
    if (!CLabelControl::Create(parent, id, background))
        return false;
    // Set here because the label's constructor turned the focus off.
    setFocusPolicy(Qt::StrongFocus);
    return true;
}

void CHyperlinkControl::PaintControl(CPainterContext& dc, const QRect& rect) {
    DrawText(dc.Painter(), rect, 0, IsHovered() ? &m_hoverLook : nullptr);
}

void CHyperlinkControl::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton)
        return CLabelControl::mousePressEvent(event);
    // Qt keeps the mouse with the widget pressed until the release.
    setFocus(Qt::MouseFocusReason);
    m_pressed = true;
}

void CHyperlinkControl::mouseReleaseEvent(QMouseEvent* event) {
    // A release whose press did not begin on this link must not count as a click.
    if (event->button() != Qt::LeftButton || !m_pressed)
        return CLabelControl::mouseReleaseEvent(event);
    // Disarmed before the inside test, so a release outside also ends the press.
    m_pressed = false;
    if (rect().contains(event->position().toPoint()))
        Platform::SendCommand(*this, 0);
}

} // namespace Controls
