#pragma once

#include "skin/graphic/GraphicControlWindow.h"

#include <QCheckBox>

// A skinned check box: the normal image is the box, the selected image the
// check mark, the text follows the box. Check state, clicks and keys are the
// check box's own, and it repaints after each of them.
class CGraphicCheckboxControl : public CGraphicControlWindow<QCheckBox> {
public:
    CGraphicCheckboxControl();

    // Over the box only.
    bool HoverHitTest(int x, int y) const override;

    // Where the box lies, in the box's coordinates.
    QRect BoxRect() const;
    // Where the text starts: the box's width and 6 pixels.
    int TextX() const;

protected:
    void ApplySkin() override;
    // The box is part of the text layer: no state image.
    const CGraphicImage& GetStateImage() const override { return m_blank; }
    void DrawText(QPainter& painter) override;

private:
    CGraphicImage m_blank; // never holds a bitmap
};
