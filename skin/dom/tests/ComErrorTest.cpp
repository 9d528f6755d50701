/*
 * Checks the text given for known, interface-defined and other codes, and the choice between
 * description and code text.
 */
#include "skin/dom/ComError.h"

#include <gtest/gtest.h>

#include <string>
#include <type_traits>

// Readers catch std::exception and CComError apart; the two must never meet.
static_assert(!std::is_base_of_v<std::exception, CComError>);

TEST(ComError, GivesTheFixedTextOfEachCode) {
    const struct {
        // Unsigned, because codes from 0x80000000 up do not fit a signed 32-bit value without the
        // cast below.
        std::uint32_t code;
        const char* text;
    } cases[] = {
        {0x80004003, "Invalid pointer"},
        {0x80020005, "Type mismatch."},
        {0x8002000A, "Out of present range."},
        {0x80040200, "IDispatch error #0"},
        {0x80040205, "IDispatch error #5"},
        {0x8004FFFF, "IDispatch error #65023"},
        {0x80040100, "Unknown error 0x80040100"},
        {0x80050000, "Unknown error 0x80050000"},
        {0x1, "Unknown error 0x1"},
    };
    // Both ends of the interface range are covered with a code outside each: 0x8004FFFF -
    // 0x80040200 = 65023.
    for (const auto& c : cases)
        EXPECT_EQ(CComError(static_cast<CComError::HResult>(c.code)).ErrorMessage(), c.text)
            << std::hex << c.code;
}

TEST(ComError, DetailPrefersTheDescriptionAndKeepsItVerbatim) {
    EXPECT_EQ(CComError(CComError::Pointer).Detail(), "Invalid pointer");
    // The percent signs must survive, so the description may not be used as a format string.
    EXPECT_EQ(CComError(CComError::Pointer, "bad %s here %d").Detail(), "bad %s here %d");
}
