/*
 * Hit test of a placed picture, whose right and bottom edges lie outside.
 */
#include "skin/GraphicImagePoint.h"

bool CGraphicImagePoint::HitTest(int x, int y) const {
    if (const QRegion* region = GetRegion())
        return region->contains(QPoint(x, y));
    return x >= m_x && y >= m_y && x < m_x + GetWidth() && y < m_y + GetHeight();
}
