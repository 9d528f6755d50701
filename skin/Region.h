#pragma once

#include "skin/image/Image.h"

#include <QRegion>

namespace Controls {

// The window region covering the rectangles of an image's opaque pixels.
QRegion ToQRegion(const CRegionRects& rects);

} // namespace Controls
