/*
 * Converts attribute texts to colours and alignment codes, and joins and splits paths. Unknown or
 * malformed values fall back to a default instead of raising an error.
 */
#include "skin/res/ResTexts.h"

#include <algorithm>
#include <limits>

namespace Res {

namespace {

int HexDigit(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// The leading hexadecimal digits; too many of them saturate.
std::uint32_t LeadingHex(std::string_view text) {
    std::uint64_t value = 0;
    for (const char c : text) {
        const int digit = HexDigit(c);
        if (digit < 0)
            break;
        // Capped at every digit, so the 64-bit product cannot overflow; once at the cap, further
        // digits leave it there.
        value = std::min<std::uint64_t>(value * 16 + static_cast<unsigned>(digit),
                                        std::numeric_limits<std::uint32_t>::max());
    }
    return static_cast<std::uint32_t>(value);
}

} // namespace

std::uint32_t ParseColor(std::string_view text) {
    const std::size_t digits = text.find_first_not_of('#');
    if (digits == std::string_view::npos)
        return 0;
    const std::uint32_t value = LeadingHex(text.substr(digits));
    // Only the low 24 bits count. "#FF0000" has red 255 and gives 255, "#0000FF" gives 0xFF0000.
    // Short forms are not expanded: "#F00" is 0x000F00, a green of 15.
    const std::uint32_t red = (value >> 16) & 255, green = (value >> 8) & 255, blue = value & 255;
    return red | green << 8 | blue << 16;
}

int ParseAlign(std::string_view text) {
    if (text == "right")
        return 2;
    return text == "center" ? 1 : 0;
}

int ParseVAlign(std::string_view text) {
    if (text == "bottom")
        return 2;
    return text == "middle" ? 1 : 0;
}

std::string JoinPath(const std::string& base, const std::string& relative) {
    if (base.empty())
        return relative;
    const char last = base.back();
    return base + (last == '/' || last == '\\' ? "" : "/") + relative;
}

// Both "/group/leaf" and "group\\leaf/" split at slashes of either kind give "group" and "leaf".
std::vector<std::string> SplitPath(std::string_view text, std::string_view separators) {
    std::vector<std::string> parts;
    std::string part;
    for (const char c : text) {
        if (separators.find(c) == std::string_view::npos) {
            part += c;
            continue;
        }
        if (!part.empty())
            parts.push_back(std::move(part));
        // A moved-from string has an unspecified value, so it is cleared before the next part.
        part.clear();
    }
    // The last part has no separator after it to trigger the push in the loop.
    if (!part.empty())
        parts.push_back(std::move(part));
    return parts;
}

} // namespace Res
