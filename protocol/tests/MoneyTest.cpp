#include "protocol/Money.h"

#include "protocol/TextConverter.h"

#include <climits>
#include <cstdint>
#include <gtest/gtest.h>

namespace {

TEST(FormatMoney, WritesCentsAsUnitsAndTwoDigitFractions) {
    struct Case {
        std::int64_t cents;
        const char* text;
    };
    const Case cases[] = {
        {0, "0"},
        {5, ".05"},
        {9, ".09"},
        {50, ".50"},
        {100, "1"},
        {150, "1.50"},
        {1200, "12"},
        {1234, "12.34"},
        {-7, "-.07"},
        {-150, "-1.50"},
        {-100, "-1"},
        {INT_MAX, "21474836.47"},
        {INT_MIN, "-21474836.48"},
        // Twice a 32-bit stake, as a table's high stake is shown.
        {2 * std::int64_t{INT_MAX}, "42949672.94"},
        {INT64_MAX, "92233720368547758.07"},
        {INT64_MIN, "-92233720368547758.08"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FormatMoney(c.cents), c.text) << c.cents;
}

class FormatMoneyFormats : public ::testing::Test {
protected:
    void SetUp() override { InitTextConverters(); }
    void TearDown() override { InitTextConverters(); }

    // Gives the real-money item the format `format`, as a server document would.
    static void SetRealMoneyFormat(const std::string& format) {
        const CTextConverterItem items[] = {{'P', "mt.play-money", "Play Money", "%1%"},
                                            {'R', "mt.real-money", "Real Money", format}};
        TheMoneyTypeConverter.SetItems(items, 2);
    }
};

TEST_F(FormatMoneyFormats, PlacesTheAmountIntoItsMoneyTypeFormat) {
    EXPECT_EQ(FormatMoney(250, 'R'), "2.50");
    SetRealMoneyFormat("$%1%");
    EXPECT_EQ(FormatMoney(250, 'R'), "$2.50");
    EXPECT_EQ(FormatMoney(-5, 'R'), "$-.05");
    EXPECT_EQ(FormatMoney(250, 'P'), "2.50");
    EXPECT_EQ(FormatMoney(250, 'X'), "2.50");
    EXPECT_EQ(FormatMoney(250), "2.50");
}

// A broken format from the server must not make every amount throw, in
// painting above all, nor pad it to a server-given size; the amount shows
// plain. Literal text, "%%" and repeated placeholders stay as sent.
TEST_F(FormatMoneyFormats, FallsBackToThePlainAmountForAnyOtherFormat) {
    struct Case {
        const char* format;
        const char* text;
    };
    const Case cases[] = {
        {"%", "2.50"},
        {"%2%", "2.50"},
        {"%1% %2%", "2.50"},
        {"100%", "2.50"},
        {"USD", "2.50"},
        {"", "2.50"},
        {"%1%%", "2.50"},
        {"%|", "2.50"},
        {"%1$2000000000s", "2.50"},
        {"%|1$2000000000|", "2.50"},
        {"%s", "2.50"},
        {"%1$6s", "2.50"},
        {"3\xff\xff_5\xff%%%'T%%\xeb", "2.50"}, // overran Boost.Format's buffer
        {"100%% %1%", "100% 2.50"},
        {"%1% (%1%)", "2.50 (2.50)"},
        {"%1% 2000000000", "2.50 2000000000"},
        {"\u20ac%1%", "\u20ac"
                      "2.50"},
    };
    for (const Case& c : cases) {
        SetRealMoneyFormat(c.format);
        EXPECT_EQ(FormatMoney(250, 'R'), c.text) << c.format;
    }
}

} // namespace
