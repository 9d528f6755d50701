/*
 * Builds an icon file in memory. Bitmap turns one image into a headerless-file bitmap with colour
 * rows and a mask. EncodeIco encodes the images first, because the directory in front of them has
 * to state their sizes and offsets.
 */
#include "tools/skingen/IcoFile.h"

#include <QBuffer>
#include <QDataStream>
#include <QIODevice>

namespace SkinGen {

namespace {

QByteArray Bitmap(const QImage& source) {
    // Straight, not premultiplied, alpha is needed, as the channels are written out as they are.
    const QImage image = source.convertToFormat(QImage::Format_ARGB32);
    const int w = image.width(), h = image.height();
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out.setByteOrder(QDataStream::LittleEndian);
    // BITMAPINFOHEADER; the height counts the colour rows and the mask rows.
    out << quint32(40) << qint32(w) << qint32(2 * h) << quint16(1) << quint16(32) << quint32(0)
        << quint32(0) << qint32(0) << qint32(0) << quint32(0) << quint32(0);
    // Bitmap rows run from the bottom up, with bytes in the order blue, green, red, alpha.
    for (int y = h - 1; y >= 0; --y) {
        const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < w; ++x)
            out << quint8(qBlue(row[x])) << quint8(qGreen(row[x])) << quint8(qRed(row[x]))
                << quint8(qAlpha(row[x]));
    }
    // Mask rows are padded to 4 bytes: 16 pixels take 4 bytes, 48 take 8.
    const int maskStride = ((w + 31) / 32) * 4;
    for (int y = h - 1; y >= 0; --y) {
        QByteArray mask(maskStride, 0);
        const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < w; ++x)
            if (qAlpha(row[x]) == 0)
                mask[x / 8] = char(mask[x / 8] | (0x80 >> (x % 8)));
        out.writeRawData(mask.constData(), mask.size());
    }
    return bytes;
}

} // namespace

QByteArray EncodeIco(const std::vector<QImage>& images) {
    std::vector<QByteArray> bitmaps;
    for (const auto& image : images)
        bitmaps.push_back(Bitmap(image));
    QByteArray file;
    QDataStream out(&file, QIODevice::WriteOnly);
    out.setByteOrder(QDataStream::LittleEndian);
    out << quint16(0) << quint16(1) << quint16(images.size());
    // The 6 byte header and 16 bytes per entry come first. A single 16 by 16 picture starts at 22
    // and takes 40 + 1024 + 64 = 1128 bytes.
    quint32 offset = 6 + 16 * quint32(images.size());
    for (size_t i = 0; i < images.size(); ++i) {
        const int w = images[i].width(), h = images[i].height();
        // Width and height have one byte, in which 0 means 256.
        out << quint8(w >= 256 ? 0 : w) << quint8(h >= 256 ? 0 : h) << quint8(0) << quint8(0)
            << quint16(1) << quint16(32) << quint32(bitmaps[i].size()) << offset;
        offset += quint32(bitmaps[i].size());
    }
    for (const auto& bitmap : bitmaps)
        out.writeRawData(bitmap.constData(), bitmap.size());
    return file;
}

} // namespace SkinGen
