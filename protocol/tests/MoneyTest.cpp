#include "protocol/Money.h"

#include "protocol/TextConverter.h"

#include <climits>
#include <gtest/gtest.h>

namespace {

TEST(FormatMoney, WritesCentsAsUnitsAndTwoDigitFractions) {
    struct Case {
        int cents;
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
    };
    for (const Case& c : cases)
        EXPECT_EQ(FormatMoney(c.cents), c.text) << c.cents;
}

class FormatMoneyFormats : public ::testing::Test {
protected:
    void SetUp() override { InitTextConverters(); }
    void TearDown() override { InitTextConverters(); }

    // Gives the real-money item the server-sent format `format`.
    static void SetRealMoneyFormat(const std::string& format) {
        const auto document =
            ParseXmlText("<r><converter name='MoneyType'><item key='mt.play-money'/>"
                         "<item key='mt.real-money' format='" +
                         format + "'/></converter></r>");
        ASSERT_NE(document, nullptr);
        TheMoneyTypeConverter.LoadFromXml(document->document_element());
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
// painting above all; the amount shows plain.
TEST_F(FormatMoneyFormats, FallsBackToThePlainAmountForABrokenFormat) {
    for (const char* format : {"%", "%2%", "%1% %2%", "100%", "USD", "%1%%", "%|"}) {
        SetRealMoneyFormat(format);
        EXPECT_EQ(FormatMoney(250, 'R'), "2.50") << format;
    }
}

// Padding every amount to a server-given size could exhaust memory while
// painting; modest padding and digits around the placeholder stay as sent.
TEST_F(FormatMoneyFormats, TakesNoHugePaddingFromTheServer) {
    struct Case {
        const char* format;
        const char* text;
    };
    const Case cases[] = {
        {"%1$2000000000s", "2.50"},
        {"%|1$2000000000|", "2.50"},
        {"%|2000000000T*|%1%", "2.50"},
        {"%1$256s", "2.50"},
        {"%1$6s", "  2.50"},
        {"%|1$-6|", "2.50  "},
        {"%1% 1000000", "2.50 1000000"},
        {"100%% %1%", "100% 2.50"},
        {"%1%2000000000", "2.502000000000"},
    };
    for (const Case& c : cases) {
        SetRealMoneyFormat(c.format);
        EXPECT_EQ(FormatMoney(250, 'R'), c.text) << c.format;
    }
}

} // namespace
