#pragma once

#include "skin/image/Rect.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

class CPngFile;

namespace Controls {

class IDrawContext;

// The cover of an image's opaque pixels: one rectangle per run of such
// pixels, row by row from the top, left to right (y-x banded, never abutting).
using CRegionRects = std::vector<CRect>;

// A 32-bit picture in memory: 4 bytes a pixel in blue, green, red, alpha
// order, rows from the top, no padding (the layout of a premultiplied
// QImage, so the window layer draws it without a copy). With the alpha flag
// the colours are premultiplied and the picture is blended; without it the
// picture is copied opaque. Used on the user-interface thread only.
class CImage : public IHasSize {
public:
    // Images are decoded from files and built from computed sizes; a larger
    // side is refused before any buffer is sized.
    static constexpr int MaxSide = 4096;

    explicit CImage(bool alpha = false) : m_alpha(alpha) {}

    CSize GetSize() const override { return {m_width, m_height}; }
    int GetWidth() const { return m_width; }
    int GetHeight() const { return m_height; }
    bool HasAlpha() const { return m_alpha; }
    bool HasBitmap() const { return !m_pixels.empty(); }

    // The pixels, null without a bitmap; GetStride() bytes a row.
    std::uint8_t* GetBits() { return HasBitmap() ? m_pixels.data() : nullptr; }
    const std::uint8_t* GetBits() const { return HasBitmap() ? m_pixels.data() : nullptr; }
    int GetStride() const { return m_width * 4; }
    // Pixel (x, y) from the top-left corner; the caller keeps it inside.
    std::uint8_t* PixelAt(int x, int y) { return m_pixels.data() + Offset(x, y); }
    const std::uint8_t* PixelAt(int x, int y) const { return m_pixels.data() + Offset(x, y); }

    // A cleared (fully transparent) picture of that size in place of the old
    // one; "CreateDIBSection failed" when it cannot be made, leaving no bitmap.
    void Create(int width, int height);

    // The rectangle of an open PNG, premultiplied when the alpha flag (a
    // request on entry) survives: it stays set only for four channels.
    void LoadFragment(const CPngFile& png, const CRect& rect);
    void LoadPng(const std::string& path);

    // Pixels with an alpha of 5 or more; nothing without a bitmap.
    std::optional<CRegionRects> CreateRegion() const;

    // Composites the source over this picture with its top-left corner at
    // (x, y); what overhangs this picture is left out.
    void BlendImage(int x, int y, const CImage& source);

    bool Draw(const CPoint& to, const CRect& part, IDrawContext& dc, std::uint8_t alpha) const;
    bool Draw(const CPoint& to, IDrawContext& dc, std::uint8_t alpha) const;
    bool Draw(int x, int y, IDrawContext& dc, std::uint8_t alpha) const;

private:
    std::size_t Offset(int x, int y) const {
        return (static_cast<std::size_t>(y) * static_cast<std::size_t>(m_width) +
                static_cast<std::size_t>(x)) *
               4;
    }
    void CopyRow(const std::uint8_t* from, int channels, std::uint8_t* to) const;

    int m_height = 0;
    int m_width = 0;
    bool m_alpha;
    std::vector<std::uint8_t> m_pixels;
};

} // namespace Controls
