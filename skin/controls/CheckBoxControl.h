#pragma once

#include "skin/controls/ControlWindow.h"

namespace Controls {

// A skinned check box: the frame (unchecked, checked) at the left, centred
// vertically, and the caption beside it. A click or Space toggles it and
// tells the window WM_COMMAND (id, BN_CLICKED). Its window gives it its
// caption; the control's size follows the caption.
class CCheckBoxControl : public CControlWindow<QAbstractButton> {
public:
    CCheckBoxControl();

    // 3 checked, else 0.
    int GetState() const override;
    // The frame, 2 pixels and the caption beside each other.
    CSize GetSize() const override;
    // Re-places the control in its box, as its size depends on the caption.
    void SetText(const std::string& text) override;

protected:
    void PaintControl(CPainterContext& dc, const QRect& rect) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;

private:
    // Runs Qt's own handling, then repaints at once, so that the new state
    // shows before anything else runs.
    template <class Default> void RedrawAfterDefault(Default&& handling);
};

} // namespace Controls
