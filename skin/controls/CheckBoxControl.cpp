/*
 * Draws a check box as a skin frame with a caption, while Qt's checkable button underneath keeps
 * the checked state and toggles it. Input goes to Qt first and is followed by a repaint. A new
 * caption changes the measured size, so SetText places the control again.
 */
#include "skin/controls/CheckBoxControl.h"

#include "platform/core/WindowMessages.h"
#include "platform/ui/WindowCore.h"
#include "skin/PainterContext.h"

#include <algorithm>

namespace Controls {

namespace {

// The space between the frame and the caption.
constexpr int CaptionGap = 2;

} // namespace

CCheckBoxControl::CCheckBoxControl() : CControlWindow({false, true}) {
    // Without this Qt would neither keep a checked state nor emit toggled.
    setCheckable(true);
    setFocusPolicy(Qt::StrongFocus);
    connect(this, &QAbstractButton::clicked, this,
            [this] { Platform::SendCommand(*this, Platform::BN_CLICKED); });
    // Checking it by code shows at once as well.
    connect(this, &QAbstractButton::toggled, this, [this] { repaint(); });
}

int CCheckBoxControl::GetState() const {
    return isChecked() ? StateActive : StateNormal;
}

CSize CCheckBoxControl::GetSize() const {
    const CSize frame = GetFrameSize();
    const CSize text = MeasureText(font());
    // A 16 by 16 frame with a caption of 50 by 14 gives 68 by 16.
    return {frame.cx + CaptionGap + text.cx, std::max(text.cy, frame.cy)};
}

void CCheckBoxControl::SetText(const std::string& text) {
    CControlWindow::SetText(text);
    // Runs after the text is stored, because SetPosition calls GetSize, which measures the new
    // caption.
    SetPosition(GetBox());
}

void CCheckBoxControl::PaintControl(CPainterContext& dc, const QRect& rect) {
    const CSize frame = GetFrameSize();
    // In a control 20 high, a frame 14 high starts at 3; row 1 is the checked picture.
    DrawFrame({0, (rect.height() - frame.cy) / 2}, 0, GetState() == StateActive ? 1 : 0, dc, 255);
    const int captionLeft = frame.cx + CaptionGap;
    DrawText(dc.Painter(), QRect(captionLeft, 0, rect.width() - captionLeft, rect.height()), 1);
}

template <class Default> void CCheckBoxControl::RedrawAfterDefault(Default&& handling) {
    handling();
    repaint();
}

void CCheckBoxControl::mousePressEvent(QMouseEvent* event) {
    RedrawAfterDefault([&] { CControlWindow::mousePressEvent(event); });
}

void CCheckBoxControl::mouseReleaseEvent(QMouseEvent* event) {
    RedrawAfterDefault([&] { CControlWindow::mouseReleaseEvent(event); });
}

void CCheckBoxControl::keyPressEvent(QKeyEvent* event) {
    RedrawAfterDefault([&] { CControlWindow::keyPressEvent(event); });
}

void CCheckBoxControl::keyReleaseEvent(QKeyEvent* event) {
    RedrawAfterDefault([&] { CControlWindow::keyReleaseEvent(event); });
}

} // namespace Controls
