#include "skin/GraphicFont.h"

#include "platform/ui/Fonts.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

// Face names were held in a 32-character field with its terminator.
constexpr std::size_t MaxFaceLength = 31;
// Font heights come from skin files; this keeps them to what a screen shows.
constexpr double MaxPixelSize = 4096;

// Points at 96 pixels an inch, rounded half up: 8 gives 11, 9 gives 12.
int PixelSize(double points) {
    const double pixels = std::floor(std::abs(points * 4 / 3) + 0.5);
    return static_cast<int>(std::min(pixels, MaxPixelSize));
}

// The leading number of the weight text, else bold for a word that starts
// with 'b', else normal.
int Weight(const std::string& text) {
    const long number = std::strtol(text.c_str(), nullptr, 10);
    if (number != 0)
        return static_cast<int>(std::clamp(number, 1L, 1000L));
    return !text.empty() && (text[0] == 'b' || text[0] == 'B') ? 700 : 400;
}

bool Italic(const std::string& style) {
    return !style.empty() && std::string("iIoO").find(style[0]) != std::string::npos;
}

} // namespace

// A character height in pixels (negative for the window layer); a size of 0
// keeps the system's default size.
void CGraphicFont::Create(const std::string& face, double size, const std::string& weight,
                          const std::string& style) {
    m_font = Platform::CreateFont(face.substr(0, MaxFaceLength), -PixelSize(size), Weight(weight),
                                  Italic(style));
}
