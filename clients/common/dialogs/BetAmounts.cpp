/*
 * Converts between slider positions, typed text and cent amounts for betting. SliderPositions
 * counts the stops and SliderAmount turns one stop into an amount. No state is kept between calls.
 */
#include "clients/common/dialogs/BetAmounts.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstdio>

namespace BetAmounts {

int SliderPositions(std::int64_t opening, std::int64_t largest, std::int64_t step) {
    if (step <= 0 || opening >= largest)
        return 0;
    const std::int64_t gap = largest - opening;
    // The extra stop covers an uneven last step: 100 to 350 by 100 gives 250 / 100 + 2 = 4 stops,
    // and SliderAmount cuts the fourth, 400, to 350.
    const std::int64_t positions = gap / step + (gap % step ? 2 : 1);
    return static_cast<int>(std::min<std::int64_t>(positions, INT_MAX));
}

std::int64_t SliderAmount(std::int64_t position, std::int64_t base, std::int64_t step,
                          std::int64_t cash, std::int64_t largest) {
    const std::int64_t amount = (std::max<std::int64_t>(position, 1) - 1) * step + base;
    return std::min({amount, cash, largest});
}

double TypedCents(std::string_view text) {
    text = text.substr(0, MaxTypedCharacters);
    const auto start = text.find_first_not_of(" \t");
    if (start == std::string_view::npos)
        return 0;
    text.remove_prefix(start);
    // std::from_chars accepts a minus sign but no plus.
    if (!text.empty() && text.front() == '+')
        text.remove_prefix(1);
    double units = 0;
    // Fixed notation: what a player types, and never an exponent that makes
    // a few characters into a vast number.
    const auto [end, error] =
        std::from_chars(text.data(), text.data() + text.size(), units, std::chars_format::fixed);
    if (error != std::errc() || !std::isfinite(units))
        return 0;
    // Adding a half before the floor absorbs binary error: 0.29 * 100 falls just under 29 and
    // still gives 29.
    return std::floor(units * 100 + 0.5);
}

std::string EntryText(std::int64_t cents) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", static_cast<double>(cents) * 0.01);
    return text;
}

} // namespace BetAmounts
