/*
 * Checks drawing, fonts, text measuring and cursors by looking at pixels and sizes instead of
 * comparing stored pictures. Text is drawn in black on a fully transparent surface, and the box
 * around all pixels that are not transparent then tells where it landed. Measurements are compared
 * with Qt's own metrics for the same font, so they do not depend on exact glyph widths. Small
 * tolerances allow for rounding and for the space around letters.
 */
#include "platform/ui/Painting.h"

#include "platform/ui/Cursors.h"
#include "platform/ui/Fonts.h"

#include <QApplication>
#include <QFontInfo>
#include <QFontMetrics>
#include <QPainter>
#include <gtest/gtest.h>
#include <stdexcept>

using namespace Platform;

namespace {

// The box around every pixel that is not fully transparent.
QRect InkBox(const QImage& image) {
    // Starts as a null rectangle, which a union ignores, so the first inked pixel sets the box. An
    // image without ink returns it still null.
    QRect box;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qAlpha(image.pixel(x, y)) != 0)
                box |= QRect(x, y, 1, 1);
    return box;
}

QImage Drawn(const QString& text, const QRect& box, unsigned flags, QSize size = {200, 60}) {
    // The surface may be larger than the text box, so that text spilling over the box's edge still
    // leaves visible pixels.
    QImage image = CreateSurface(size.width(), size.height());
    QPainter painter(&image);
    painter.setFont(CreateFont("DejaVu Sans", -12, 400, false));
    painter.setPen(Qt::black);
    DrawText(painter, text, box, flags);
    return image;
}

} // namespace

TEST(UiPainting, SurfacesUseTheSkinsPremultipliedPixels) {
    const QImage surface = CreateSurface(4, 3);
    EXPECT_EQ(surface.format(), QImage::Format_ARGB32_Premultiplied);
    EXPECT_EQ(surface.pixel(0, 0), 0u);
    // A COLORREF holds blue, green and red from high to low: 0x00336699 has red 0x99 and blue
    // 0x33.
    EXPECT_EQ(FromColorRef(0x00336699), QColor(0x99, 0x66, 0x33));
}

TEST(UiPainting, BitmapsBlendWithTheirAlphaOrCopyOpaque) {
    QImage source = CreateSurface(2, 1);
    source.setPixel(0, 0, qRgba(200, 100, 0, 255));
    // Premultiplying scales blue by the alpha: 200 * 128 / 255 is about 100.
    source.setPixel(1, 0, qPremultiply(qRgba(0, 0, 200, 128)));
    struct Case {
        bool transparent;
        int alpha;
        QRgb expectedLeft; // over opaque white
        QRgb expectedRight;
    };
    // Blended over white, the right pixel keeps 127/255 of the white, giving red 127 and blue 100
    // + 127 = 227. With alpha 0 nothing is drawn. The opaque copy ignores the alpha argument and
    // replaces the white, the source's own alpha included.
    const Case cases[] = {
        {true, 255, qRgb(200, 100, 0), qRgb(127, 127, 227)},
        {true, 0, qRgb(255, 255, 255), qRgb(255, 255, 255)},
        {false, 0, qRgb(200, 100, 0), qPremultiply(qRgba(0, 0, 200, 128))},
    };
    for (const auto& c : cases) {
        QImage target = CreateSurface(2, 1);
        target.fill(Qt::white);
        QPainter painter(&target);
        ASSERT_TRUE(DrawBitmap(painter, 0, 0, source, source.rect(), c.transparent, c.alpha));
        // Drawing is finished before the target's pixels are read.
        painter.end();
        for (auto [x, expected] : {std::pair{0, c.expectedLeft}, std::pair{1, c.expectedRight}}) {
            const QRgb pixel = target.pixel(x, 0);
            EXPECT_NEAR(qRed(pixel), qRed(expected), 2) << x << c.transparent << c.alpha;
            EXPECT_NEAR(qBlue(pixel), qBlue(expected), 2) << x << c.transparent << c.alpha;
            EXPECT_NEAR(qAlpha(pixel), qAlpha(expected), 2) << x << c.transparent << c.alpha;
        }
    }
    QImage target = CreateSurface(2, 1);
    QPainter painter(&target);
    // The source rectangle starts at x = 5 in an image 2 pixels wide, so there is nothing to draw.
    // A null image fails the same way.
    EXPECT_FALSE(DrawBitmap(painter, 0, 0, source, QRect(5, 0, 2, 1), true));
    EXPECT_FALSE(DrawBitmap(painter, 0, 0, QImage(), QRect(0, 0, 2, 1), true));
}

TEST(UiPainting, FontsFromTheSkinsDescription) {
    const QFont bold = CreateFont("DejaVu Sans", -12, 700, true);
    EXPECT_EQ(QFontInfo(bold).family(), "DejaVu Sans");
    EXPECT_EQ(bold.pixelSize(), 12);
    EXPECT_EQ(bold.weight(), QFont::Bold);
    EXPECT_TRUE(bold.italic());
    const QFont cell = CreateFont("DejaVu Sans", 14, 400, false);
    // A positive height is that of the whole line cell, a negative one that of the characters. So
    // 14 must fit into 14 pixels, while -12 gives 12-pixel characters in a 14-pixel line.
    EXPECT_LE(QFontMetrics(cell).height(), 14);
    EXPECT_EQ(QFontMetrics(CreateFont("DejaVu Sans", -12, 400, false)).height(), 14);
    // Height 0 and weight 0 mean the defaults, not a one-pixel thin font.
    const QFont defaults = CreateFont("DejaVu Sans", 0, 0, false);
    EXPECT_GE(QFontInfo(defaults).pixelSize(), 8);
    EXPECT_EQ(defaults.weight(), QFont::Normal);
}

TEST(UiPainting, TextAlignmentFollowsTheFlags) {
    const QRect box(0, 0, 200, 60);
    const QRect left = InkBox(Drawn("Hi", box, DT_LEFT | DT_TOP | DT_SINGLELINE));
    const QRect centre = InkBox(Drawn("Hi", box, DT_CENTER | DT_VCENTER | DT_SINGLELINE));
    const QRect right = InkBox(Drawn("Hi", box, DT_RIGHT | DT_BOTTOM | DT_SINGLELINE));
    EXPECT_LE(left.left(), 2);
    EXPECT_LE(left.top(), 4);
    EXPECT_NEAR(centre.center().x(), 100, 2);
    EXPECT_NEAR(centre.center().y(), 30, 3);
    // The last column is 199 and the last row 59. The bottom limit is looser because "Hi" has no
    // descenders and its ink ends above the line's lower edge.
    EXPECT_GE(right.right(), 196);
    EXPECT_GE(right.bottom(), 52);
}

TEST(UiPainting, TextIsClippedToItsBoxAndEllipsisKeepsItInside) {
    const QString longText = "A very long table name that cannot fit";
    const QRect box(10, 10, 60, 20);
    const QRect clipped = InkBox(Drawn(longText, box, DT_LEFT | DT_SINGLELINE));
    // Qt's contains() is false for a null rectangle, so text that was not drawn at all would fail
    // here too.
    EXPECT_TRUE(box.contains(clipped)) << clipped.x() << "," << clipped.width();
    const QRect ellipsis =
        InkBox(Drawn(longText, box, DT_LEFT | DT_SINGLELINE | DT_WORD_ELLIPSIS | DT_NOCLIP));
    EXPECT_TRUE(box.contains(ellipsis));
    // The counter-check: without clipping or ellipsis the same text does run past the box's right
    // edge at x = 69.
    const QRect unclipped = InkBox(Drawn(longText, box, DT_LEFT | DT_SINGLELINE | DT_NOCLIP));
    EXPECT_GT(unclipped.right(), box.right());
}

TEST(UiPainting, MeasuringLinesBreaksAndPrefixes) {
    const QFont font = CreateFont("DejaVu Sans", -12, 400, false);
    const QFontMetrics metrics(font);
    EXPECT_EQ(MeasureText(font, "", DT_SINGLELINE), QSize(0, 0));
    const QSize one = MeasureText(font, "Fold", DT_SINGLELINE | DT_NOPREFIX);
    EXPECT_EQ(one, QSize(metrics.horizontalAdvance("Fold"), metrics.height()));
    EXPECT_EQ(MeasureText(font, "Fold\nCall", DT_NOPREFIX).height(), 2 * metrics.height());
    // External leading makes each line count with its line spacing instead of its bare height.
    EXPECT_EQ(MeasureText(font, "Fold\nCall", DT_NOPREFIX | DT_EXTERNALLEADING).height(),
              2 * metrics.lineSpacing());
    // In single-line mode the line feed starts no second line.
    EXPECT_EQ(MeasureText(font, "Fold\nCall", DT_SINGLELINE).height(), metrics.height());
    // A single ampersand marks the next letter and takes no width, unless DT_NOPREFIX makes it an
    // ordinary character. A doubled one measures as one.
    EXPECT_EQ(MeasureText(font, "&Fold", DT_SINGLELINE).width(), one.width());
    EXPECT_GT(MeasureText(font, "&Fold", DT_SINGLELINE | DT_NOPREFIX).width(), one.width());
    EXPECT_EQ(MeasureText(font, "A&&B", DT_SINGLELINE).width(), metrics.horizontalAdvance("A&B"));
    // Exactly wide enough for the first two words, so "three" wraps and the height is two lines.
    const int width = metrics.horizontalAdvance("one two");
    EXPECT_EQ(MeasureText(font, "one two three", DT_WORDBREAK, width).height(),
              2 * metrics.height());
}

TEST(UiPainting, ScopedCursorIsRestoredAlsoOnAnException) {
    // Override cursors form a stack for the whole application, so the test needs it empty at the
    // start.
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    try {
        CScopedCursor wait;
        ASSERT_NE(QApplication::overrideCursor(), nullptr);
        EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
        {
            CScopedCursor hand(SystemCursor::Hand);
            EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::PointingHandCursor);
        }
        // The inner scope has ended, which uncovers the outer cursor again instead of clearing
        // both.
        EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
        throw std::runtime_error("leave");
    } catch (const std::runtime_error&) {
    }
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    EXPECT_EQ(LoadSystemCursor(SystemCursor::AppStarting).shape(), Qt::BusyCursor);
}
