/*
 * Joins a picture and a text box: loading fits the box to the picture, and drawing paints the text
 * over it.
 */
#include "skin/GraphicImageText.h"

#include "skin/PainterContext.h"

bool CGraphicImageText::HitTest(int x, int y) const {
    if (const QRegion* region = GetRegion())
        return region->contains(QPoint(x, y));
    return CGraphicRect::HitTest(x, y);
}

void CGraphicImageText::Load(const std::string& path, bool makeRegion) {
    // Runs first, so a failed load throws before the box changes.
    CGraphicImage::Load(path, makeRegion);
    const auto fit = [](int& position, int& size, int imageSize) {
        if (size == imageSize)
            return;
        // A box of 100 at 10 with a picture of 60 moves to 30.
        if (size > 0)
            position += (size - imageSize) / 2;
        size = imageSize;
    };
    fit(m_x, m_cx, CGraphicImage::GetWidth());
    fit(m_y, m_cy, CGraphicImage::GetHeight());
}

bool CGraphicImageText::Draw(Controls::CPainterContext& dc) {
    const bool drawn = DrawAt(m_x, m_y, dc);
    DrawTextAt(m_x, m_y, dc.Painter());
    return drawn;
}
