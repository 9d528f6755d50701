/*
 * Cuts small PNG sheets into grids of frames and checks the frames' size, pixels, opaque regions
 * and drawing. Load takes rows before columns, whereas the frame accessors take the column before
 * the row. Drawing goes to a recording context, so the tests can compare the exact blit or show
 * that none was made.
 */
#include "skin/image/ImageStrip.h"

#include "PngFixtures.h"
#include "RecordingContext.h"

#include <gtest/gtest.h>
#include <stdexcept>

using Controls::CImageStrip;

namespace {

// Three frames side by side, each 4 x 2: opaque red, half-transparent
// green (alpha 128) and an empty frame with one opaque pixel.
std::string WriteStrip(const CPngFixtures& files) {
    std::vector<std::uint8_t> samples;
    for (int y = 0; y < 2; ++y) {
        for (int x = 0; x < 12; ++x) {
            // Columns 0 to 3 belong to frame 0, 4 to 7 to frame 1 and 8 to 11 to frame 2. The lone
            // opaque pixel at (9, 1) is therefore column 1, row 1 of frame 2.
            const int frame = x / 4;
            if (frame == 0)
                samples.insert(samples.end(), {255, 0, 0, 255});
            else if (frame == 1)
                samples.insert(samples.end(), {0, 200, 0, 128});
            else
                samples.insert(samples.end(),
                               {0, 0, 255, static_cast<std::uint8_t>(x == 9 && y == 1 ? 255 : 0)});
        }
    }
    return files.Write("strip.png", 12, 2, CPngFixtures::Kind::Rgba, samples);
}

} // namespace

TEST(ImageStrip, CutsFramesRowByRow) {
    CPngFixtures files;
    CImageStrip strip;
    strip.Load(WriteStrip(files), 1, 3);
    EXPECT_EQ(strip.GetFrameWidth(), 4);
    EXPECT_EQ(strip.GetFrameHeight(), 2);
    // Pixels are stored blue, green, red, alpha, so index 2 is the red sample.
    EXPECT_EQ(strip.GetFrame(0, 0)->PixelAt(3, 1)[2], 255);
    // The middle frame is premultiplied: 200 * 128 / 255 = 100.
    EXPECT_EQ(strip.GetFrame(1, 0)->PixelAt(0, 0)[1], 100);
    EXPECT_TRUE(strip.GetFrame(1, 0)->HasAlpha());
    EXPECT_EQ(*strip.CreateFrameRegion(2, 0), (std::vector<Controls::CRect>{{1, 1, 1, 1}}));

    // The same picture as 2 rows of 3: frames of 4 x 1, row 1 from the bottom line.
    strip.Load(WriteStrip(files), 2, 3);
    EXPECT_EQ(strip.GetFrameHeight(), 1);
    EXPECT_EQ(*strip.CreateFrameRegion(2, 1), (std::vector<Controls::CRect>{{1, 0, 1, 1}}));
    EXPECT_TRUE(strip.CreateFrameRegion(2, 0)->empty());
}

TEST(ImageStrip, LeftoverColumnsAreNotShown) {
    CPngFixtures files;
    CImageStrip strip;
    strip.Load(files.WriteFilled("wide.png", 100, 1, 1, 2, 3, 255), 1, 3);
    // 100 / 3 is 33, so three frames use 99 columns and the last one is dropped.
    EXPECT_EQ(strip.GetFrameWidth(), 33);
    EXPECT_EQ(strip.GetFrame(2, 0)->GetWidth(), 33);
}

TEST(ImageStrip, DrawsWholeFramesAndNothingPastTheLast) {
    CPngFixtures files;
    CImageStrip strip;
    strip.Load(files.WriteFilled("two.png", 8, 3, 1, 2, 3, 255), 1, 2);
    CRecordingContext dc;
    EXPECT_TRUE(strip.DrawFrame({5, 6}, 1, 0, dc, 200));
    // A column or row outside the grid makes DrawFrame return false without a blit, which is why
    // just one is recorded. CreateFrameRegion throws for the same index instead.
    EXPECT_FALSE(strip.DrawFrame({5, 6}, 2, 0, dc, 255));
    EXPECT_FALSE(strip.DrawFrame({5, 6}, 0, 1, dc, 255));
    EXPECT_FALSE(strip.DrawFrame({5, 6}, -1, 0, dc, 255));
    ASSERT_EQ(dc.blits.size(), 1u);
    EXPECT_EQ(dc.blits[0],
              (CRecordingContext::CCall{5, 6, strip.GetFrame(1, 0), 0, 0, 4, 3, true, 200}));
    EXPECT_THROW(strip.CreateFrameRegion(2, 0), std::out_of_range);
}

TEST(ImageStrip, EmptyAndFailedStrips) {
    CPngFixtures files;
    CImageStrip strip;
    CRecordingContext dc;
    EXPECT_THROW(strip.GetFrameWidth(), std::out_of_range);
    EXPECT_FALSE(strip.DrawFrame({0, 0}, 0, 0, dc, 255));

    // A file that cannot be opened leaves only null frames behind: they
    // neither draw nor report a size.
    EXPECT_THROW(strip.Load(files.PathOf("missing.png"), 1, 2), std::runtime_error);
    EXPECT_THROW(strip.GetFrameHeight(), std::out_of_range);
    EXPECT_FALSE(strip.DrawFrame({0, 0}, 1, 0, dc, 255));
    EXPECT_THROW(strip.CreateFrameRegion(0, 0), std::out_of_range);

    // Frames narrower than a pixel fail at the first; it stays, empty.
    EXPECT_THROW(strip.Load(files.WriteFilled("tiny.png", 2, 1, 0, 0, 0, 255), 1, 3),
                 std::runtime_error);
    // Two columns cut in three give frames 0 wide, which no bitmap can hold. Loading stops there:
    // the first frame exists without a bitmap, the second is still null, and callers have to tell
    // the two apart.
    ASSERT_NE(strip.GetFrame(0, 0), nullptr);
    EXPECT_FALSE(strip.GetFrame(0, 0)->HasBitmap());
    EXPECT_EQ(strip.GetFrame(1, 0), nullptr);
    EXPECT_FALSE(strip.DrawFrame({0, 0}, 0, 0, dc, 255));
    EXPECT_TRUE(dc.blits.empty());

    // A grid without rows is an invalid argument, not a loading error.
    EXPECT_THROW(strip.Load(files.WriteFilled("any.png", 2, 2, 0, 0, 0, 255), 0, 1),
                 std::invalid_argument);
    strip.Clear();
    EXPECT_THROW(strip.GetFrameWidth(), std::out_of_range);
}
