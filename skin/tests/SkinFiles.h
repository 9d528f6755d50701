#pragma once

#include <QBuffer>
#include <QColor>
#include <QImage>
#include <QImageWriter>
#include <string>

// The bytes of small picture and icon files, for skin folders made at test
// time.

// A PNG of one colour; with alpha below 255 it has four channels.
inline std::string PngBytes(int width, int height, QColor color) {
    QImage image(width, height, QImage::Format_ARGB32);
    image.fill(color);
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return buffer.data().toStdString();
}

// An opaque 2 x 2 RGBA PNG whose top-left pixel is transparent: its hit
// region leaves that corner out.
inline std::string PngWithTransparentCorner(QColor color) {
    QImage image(2, 2, QImage::Format_ARGB32);
    image.fill(color);
    image.setPixel(0, 0, 0x00000000);
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return buffer.data().toStdString();
}

// A 32 x 32 icon of one colour.
inline std::string IcoBytes(QColor color) {
    QImage image(32, 32, QImage::Format_ARGB32);
    image.fill(color);
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    QImageWriter(&buffer, "ico").write(image);
    return buffer.data().toStdString();
}
