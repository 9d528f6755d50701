#pragma once

#include "skin/image/DrawContext.h"

class QPainter;

namespace Controls {

// Draws images through a Qt painter: the device context of every skinned
// paint. The painter belongs to the caller and is active for as long as
// this context is used.
class CPainterContext : public IDrawContext {
public:
    explicit CPainterContext(QPainter& painter) : m_painter(painter) {}

    QPainter& Painter() { return m_painter; }

    // Source-over with the constant alpha as opacity, or a plain copy.
    bool Blit(int x, int y, const CImage& image, int srcX, int srcY, int width, int height,
              bool useAlpha, std::uint8_t alpha) override;

private:
    QPainter& m_painter;
};

} // namespace Controls
