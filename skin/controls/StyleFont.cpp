#include "skin/controls/StyleFont.h"

#include "platform/ui/Fonts.h"
#include "skin/res/ResStyle.h"

#include <algorithm>
#include <cstdlib>
#include <string>

namespace Controls {

namespace {

// Face names were held in a 32-character field with its terminator.
constexpr std::size_t MaxFaceLength = 31;
// Sizes come from skin files; this keeps the height to what a screen shows
// (and inside an int).
constexpr double MaxHeight = 4096;

int StyleHeight(std::int32_t points) {
    const double height = points * -1.3333333333333333;
    return static_cast<int>(std::clamp(height, -MaxHeight, MaxHeight));
}

int StyleWeight(const std::string& text) {
    if (text.empty())
        return 400;
    const long number = std::clamp(std::strtol(text.c_str(), nullptr, 10), -1000L, 1000L);
    if (number != 0)
        return static_cast<int>(number);
    return text[0] == 'b' || text[0] == 'B' ? 700 : 400;
}

bool StyleItalic(const std::string& text) {
    return !text.empty() && std::string("iIoO").find(text[0]) != std::string::npos;
}

} // namespace

QFont CreateStyleFont(const Res::CResStyle& style) {
    const std::string face = style.fontName.substr(0, MaxFaceLength);
    const int height = StyleHeight(style.fontSize);
    const int weight = StyleWeight(style.fontWeight);
    const bool italic = StyleItalic(style.fontStyle);
    if (height != 0)
        return Platform::CreateFont(face, height, weight, italic);
    // Height 0 asks for the default size: the application font's.
    QFont font;
    font.setFamily(QString::fromStdString(face));
    font.setStyleStrategy(QFont::PreferAntialias);
    font.setWeight(static_cast<QFont::Weight>(std::clamp(weight, 100, 900)));
    font.setItalic(italic);
    return font;
}

void SetStyleFont(const Res::CResStyle& style, CFontSlot& slot) {
    slot.font = CreateStyleFont(style);
    slot.color = style.color;
}

} // namespace Controls
