#pragma once

#include "skin/controls/ControlBitmap.h"
#include "skin/controls/ControlPosition.h"
#include "skin/controls/ControlText.h"
#include "skin/controls/LoadableControl.h"

#include <QAbstractButton>
#include <QLineEdit>
#include <QWidget>

class QPainter;

namespace Controls {

class CPainterContext;

// How a control reacts to the mouse over it.
struct CHoverFlags {
    bool hover = true; // the control shows a hovered state
    bool hand = true;  // while hovered, the cursor is the hand
};

// The states a control's look is chosen by.
enum ControlState { StateNormal = 0, StateDisabled = 1, StateHovered = 2, StateActive = 3 };

// A skinned control: a child widget of its window, created hidden, filled
// from its skin node by LoadControl and shown at its end. Every paint
// composes the background piece under the control, its frame and its
// caption in one surface and copies that to the screen, so nothing flickers.
// Where no background is set, the surface stays transparent and the parent
// shows beneath. TBase is the Qt widget the control stands on.
//
// The object belongs to its window's object (usually a member of it); the
// parent widget given to Create must not be deleted before it.
template <class TBase>
class CControlWindow : public TBase,
                       public CControlPosition,
                       public CLoadableControl,
                       public CControlBitmap,
                       public CControlText {
public:
    explicit CControlWindow(CHoverFlags flags);

    // Makes the control a hidden child of parent with the control id; false
    // without a parent.
    bool Create(QWidget* parent, int id, IControlsBackground* background);

    bool IsHovered() const { return m_hovered; }
    CHoverFlags GetHoverFlags() const { return m_flags; }
    // Changing the flags ends a hover under way.
    void SetHoverFlags(CHoverFlags flags);

    // 1 disabled, 2 hovered, else 0; classes choose their own.
    virtual int GetState() const;
    // The control's rectangle in its parent.
    CRect GetControlRect() const;

protected:
    // The frame and the caption over the background already in the surface.
    virtual void PaintControl(CPainterContext& dc, const QRect& rect) = 0;
    // Composes the control and copies it onto the widget.
    void PaintSurface();

    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    void OnMouseMove(const QPoint& point);
    void SetHovered(bool hovered);

    CHoverFlags m_flags;
    bool m_hovered = false;
};

extern template class CControlWindow<QWidget>;
extern template class CControlWindow<QAbstractButton>;
extern template class CControlWindow<QLineEdit>;

} // namespace Controls
