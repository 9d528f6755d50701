/*
 * Writes small good and broken PNG files and checks what the reader makes of them: row order,
 * channel order and channel count for the good ones, the reported error for the rest. OpenError
 * hands the caught error back to the tests, so they can check its reason, message and system error
 * separately.
 */
#include "skin/image/PngFile.h"

#include "PngFixtures.h"

#include <cerrno>
#include <fstream>
#include <gtest/gtest.h>

namespace {

// The text of the reader's failure on the file.
CPngError OpenError(const std::string& path) {
    CPngFile png;
    try {
        png.Open(path);
    } catch (const CPngError& error) {
        // A failed Open has to leave the reader closed, whatever the cause.
        EXPECT_FALSE(png.IsInitialized());
        return error;
    }
    ADD_FAILURE() << path << " opened";
    // ADD_FAILURE doesn't end the function, so a blank error is returned for the caller to
    // compare.
    return CPngError("", "", 0);
}

} // namespace

TEST(PngFile, ReadsRowsFromTheTopInBlueGreenRedOrder) {
    CPngFixtures files;
    const std::string path = files.Write("two.png", 2, 2, CPngFixtures::Kind::Rgba,
                                         {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16});
    CPngFile png;
    png.Open(path);
    ASSERT_TRUE(png.IsInitialized());
    EXPECT_EQ(png.GetPath(), path);
    EXPECT_EQ(png.GetWidth(), 2);
    EXPECT_EQ(png.GetHeight(), 2);
    EXPECT_EQ(png.GetChannels(), 4);
    const std::uint8_t* top = png.GetRow(0);
    // Eight bytes are the two pixels of the top row: samples 1, 2, 3, 4 come back as 3, 2, 1, 4.
    // The second row starts with 9, 10, 11, so its first byte is 11.
    EXPECT_EQ(std::vector<int>(top, top + 8), (std::vector<int>{3, 2, 1, 4, 7, 6, 5, 8}));
    EXPECT_EQ(png.GetRow(1)[0], 11);

    png.Close();
    EXPECT_FALSE(png.IsInitialized());
    EXPECT_EQ(png.GetPath(), "");
}

TEST(PngFile, PaletteAndGreyKeepTheirChannels) {
    CPngFixtures files;
    CPngFile png;
    png.Open(files.Write("p.png", 2, 1, CPngFixtures::Kind::Palette, {0, 1}));
    // Palette indices aren't expanded to colours, so one channel remains.
    EXPECT_EQ(png.GetChannels(), 1);
    png.Open(files.Write("ga.png", 2, 1, CPngFixtures::Kind::GreyAlpha, {0, 1, 2, 3}));
    EXPECT_EQ(png.GetChannels(), 2);
}

TEST(PngFile, FailuresNameTheFile) {
    CPngFixtures files;
    struct Case {
        const char* what;
        std::string path;
        std::string reason;
    };
    const Case cases[] = {
        {"missing", files.PathOf("missing.png"), "Cannot open file."},
        {"truncated", files.WriteTruncated("cut.png"), "Error reading image."},
        {"not a PNG", files.PathOf("text.png"), "Not a PNG file"},
    };
    // The table holds only paths, so the file may be written after it. The temporary stream closes
    // at the end of this statement, before the file is opened for reading.
    std::ofstream(files.PathOf("text.png")) << "hello, this is no picture";
    for (const Case& c : cases) {
        const CPngError error = OpenError(c.path);
        EXPECT_EQ(error.Reason(), c.reason) << c.what;
        EXPECT_EQ(std::string(error.what()), c.reason + " File:" + c.path) << c.what;
    }
    // The system's error code comes with a failure to open; a decoding error carries 0.
    EXPECT_EQ(OpenError(files.PathOf("missing.png")).SystemError(), ENOENT);
    EXPECT_EQ(OpenError(files.WriteTruncated("cut2.png")).SystemError(), 0);
}

TEST(PngFile, CorruptDataIsRefused) {
    CPngFixtures files;
    const std::string path = files.WriteCorrupt("bad.png");
    const CPngError error = OpenError(path);
    EXPECT_NE(error.Reason(), "");
    EXPECT_TRUE(std::string(error.what()).ends_with(" File:" + path)) << error.what();
}

TEST(PngFile, OversizedPicturesAreRefusedFromTheirHeader) {
    CPngFixtures files;
    // A header alone: a reader that sized buffers from it would try to hold
    // 100000 x 100000 pixels before finding that no data follows.
    for (const auto& [width, height] : {std::pair{100000, 100000}, {4097, 1}, {1, 4097}}) {
        const CPngError error = OpenError(files.WriteHeaderOnly("huge.png", width, height));
        EXPECT_EQ(error.Reason(), "Invalid IHDR data") << width << "x" << height;
    }
    CPngFile png;
    // 4096 is the largest side accepted, one less than the sizes refused above.
    png.Open(files.WriteFilled("wide.png", CPngFile::MaxSide, 1, 0, 0, 0, 255));
    EXPECT_EQ(png.GetWidth(), 4096);
}
