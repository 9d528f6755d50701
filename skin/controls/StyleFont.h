#pragma once

#include <QFont>
#include <cstdint>
#include <optional>

namespace Res {
class CResStyle;
}

namespace Controls {

// A font and the colour texts are drawn in (0x00BBGGRR). No font: the
// widget's own.
struct CFontSlot {
    std::optional<QFont> font;
    std::uint32_t color = 0;
};

// The font a style describes: the character height is the size in points
// times -4/3, truncated (8 gives 10 pixels, 0 the default height); the weight
// is the leading number of the weight text, or bold for a text beginning
// with "b" or "B", else normal; italic for a style beginning with "i" or "o"
// in either case. The face keeps its first 31 characters.
QFont CreateStyleFont(const Res::CResStyle& style);

// The slot takes the style's font and colour.
void SetStyleFont(const Res::CResStyle& style, CFontSlot& slot);

} // namespace Controls
