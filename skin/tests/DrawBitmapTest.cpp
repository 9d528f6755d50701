/*
 * Draws images into two kinds of context to check clipping on its own and then the pixels that
 * result. The DrawBitmap tests use CRecordingContext, which keeps the blits it receives, so
 * position, source rectangle and alpha are compared as numbers. The PainterContext tests draw
 * through a QPainter and, where the painter is active, read the canvas back. Filled builds the
 * source images and Canvas the small target. A draw returns true when something reached the
 * context and false when nothing was left to draw.
 */
#include "skin/image/DrawBitmap.h"

#include "RecordingContext.h"
#include "skin/PainterContext.h"
#include "skin/image/Image.h"

#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

using Controls::CImage;
using Controls::DrawBitmap;
using Blit = CRecordingContext::CCall;

namespace {

// The colour is stored as it stands, so the caller must give it already premultiplied, with no
// channel above the alpha. The alpha argument belongs to the image and decides whether its Draw
// blends or copies.
CImage Filled(int width, int height, QRgb premultiplied, bool alpha) {
    CImage image(alpha);
    image.Create(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            *reinterpret_cast<QRgb*>(image.PixelAt(x, y)) = premultiplied;
    return image;
}

QImage Canvas(QRgb colour) {
    // The premultiplied format matches the pixels Filled writes, so a copied value can be compared
    // without conversion.
    QImage canvas(6, 4, QImage::Format_ARGB32_Premultiplied);
    canvas.fill(colour);
    return canvas;
}

} // namespace

// With srcX -5 and width 20, the destination moves from 100 to 105 and the width shrinks to 15.
// With srcX 25 in a bitmap 30 wide, 5 columns remain of the 20 asked for. A negative destination
// is passed on unchanged, since clipping to the target is not done here.
TEST(DrawBitmap, ClipsTheSourceRectangleToTheBitmap) {
    const CImage image = Filled(30, 20, 0xFF000000, true);
    struct Case {
        int x, y, srcX, srcY, width, height;
        Blit blit;
    };
    const Case cases[] = {
        // A negative source offset moves the destination instead.
        {100, 50, -5, 0, 20, 10, {105, 50, &image, 0, 0, 15, 10, true, 77}},
        {100, 50, 0, -3, 10, 10, {100, 53, &image, 0, 0, 10, 7, true, 77}},
        // What the bitmap does not hold is cut away.
        {0, 0, 25, 15, 20, 20, {0, 0, &image, 25, 15, 5, 5, true, 77}},
        {-4, -4, 0, 0, 30, 20, {-4, -4, &image, 0, 0, 30, 20, true, 77}},
    };
    for (const Case& c : cases) {
        CRecordingContext dc;
        EXPECT_TRUE(DrawBitmap(dc, c.x, c.y, &image, c.srcX, c.srcY, c.width, c.height, true, 77));
        // Must be an ASSERT, because the next line reads the first blit.
        ASSERT_EQ(dc.blits.size(), 1u);
        EXPECT_EQ(dc.blits[0], c.blit) << c.srcX << "," << c.srcY;
    }
}

// A source that starts at the bitmap's edge, one that ends where the bitmap begins, and empty or
// negative sizes all leave nothing. The last row tests the arithmetic: 10 - 2147483647 and 0 +
// 2147483647 both still fit in an int, and the width comes out negative.
TEST(DrawBitmap, NothingLeftDrawsNothing) {
    const CImage image = Filled(30, 20, 0xFF000000, true);
    struct Case {
        int srcX, srcY, width, height;
    };
    for (const Case& c : {Case{30, 0, 5, 5},
                          {0, 20, 5, 5},
                          {-5, 0, 5, 5},
                          {0, -9, 5, 9},
                          {0, 0, 0, 5},
                          {0, 0, 5, -1},
                          {-2147483647, 0, 10, 10}}) {
        CRecordingContext dc;
        EXPECT_FALSE(DrawBitmap(dc, 0, 0, &image, c.srcX, c.srcY, c.width, c.height, true, 255));
        EXPECT_TRUE(dc.blits.empty());
    }
    CRecordingContext dc;
    EXPECT_FALSE(DrawBitmap(dc, 0, 0, nullptr, 0, 0, 1, 1, true, 255));
    // This image was never created, so it has no pixels to draw.
    const CImage empty;
    EXPECT_FALSE(empty.Draw(0, 0, dc, 255));
    EXPECT_TRUE(dc.blits.empty());
}

TEST(DrawBitmap, ImageDrawFormsUseTheImagesAlphaFlag) {
    const CImage image = Filled(4, 3, 0xFF000000, false);
    CRecordingContext dc;
    image.Draw(1, 2, dc, 9);
    image.Draw(Controls::CPoint{1, 2}, dc, 9);
    // The rectangle gives x, y, width and height within the image, and the point says where that
    // part goes.
    image.Draw({7, 8}, Controls::CRect(1, 1, 2, 2), dc, 9);
    EXPECT_EQ(dc.blits, (std::vector<Blit>{{1, 2, &image, 0, 0, 4, 3, false, 9},
                                           {1, 2, &image, 0, 0, 4, 3, false, 9},
                                           {7, 8, &image, 1, 1, 2, 2, false, 9}}));
}

// The painter shows exactly the pixels the images hold: blended images
// source-over with their premultiplied alpha, opaque ones copied.
TEST(PainterContext, BlendsAndCopiesThroughQPainter) {
    struct Case {
        const char* what;
        QRgb source;
        bool useAlpha;
        // Scales the whole image on top of its own pixel alpha. At 128, opaque black over white
        // leaves 255 * 127 / 255 = 127, which is 0x7F. An image that is copied ignores it.
        std::uint8_t alpha;
        QRgb expected;
    };
    const Case cases[] = {
        {"opaque pixel", 0xFF102030, true, 255, 0xFF102030},
        {"transparent pixel", 0x00000000, true, 255, 0xFFFFFFFF},
        // Half-transparent red (premultiplied 128) over white: 128 + 255 * 127 / 255.
        {"half-transparent", 0x80800000, true, 255, 0xFFFF7F7F},
        // Constant alpha halves an opaque black pixel over white.
        {"constant alpha", 0xFF000000, true, 128, 0xFF7F7F7F},
        // Copied as it stands, alpha and all, whatever the constant alpha.
        {"copy", 0x80402010, false, 10, 0x80402010},
    };
    for (const Case& c : cases) {
        QImage canvas = Canvas(0xFFFFFFFF);
        const CImage image = Filled(2, 2, c.source, c.useAlpha);
        {
            // The inner block ends the painter, so drawing is finished before the canvas is read.
            QPainter painter(&canvas);
            Controls::CPainterContext dc(painter);
            EXPECT_TRUE(image.Draw(3, 1, dc, c.alpha)) << c.what;
        }
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 6; ++x) {
                // The image is 2 x 2 and drawn at (3, 1), so it covers x 3 to 4 and y 1 to 2. The
                // pixels around it must stay white.
                const bool inside = x >= 3 && x < 5 && y >= 1 && y < 3;
                const QRgb want = inside ? c.expected : 0xFFFFFFFF;
                const QRgb got = canvas.pixel(x, y);
                // The four channels are compared one by one with a tolerance of 1, because
                // blending may round either way.
                for (int shift : {0, 8, 16, 24})
                    EXPECT_NEAR((got >> shift) & 0xFF, (want >> shift) & 0xFF, 1)
                        << c.what << " at " << x << "," << y << std::hex << " got " << got;
            }
    }
}

TEST(PainterContext, DrawsThePartAskedFor) {
    // Only the bottom-right pixel is made green, so drawing the wrong part of the image would show
    // black.
    CImage image = Filled(3, 2, 0xFF000000, false);
    *reinterpret_cast<QRgb*>(image.PixelAt(2, 1)) = 0xFF00FF00;
    QImage canvas = Canvas(0xFFFFFFFF);
    {
        QPainter painter(&canvas);
        Controls::CPainterContext dc(painter);
        EXPECT_TRUE(image.Draw({0, 0}, Controls::CRect(2, 1, 1, 1), dc, 255));
    }
    EXPECT_EQ(canvas.pixel(0, 0), 0xFF00FF00);
    EXPECT_EQ(canvas.pixel(1, 0), 0xFFFFFFFF);
    EXPECT_EQ(canvas.pixel(0, 1), 0xFFFFFFFF);
}

// A QPainter without a device is not active; the draw must report false instead of claiming
// success.
TEST(PainterContext, InactivePainterDrawsNothing) {
    const CImage image = Filled(1, 1, 0xFF000000, true);
    QPainter painter;
    Controls::CPainterContext dc(painter);
    EXPECT_FALSE(image.Draw(0, 0, dc, 255));
}
