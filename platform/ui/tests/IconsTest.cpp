/*
 * Checks that LoadIconFile picks the right image from an .ico file for a wanted size and gives a
 * null icon for input it cannot use. IcoFile builds the bytes in memory, the fixture's Write puts
 * them in a temporary folder, and the colour at the centre of the loaded icon tells which image
 * was taken.
 */
#include "platform/ui/Icons.h"

#include <QBuffer>
#include <QImage>
#include <QImageWriter>
#include <QTemporaryDir>
#include <fstream>
#include <gtest/gtest.h>

using namespace Platform;

namespace {

// An .ico file with one image per entry: each a square of its size, filled
// with its colour. Qt writes one image per file, so the images are joined
// under one directory here.
QByteArray IcoFile(const std::vector<std::pair<int, QColor>>& images) {
    // An .ico file is a 6-byte header, then one 16-byte entry per image, then the image data the
    // entries point to.
    constexpr int HeaderSize = 6;
    constexpr int EntrySize = 16;
    QByteArray directory;
    QByteArray data;
    const int count = static_cast<int>(images.size());
    for (const auto& [size, colour] : images) {
        QImage image(size, size, QImage::Format_ARGB32);
        image.fill(colour);
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        EXPECT_TRUE(QImageWriter(&buffer, "ico").write(image));
        const QByteArray single = buffer.data();
        QByteArray entry = single.mid(HeaderSize, EntrySize);
        // Offsets count from the start of the file, past the whole directory. With three images
        // the first is at 6 + 16 * 3 = 54, and each later one follows the data gathered so far.
        const quint32 offset = HeaderSize + EntrySize * count + data.size();
        // The last four bytes of an entry hold the offset, low byte first. Qt wrote the one for a
        // file with a single image, which is wrong once images are joined.
        for (int i = 0; i < 4; ++i)
            entry[12 + i] = static_cast<char>((offset >> (8 * i)) & 0xFF);
        directory += entry;
        data += single.mid(HeaderSize + EntrySize);
    }
    // The length is given because the text holds zero bytes and would otherwise end at the first.
    // The 1 marks the file as icons.
    QByteArray file("\0\0\1\0", 4);
    // The count takes two bytes, low byte first; the high one is written as zero, so the list must
    // stay below 256 images.
    file += static_cast<char>(count);
    file += '\0';
    return file + directory + data;
}

class IconFiles : public ::testing::Test {
protected:
    std::string Write(const QByteArray& bytes) {
        const std::string path = m_folder.filePath("icon.ico").toStdString();
        // The temporary stream closes at the end of this statement, so the bytes are on disk
        // before the path is returned. Each call overwrites the same file.
        std::ofstream(path, std::ios::binary).write(bytes.constData(), bytes.size());
        return path;
    }

    QTemporaryDir m_folder;
};

QRgb CentreOf(const QIcon& icon, int size) {
    const QImage image = icon.pixmap(size, size).toImage();
    EXPECT_EQ(image.size(), QSize(size, size));
    // The middle is sampled because it lies well away from the edges.
    return image.pixel(size / 2, size / 2);
}

} // namespace

TEST_F(IconFiles, EachSizeTakesItsOwnImageOrTheNearestScaled) {
    // Stored out of size order, so the first or last image in the file cannot pass for the best
    // match.
    const std::string path = Write(IcoFile({{48, Qt::green}, {16, Qt::red}, {32, Qt::blue}}));
    struct Case {
        int size;
        QColor expected;
    };
    const Case cases[] = {
        {SmallIconSize, Qt::red}, {BigIconSize, Qt::blue},
        {24, Qt::blue},  // the nearest larger image, scaled down
        {40, Qt::green}, // likewise
        {64, Qt::green}, // none larger: the largest, scaled up
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.size);
        const QIcon icon = LoadIconFile(path, c.size);
        ASSERT_FALSE(icon.isNull());
        EXPECT_EQ(icon.availableSizes(), QList<QSize>{QSize(c.size, c.size)});
        EXPECT_EQ(CentreOf(icon, c.size), c.expected.rgba());
    }
}

TEST_F(IconFiles, AnythingButAnIconGivesNull) {
    QImage picture(32, 32, QImage::Format_ARGB32);
    picture.fill(Qt::red);
    QBuffer png;
    png.open(QIODevice::WriteOnly);
    ASSERT_TRUE(picture.save(&png, "PNG"));
    const QByteArray good = IcoFile({{16, Qt::red}});

    const std::pair<const char*, QByteArray> cases[] = {
        {"empty", QByteArray()},
        {"a png named .ico", png.data()},
        {"cut after the directory", good.left(22)},
        {"garbage", QByteArray(200, '\x5A')},
    };
    for (const auto& [name, bytes] : cases) {
        SCOPED_TRACE(name);
        EXPECT_TRUE(LoadIconFile(Write(bytes), SmallIconSize).isNull());
    }
    EXPECT_TRUE(LoadIconFile(m_folder.filePath("missing.ico").toStdString(), 16).isNull());
    // Here the file is good and the size is not.
    EXPECT_TRUE(LoadIconFile(Write(good), 0).isNull());
}
