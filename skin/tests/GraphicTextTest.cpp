/*
 * Draws skin texts into small in-memory images and checks where the ink lands, together with the
 * fonts, alignment words and text measuring behind them. Text builds a text with a known font, the
 * test gives it a box, Drawn paints it on white and Ink reduces the canvas to its painted bounds.
 * Positions are checked as ranges because glyph shapes depend on the font, while the comparison
 * with Platform::DrawText is exact, pixel by pixel.
 */
#include "skin/GraphicText.h"

#include "platform/ui/Fonts.h"
#include "platform/ui/Painting.h"
#include "skin/Alignment.h"
#include "skin/GraphicFont.h"
#include "skin/MeasureText.h"

#include <QImage>
#include <QPainter>
#include <climits>
#include <gtest/gtest.h>

namespace {

// The painted columns and rows of a text drawn black on white.
struct CInk {
    // Starts inside out, so that the first painted pixel sets all four bounds through min and max.
    // A canvas without ink keeps right at -1, which is how a blank drawing is recognised.
    int left = INT_MAX, right = -1, top = INT_MAX, bottom = -1;
};

CInk Ink(const QImage& image) {
    CInk ink;
    // Anything but opaque white counts, so the grey edges of smoothed glyphs are ink too. The
    // bounds are inclusive: ink that ends before column 108 has right at most 107.
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) != 0xFFFFFFFF) {
                ink.left = std::min(ink.left, x);
                ink.right = std::max(ink.right, x);
                ink.top = std::min(ink.top, y);
                ink.bottom = std::max(ink.bottom, y);
            }
    return ink;
}

QImage Drawn(const CGraphicText& text, int width = 120, int height = 60) {
    QImage canvas(width, height, QImage::Format_ARGB32_Premultiplied);
    canvas.fill(0xFFFFFFFF);
    QPainter painter(&canvas);
    text.DrawTextAt(text.GetX(), text.GetY(), painter);
    return canvas;
}

// The caller still has to set the box. Size 10 gives a 13-pixel font, on which the row ranges in
// the tests rely.
CGraphicText Text(const std::string& words, int halign, int valign) {
    CGraphicText text;
    text.CreateFont("DejaVu Sans", 10, "", "", Qt::black);
    text.SetText(words);
    text.SetHAlign(halign);
    text.SetVAlign(valign);
    return text;
}

} // namespace

TEST(GraphicFont, SizeWeightAndStyleFromSkinTexts) {
    struct Case {
        double size;
        const char* weight;
        const char* style;
        int pixels, fontWeight;
        bool italic;
    };
    const Case cases[] = {
        {8, "", "", 11, 400, false},
        {9, "normal", "regular", 12, 400, false},
        {10, "bold", "Oblique", 13, 700, true},
        {12, "Bold", "italic", 16, 700, true},
        {10, "600", "o", 13, 600, true},
        {10, "0", "", 13, 400, false},
        {10, " 300x", "Upright", 13, 300, false},
        {10, "5000", "", 13, 1000, false},
    };
    // Points become pixels at 96 to 72, rounded: 8 gives 10.67 and so 11, 10 gives 13.33 and so
    // 13. A weight is a word or a leading number, so " 300x" is 300; 5000 is capped at 1000 and 0
    // falls back to 400.
    for (const Case& c : cases) {
        const CGraphicFont font("DejaVu Sans", c.size, c.weight, c.style);
        ASSERT_TRUE(font.IsValid());
        EXPECT_EQ(font.GetHandle()->pixelSize(), c.pixels) << c.size;
        EXPECT_EQ(font.GetHandle()->weight(), c.fontWeight) << c.weight;
        EXPECT_EQ(font.GetHandle()->italic(), c.italic) << c.style;
    }
    // The skin's fonts are the window layer's: points at 96 pixels an inch as
    // a character height.
    EXPECT_EQ(*CGraphicFont("DejaVu Sans", 9, "bold", "italic").GetHandle(),
              Platform::CreateFont("DejaVu Sans", -12, 700, true));
    EXPECT_EQ(CGraphicFont("DejaVu Sans", 0, "", "").GetHandle()->pixelSize(), QFont().pixelSize());
    // A default-constructed font has a null handle, so IsValid has to be asked before GetHandle is
    // dereferenced.
    EXPECT_FALSE(CGraphicFont().IsValid());
    EXPECT_EQ(CGraphicFont().GetHandle(), nullptr);
    EXPECT_EQ(CGraphicFont(std::string(40, 'f'), 10, "", "").GetHandle()->family().size(), 31);
}

TEST(Alignment, WordsInAnyCase) {
    struct Case {
        const char* word;
        int h, v;
    };
    for (const Case& c : {Case{"left", 1, 0},
                          {"RIGHT", 2, 0},
                          {"Right", 2, 0},
                          {"top", 0, 1},
                          {"Bottom", 0, 2},
                          {"center", 0, 0},
                          {"", 0, 0},
                          {"lefty", 0, 0}}) {
        // Both parsers get each word: one that belongs to the other axis gives 0, the same code as
        // centre or an unknown word. The whole word has to match, so "lefty" is not left.
        EXPECT_EQ(ParseHAlign(c.word), c.h) << c.word;
        EXPECT_EQ(ParseVAlign(c.word), c.v) << c.word;
    }
}

TEST(GraphicText, MarginsKeepTheTextInside) {
    // A box 100 wide at x = 10 with a margin of 2 draws in [12, 108).
    const auto boxed = [](const std::string& words, int halign) {
        CGraphicText text = Text(words, halign, VAlignTop);
        text.SetX(10);
        text.SetWidth(100);
        text.SetHeight(30);
        text.SetMargin(2);
        return Ink(Drawn(text));
    };
    for (int halign : {HAlignLeft, HAlignRight, HAlignCenter}) {
        const CInk ink = boxed(std::string(40, 'W'), halign);
        EXPECT_GE(ink.left, 12) << halign;
        EXPECT_LT(ink.right, 108) << halign;
        EXPECT_LT(ink.bottom, 30) << halign;
    }
    // A single letter has to reach its edge as well; the few columns of slack are for the blank
    // space beside the glyph.
    EXPECT_LE(boxed("W", HAlignLeft).left, 14);
    EXPECT_GE(boxed("W", HAlignRight).right, 104);
}

TEST(GraphicText, VerticalCodesPlaceTheLine) {
    struct Case {
        int valign;
        int minTop, maxBottom;
    };
    // In a box 60 high: top, centred and bottom lines of a 13-pixel font.
    for (const Case& c :
         {Case{VAlignTop, 0, 20}, {VAlignCenter, 20, 40}, {VAlignBottom, 40, 60}, {9, 0, 20}}) {
        // Code 9 matches none of the three alignments and is placed like top.
        CGraphicText text = Text("Xx", HAlignLeft, c.valign);
        text.SetWidth(120);
        text.SetHeight(60);
        const CInk ink = Ink(Drawn(text));
        EXPECT_GE(ink.top, c.minTop) << c.valign;
        EXPECT_LT(ink.bottom, c.maxBottom) << c.valign;
    }
    // Top texts break at their line breaks; centred ones stay on one line.
    CGraphicText twoLines = Text("X\r\nX", HAlignLeft, VAlignTop);
    twoLines.SetWidth(120);
    twoLines.SetHeight(60);
    // A single top line ends before row 20, so ink below it proves that a second line was drawn.
    EXPECT_GT(Ink(Drawn(twoLines)).bottom, 20);
    twoLines.SetVAlign(VAlignCenter);
    EXPECT_LT(Ink(Drawn(twoLines)).bottom - Ink(Drawn(twoLines)).top, 15);
}

// A skin text is laid out as the window layer lays out text, so a label and
// a skinned text with the same font and alignment look the same.
TEST(GraphicText, LaidOutAsTheWindowLayerLaysOutText) {
    const struct {
        int halign, valign;
        unsigned flags;
        const char* words;
    } cases[] = {
        {HAlignLeft, VAlignTop, Platform::DT_LEFT | Platform::DT_TOP, "Top\r\nleft"},
        {HAlignCenter, VAlignCenter,
         Platform::DT_CENTER | Platform::DT_VCENTER | Platform::DT_SINGLELINE, "Centred"},
        {HAlignRight, VAlignBottom,
         Platform::DT_RIGHT | Platform::DT_BOTTOM | Platform::DT_SINGLELINE,
         "A line far too long for its box"},
    };
    for (const auto& c : cases) {
        CGraphicText text = Text(c.words, c.halign, c.valign);
        text.SetWidth(90);
        text.SetHeight(45);
        // Has the size and format of the canvas in Drawn, because QImage compares those as well as
        // the pixels.
        QImage expected(120, 60, QImage::Format_ARGB32_Premultiplied);
        expected.fill(0xFFFFFFFF);
        QPainter painter(&expected);
        painter.setFont(*CGraphicFont("DejaVu Sans", 10, "", "").GetHandle());
        painter.setPen(Qt::black);
        // The ellipsis and no-prefix flags go with all three alignments: overlong words end in
        // dots, and an ampersand would be drawn as an ordinary character.
        Platform::DrawText(painter, c.words, QRect(0, 0, 90, 45),
                           c.flags | Platform::DT_END_ELLIPSIS | Platform::DT_NOPREFIX);
        painter.end();
        EXPECT_EQ(Drawn(text), expected) << c.words;
    }
}

TEST(GraphicText, PainterStateAfterDrawing) {
    CGraphicText text = Text("X", HAlignLeft, VAlignTop);
    text.SetWidth(50);
    text.SetHeight(20);
    text.SetTextColor(Qt::red);
    QImage canvas(50, 20, QImage::Format_ARGB32_Premultiplied);
    canvas.fill(0xFFFFFFFF);
    QPainter painter(&canvas);
    painter.setPen(Qt::green);
    // Draw puts the caller's pen back but not the font, so code that draws text afterwards with
    // this painter must select its own.
    text.Draw(painter);
    EXPECT_EQ(painter.pen().color(), QColor(Qt::green));
    EXPECT_EQ(painter.font().pixelSize(), 13); // the text's font stays selected
    painter.end();
    EXPECT_GT(qRed(canvas.pixel(Ink(canvas).left + 1, Ink(canvas).top + 1)), 128);

    CGraphicText empty;
    EXPECT_EQ(Ink(Drawn(empty)).right, -1);
}

TEST(MeasureText, LinesAddUp) {
    const CGraphicFont font("DejaVu Sans", 10, "", "");
    const Controls::CSize one = Controls::MeasureText(*font.GetHandle(), "Wide line");
    const Controls::CSize two = Controls::MeasureText(*font.GetHandle(), "Wide line\nWide");
    // The width is that of the widest line, so the shorter second line leaves it unchanged. One
    // pixel of slack in the height allows for rounding.
    EXPECT_GT(one.cx, 40);
    EXPECT_EQ(two.cx, one.cx);
    EXPECT_GE(two.cy, 2 * one.cy - 1);
    EXPECT_EQ(Controls::MeasureText(*font.GetHandle(), "").cx, 0);
}
