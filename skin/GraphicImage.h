#pragma once

#include "skin/image/Image.h"

#include <QRegion>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>

namespace Controls {
class CPainterContext;
}

// The PNG being loaded, named by the load errors. User-interface thread only.
extern std::string CurrentImageFile;

// A skin picture with an optional hit region built from its alpha. Loaded
// once by the skin readers and drawn by the skinned windows, on the
// user-interface thread. Copies own copies of the pixels and the region.
class CGraphicImage {
public:
    CGraphicImage() = default;
    virtual ~CGraphicImage() = default;
    CGraphicImage(const CGraphicImage&) = default;
    CGraphicImage& operator=(const CGraphicImage&) = default;

    // Fills the image from a PNG file; every failure is a std::runtime_error
    // "Error loading <path>.\n<reason>" and leaves the image as it was.
    virtual void Load(const std::string& path, bool makeRegion);
    // The whole image at (0, 0).
    virtual bool Draw(Controls::CPainterContext& dc);

    bool DrawAt(int x, int y, Controls::CPainterContext& dc) const;
    // The top-left cx x cy pixels at (x, y).
    bool DrawPart(int x, int y, int cx, int cy, Controls::CPainterContext& dc) const;
    bool DrawFragment(int dstX, int dstY, int srcX, int srcY, int cx, int cy,
                      Controls::CPainterContext& dc) const;

    bool IsLoaded() const { return m_bitmap.HasBitmap(); }
    bool HasRegion() const { return m_region.has_value(); }
    // In image coordinates; null when there is none.
    const QRegion* GetRegion() const { return m_region ? &*m_region : nullptr; }
    // Hands the region over (to a window that is shaped by it); the image
    // holds none afterwards.
    std::optional<QRegion> TakeRegion() { return std::exchange(m_region, std::nullopt); }
    const Controls::CImage* GetBitmap() const { return IsLoaded() ? &m_bitmap : nullptr; }
    int GetWidth() const { return m_width; }
    int GetHeight() const { return m_height; }
    std::uint8_t GetAlpha() const { return m_alpha; }
    void SetAlpha(std::uint8_t alpha) { m_alpha = alpha; }
    // Set before a load, it asks for a premultiplied, blended picture; a
    // load clears it unless the PNG has four channels.
    bool IsTransparent() const { return m_transparent; }
    void SetTransparent(bool transparent) { m_transparent = transparent; }
    const std::string& GetPath() const { return m_path; }

    void Free();

protected:
    // The pixels, for a class that paints into its own picture; null
    // without a bitmap.
    Controls::CImage* GetPixels() { return IsLoaded() ? &m_bitmap : nullptr; }

private:
    Controls::CImage m_bitmap;
    std::optional<QRegion> m_region;
    int m_width = 0;
    int m_height = 0;
    bool m_transparent = true;
    std::uint8_t m_alpha = 255;
    std::string m_path;
};
