#pragma once

#include "skin/GraphicImage.h"
#include "skin/GraphicPoint.h"

// A skin picture placed at a point of its window.
class CGraphicImagePoint : public CGraphicImage, public CGraphicPoint {
public:
    CGraphicImagePoint() = default;
    ~CGraphicImagePoint() override = default;
    CGraphicImagePoint(const CGraphicImagePoint&) = default;
    CGraphicImagePoint& operator=(const CGraphicImagePoint&) = default;

    // The whole picture at its point.
    bool Draw(Controls::CPainterContext& dc) override { return DrawAt(m_x, m_y, dc); }
    // With a region, the region holds the point as it is given (image
    // coordinates); without one, the picture's rectangle at its point does.
    virtual bool HitTest(int x, int y) const;
};
