#pragma once

#include <cstdint>

namespace Controls {

class CImage;

// Where images are drawn. The window layer implements it over its painter;
// tests implement it to see what reaches the screen.
class IDrawContext {
public:
    virtual ~IDrawContext() = default;

    // Draws the part (srcX, srcY, width, height) of the image, which lies
    // inside it, with its top-left corner at (x, y): with useAlpha blended
    // source-over (per-pixel premultiplied alpha times the constant alpha),
    // otherwise copied opaque. Returns whether it was drawn.
    virtual bool Blit(int x, int y, const CImage& image, int srcX, int srcY, int width, int height,
                      bool useAlpha, std::uint8_t alpha) = 0;
};

} // namespace Controls
