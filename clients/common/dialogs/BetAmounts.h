#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// The arithmetic of the bet slider and the typed amount, in cents. Amounts
// are 64 bits wide here: a step times a slider position, or a typed amount of
// ten digits, goes beyond a 32-bit amount.
namespace BetAmounts {

// The most characters of the amount entry that are read.
inline constexpr std::size_t MaxTypedCharacters = 31;

// The slider's positions from the opening amount up to the largest one, with
// one more for the remainder when the step does not divide the gap; 0 when
// no slider can be made (a step of 0 or less, nothing above the opening
// amount). Never above the largest int.
int SliderPositions(std::int64_t opening, std::int64_t largest, std::int64_t step);

// The amount at position (1 = the base), at most cash and largest.
std::int64_t SliderAmount(std::int64_t position, std::int64_t base, std::int64_t step,
                          std::int64_t cash, std::int64_t largest);

// The typed text as a decimal number of units (leading blanks and a sign
// allowed; the first character that does not belong ends it), in cents
// rounded half up but still floating, so that no typed value can overflow
// before it is compared. 0 when the text holds no number.
double TypedCents(std::string_view text);

// The entry's text of an amount: "%.2f" of the units.
std::string EntryText(std::int64_t cents);

} // namespace BetAmounts
