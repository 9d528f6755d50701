#pragma once

#include "skin/controls/ControlWindow.h"

namespace Controls {

// A picture with a caption aligned as its box says.
class CImgLabelControl : public CControlWindow<QWidget> {
public:
    CImgLabelControl();

    // Takes the place of an item the window made itself: the item's parent,
    // control id and place; the item is hidden and gives up its id.
    bool SubclassWindow(QWidget& item, IControlsBackground* background);

    CSize GetSize() const override { return GetFrameSize(); }
    void SetText(const std::string& text) override;

protected:
    void PaintControl(CPainterContext& dc, const QRect& rect) override;
};

} // namespace Controls
