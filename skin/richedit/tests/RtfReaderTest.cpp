/*
 * Feeds RTF strings to CRtfReader::Read and checks the document it returns. PlainText shows which
 * characters come out of control words, escapes and groups, while the paragraphs and their runs
 * show alignment and character formats. Damaged input is expected to give the text read so far,
 * not an error.
 */
#include "skin/richedit/RtfReader.h"

#include <gtest/gtest.h>
#include <string>

namespace {

// An about text as a word processor writes it: header, font and colour
// tables, a generator destination, then centred, bold and coloured runs.
const char* const AboutSample =
    R"({\rtf1\ansi\ansicpg1252\deff0{\fonttbl{\f0\fswiss\fcharset0 Arial;}{\f1 Tahoma;}})"
    R"({\colortbl ;\red200\green0\blue0;\red0\green0\blue255;})"
    R"({\*\generator Riched20 10.0.19041;}\viewkind4\uc1)"
    R"(\pard\qc\b\fs28 Orbelle Poker\b0\fs20\par)"
    R"(\pard Version 1.4\line Caf\'e9 \u8364? edition\par)"
    R"(\qr\cf1 red \cf2\i blue\i0\cf0  auto\par})";

// Puts brackets around each run so that run borders are compared too: "[A][B]" and "[AB]" hold the
// same text but differ here.
std::string Texts(const CRtfParagraph& paragraph) {
    std::string joined;
    for (const auto& run : paragraph.runs)
        joined += "[" + run.text + "]";
    return joined;
}

} // namespace

TEST(RtfReader, AnAboutTextGivesItsParagraphsRunsAndFormats) {
    const CRtfDocument document = CRtfReader::Read(AboutSample);
    // The last \par ends the third paragraph without opening an empty fourth.
    ASSERT_EQ(document.paragraphs.size(), 3u);

    const auto& title = document.paragraphs[0];
    EXPECT_EQ(title.align, RtfAlign::Center);
    ASSERT_EQ(title.runs.size(), 1u);
    EXPECT_EQ(title.runs[0].text, "Orbelle Poker");
    EXPECT_TRUE(title.runs[0].format.bold);
    // \fs counts half points, so 28 means 14 points.
    EXPECT_EQ(title.runs[0].format.halfPoints, 28);

    const auto& version = document.paragraphs[1];
    EXPECT_EQ(version.align, RtfAlign::Left); // \pard
    EXPECT_EQ(Texts(version), "[Version 1.4\u2028Caf\u00e9 \u20ac edition]");
    EXPECT_FALSE(version.runs[0].format.bold);
    EXPECT_EQ(version.runs[0].format.halfPoints, 20);

    const auto& colours = document.paragraphs[2];
    EXPECT_EQ(colours.align, RtfAlign::Right);
    // Two blanks follow \cf0: the first only ends the control word, the second is text and opens
    // the last run.
    EXPECT_EQ(Texts(colours), "[red ][blue][ auto]");
    // Colours are packed as 0xRRGGBB, so a red of 200 gives 0xC80000.
    EXPECT_EQ(colours.runs[0].format.color, 0xC80000u);
    EXPECT_EQ(colours.runs[1].format.color, 0x0000FFu);
    EXPECT_TRUE(colours.runs[1].format.italic);
    EXPECT_FALSE(colours.runs[2].format.color.has_value()); // \cf0: automatic
}

TEST(RtfReader, ControlWordsSymbolsAndGroupsKeepTheirMeaning) {
    struct Case {
        const char* rtf;
        const char* text;
    };
    for (const Case c : {
             Case{R"({\rtf1 a\{b\}c\\d})", "a{b}c\\d"}, Case{R"({\rtf1 one\tab two})", "one\ttwo"},
             Case{R"({\rtf1 a\par b})", "a\nb"},
             Case{"{\\rtf1 a\\\nb}", "a\nb"},            // backslash and newline: a paragraph
             Case{"{\\rtf1 li\r\nne}", "line"},          // line ends in the source show nothing
             Case{R"({\rtf1 x\unknownword42 y})", "xy"}, // its delimiting blank goes with it
             Case{R"({\rtf1 a{\*\shppict{\pict ff00}}b})", "ab"},
             Case{R"({\rtf1 a{\stylesheet{\s0 Normal;}}b})", "ab"},
             Case{R"({\rtf1 \uc2\u1046 ab c})", "\u0416 c"},        // two fallback characters
             Case{R"({\rtf1 \u-10179?\u-8704?})", "\U0001F600"},    // a surrogate pair
             Case{R"({\rtf1 \u-10179?x})", "\uFFFDx"},              // a lone high half
             Case{R"({\rtf1 \'80\'9f\'zz})", "\u20ac\u0178"},       // Windows-1252; a bad escape
             Case{"{\\rtf1 caf\xc3\xa9 \xe9}", "caf\u00e9 \u00e9"}, // raw UTF-8, else 1252
             Case{R"({\rtf1 a\~b\_c\-d})", "a\u00a0b\u2011cd"},
             Case{R"({\rtf1 {\b bold}plain})", "boldplain"},
             Case{R"({\rtf1 a{\bin3 {}}b})", "ab"}, // binary data may hold braces
         }) {
        SCOPED_TRACE(c.rtf);
        EXPECT_EQ(CRtfReader::Read(c.rtf).PlainText(), c.text);
    }
}

TEST(RtfReader, OffFormsGroupsAndPlainEndTheirFormat) {
    const CRtfDocument document = CRtfReader::Read(
        R"({\rtf1 {\colortbl;\red1\green2\blue3;}\b\i\ul A\b0 B\i0 C\ulnone D{\cf1\b E}F\cf1 G\plain H})");
    ASSERT_EQ(document.paragraphs.size(), 1u);
    const auto& runs = document.paragraphs[0].runs;
    // Must stop the test on a mismatch, because the loop below uses the run's index to read the
    // eight expected formats.
    ASSERT_EQ(Texts(document.paragraphs[0]), "[A][B][C][D][E][F][G][H]");
    // The first three values are bold, italic and underline. E's format ends with its group, so F
    // is plain again; G then has only the colour, and \plain removes that for H.
    const CRtfCharFormat expected[] = {
        {true, true, true, 0, {}},          {false, true, true, 0, {}},
        {false, false, true, 0, {}},        {},
        {true, false, false, 0, 0x010203},  {},
        {false, false, false, 0, 0x010203}, {}};
    for (std::size_t i = 0; i < runs.size(); ++i) {
        SCOPED_TRACE(runs[i].text);
        EXPECT_EQ(runs[i].format, expected[i]);
    }
}

TEST(RtfReader, ColourIndexesOutsideTheTableAreAutomatic) {
    const CRtfDocument document =
        CRtfReader::Read(R"({\rtf1{\colortbl\red9\green9\blue9;}\cf0 a\cf7 b\cf-1 c})");
    const auto& runs = document.paragraphs.at(0).runs;
    // Indexes 7 and -1 both mean automatic, so "b" and "c" have equal formats and share one run.
    ASSERT_EQ(runs.size(), 2u);
    EXPECT_EQ(runs[0].format.color, 0x090909u); // a table whose entry 0 has a colour
    EXPECT_EQ(runs[1].text, "bc");
    EXPECT_FALSE(runs[1].format.color.has_value());
}

TEST(RtfReader, BrokenInputGivesWhatCouldBeRead) {
    struct Case {
        std::string rtf;
        const char* text;
    };
    // With 100000 nested groups, a reader that called itself for each brace could run out of
    // stack.
    const std::string deep = std::string(100000, '{') + "deep" + std::string(100000, '}') + "end";
    // A \bin length beyond the end of the input takes all that is left. The last row passes its
    // length explicitly, since the NUL would otherwise end the string after "a".
    for (const Case& c : {
             Case{R"({\rtf1 \b trunc)", "trunc"},
             Case{R"({\rtf1 a\)", "a"},
             Case{R"({\rtf1 a\'4)", "a"},
             Case{R"({\rtf1 a\u)", "a"},
             Case{R"({\rtf1 a\bin99999999 lost})", "a"},
             Case{"}}}{\\rtf1 x}}}", "x"},
             Case{R"({\rtf1 \fs99999999999999 big})", "big"},
             Case{deep, "deepend"},
             Case{"", ""},
             Case{std::string("a\0b", 3), "ab"},
         }) {
        // Shortens the trace, as the nested row is over 200000 characters long.
        SCOPED_TRACE(c.rtf.substr(0, 40));
        EXPECT_EQ(CRtfReader::Read(c.rtf).PlainText(), c.text);
    }
    const auto big = CRtfReader::Read(R"({\rtf1 \fs99999999999999 big})");
    // An oversized number is capped, here to 3276 half points or 1638 points, and doesn't wrap
    // round.
    EXPECT_EQ(big.paragraphs.at(0).runs.at(0).format.halfPoints, 3276);
}
