#include "skin/image/DrawBitmap.h"

#include "skin/image/DrawContext.h"
#include "skin/image/Image.h"

#include <algorithm>
#include <limits>

namespace Controls {

namespace {

// One axis of the source rectangle: a negative start moves the destination
// by as much and shortens the span; the span ends where the bitmap does.
// Wide arithmetic, so that no caller's numbers can overflow.
struct CSpan {
    long long to;
    long long from;
    long long length;
};

CSpan ClipSpan(int to, int from, int length, int limit) {
    CSpan span{to, from, length};
    if (span.from < 0) {
        span.to -= span.from;
        span.length += span.from;
        span.from = 0;
    }
    span.length = std::min(span.length, limit - span.from);
    return span;
}

bool FitsInt(long long value) {
    return value >= std::numeric_limits<int>::min() && value <= std::numeric_limits<int>::max();
}

} // namespace

bool DrawBitmap(IDrawContext& dc, int x, int y, const CImage* bitmap, int srcX, int srcY, int width,
                int height, bool useAlpha, std::uint8_t alpha) {
    if (!bitmap || !bitmap->HasBitmap())
        return false;
    const CSpan across = ClipSpan(x, srcX, width, bitmap->GetWidth());
    const CSpan down = ClipSpan(y, srcY, height, bitmap->GetHeight());
    if (across.length < 1 || down.length < 1 || !FitsInt(across.to) || !FitsInt(down.to))
        return false;
    return dc.Blit(static_cast<int>(across.to), static_cast<int>(down.to), *bitmap,
                   static_cast<int>(across.from), static_cast<int>(down.from),
                   static_cast<int>(across.length), static_cast<int>(down.length), useAlpha, alpha);
}

} // namespace Controls
