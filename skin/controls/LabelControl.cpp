/*
 * Draws a plain caption and re-places the label when the text changes, since an autosized label's
 * size follows its text.
 */
#include "skin/controls/LabelControl.h"

#include "skin/PainterContext.h"

namespace Controls {

namespace {

// Room an autosized label keeps beside its caption.
constexpr int AutosizeMargin = 20;

} // namespace

CLabelControl::CLabelControl() : CLabelControl(CHoverFlags{false, true}) {}

CLabelControl::CLabelControl(CHoverFlags flags) : CControlWindow(flags) {
    setFocusPolicy(Qt::NoFocus);
}

CSize CLabelControl::GetSize() const {
    if (!m_autosize)
        return GetBox().GetSize();
    const CSize text = MeasureText(font());
    // A caption 50 wide gives 70; an empty one gives 20 by 0.
    return {text.cx + AutosizeMargin, text.cy};
}

void CLabelControl::SetText(const std::string& text) {
    if (text == Text())
        return;
    // Updates are held back so that storing and placing the caption end in one repaint.
    setUpdatesEnabled(false);
    CControlWindow::SetText(text);
    SetPosition(GetBox());
    setUpdatesEnabled(true);
    update();
}

void CLabelControl::PaintControl(CPainterContext& dc, const QRect& rect) {
    DrawText(dc.Painter(), rect, 0);
}

} // namespace Controls
