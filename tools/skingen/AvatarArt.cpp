/*
 * Draws the built-in player pictures from simple shapes, scaled to the table's avatar size. Avatar
 * picks colours from a fixed table and hands them to Portrait, which paints one head and
 * shoulders. The two placeholder pictures go through Marker, which draws the same portrait in
 * greys and writes a short text over it.
 */
#include "tools/skingen/AvatarArt.h"

#include "tools/skingen/ArtBasics.h"
#include "tools/skingen/Palette.h"
#include "tools/skingen/TableGeometry.h"

#include <QPainter>

namespace SkinGen::AvatarArt {

namespace {

struct Look {
    QColor disc, shirt, hair, skin;
};

// One row for each number, in the order disc, shirt, hair, skin. The array has AvatarCount
// elements, so a larger count without new rows would leave the added ones with invalid colours.
const Look Looks[AvatarCount] = {
    {{52, 96, 150}, {200, 60, 50}, {60, 40, 24}, {236, 196, 160}},
    {{120, 60, 130}, {230, 190, 80}, {20, 18, 16}, {198, 150, 110}},
    {{40, 120, 96}, {40, 60, 110}, {150, 90, 40}, {242, 208, 176}},
    {{160, 100, 40}, {40, 110, 70}, {220, 180, 90}, {230, 186, 150}},
    {{70, 70, 80}, {150, 40, 90}, {110, 60, 30}, {160, 110, 76}},
    {{150, 50, 60}, {60, 130, 170}, {30, 26, 24}, {120, 80, 56}},
    {{30, 100, 140}, {230, 230, 230}, {170, 40, 20}, {246, 214, 186}},
    {{96, 110, 40}, {90, 60, 140}, {200, 200, 204}, {214, 170, 130}},
};

// Paints from back to front: background, long hair, shirt, neck, face, fringe, eyes, mouth,
// glasses, border. Changing the order would hide parts, as each shape covers the one before.
QImage Portrait(QColor disc, QColor shirt, QColor hair, QColor skin, bool female, bool glasses) {
    const QSize size = CTableGeometry::AvatarSize;
    const double w = size.width(), h = size.height();
    QImage image = Art::NewImage(size);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    const QPainterPath frame = Art::Rounded(QRectF(1, 1, w - 2, h - 2), 10);
    QRadialGradient back(w / 2, h * 0.35, w * 0.7);
    back.setColorAt(0, Art::Lighter(disc, 40));
    back.setColorAt(1, disc);
    painter.fillPath(frame, back);
    // The shapes may run past the picture from here on. The shirt ellipse, for one, reaches down
    // to 1.28 times the height, and the clip cuts it to the rounded frame.
    painter.setClipPath(frame);
    painter.setPen(Qt::NoPen);
    if (female) { // long hair falls behind the shoulders
        painter.setBrush(hair);
        painter.drawRoundedRect(QRectF(w * 0.24, h * 0.18, w * 0.52, h * 0.62), 10, 10);
    }
    painter.setBrush(shirt);
    painter.drawEllipse(QRectF(w * 0.12, h * 0.68, w * 0.76, h * 0.6));
    painter.setBrush(Art::Lighter(skin, -16));
    painter.drawRect(QRectF(w * 0.43, h * 0.56, w * 0.14, h * 0.16));
    painter.setBrush(skin);
    painter.drawEllipse(QRectF(w * 0.32, h * 0.2, w * 0.36, h * 0.42));
    painter.setBrush(hair);
    QPainterPath top;
    top.moveTo(w * 0.3, h * 0.36);
    top.cubicTo(w * 0.28, h * 0.08, w * 0.72, h * 0.08, w * 0.7, h * 0.36);
    top.cubicTo(w * 0.62, h * 0.24, w * 0.4, h * 0.22, w * 0.3, h * 0.36);
    painter.drawPath(top);
    painter.setBrush(QColor(30, 30, 36));
    painter.drawEllipse(QPointF(w * 0.43, h * 0.42), 1.6, 1.8);
    painter.drawEllipse(QPointF(w * 0.57, h * 0.42), 1.6, 1.8);
    painter.setPen(QPen(Art::Lighter(skin, -70), 1.2));
    // Qt counts arc angles in sixteenths of a degree, anticlockwise from three o'clock. From 200
    // over a span of 140 degrees is the lower part of the ellipse, a smile.
    painter.drawArc(QRectF(w * 0.44, h * 0.46, w * 0.12, h * 0.08), 200 * 16, 140 * 16);
    if (glasses) {
        painter.setPen(QPen(QColor(30, 30, 36), 1));
        painter.setBrush(Qt::NoBrush);
        painter.drawEllipse(QPointF(w * 0.43, h * 0.42), 3.6, 3.2);
        painter.drawEllipse(QPointF(w * 0.57, h * 0.42), 3.6, 3.2);
    }
    // The border is centred on the clip path, so with the clip still on its outer half would be
    // cut away.
    painter.setClipping(false);
    painter.setPen(QPen(Palette::PanelBorder, 1.5));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(frame);
    return image;
}

QImage Marker(const char* text) {
    QImage image =
        Portrait({70, 76, 86}, {96, 102, 112}, {96, 102, 112}, {130, 136, 146}, false, false);
    QPainter painter(&image);
    const QSize size = CTableGeometry::AvatarSize;
    Art::Text(painter, QRectF(0, size.height() * 0.62, size.width(), size.height() * 0.36), text,
              {10.5, true}, Palette::Text);
    return image;
}

} // namespace

// The number indexes the table unchecked and must be within 0 to 7. The second row is three
// further on and wraps round, so number 6 borrows from row 1. Numbers 1, 4 and 7 wear glasses.
QImage Avatar(int number, bool female) {
    const Look& look = Looks[number];
    const Look& other = Looks[(number + 3) % AvatarCount];
    // Women wear the shirt colours of another number, so that the two
    // pictures of one number differ at a glance.
    return Portrait(female ? other.disc : look.disc, female ? other.shirt : look.shirt, look.hair,
                    look.skin, female, number % 3 == 1);
}

QImage NotAvailable() {
    return Marker("?");
}

QImage Loading() {
    return Marker("...");
}

} // namespace SkinGen::AvatarArt
