/*
 * Loads a PNG into a skin picture and paints it. Load builds the bitmap and region in locals and
 * stores them only once both are ready, which is how a failure leaves the members alone. The draw
 * methods all end in DrawFragment, which passes on the stored transparency and alpha.
 */
#include "skin/GraphicImage.h"

#include "platform/ui/WindowHelpers.h"
#include "skin/PainterContext.h"
#include "skin/image/DrawBitmap.h"
#include "skin/image/PngFile.h"

#include <stdexcept>
#include <system_error>

std::string CurrentImageFile;

namespace {

// The error texts are kept to the length of the buffer they were once
// formatted in.
constexpr std::size_t MaxErrorLength = 1023;

[[noreturn]] void ThrowLoadError(const std::string& reason) {
    const std::string text = "Error loading " + CurrentImageFile + ".\n" + reason;
    throw std::runtime_error(text.substr(0, MaxErrorLength));
}

// A failed open or read is told in the system's words.
std::string ReasonOf(const CPngError& error) {
    return error.SystemError() ? std::system_category().message(error.SystemError())
                               : error.Reason();
}

} // namespace

void CGraphicImage::Load(const std::string& path, bool makeRegion) {
    // Set before anything can fail, since ThrowLoadError takes the path from here.
    CurrentImageFile = path;
    CPngFile png;
    try {
        png.Open(path);
    } catch (const CPngError& error) {
        ThrowLoadError(ReasonOf(error));
    }
    const int channels = png.GetChannels();
    if (channels != 3 && channels != 4)
        ThrowLoadError("Unsupported image format.");
    Controls::CImage bitmap(m_transparent);
    try {
        bitmap.LoadFragment(png, {0, 0, png.GetWidth(), png.GetHeight()});
    } catch (const std::runtime_error& error) {
        // Decoding errors get the same path prefix as failed opens.
        ThrowLoadError(error.what());
    }
    // Only a four-channel picture gets a region. The QImage wraps the bitmap's pixels without
    // copying them, so the bitmap must stay in place until the region is made.
    std::optional<QRegion> region;
    if (makeRegion && channels == 4)
        region = Platform::RegionFromAlpha(QImage(bitmap.GetBits(), bitmap.GetWidth(),
                                                  bitmap.GetHeight(), bitmap.GetStride(),
                                                  QImage::Format_ARGB32_Premultiplied));

    m_transparent = bitmap.HasAlpha();
    // The size is read before the bitmap is moved away.
    m_width = bitmap.GetWidth();
    m_height = bitmap.GetHeight();
    m_bitmap = std::move(bitmap);
    m_region = std::move(region);
    m_path = path;
}

bool CGraphicImage::Draw(Controls::CPainterContext& dc) {
    return DrawAt(0, 0, dc);
}

bool CGraphicImage::DrawAt(int x, int y, Controls::CPainterContext& dc) const {
    return DrawFragment(x, y, 0, 0, m_width, m_height, dc);
}

bool CGraphicImage::DrawPart(int x, int y, int cx, int cy, Controls::CPainterContext& dc) const {
    return DrawFragment(x, y, 0, 0, cx, cy, dc);
}

bool CGraphicImage::DrawFragment(int dstX, int dstY, int srcX, int srcY, int cx, int cy,
                                 Controls::CPainterContext& dc) const {
    return Controls::DrawBitmap(dc, dstX, dstY, GetBitmap(), srcX, srcY, cx, cy, m_transparent,
                                m_alpha);
}

void CGraphicImage::Free() {
    // The size, path, transparency and alpha keep their values.
    m_region.reset();
    m_bitmap = Controls::CImage();
}
