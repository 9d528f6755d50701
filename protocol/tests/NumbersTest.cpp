/*
 * Checks the conversions between numbers and text, the duration format, the checksum and the
 * elapsed-time clock. Most tests are tables of inputs and expected results, chosen around the
 * limits of 32-bit integers and the points where a format changes.
 */
#include "protocol/Numbers.h"

#include <chrono>
#include <climits>
#include <gtest/gtest.h>
#include <stdexcept>
#include <string>
#include <thread>

namespace {

TEST(IntToString, WritesPlainDecimal) {
    EXPECT_EQ(IntToString(0), "0");
    EXPECT_EQ(IntToString(-42), "-42");
    EXPECT_EQ(IntToString(1234567), "1234567");
    EXPECT_EQ(IntToString(INT32_MIN), "-2147483648");
    EXPECT_EQ(UIntToString(UINT32_MAX), "4294967295");
}

// Values beyond 32 bits clamp to the nearest limit instead of failing. A leading space, a plus
// sign and leading zeros are accepted.
TEST(StringToInt, ReadsWholeTextsAndClampsTo32Bits) {
    struct Case {
        const char* text;
        std::int32_t value;
    };
    const Case cases[] = {
        {"12", 12},
        {" 12", 12},
        {"+12", 12},
        {"-12", -12},
        {"007", 7},
        {"2147483647", INT32_MAX},
        {"-2147483648", INT32_MIN},
        {"2147483648", INT32_MAX},
        {"99999999999", INT32_MAX},
        {"-99999999999", INT32_MIN},
    };
    for (const Case& c : cases)
        EXPECT_EQ(StringToInt(c.text), c.value) << c.text;
}

TEST(StringToInt, ThrowsForTextThatIsNotWhollyANumber) {
    // A trailing space is an error although a leading one is not, and a number followed by other
    // text is refused, not cut short.
    for (const std::string text : {"", "12a", "12 ", "abc", "-", " ", "1.5", "0x10"}) {
        try {
            StringToInt(text);
            ADD_FAILURE() << "no error for '" << text << "'";
        } catch (const std::logic_error& e) {
            EXPECT_EQ(e.what(), "ERROR: Cannot convert " + text + " to int");
        }
    }
    // The explicit length of 4 keeps the bytes after the zero, which would otherwise end the text
    // at a valid "12". Splitting the literal stops the 3 from joining the \0 escape.
    EXPECT_THROW(StringToInt(std::string("12\0"
                                         "3",
                                         4)),
                 std::logic_error);
}

// The day part appears from 86400 seconds on. INT32_MAX is 24855 days and 11647 seconds, or
// 03:14:07. INT32_MIN has a magnitude one larger, which does not fit in 32 signed bits.
TEST(FormatDuration, WritesDaysAndTwoDigitFields) {
    struct Case {
        std::int32_t seconds;
        const char* text;
    };
    const Case cases[] = {
        {0, "00:00:00"},
        {59, "00:00:59"},
        {3661, "01:01:01"},
        {86399, "23:59:59"},
        {86400, "1d 00:00:00"},
        {86400 + 3661, "1d 01:01:01"},
        {-61, "-00:01:01"},
        {INT32_MAX, "24855d 03:14:07"},
        {INT32_MIN, "-24855d 03:14:08"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FormatDuration(c.seconds), c.text) << c.seconds;
}

TEST(Crc32, MatchesTheIeeeCrc) {
    EXPECT_EQ(Crc32("", 0), 0u);
    EXPECT_EQ(Crc32("abc", 3), 0x352441C2u);
    EXPECT_EQ(Crc32("123456789", 9), 0xCBF43926u);
    // Zero and high bytes show that the data is neither treated as text nor sign-extended.
    const unsigned char bytes[] = {0x00, 0xFF, 0x80};
    EXPECT_EQ(Crc32(bytes, 3), 0x81DDA740u);
}

TEST(ElapsedMilliseconds, CountsWallTimeWhileTheProcessSleeps) {
    const std::int64_t before = ElapsedMilliseconds();
    EXPECT_GE(before, 0);
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    const std::int64_t slept = ElapsedMilliseconds() - before;
    EXPECT_GE(slept, 50);
    // The wide upper bound tolerates a busy machine but still catches a wrong unit: 50 ms counted
    // in microseconds would be 50000.
    EXPECT_LT(slept, 5000);
}

} // namespace
