/*
 * Turns alignment words into codes by comparing the upper-cased text with the two words of an
 * axis.
 */
#include "skin/Alignment.h"

#include <algorithm>
#include <cctype>

namespace {

std::string Upper(std::string text) {
    // The lambda takes unsigned char because toupper is undefined for negative values other than
    // EOF.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return text;
}

int Parse(const std::string& text, const char* first, int firstCode, const char* second,
          int secondCode) {
    const std::string word = Upper(text);
    if (word == first)
        return firstCode;
    if (word == second)
        return secondCode;
    // 0 is the centre code of both enums.
    return 0;
}

} // namespace

int ParseHAlign(const std::string& text) {
    return Parse(text, "LEFT", HAlignLeft, "RIGHT", HAlignRight);
}

int ParseVAlign(const std::string& text) {
    return Parse(text, "TOP", VAlignTop, "BOTTOM", VAlignBottom);
}
