#pragma once

#include "skin/controls/LabelControl.h"

namespace Controls {

// A label that shows its hover look under the mouse and tells the window
// WM_COMMAND (id, 0) when it is pressed and released with the mouse inside.
class CHyperlinkControl : public CLabelControl {
public:
    CHyperlinkControl();

    // Unlike a label, a link takes the focus with Tab.
    bool Create(QWidget* parent, int id, IControlsBackground* background);

    CFontSlot& HoverLook() { return m_hoverLook; }

protected:
    void PaintControl(CPainterContext& dc, const QRect& rect) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    CFontSlot m_hoverLook;
    bool m_pressed = false;
};

} // namespace Controls
