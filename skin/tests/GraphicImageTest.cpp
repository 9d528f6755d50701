/*
 * Checks loading of PNG files into the three image classes, then their hit tests and drawing. The
 * tests write small files through CPngFixtures, load them, and look at bitmap bytes, region,
 * position or the pixels of a canvas. LoadError turns a failed load into text, and Painted gives
 * an action a context on a white canvas and returns the result. Loading comes before the rest,
 * because it brings the size, the pixels and, if asked for, the region that drawing and hit tests
 * rely on.
 */
#include "skin/GraphicImage.h"

#include "PngFixtures.h"
#include "skin/GraphicImagePoint.h"
#include "skin/GraphicImageText.h"
#include "skin/PainterContext.h"

#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

namespace {

// Only std::runtime_error is turned into text; an exception of another kind passes through and
// fails the test. Success gives "loaded", which no expected message equals.
std::string LoadError(CGraphicImage& image, const std::string& path, bool makeRegion = false) {
    try {
        image.Load(path, makeRegion);
    } catch (const std::runtime_error& error) {
        return error.what();
    }
    return "loaded";
}

// Draws with the action on a white canvas.
template <class Action> QImage Painted(Action action, int width = 8, int height = 4) {
    QImage canvas(width, height, QImage::Format_ARGB32_Premultiplied);
    canvas.fill(0xFFFFFFFF);
    QPainter painter(&canvas);
    Controls::CPainterContext dc(painter);
    action(dc);
    // The painter has to let go of the canvas before it is returned and read.
    painter.end();
    return canvas;
}

// 2 x 1: an opaque blue pixel and a half-transparent one.
std::string WriteTwoPixels(const CPngFixtures& files) {
    // The samples are straight red, green, blue and alpha, so the second pixel is 50, 100, 200 at
    // alpha 128. The tests below derive their expected bytes from it.
    return files.Write("two.png", 2, 1, CPngFixtures::Kind::Rgba,
                       {0, 0, 255, 255, 50, 100, 200, 128});
}

} // namespace

// Grey, grey with alpha and palette files are refused although they are proper PNGs. After any of
// these failures the image is as empty as a new one.
TEST(GraphicImage, LoadErrorsNameThePathAndTheReason) {
    CPngFixtures files;
    struct Case {
        std::string path;
        std::string reason;
    };
    const Case cases[] = {
        {files.PathOf("missing.png"), "No such file or directory"},
        {files.Write("grey.png", 1, 1, CPngFixtures::Kind::Grey, {7}), "Unsupported image format."},
        {files.Write("greya.png", 1, 1, CPngFixtures::Kind::GreyAlpha, {7, 7}),
         "Unsupported image format."},
        {files.Write("pal.png", 1, 1, CPngFixtures::Kind::Palette, {3}),
         "Unsupported image format."},
        {files.WriteTruncated("cut.png"), "Error reading image."},
        {files.WriteHeaderOnly("huge.png", 50000, 50000), "Invalid IHDR data"},
    };
    for (const Case& c : cases) {
        CGraphicImage image;
        EXPECT_EQ(LoadError(image, c.path), "Error loading " + c.path + ".\n" + c.reason);
        // The global keeps the path of the latest load even when that load failed.
        EXPECT_EQ(CurrentImageFile, c.path);
        EXPECT_FALSE(image.IsLoaded());
        EXPECT_FALSE(image.HasRegion());
        EXPECT_EQ(image.GetWidth(), 0);
    }
    CGraphicImage image;
    const std::string corrupt = files.WriteCorrupt("bad.png");
    // Just the start is compared, as the reason for damaged data is left open.
    EXPECT_TRUE(LoadError(image, corrupt).starts_with("Error loading " + corrupt + ".\n"));
}

// The prefix has 14 characters and the path 13 + 2000 + 4 = 2017, so the full text would be well
// over 2000 long. The cut takes the end, so with such a path the reason is lost.
TEST(GraphicImage, ErrorTextsAreCutAt1023Characters) {
    const std::string path = "/nonexistent/" + std::string(2000, 'a') + ".png";
    CGraphicImage image;
    const std::string text = LoadError(image, path);
    EXPECT_EQ(text.size(), 1023u);
    EXPECT_TRUE(text.starts_with("Error loading /nonexistent/aaa"));
}

TEST(GraphicImage, FourChannelsLoadPremultipliedWithARegion) {
    CPngFixtures files;
    const std::string path = WriteTwoPixels(files);
    CGraphicImage image;
    image.Load(path, true);
    ASSERT_TRUE(image.IsLoaded());
    EXPECT_TRUE(image.IsTransparent());
    EXPECT_EQ(image.GetWidth(), 2);
    EXPECT_EQ(image.GetHeight(), 1);
    EXPECT_EQ(image.GetPath(), path);
    const std::uint8_t* pixel = image.GetBitmap()->PixelAt(1, 0);
    // Bytes are stored as blue, green, red, alpha, with each colour multiplied by 128 / 255: 200
    // becomes 100, 100 becomes 50 and 50 becomes 25.
    EXPECT_EQ((std::vector<int>(pixel, pixel + 4)), (std::vector<int>{100, 50, 25, 128}));
    ASSERT_TRUE(image.HasRegion());
    // Half-transparent pixels belong to the region too, so it covers both.
    EXPECT_EQ(*image.GetRegion(), QRegion(0, 0, 2, 1));

    image.Free();
    EXPECT_FALSE(image.IsLoaded());
    EXPECT_FALSE(image.HasRegion());
    // Free must also drop the bitmap, so callers get null instead of old pixels.
    EXPECT_EQ(image.GetBitmap(), nullptr);
}

TEST(GraphicImage, RegionFollowsAlphaRowsFromTheTop) {
    CPngFixtures files;
    // Alphas, row by row: 4 5 0 / 0 0 255.
    std::vector<std::uint8_t> samples;
    for (int a : {4, 5, 0, 0, 0, 255})
        samples.insert(samples.end(), {9, 9, 9, static_cast<std::uint8_t>(a)});
    CGraphicImagePoint image;
    image.Load(files.Write("mask.png", 3, 2, CPngFixtures::Kind::Rgba, samples), true);
    // The limit lies between alpha 4 and 5: the first pixel is out, the second is in. The single
    // pixel of the second row sits at y = 1, so a region built from the bottom up would differ.
    EXPECT_EQ(*image.GetRegion(), QRegion(1, 0, 1, 1).united(QRegion(2, 1, 1, 1)));

    // The region answers in the image's own coordinates, wherever the
    // image is placed.
    image.SetX(100);
    image.SetY(100);
    EXPECT_TRUE(image.HitTest(1, 0));
    EXPECT_FALSE(image.HitTest(0, 0));
    // This is where the pixel (1, 0) lies once the image is placed, and it must miss, because a
    // region is not moved along with the image.
    EXPECT_FALSE(image.HitTest(101, 100));
}

TEST(GraphicImage, OpaqueLoadsDrawOpaque) {
    CPngFixtures files;
    // Three channels: no alpha, no region, whatever was asked.
    CGraphicImage rgb;
    rgb.Load(files.Write("rgb.png", 2, 1, CPngFixtures::Kind::Rgb, {255, 0, 0, 0, 255, 0}), true);
    EXPECT_FALSE(rgb.IsTransparent());
    EXPECT_FALSE(rgb.HasRegion());
    // An opaque image is copied, so this alpha must have no effect on the colours below.
    rgb.SetAlpha(10);
    const QImage shown = Painted([&](auto& dc) { EXPECT_TRUE(rgb.DrawAt(1, 1, dc)); });
    EXPECT_EQ(shown.pixel(1, 1), 0xFFFF0000);
    EXPECT_EQ(shown.pixel(2, 1), 0xFF00FF00);

    // Four channels with transparency cleared: straight colours, copied.
    CGraphicImage straight;
    // Has to be set before the load, which decides whether the colours are premultiplied. Here
    // they keep their straight values: 200, 100, 50.
    straight.SetTransparent(false);
    straight.Load(WriteTwoPixels(files), false);
    EXPECT_FALSE(straight.IsTransparent());
    const std::uint8_t* pixel = straight.GetBitmap()->PixelAt(1, 0);
    EXPECT_EQ((std::vector<int>(pixel, pixel + 4)), (std::vector<int>{200, 100, 50, 128}));
}

// DrawPart takes the destination and a size, and starts at the picture's left edge, so a width of
// 1 shows only blue. DrawFragment takes the destination, the source offset and a size: of the 5 x
// 5 asked for from x = 1, a single pixel exists, and the canvas beside it stays white.
TEST(GraphicImage, DrawFormsPlaceTheRightPixels) {
    CPngFixtures files;
    CGraphicImage image; // left pixel opaque blue, right pixel half green
    image.Load(
        files.Write("bg.png", 2, 1, CPngFixtures::Kind::Rgba, {0, 0, 255, 255, 0, 255, 0, 255}),
        false);
    const QRgb blue = 0xFF0000FF, green = 0xFF00FF00, white = 0xFFFFFFFF;
    struct Case {
        const char* what;
        std::function<bool(Controls::CPainterContext&)> draw;
        std::vector<std::pair<int, QRgb>> row0; // x and colour on canvas row 0
    };
    const Case cases[] = {
        {"Draw", [&](auto& dc) { return image.Draw(dc); }, {{0, blue}, {1, green}, {2, white}}},
        {"DrawAt",
         [&](auto& dc) { return image.DrawAt(3, 0, dc); },
         {{2, white}, {3, blue}, {4, green}}},
        {"DrawPart",
         [&](auto& dc) { return image.DrawPart(3, 0, 1, 1, dc); },
         {{3, blue}, {4, white}}},
        {"DrawFragment",
         [&](auto& dc) { return image.DrawFragment(5, 0, 1, 0, 5, 5, dc); },
         {{5, green}, {6, white}}},
    };
    for (const Case& c : cases) {
        const QImage shown = Painted([&](auto& dc) { EXPECT_TRUE(c.draw(dc)) << c.what; });
        for (const auto& [x, colour] : c.row0)
            EXPECT_EQ(shown.pixel(x, 0), colour) << c.what << " x=" << x;
    }
    // The offset 2 equals the picture's width, so nothing is left to draw and the call reports
    // false.
    Painted([&](auto& dc) { EXPECT_FALSE(image.DrawFragment(0, 0, 2, 0, 1, 1, dc)); });
    Painted([](auto& dc) { EXPECT_FALSE(CGraphicImage().Draw(dc)); });
}

TEST(GraphicImage, CopiesOwnTheirPixels) {
    CPngFixtures files;
    CGraphicImage image;
    image.Load(WriteTwoPixels(files), true);
    CGraphicImage copy = image;
    // Freeing the source first shows that the copy does not read the source's pixels.
    image.Free();
    ASSERT_TRUE(copy.IsLoaded());
    EXPECT_TRUE(copy.HasRegion());
    EXPECT_EQ(copy.GetBitmap()->PixelAt(0, 0)[0], 255);
}

TEST(GraphicImagePoint, HitTestWithoutRegionUsesThePlacedRectangle) {
    CPngFixtures files;
    CGraphicImagePoint image;
    // The picture is fully transparent, yet the points inside it count as hits, because without a
    // region only the rectangle decides. At (10, 20) with 4 x 3 pixels it covers x 10 to 13 and y
    // 20 to 22.
    image.Load(files.WriteFilled("a.png", 4, 3, 0, 0, 0, 0), false);
    image.SetX(10);
    image.SetY(20);
    EXPECT_TRUE(image.HitTest(10, 20));
    EXPECT_TRUE(image.HitTest(13, 22));
    EXPECT_FALSE(image.HitTest(14, 22));
    EXPECT_FALSE(image.HitTest(13, 23));
    EXPECT_FALSE(image.HitTest(9, 20));

    const QImage shown = Painted([&](auto& dc) {
        image.SetX(1);
        image.SetY(0);
        CGraphicImagePoint red;
        red.Load(files.WriteFilled("r.png", 1, 1, 255, 0, 0, 255), false);
        red.SetX(2);
        red.SetY(3);
        // Draw takes the position from the image itself, here (2, 3).
        EXPECT_TRUE(red.Draw(dc));
    });
    EXPECT_EQ(shown.pixel(2, 3), 0xFFFF0000);
    EXPECT_EQ(shown.pixel(0, 0), 0xFFFFFFFF);
}

// The picture is centred on the old box and the box takes its size. For 60 x 30 that gives 100 +
// (60 - 40) / 2 = 110 and 100 + (30 - 20) / 2 = 105; a smaller box moves it the other way, to 90
// and 95. An odd pixel is dropped, so a width of 41 leaves x at 100. A box of 0 x 0 has no centre
// to keep and stays where it is.
TEST(GraphicImageText, LoadFitsTheBoxToThePicture) {
    CPngFixtures files;
    const std::string path = files.WriteFilled("40x20.png", 40, 20, 0, 0, 0, 255);
    struct Case {
        int x, y, cx, cy;
        int fx, fy;
    };
    for (const Case& c : {Case{100, 100, 60, 30, 110, 105},
                          {100, 100, 0, 0, 100, 100},
                          {100, 100, 20, 10, 90, 95},
                          {100, 100, 41, 20, 100, 100},
                          {100, 100, 40, 21, 100, 100}}) {
        CGraphicImageText text;
        text.SetX(c.x);
        text.SetY(c.y);
        text.SetWidth(c.cx);
        text.SetHeight(c.cy);
        text.Load(path, false);
        EXPECT_EQ(text.GetX(), c.fx) << c.cx << "x" << c.cy;
        EXPECT_EQ(text.GetY(), c.fy) << c.cx << "x" << c.cy;
        EXPECT_EQ(text.CGraphicRect::GetWidth(), 40);
        EXPECT_EQ(text.CGraphicRect::GetHeight(), 20);
    }
}

TEST(GraphicImageText, HitTestUsesTheRegionElseTheBox) {
    CPngFixtures files;
    CGraphicImageText text;
    text.SetX(50);
    text.SetY(50);
    text.Load(files.Write("dot.png", 2, 1, CPngFixtures::Kind::Rgba, {0, 0, 0, 0, 0, 0, 0, 255}),
              true);
    EXPECT_TRUE(text.HitTest(1, 0));
    EXPECT_FALSE(text.HitTest(0, 0));
    // With a region the position of the box plays no part, so the placed position of the opaque
    // pixel misses.
    EXPECT_FALSE(text.HitTest(51, 50));

    // Loading again without a region must discard the old one. The hit test then uses the placed
    // box, which covers x 50 and 51, so the coordinates mean something different from before.
    text.Load(files.WriteFilled("box.png", 2, 1, 0, 0, 0, 255), false);
    EXPECT_TRUE(text.HitTest(51, 50));
    EXPECT_FALSE(text.HitTest(52, 50));
}

TEST(GraphicImageText, DrawsThePictureThenTheText) {
    CPngFixtures files;
    CGraphicImageText label;
    label.Load(files.WriteFilled("black.png", 40, 20, 0, 0, 0, 255), false);
    // The text colour is set together with the font; red can be told apart from both the black
    // picture and the white canvas.
    label.CreateFont("DejaVu Sans", 9, "bold", "", Qt::red);
    label.SetText("##");
    label.SetHAlign(0);
    label.SetVAlign(0);

    const auto count = [](const QImage& image, auto predicate) {
        int n = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                n += predicate(image.pixel(x, y));
        return n;
    };
    const auto black = [](QRgb pixel) { return pixel == 0xFF000000; };
    // The limits let in the softened edges of letters on black, whose red is weaker, and keep out
    // white and black.
    const auto reddish = [](QRgb pixel) { return qRed(pixel) > 100 && qGreen(pixel) < 50; };

    const QImage both = Painted([&](auto& dc) { EXPECT_TRUE(label.Draw(dc)); }, 40, 20);
    // The picture has 40 * 20 = 800 pixels, so more than half of them must still be black beneath
    // the text.
    EXPECT_GT(count(both, black), 400);
    EXPECT_GT(count(both, reddish), 10);
    // The text part alone leaves the picture out.
    const QImage textOnly = Painted([&](auto& dc) { label.Draw(dc.Painter()); }, 40, 20);
    // Given the plain QPainter, Draw paints just the text, so no black pixel of the picture may
    // appear.
    EXPECT_EQ(count(textOnly, black), 0);
    EXPECT_GT(count(textOnly, reddish), 10);
}
