#pragma once

#include "skin/GraphicImage.h"
#include "skin/GraphicText.h"

// A text box with a picture: the description a skinned control draws from.
class CGraphicImageText : public CGraphicText, public CGraphicImage {
public:
    CGraphicImageText() = default;
    ~CGraphicImageText() override = default;
    // The text part, then the picture, whose pixels and region the copy
    // owns.
    CGraphicImageText(const CGraphicImageText&) = default;
    CGraphicImageText& operator=(const CGraphicImageText&) = default;

    // With a region, the region holds the point as it is given (image
    // coordinates); without one, the box does.
    bool HitTest(int x, int y) const override;

    // Loads the picture, then fits the box to it: an axis with a size keeps
    // its centre, an axis of size 0 keeps its corner.
    void Load(const std::string& path, bool makeRegion) override;

    // The picture at the box's corner, then the text over it.
    bool Draw(Controls::CPainterContext& dc) override;
    // The text alone.
    using CGraphicText::Draw;
};
