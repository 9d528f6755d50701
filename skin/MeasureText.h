#pragma once

#include "skin/image/Rect.h"

#include <string>

class QFont;

namespace Controls {

// The width and height the text takes in the font, line breaks included.
CSize MeasureText(const QFont& font, const std::string& text);

} // namespace Controls
