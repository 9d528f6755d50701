#pragma once

#include "skin/controls/ControlWindow.h"

namespace Controls {

// A caption, flush left, without a frame. Its size is its box's, or with
// autosize the caption's width plus 20 by its height.
class CLabelControl : public CControlWindow<QWidget> {
public:
    CLabelControl();

    bool IsAutosize() const { return m_autosize; }
    // Takes effect when the caption next changes.
    void SetAutosize(bool on) { m_autosize = on; }

    CSize GetSize() const override;
    // Nothing for the caption it has; otherwise the label is re-placed in its
    // box and repainted once.
    void SetText(const std::string& text) override;

protected:
    explicit CLabelControl(CHoverFlags flags);
    void PaintControl(CPainterContext& dc, const QRect& rect) override;

private:
    bool m_autosize = false;
};

} // namespace Controls
