#include "skin/PainterContext.h"

#include "skin/image/Image.h"

#include <QImage>
#include <QPainter>
#include <bit>

namespace Controls {

// CImage keeps blue, green, red, alpha bytes, which is a premultiplied
// ARGB32 QImage only where the 32-bit word is stored little-end first.
static_assert(std::endian::native == std::endian::little);

bool CPainterContext::Blit(int x, int y, const CImage& image, int srcX, int srcY, int width,
                           int height, bool useAlpha, std::uint8_t alpha) {
    if (!m_painter.isActive())
        return false;
    // A view of the pixels, not a copy: drawing reads the buffer directly.
    const QImage view(image.GetBits(), image.GetWidth(), image.GetHeight(), image.GetStride(),
                      QImage::Format_ARGB32_Premultiplied);
    m_painter.save();
    m_painter.setCompositionMode(useAlpha ? QPainter::CompositionMode_SourceOver
                                          : QPainter::CompositionMode_Source);
    m_painter.setOpacity(useAlpha ? alpha / 255.0 : 1.0);
    m_painter.drawImage(QPoint(x, y), view, QRect(srcX, srcY, width, height));
    m_painter.restore();
    return true;
}

} // namespace Controls
