/*
 * Turns attribute texts into numbers and reports bad input as CComError. Whole numbers are parsed
 * once into 64 bits and then narrowed to the caller's range, so wrong form and wrong size give
 * different codes. Decimals take their own path through std::from_chars, which ignores the locale.
 */
#include "skin/dom/VariantConversions.h"

#include "skin/dom/ComError.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <system_error>

namespace {

std::string_view TrimBlanks(std::string_view text) {
    const auto begin = text.find_first_not_of(" \t");
    // Text of blanks only must stop here: substr with npos would throw a std::exception.
    if (begin == std::string_view::npos)
        return {};
    // For " 42 " begin is 1 and the last non-blank is 2, so the length is 2 - 1 + 1 = 2.
    return text.substr(begin, text.find_last_not_of(" \t") - begin + 1);
}

bool AllDigits(std::string_view text) {
    // Empty text counts as no number, so "" and a lone "+" become TypeMismatch.
    return !text.empty() && text.find_first_not_of("0123456789") == std::string_view::npos;
}

// Digits beyond what 64 bits hold still read as an overflow below.
std::int64_t ParseWholeNumber(std::string_view text) {
    text = TrimBlanks(text);
    bool negative = false;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    if (!AllDigits(text))
        throw CComError(CComError::TypeMismatch);
    std::uint64_t magnitude = 0;
    const auto result = std::from_chars(text.data(), text.data() + text.size(), magnitude);
    // The 2^62 limit keeps the cast and the negation below within 64 bits, and lies far beyond
    // what either caller accepts.
    if (result.ec == std::errc::result_out_of_range || magnitude > (std::uint64_t{1} << 62))
        throw CComError(CComError::Overflow);
    const auto value = static_cast<std::int64_t>(magnitude);
    return negative ? -value : value;
}

std::int64_t InRange(std::int64_t value, std::int64_t low, std::int64_t high) {
    if (value < low || value > high)
        throw CComError(CComError::Overflow);
    return value;
}

} // namespace

std::int32_t VariantToInt(std::string_view text) {
    return static_cast<std::int32_t>(InRange(ParseWholeNumber(text),
                                             std::numeric_limits<std::int32_t>::min(),
                                             std::numeric_limits<std::int32_t>::max()));
}

std::uint8_t VariantToByte(std::string_view text) {
    // "-1" has a valid form, so it fails as Overflow, not TypeMismatch.
    return static_cast<std::uint8_t>(InRange(ParseWholeNumber(text), 0, 255));
}

double VariantToDouble(std::string_view text) {
    text = TrimBlanks(text);
    // std::from_chars does not accept a leading plus.
    if (!text.empty() && text.front() == '+')
        text.remove_prefix(1);
    // Digits or a point first: no "inf", "nan" or second sign.
    const bool numeric = !text.empty() && (AllDigits(text.substr(0, 1)) || text[0] == '.' ||
                                           (text[0] == '-' && text.size() > 1));
    if (!numeric)
        throw CComError(CComError::TypeMismatch);
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value,
                                              std::chars_format::fixed);
    // Checked before the range, so "8.5pt" or "1e5", where fixed format stops early, is a
    // TypeMismatch.
    if (end != text.data() + text.size())
        throw CComError(CComError::TypeMismatch);
    if (error == std::errc::result_out_of_range || !std::isfinite(value))
        throw CComError(CComError::Overflow);
    return value;
}
