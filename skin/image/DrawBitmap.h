#pragma once

#include <cstdint>

namespace Controls {

class CImage;
class IDrawContext;

// Draws the part (srcX, srcY, width, height) of a bitmap at (x, y), cut to
// what the bitmap holds: a negative source offset moves the destination
// instead. False when there is no bitmap or nothing is left to draw.
bool DrawBitmap(IDrawContext& dc, int x, int y, const CImage* bitmap, int srcX, int srcY, int width,
                int height, bool useAlpha, std::uint8_t alpha);

} // namespace Controls
