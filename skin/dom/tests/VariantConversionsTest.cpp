/*
 * Checks the text-to-number conversions against texts they must accept and texts they must reject.
 * FailureOf turns a raised CComError into its code, so one comparison shows both that a conversion
 * failed and why: Mismatch for text that is not a number, Overflow for a number outside the target
 * type.
 */
#include "skin/dom/VariantConversions.h"

#include "skin/dom/ComError.h"

#include <gtest/gtest.h>

#include <clocale>
#include <functional>
#include <optional>
#include <string>

namespace {

// The code a conversion raised, or nullopt when it converted.
template <typename Convert>
std::optional<CComError::HResult> FailureOf(Convert convert, const std::string& text) {
    // Only CComError is caught; another exception leaves the helper and fails the test. A nullopt
    // never equals a code, so a text that converts by mistake fails the comparison too.
    try {
        convert(text);
        return std::nullopt;
    } catch (const CComError& error) {
        return error.Code();
    }
}

constexpr auto Mismatch = CComError::TypeMismatch;
constexpr auto Overflow = CComError::Overflow;

} // namespace

TEST(VariantToInt, ReadsSignedDecimalWithinThirtyTwoBits) {
    const struct {
        const char* text;
        std::int32_t value;
    } good[] = {{"0", 0},         {"42", 42},       {"-7", -7},
                {"+9", 9},        {"  15 ", 15},    {"007", 7},
                {"2147483647", 2147483647}, {"-2147483648", -2147483647 - 1}};
    for (const auto& c : good)
        EXPECT_EQ(VariantToInt(c.text), c.value) << c.text;

    const struct {
        const char* text;
        CComError::HResult code;
    } bad[] = {{"", Mismatch},          {" ", Mismatch},         {"-", Mismatch},
               {"12px", Mismatch},      {"0x10", Mismatch},      {"1.5", Mismatch},
               {"--1", Mismatch},       {"- 1", Mismatch},       {"1 2", Mismatch},
               {"2147483648", Overflow}, {"-2147483649", Overflow},
               {"99999999999999999999999999", Overflow}};
    for (const auto& c : bad)
        EXPECT_EQ(FailureOf(VariantToInt, c.text), c.code) << c.text;
}

TEST(VariantToByte, TakesZeroToTwoHundredFiftyFive) {
    EXPECT_EQ(VariantToByte("0"), 0);
    EXPECT_EQ(VariantToByte(" 255"), 255);
    EXPECT_EQ(FailureOf(VariantToByte, "256"), Overflow);
    // The text is a well-formed number, so it counts as out of range and not as a mismatch.
    EXPECT_EQ(FailureOf(VariantToByte, "-1"), Overflow);
    EXPECT_EQ(FailureOf(VariantToByte, "ten"), Mismatch);
}

TEST(VariantToDouble, ReadsAPointWhateverTheLocale) {
    // A locale with a decimal comma must not change how "8.5" reads.
    const char* previous = std::setlocale(LC_NUMERIC, nullptr);
    // Copied, because a later setlocale call may overwrite the string this one returned.
    const std::string saved = previous ? previous : "C";
    std::setlocale(LC_NUMERIC, "de_DE.UTF-8");
    EXPECT_DOUBLE_EQ(VariantToDouble("8.5"), 8.5);
    EXPECT_DOUBLE_EQ(VariantToDouble(" 10 "), 10.0);
    EXPECT_DOUBLE_EQ(VariantToDouble("-1.25"), -1.25);
    EXPECT_DOUBLE_EQ(VariantToDouble(".5"), 0.5);
    for (const char* text : {"", "8,5", "abc", "nan", "inf", "8.5pt", "--1"})
        EXPECT_EQ(FailureOf(VariantToDouble, text), Mismatch) << text;
    // The locale belongs to the whole process. A failed EXPECT does not leave the test, so this
    // line still restores it.
    std::setlocale(LC_NUMERIC, saved.c_str());
}
