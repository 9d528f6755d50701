/*
 * Holds a picture as one block of 32-bit pixels, fills it from a decoded PNG, blends other
 * pictures into it and hands it to a drawing context. A load runs through Create, which sizes a
 * cleared buffer, and then CopyRow, which converts the PNG row by row. The alpha flag settled
 * during the load later tells Draw whether to ask for blending or an opaque copy. BlendImage works
 * on the pixels in memory instead, and its SSE2 path must give the same bytes as BlendPixel.
 */
#include "skin/image/Image.h"

#include "platform/core/AlphaRuns.h"
#include "skin/image/DrawBitmap.h"
#include "skin/image/PngFile.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <stdexcept>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace Controls {

namespace {

// Pixels below this alpha are outside an image's region.
constexpr std::uint8_t RegionAlpha = 5;

bool FitsInside(const CRect& rect, int width, int height) {
    // The sums are made in 64 bits: with x = 1 and cx = 2147483647 an int would overflow. An empty
    // rectangle passes here and is refused later by Create.
    return rect.x >= 0 && rect.y >= 0 && rect.cx >= 0 && rect.cy >= 0 &&
           static_cast<long long>(rect.x) + rect.cx <= width &&
           static_cast<long long>(rect.y) + rect.cy <= height;
}

// The blend of one source pixel over one destination pixel. The colours move
// toward the source by alpha / 256, the shift flooring the signed product,
// which is d * (256 - a) + s * a shifted (never above 255); the alpha gains
// the source's share of what was left, capped at 255.
inline void BlendPixel(const std::uint8_t* s, std::uint8_t* d) {
    const int a = s[3];
    for (int c = 0; c < 3; ++c)
        d[c] = static_cast<std::uint8_t>((d[c] * (256 - a) + s[c] * a) >> 8);
    // The cap is needed because the shift floors: d = 255 and a = 128 give 255 - 127 + 128 = 256,
    // which would wrap to 0 in a byte.
    d[3] = static_cast<std::uint8_t>(std::min(d[3] - ((d[3] * a) >> 8) + a, 255));
}

#ifdef __SSE2__
// BlendPixel on two pixels widened to 16-bit lanes. Every intermediate fits
// an unsigned lane (at most 255 * 256), and the final pack caps the alpha.
inline __m128i BlendTwo(__m128i s, __m128i d) {
    // Copies each pixel's alpha, the last of its four lanes, over all four, so that one
    // multiplication serves every channel.
    const __m128i a = _mm_shufflehi_epi16(_mm_shufflelo_epi16(s, 0xFF), 0xFF);
    const __m128i colour =
        _mm_srli_epi16(_mm_add_epi16(_mm_mullo_epi16(d, _mm_sub_epi16(_mm_set1_epi16(256), a)),
                                     _mm_mullo_epi16(s, a)),
                       8);
    const __m128i alpha =
        _mm_add_epi16(_mm_sub_epi16(d, _mm_srli_epi16(_mm_mullo_epi16(d, a), 8)), a);
    // Both formulas run on all lanes; the mask takes the alpha result in lanes 3 and 7 and the
    // colour result elsewhere.
    const __m128i alphaLanes = _mm_set_epi16(-1, 0, 0, 0, -1, 0, 0, 0);
    return _mm_or_si128(_mm_and_si128(alphaLanes, alpha), _mm_andnot_si128(alphaLanes, colour));
}
#endif

// A count of 10 makes two steps of four pixels and leaves two to BlendPixel; a count of zero or
// less does nothing.
void BlendRow(const std::uint8_t* s, std::uint8_t* d, long long count) {
    long long i = 0;
#ifdef __SSE2__
    const __m128i zero = _mm_setzero_si128();
    for (; i + 4 <= count; i += 4, s += 16, d += 16) {
        const __m128i source = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s));
        const __m128i destination = _mm_loadu_si128(reinterpret_cast<const __m128i*>(d));
        const __m128i low =
            BlendTwo(_mm_unpacklo_epi8(source, zero), _mm_unpacklo_epi8(destination, zero));
        const __m128i high =
            BlendTwo(_mm_unpackhi_epi8(source, zero), _mm_unpackhi_epi8(destination, zero));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(d), _mm_packus_epi16(low, high));
    }
#endif
    for (; i < count; ++i, s += 4, d += 4)
        BlendPixel(s, d);
}

} // namespace

void CImage::Create(int width, int height) {
    // Swapping with an empty vector frees the old buffer before the new one is allocated. The size
    // is zeroed with it, so a throw below leaves size and pixels in agreement.
    std::vector<std::uint8_t>().swap(m_pixels);
    m_width = 0;
    m_height = 0;
    if (width < 1 || height < 1 || width > MaxSide || height > MaxSide)
        throw std::runtime_error("CreateDIBSection failed");
    try {
        m_pixels.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4, 0);
    } catch (const std::bad_alloc&) {
        throw std::runtime_error("CreateDIBSection failed");
    }
    m_width = width;
    m_height = height;
}

// Relies on the width that Create has just set. Three-channel pixels become opaque; with the alpha
// flag a colour of 200 at alpha 128 is stored as 200 * 128 / 255 = 100.
void CImage::CopyRow(const std::uint8_t* from, int channels, std::uint8_t* to) const {
    for (int x = 0; x < m_width; ++x, from += channels, to += 4) {
        if (channels == 3) {
            std::memcpy(to, from, 3);
            to[3] = 255;
        } else if (m_alpha) {
            const int a = from[3];
            for (int c = 0; c < 3; ++c)
                to[c] = static_cast<std::uint8_t>(from[c] * a / 255);
            to[3] = from[3];
        } else {
            std::memcpy(to, from, 4);
        }
    }
}

void CImage::LoadFragment(const CPngFile& png, const CRect& rect) {
    if (!png.IsInitialized())
        throw std::runtime_error("CImage::LoadFragment() CPngFile is not initialized.");
    if (!FitsInside(rect, png.GetWidth(), png.GetHeight()))
        throw std::runtime_error("CImage::LoadFragment() Fragment doesn't fit into image");
    const int channels = png.GetChannels();
    if (channels != 3 && channels != 4)
        throw std::runtime_error("CImage::LoadFragment() Unsupported image format.");
    Create(rect.cx, rect.cy);
    // The flag is only ever lowered: after a three-channel load, a four-channel one into the same
    // object is no longer premultiplied.
    m_alpha = m_alpha && channels == 4;
    for (int y = 0; y < m_height; ++y)
        CopyRow(png.GetRow(rect.y + y) + static_cast<std::size_t>(rect.x) * channels, channels,
                PixelAt(0, y));
}

void CImage::LoadPng(const std::string& path) {
    CPngFile png;
    png.Open(path);
    LoadFragment(png, {0, 0, png.GetWidth(), png.GetHeight()});
}

std::optional<CRegionRects> CImage::CreateRegion() const {
    if (!HasBitmap())
        return std::nullopt;
    CRegionRects rects;
    Platform::ForEachAlphaRun(PixelAt(0, 0), m_width, m_height, GetStride(), RegionAlpha,
                              [&](int x, int y, int width) { rects.emplace_back(x, y, width, 1); });
    return rects;
}

void CImage::BlendImage(int x, int y, const CImage& source) {
    if (!HasBitmap() || !source.HasBitmap())
        return;
    // The overlap in this picture's coordinates: a source 10 wide at x = -3 over a picture 5 wide
    // gives left 0 and right 5, and reading starts at source column 3.
    const long long left = std::max(0LL, static_cast<long long>(x));
    const long long top = std::max(0LL, static_cast<long long>(y));
    const long long right =
        std::min<long long>(m_width, static_cast<long long>(x) + source.m_width);
    const long long bottom =
        std::min<long long>(m_height, static_cast<long long>(y) + source.m_height);
    for (long long row = top; row < bottom; ++row) {
        const std::uint8_t* s =
            source.PixelAt(static_cast<int>(left - x), static_cast<int>(row - y));
        BlendRow(s, PixelAt(static_cast<int>(left), static_cast<int>(row)), right - left);
    }
}

bool CImage::Draw(const CPoint& to, const CRect& part, IDrawContext& dc, std::uint8_t alpha) const {
    return DrawBitmap(dc, to.x, to.y, this, part.x, part.y, part.cx, part.cy, m_alpha, alpha);
}

bool CImage::Draw(const CPoint& to, IDrawContext& dc, std::uint8_t alpha) const {
    return Draw(to, CRect(0, 0, m_width, m_height), dc, alpha);
}

bool CImage::Draw(int x, int y, IDrawContext& dc, std::uint8_t alpha) const {
    return Draw(CPoint{x, y}, dc, alpha);
}

} // namespace Controls
