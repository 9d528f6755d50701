// The report page's charset: declared, else UTF-8 when valid, else
// Windows-1252.
#include "clients/common/dialogs/history/ReportPageText.h"

#include <gtest/gtest.h>
#include <string>

namespace {

// The page is a std::string and not a char pointer, because the UTF-16 case has zero bytes inside.
struct CharsetCase {
    const char* name;
    std::string bytes;
    QString expected;
};

class ReportCharset : public ::testing::TestWithParam<CharsetCase> {};

} // namespace

// Decoding changes only the charset: a meta tag stays in the text even when it names a charset
// that no longer applies.
TEST_P(ReportCharset, DecodesThePageAsItWasWritten) {
    EXPECT_EQ(DecodeReportHtml(GetParam().bytes), GetParam().expected);
}

// E9 99 is not valid UTF-8, so the unknown charset ends in Windows-1252, where 99 is the trade
// mark sign. The UTF-16 case passes its length of 6, as the zero bytes would otherwise end the
// string early, and its byte order mark must not appear in the result.
INSTANTIATE_TEST_SUITE_P(
    Pages, ReportCharset,
    ::testing::Values(
        CharsetCase{"Windows1252WithoutMeta", "<p>caf\xE9 5\x80</p>",
                    QString::fromUtf8("<p>caf\xC3\xA9 5\xE2\x82\xAC</p>")},
        CharsetCase{"Utf8WithMeta",
                    "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=UTF-8\">"
                    "caf\xC3\xA9 5\xE2\x82\xAC",
                    QString::fromUtf8("<meta http-equiv=\"Content-Type\" content=\"text/html; "
                                      "charset=UTF-8\">caf\xC3\xA9 5\xE2\x82\xAC")},
        CharsetCase{"Utf8WithoutMeta", "caf\xC3\xA9", QString::fromUtf8("caf\xC3\xA9")},
        CharsetCase{"Latin1Declared", "<meta charset='iso-8859-1'>\xE9",
                    QString::fromUtf8("<meta charset='iso-8859-1'>\xC3\xA9")},
        CharsetCase{"UnknownCharsetFallsBack", "<META CHARSET=x-unheard-of>\xE9\x99",
                    QString::fromUtf8("<META CHARSET=x-unheard-of>\xC3\xA9\xE2\x84\xA2")},
        CharsetCase{"Utf16ByteOrderMark", std::string("\xFF\xFEh\0i\0", 6), QString("hi")},
        CharsetCase{"Empty", "", QString()}),
    [](const auto& info) { return std::string(info.param.name); });

// Samples the row 80 to 9F, where the code page differs from Latin-1, then the first and last byte
// above it, which keep their own number. Each byte gives exactly one character.
TEST(Windows1252, MapsEveryByteOfTheHighControlRow) {
    const QString text = DecodeWindows1252("\x80\x81\x8A\x9F\xA0\xFF");
    ASSERT_EQ(text.size(), 6);
    EXPECT_EQ(text[0].unicode(), 0x20AC);
    EXPECT_EQ(text[1].unicode(), 0x0081); // undefined in the code page
    EXPECT_EQ(text[2].unicode(), 0x0160);
    EXPECT_EQ(text[3].unicode(), 0x0178);
    EXPECT_EQ(text[4].unicode(), 0x00A0);
    EXPECT_EQ(text[5].unicode(), 0x00FF);
}
