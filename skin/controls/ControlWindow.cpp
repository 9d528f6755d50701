/*
 * Gives skinned controls their hover tracking, state and flicker-free painting over three Qt
 * bases. Mouse moves and leaves end in SetHovered, which flips the shared flag and asks for a
 * repaint; the paint event then composes background and control through PaintSurface. A new Qt
 * base needs its own instantiation at the end and the matching extern line in the header.
 */
#include "skin/controls/ControlWindow.h"

#include "platform/ui/Cursors.h"
#include "platform/ui/Painting.h"
#include "platform/ui/WindowCore.h"
#include "skin/PainterContext.h"

#include <QMouseEvent>
#include <QPainter>

namespace Controls {

template <class TBase>
CControlWindow<TBase>::CControlWindow(CHoverFlags flags)
    : TBase(nullptr), CControlPosition(static_cast<QWidget&>(*this)), m_flags(flags) {
    // Hover follows every move, not only moves with a button down.
    this->setMouseTracking(true);
}

template <class TBase>
bool CControlWindow<TBase>::Create(QWidget* parent, int id, IControlsBackground* background) {
    if (!parent)
        return false;
    this->setParent(parent);
    Platform::SetControlId(*this, id);
    // An explicit hide keeps Qt from showing the child along with its parent, so it stays out of
    // sight until something calls show.
    this->hide();
    SetBackground(background);
    return true;
}

template <class TBase> void CControlWindow<TBase>::SetHoverFlags(CHoverFlags flags) {
    // The hover must end under the old flags: if hand were cleared first, SetHovered would skip
    // unsetCursor and the hand would stay.
    SetHovered(false);
    m_flags = flags;
}

template <class TBase> int CControlWindow<TBase>::GetState() const {
    if (!this->isEnabled())
        return StateDisabled;
    return m_hovered ? StateHovered : StateNormal;
}

template <class TBase> CRect CControlWindow<TBase>::GetControlRect() const {
    const QRect rect = this->geometry();
    return {rect.x(), rect.y(), rect.width(), rect.height()};
}

template <class TBase> void CControlWindow<TBase>::PaintSurface() {
    QImage surface = Platform::CreateSurface(this->width(), this->height());
    {
        // The inner scope ends this painter before the surface is copied to the widget.
        QPainter painter(&surface);
        painter.setFont(this->font());
        CPainterContext dc(painter);
        const CRect rect = GetControlRect();
        DrawBackground(dc, rect, rect.GetSize());
        // The surface begins at the control's own corner, so the derived class paints from (0, 0),
        // not from the place in the parent.
        PaintControl(dc, QRect(0, 0, rect.cx, rect.cy));
    }
    QPainter painter(this);
    painter.drawImage(0, 0, surface);
}

template <class TBase> void CControlWindow<TBase>::paintEvent(QPaintEvent*) {
    PaintSurface();
}

template <class TBase> void CControlWindow<TBase>::mouseMoveEvent(QMouseEvent* event) {
    OnMouseMove(event->position().toPoint());
    TBase::mouseMoveEvent(event);
}

template <class TBase> void CControlWindow<TBase>::leaveEvent(QEvent* event) {
    SetHovered(false);
    TBase::leaveEvent(event);
}

// Every point of the control counts as inside.
template <class TBase> void CControlWindow<TBase>::OnMouseMove(const QPoint&) {
    // Without the hover flag m_hovered stays false, so the hand flag alone has no effect.
    if (m_flags.hover)
        SetHovered(true);
}

template <class TBase> void CControlWindow<TBase>::SetHovered(bool hovered) {
    // Moves arrive in streams; only a real change touches the cursor and repaints.
    if (m_hovered == hovered)
        return;
    m_hovered = hovered;
    if (m_flags.hand) {
        if (hovered)
            this->setCursor(Platform::LoadSystemCursor(Platform::SystemCursor::Hand));
        else
            this->unsetCursor();
    }
    this->update();
}

template class CControlWindow<QWidget>;
template class CControlWindow<QAbstractButton>;
template class CControlWindow<QLineEdit>;

} // namespace Controls
