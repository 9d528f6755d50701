/*
 * Checks the picture class from PNG loading through region building to blending, and the rectangle
 * arithmetic used with it. Images are either loaded from small PNG files or filled pixel by pixel
 * with Set and Row, then read back with At, so each expectation is a list of blue, green, red and
 * alpha. Blending is checked twice, against results worked out by hand and against the formula
 * applied to random rows.
 */
#include "skin/image/Image.h"

#include "PngFixtures.h"
#include "skin/image/PngFile.h"

#include <algorithm>
#include <array>
#include <functional>
#include <gtest/gtest.h>
#include <random>

using Controls::CImage;
using Controls::CRect;
using Pixel = std::array<int, 4>; // blue, green, red, alpha

namespace {

Pixel At(const CImage& image, int x, int y) {
    const std::uint8_t* p = image.PixelAt(x, y);
    return {p[0], p[1], p[2], p[3]};
}

void Set(CImage& image, int x, int y, Pixel pixel) {
    // Writes straight into the image's memory, so the image needs a bitmap and (x, y) must lie
    // inside it. Values have to be 0 to 255, as the cast drops higher bits.
    std::uint8_t* p = image.PixelAt(x, y);
    for (int i = 0; i < 4; ++i)
        p[i] = static_cast<std::uint8_t>(pixel[i]);
}

// A 1-row image of the given pixels.
CImage Row(std::initializer_list<Pixel> pixels) {
    CImage image(true);
    image.Create(static_cast<int>(pixels.size()), 1);
    int x = 0;
    for (const Pixel& pixel : pixels)
        Set(image, x++, 0, pixel);
    return image;
}

std::string Thrown(const std::function<void()>& action) {
    // Returning the message lets a test compare it directly; if the action succeeds, the text
    // returned at the end makes that comparison fail readably.
    try {
        action();
    } catch (const std::exception& error) {
        return error.what();
    }
    return "nothing thrown";
}

} // namespace

TEST(Image, CreateGivesAClearedPicture) {
    CImage image;
    image.Create(3, 2);
    EXPECT_TRUE(image.HasBitmap());
    EXPECT_EQ(image.GetSize().cx, 3);
    EXPECT_EQ(image.GetSize().cy, 2);
    EXPECT_EQ(At(image, 2, 1), (Pixel{0, 0, 0, 0}));
}

TEST(Image, CreateRefusesSizesItCannotHold) {
    for (const auto& [width, height] : {std::pair{0, 1}, {1, 0}, {-1, 5}, {4097, 1}, {1, 4097}}) {
        CImage image;
        // The picture made first shows that a refused size also discards the old bitmap rather
        // than keeping it. Sides have to be 1 to 4096.
        image.Create(2, 2);
        EXPECT_EQ(Thrown([&] { image.Create(width, height); }), "CreateDIBSection failed");
        EXPECT_FALSE(image.HasBitmap());
        EXPECT_EQ(image.GetBits(), nullptr);
        EXPECT_EQ(image.GetWidth(), 0);
    }
}

TEST(Image, FourChannelsArePremultipliedWhenAlphaIsAsked) {
    CPngFixtures files;
    // RGBA samples: red 255 at alpha 128; anything at alpha 0; unchanged at
    // 255; (50, 100, 200) at 128 becomes (25, 50, 100).
    const std::string path =
        files.Write("rgba.png", 4, 1, CPngFixtures::Kind::Rgba,
                    {255, 0, 0, 128, 90, 80, 70, 0, 90, 80, 70, 255, 50, 100, 200, 128});
    CImage image(true);
    image.LoadPng(path);
    EXPECT_TRUE(image.HasAlpha());
    // Each colour is scaled by alpha / 255: 255 * 128 / 255 is 128, and 50 * 128 / 255 is 25.1,
    // stored as 25. At alpha 0 the colour is lost altogether.
    EXPECT_EQ(At(image, 0, 0), (Pixel{0, 0, 128, 128}));
    EXPECT_EQ(At(image, 1, 0), (Pixel{0, 0, 0, 0}));
    EXPECT_EQ(At(image, 2, 0), (Pixel{70, 80, 90, 255}));
    EXPECT_EQ(At(image, 3, 0), (Pixel{100, 50, 25, 128}));

    // Without the alpha request the samples are kept as they are: red stays 255, and the alpha
    // byte is still stored although HasAlpha is false.
    CImage straight(false);
    straight.LoadPng(path);
    EXPECT_FALSE(straight.HasAlpha());
    EXPECT_EQ(At(straight, 0, 0), (Pixel{0, 0, 255, 128}));
}

TEST(Image, ThreeChannelsAreOpaqueAndDropTheAlphaRequest) {
    CPngFixtures files;
    CImage image(true);
    image.LoadPng(files.Write("rgb.png", 1, 2, CPngFixtures::Kind::Rgb, {1, 2, 3, 4, 5, 6}));
    EXPECT_FALSE(image.HasAlpha());
    EXPECT_EQ(At(image, 0, 0), (Pixel{3, 2, 1, 255}));
    EXPECT_EQ(At(image, 0, 1), (Pixel{6, 5, 4, 255})); // the PNG's second row stays below
}

TEST(Image, FragmentsCopyTheirRectangle) {
    CPngFixtures files;
    std::vector<std::uint8_t> samples; // red = column, green = row
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 20; ++x)
            samples.insert(samples.end(),
                           {static_cast<std::uint8_t>(x), static_cast<std::uint8_t>(y), 0});
    CPngFile png;
    png.Open(files.Write("grid.png", 20, 3, CPngFixtures::Kind::Rgb, samples));

    CImage image;
    image.LoadFragment(png, {10, 1, 10, 2});
    EXPECT_EQ(image.GetWidth(), 10);
    // The rectangle is x, y, width, height, so it takes columns 10 to 19 of rows 1 and 2. Its
    // pixel (9, 1) is (19, 2) in the PNG, hence green 2 and red 19.
    EXPECT_EQ(At(image, 0, 0), (Pixel{0, 1, 10, 255}));
    EXPECT_EQ(At(image, 9, 1), (Pixel{0, 2, 19, 255}));

    // The full 20 x 3 rectangle just fits; moved by one in either direction it no longer does. The
    // last rectangle is there because 2147483647 + 1 overflows an int, and it has to be refused
    // like the others.
    image.LoadFragment(png, {0, 0, 20, 3});
    const std::string misfit = "CImage::LoadFragment() Fragment doesn't fit into image";
    for (const CRect& rect : {CRect(1, 0, 20, 3), CRect(0, 1, 20, 3), CRect(-1, 0, 5, 1),
                              CRect(0, -1, 5, 1), CRect(5, 0, -2, 1), CRect(2147483647, 0, 1, 1)})
        EXPECT_EQ(Thrown([&] { image.LoadFragment(png, rect); }), misfit)
            << rect.x << "," << rect.y << "," << rect.cx << "," << rect.cy;
}

TEST(Image, FragmentFormatErrors) {
    CPngFixtures files;
    CPngFile png;
    CImage image;
    EXPECT_EQ(Thrown([&] {
                  image.LoadFragment(png, {0, 0, 1, 1});
              }),
              "CImage::LoadFragment() CPngFile is not initialized.");
    // Only three or four channels can be loaded; an open file with fewer gives a different message
    // from a reader that has none open.
    for (auto kind : {CPngFixtures::Kind::Palette, CPngFixtures::Kind::Grey}) {
        png.Open(files.Write("one.png", 2, 1, kind, {0, 1}));
        EXPECT_EQ(Thrown([&] {
                      image.LoadFragment(png, {0, 0, 2, 1});
                  }),
                  "CImage::LoadFragment() Unsupported image format.");
    }
}

TEST(Image, LoadPngPassesTheReadersErrorOn) {
    CPngFixtures files;
    CImage image;
    const std::string path = files.PathOf("none.png");
    EXPECT_EQ(Thrown([&] { image.LoadPng(path); }), "Cannot open file. File:" + path);
}

TEST(Image, RegionCoversRunsOfOpaquePixels) {
    const Pixel clear{0, 0, 0, 0}, solid{0, 0, 0, 255}, four{0, 0, 0, 4}, five{0, 0, 0, 5};
    struct Case {
        CImage image;
        std::vector<CRect> rects;
    };
    const Case cases[] = {
        {Row({clear, solid, solid}), {{1, 0, 2, 1}}},
        {Row({solid, clear, solid}), {{0, 0, 1, 1}, {2, 0, 1, 1}}},
        {Row({four, five, four}), {{1, 0, 1, 1}}},
        {Row({clear, clear, five}), {{2, 0, 1, 1}}},
        {Row({clear, clear}), {}},
    };
    // A pixel belongs to the region from alpha 5 upwards, 4 still being clear. Neighbouring opaque
    // pixels share one rectangle, and a run that touches the right edge must be closed there, as
    // in {clear, clear, five}.
    for (const Case& c : cases) {
        const auto region = c.image.CreateRegion();
        ASSERT_TRUE(region.has_value());
        EXPECT_EQ(*region, c.rects);
    }
    // No bitmap gives no region at all, which differs from the empty region of a wholly clear
    // picture.
    EXPECT_FALSE(CImage().CreateRegion().has_value());
}

TEST(Image, RegionRowsCountFromTheTop) {
    CImage image;
    image.Create(2, 3);
    Set(image, 1, 0, {0, 0, 0, 255});
    Set(image, 0, 2, {0, 0, 0, 255});
    Set(image, 1, 2, {0, 0, 0, 255});
    // The clear middle row adds no rectangle, and the two neighbours in row 2 become one of width
    // 2.
    EXPECT_EQ(*image.CreateRegion(), (std::vector<CRect>{{1, 0, 1, 1}, {0, 2, 2, 1}}));
}

TEST(Image, BlendMatchesHandComputedPixels) {
    struct Case {
        Pixel source, destination, result;
    };
    const Case cases[] = {
        // 100 + ((200 - 100) * 128 >> 8) = 150; 255 - (255 * 128 >> 8) + 128 caps at 255.
        {{200, 200, 200, 128}, {100, 100, 100, 255}, {150, 150, 150, 255}},
        // An opaque source keeps a trace of the destination: 0 + 255 * 255 >> 8.
        {{255, 255, 255, 255}, {0, 0, 0, 255}, {254, 254, 254, 255}},
        {{255, 255, 255, 0}, {10, 20, 30, 40}, {10, 20, 30, 40}},
        // A darker source: (20 - 100) * 64 = -5120, >> 8 gives -20.
        {{20, 20, 20, 64}, {100, 100, 100, 0}, {80, 80, 80, 64}},
        // The shift floors: (0 - 1) * 1 >> 8 is -1.
        {{0, 0, 0, 1}, {1, 1, 1, 100}, {0, 0, 0, 101}},
    };
    for (const Case& c : cases) {
        CImage destination = Row({c.destination});
        // The source colours are used as straight values, not premultiplied. Alpha has its own
        // rule, d - (d * a >> 8) + a: for the last case 100 - 0 + 1 = 101, and for the opaque one
        // 255 - 254 + 255 = 256, capped at 255.
        destination.BlendImage(0, 0, Row({c.source}));
        EXPECT_EQ(At(destination, 0, 0), c.result);
    }
}

// Every pixel of rows wide enough for the vector path and its tail, against
// the formula written out per channel.
TEST(Image, BlendOfWholeRowsMatchesThePixelFormula) {
    // The fixed seed gives the same pixels on each run, so a failure can be repeated.
    std::mt19937 random(7);
    const auto byte = [&] { return static_cast<int>(random() % 256); };
    for (int width : {1, 3, 4, 5, 8, 11}) {
        CImage source, destination;
        source.Create(width, 3);
        destination.Create(width, 3);
        for (int y = 0; y < 3; ++y)
            for (int x = 0; x < width; ++x) {
                // The first column is always opaque, so the largest alpha occurs at every width.
                Set(source, x, y, {byte(), byte(), byte(), x == 0 ? 255 : byte()});
                Set(destination, x, y, {byte(), byte(), byte(), byte()});
            }
        // The formula needs the destination as it was, so this copy must have pixels of its own
        // that the blend doesn't touch.
        const CImage before = destination;
        destination.BlendImage(0, 0, source);
        for (int y = 0; y < 3; ++y)
            for (int x = 0; x < width; ++x) {
                const Pixel s = At(source, x, y), d = At(before, x, y);
                const int a = s[3];
                Pixel want;
                // Only the upper end is capped. With s = 0 and a = 255 the term is the floor of -d
                // * 255 / 256, which is never less than -d, so the sum can't fall below 0.
                for (int c = 0; c < 3; ++c)
                    want[c] = std::min(d[c] + (((s[c] - d[c]) * a) >> 8), 255);
                want[3] = std::min(d[3] - ((d[3] * a) >> 8) + a, 255);
                EXPECT_EQ(At(destination, x, y), want)
                    << "width " << width << " at " << x << "," << y;
            }
    }
}

TEST(Image, BlendOfAnOverhangingSourceStaysInside) {
    // A 3 x 3 opaque white source placed at each corner and beyond every
    // edge of a 4 x 4 black picture: exactly the overlap turns white.
    const Pixel black{0, 0, 0, 255}, white{254, 254, 254, 255};
    CImage source;
    source.Create(3, 3);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 3; ++x)
            Set(source, x, y, {255, 255, 255, 255});
    for (const auto& [px, py] : {std::pair{-2, -2},
                                 {2, 2},
                                 {-2, 3},
                                 {3, -2},
                                 {-5, 0},
                                 {4, 0},
                                 {0, 4},
                                 {-2147483647, 0},
                                 {2147483647, 2147483647}}) {
        CImage destination;
        destination.Create(4, 4);
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 4; ++x)
                Set(destination, x, y, black);
        destination.BlendImage(px, py, source);
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 4; ++x) {
                // 3LL widens the sum, since px + 3 would overflow an int at 2147483647. For px =
                // -2 the source ends before column 1, so just column 0 is covered.
                const bool covered = x >= px && x < px + 3LL && y >= py && y < py + 3LL;
                EXPECT_EQ(At(destination, x, y), covered ? white : black)
                    << "source at " << px << "," << py << " pixel " << x << "," << y;
            }
    }
}

TEST(Image, BlendWithoutPixelsDoesNothing) {
    CImage destination = Row({{1, 2, 3, 4}});
    // A missing bitmap on either side makes the blend a no-op; the destination isn't given one.
    destination.BlendImage(0, 0, CImage());
    EXPECT_EQ(At(destination, 0, 0), (Pixel{1, 2, 3, 4}));
    CImage empty;
    empty.BlendImage(0, 0, destination);
    EXPECT_FALSE(empty.HasBitmap());
}

TEST(Rect, EdgesOffsetAndAlignment) {
    const CRect box(10, 20, 30, 40);
    const auto edges = box.GetRECT();
    EXPECT_EQ((std::array{edges.left, edges.top, edges.right, edges.bottom}),
              (std::array{10, 20, 40, 60}));
    EXPECT_EQ(box.Offset(-5, 5), CRect(5, 25, 30, 40));

    // A 10 x 10 thing in a 30 x 40 box at (10, 20), and a 50 x 50 one that overhangs.
    struct Case {
        int align, valign, cx, x, y;
    };
    for (const Case& c : {Case{0, 0, 10, 10, 20},
                          {1, 1, 10, 20, 35},
                          {2, 2, 10, 30, 50},
                          {7, -1, 10, 30, 50},
                          {1, 0, 50, 0, 20},
                          {2, 0, 50, -10, 20}}) {
        const Controls::CPosition position(10, 20, 30, 40, c.align, c.valign);
        // Code 0 keeps the near edge, 1 centres and any other value tried here takes the far edge:
        // 10 + (30 - 10) / 2 = 20, and 10 + 30 - 10 = 30. ParseHAlign numbers differently, with 0
        // for centre and 1 for left. An overhanging size isn't clamped: 10 + 30 - 50 = -10.
        const auto origin = position.GetAlignedOrigin({c.cx, 10});
        EXPECT_EQ(origin.x, c.x) << c.align << "/" << c.cx;
        EXPECT_EQ(origin.y, c.y) << c.valign;
    }
}
