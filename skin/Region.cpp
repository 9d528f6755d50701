#include "skin/Region.h"

#include <QRect>
#include <QVector>

namespace Controls {

// The rectangles come banded row by row and never abut, which is what
// QRegion::setRects takes as it stands.
QRegion ToQRegion(const CRegionRects& rects) {
    QVector<QRect> bands;
    bands.reserve(static_cast<qsizetype>(rects.size()));
    for (const CRect& rect : rects)
        bands.append(QRect(rect.x, rect.y, rect.cx, rect.cy));
    QRegion region;
    region.setRects(bands.constData(), static_cast<int>(bands.size()));
    return region;
}

} // namespace Controls
