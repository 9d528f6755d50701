#pragma once

#include "skin/graphic/GraphicControlWindow.h"

#include <QLineEdit>

// A skinned edit: the edit types and draws its own text, in the skin's
// colour, over the state image (and the owner's background where the image
// lets it show), or over the system's window colour (tag 1, opaque). Such
// an edit is repainted whole after every change of its text or scroll
// position.
class CGraphicEditControl : public CGraphicControlWindow<QLineEdit> {
public:
    CGraphicEditControl();

    // Tag 1: the system's window colour under the text, no image.
    bool IsOpaque() const { return GetTag() == 1; }

protected:
    void ApplySkin() override;
    // The edit draws the text.
    void DrawText(QPainter&) override {}
    void OnAttached() override;
    bool OnPaintEvent() override;
    unsigned CurrentState() const override;
    std::span<const StateImageRule> StateOrder() const override;
};
