/*
 * Shows one picture frame with a caption over it, and can stand in for an existing widget.
 */
#include "skin/controls/ImgLabelControl.h"

#include "platform/ui/WindowCore.h"
#include "skin/PainterContext.h"

namespace Controls {

CImgLabelControl::CImgLabelControl() : CControlWindow({false, true}) {}

bool CImgLabelControl::SubclassWindow(QWidget& item, IControlsBackground* background) {
    const int id = Platform::ControlId(item);
    // Without a parent this fails before the item is touched, so it stays visible with its id.
    if (!Create(item.parentWidget(), id, background))
        return false;
    setGeometry(item.geometry());
    stackUnder(&item);
    item.hide();
    // Cleared last, leaving the id to the new control alone.
    Platform::SetControlId(item, 0);
    return true;
}

void CImgLabelControl::SetText(const std::string& text) {
    CControlWindow::SetText(text);
    update();
}

void CImgLabelControl::PaintControl(CPainterContext& dc, const QRect& rect) {
    DrawFrame({0, 0}, 0, 0, dc, 255);
    DrawText(dc.Painter(), rect, GetBox().align);
}

} // namespace Controls
