/*
 * Turns a point size into pixels, a ready QFont and text; Font takes its size from Pixels, so both
 * round alike.
 */
#include "tools/skingen/SkinFont.h"

#include <cmath>
#include <sstream>

namespace SkinGen {

// 8 points are 10.67 pixels: 10 when whole is set, 11 otherwise.
int SkinFont::Pixels() const {
    const double pixels = points * 4.0 / 3.0;
    return static_cast<int>(whole ? std::trunc(pixels) : std::lround(pixels));
}

SkinFont SkinFont::Whole() const {
    return {std::ceil(points), bold, true};
}

QFont SkinFont::Font() const {
    QFont font(FontFamily);
    font.setPixelSize(Pixels());
    font.setWeight(bold ? QFont::Bold : QFont::Normal);
    font.setStyleStrategy(QFont::PreferAntialias);
    return font;
}

std::string SkinFont::SizeText() const {
    std::ostringstream text;
    text << points;
    return text.str();
}

} // namespace SkinGen
