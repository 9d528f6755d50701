/*
 * Checks how a style record becomes a font: pixel height from the size, weight and slant from
 * their texts, and a face name of limited length. Style builds the records for the tests, which
 * pass them to CreateStyleFont; the last test goes through SetStyleFont, which fills a slot with
 * font and colour together.
 */
#include "skin/controls/StyleFont.h"

#include "skin/res/ResStyle.h"

#include <gtest/gtest.h>

using Controls::CreateStyleFont;

namespace {

Res::CResStyle Style(int size, const char* weight = "normal", const char* style = "normal") {
    Res::CResStyle record;
    record.fontName = "DejaVu Sans";
    record.fontSize = size;
    record.fontWeight = weight;
    record.fontStyle = style;
    return record;
}

// For example, 8 * 4 / 3 is 10.67 and gives 10, and 14 * 4 / 3 is 18.67 and gives 18; rounding to
// nearest would fail both cases.
TEST(StyleFontTest, TheHeightIsTheSizeTimesFourThirdsTruncated) {
    const struct {
        int size;
        int pixels;
    } cases[] = {{8, 10}, {9, 12}, {10, 13}, {14, 18}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.size);
        EXPECT_EQ(CreateStyleFont(Style(c.size)).pixelSize(), c.pixels);
    }
    // 0 keeps the default height; a size no screen shows is held to one.
    EXPECT_EQ(CreateStyleFont(Style(0)).pixelSize(), QFont().pixelSize());
    // The largest int times four would overflow 32 bits, so this case also covers the arithmetic
    // ahead of the limit.
    EXPECT_EQ(CreateStyleFont(Style(2147483647)).pixelSize(), 4096);
}

// Names match in either case. A number is read past leading blanks and up to the first other
// character, so " 300x" gives 300; zero, unknown words and empty text fall back to 400.
TEST(StyleFontTest, WeightAndStyleFollowTheirTexts) {
    const struct {
        const char* weight;
        const char* style;
        int expectedWeight;
        bool italic;
    } cases[] = {
        {"Bold", "Oblique", 700, true},  {"bold", "italic", 700, true},
        {"600", "normal", 600, false},   {"0", "Italic", 400, true},
        {"heavy", "normal", 400, false}, {"normal", "", 400, false},
        {"", "oblique", 400, true},      {" 300x", "upright", 300, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.weight) + "/" + c.style);
        const QFont font = CreateStyleFont(Style(10, c.weight, c.style));
        EXPECT_EQ(font.weight(), c.expectedWeight);
        EXPECT_EQ(font.italic(), c.italic);
    }
}

TEST(StyleFontTest, TheFaceKeepsItsFirst31Characters) {
    Res::CResStyle style = Style(10);
    style.fontName = std::string(31, 'a') + "bcd";
    EXPECT_EQ(CreateStyleFont(style).family().toStdString(), std::string(31, 'a'));
}

TEST(StyleFontTest, TheSlotTakesFontAndColour) {
    Res::CResStyle style = Style(12, "bold");
    // The slot must keep this value bit for bit, with no swap of its red and blue bytes.
    style.color = 0x00563412;
    Controls::CFontSlot slot;
    Controls::SetStyleFont(style, slot);
    ASSERT_TRUE(slot.font.has_value());
    EXPECT_EQ(slot.font->pixelSize(), 16);
    EXPECT_TRUE(slot.font->bold());
    EXPECT_EQ(slot.color, 0x00563412u);
}

} // namespace
