/*
 * Paints small poker chips seen at a slant, and a soft shadow. Chip reads one row of the Looks
 * table and paints from back to front: the side wall, the stripes on it, then the face, which
 * covers the wall's upper part. Strip sets the chips side by side in table order, so a chip's
 * index is also its column in the strip.
 */
#include "tools/skingen/ChipArt.h"

#include "tools/skingen/ArtBasics.h"

#include <QPainter>
#include <cmath>
#include <numbers>

namespace SkinGen::ChipArt {

namespace {

struct ChipLook {
    QColor body, stripe;
    int stripes;
    bool ring; // a second, inner ring of inserts on the face
};

// By value: 1, 5, 25 and 50 cents, then 1, 5, 25, 100, 500, 1000, 5000,
// 25000, 100000 and 1000000 units.
const ChipLook Looks[ChipCount] = {
    {{196, 198, 200}, {52, 92, 170}, 4, false},  {{214, 112, 150}, {250, 250, 250}, 4, false},
    {{36, 146, 148}, {250, 250, 250}, 6, false}, {{132, 86, 50}, {240, 226, 196}, 6, false},
    {{236, 234, 226}, {40, 80, 170}, 6, true},   {{188, 30, 38}, {250, 250, 250}, 6, true},
    {{30, 136, 64}, {250, 250, 250}, 8, true},   {{36, 36, 40}, {236, 236, 236}, 8, true},
    {{112, 52, 152}, {246, 214, 80}, 8, true},   {{232, 192, 44}, {30, 30, 30}, 6, false},
    {{230, 120, 32}, {30, 30, 30}, 8, false},    {{92, 162, 222}, {18, 36, 90}, 8, true},
    {{124, 22, 44}, {232, 190, 90}, 4, true},    {{214, 176, 58}, {36, 28, 12}, 10, true},
};

} // namespace

// The index must be 0 to ChipCount - 1, because it goes straight into Looks.
QImage Chip(int index) {
    const ChipLook& look = Looks[index];
    QImage image = Art::NewImage(ChipSize);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    const double w = ChipSize.width(), faceHeight = 12, edge = 4;
    const QRectF face(0.5, 0.5, w - 1, faceHeight - 1);
    // The edge: the lower half of the face moved down, with its stripes.
    QPainterPath side;
    side.addRect(QRectF(face.left(), face.center().y(), face.width(), edge));
    side.addEllipse(face.translated(0, edge));
    // The rectangle and the ellipse overlap, so the path needs winding fill. The default odd-even
    // rule would leave a hole where they cross.
    side.setFillRule(Qt::WindingFill);
    painter.fillPath(side, Art::Lighter(look.body, -45));
    painter.save();
    painter.setClipPath(side);
    for (int i = 0; i < look.stripes; ++i) {
        // Equal angles across the front half, projected flat, so stripes crowd towards the sides
        // as on a round wall. Four stripes fall at about x 1.8, 7.8, 16.2 and 22.2.
        const double angle = (i + 0.5) * std::numbers::pi / look.stripes;
        const double x = w / 2 - std::cos(angle) * (w / 2 - 1);
        painter.fillRect(QRectF(x - 1.2, 0, 2.4, ChipSize.height()),
                         Art::Lighter(look.stripe, -20));
    }
    // Drops the clip to the side wall, which would cut off the top of the face.
    painter.restore();
    // The face, its inserts and the inner inlay.
    QRadialGradient shine(w * 0.4, faceHeight * 0.3, w * 0.7);
    shine.setColorAt(0, Art::Lighter(look.body, 28));
    shine.setColorAt(1, look.body);
    painter.setBrush(shine);
    painter.setPen(QPen(Art::Lighter(look.body, -60), 0.8));
    painter.drawEllipse(face);
    painter.setPen(Qt::NoPen);
    painter.setBrush(look.stripe);
    const QPointF c = face.center();
    for (int i = 0; i < look.stripes; ++i) {
        const double angle = i * 2 * std::numbers::pi / look.stripes;
        painter.drawEllipse(
            QPointF(c.x() + std::cos(angle) * (w / 2 - 3), c.y() + std::sin(angle) * 3.6), 1.4,
            0.9);
    }
    painter.setBrush(Qt::NoBrush);
    // The inlay's outline is drawn for both kinds of chip; ring only picks its colour.
    painter.setPen(QPen(look.ring ? look.stripe : Art::Lighter(look.body, -30), 0.9));
    painter.drawEllipse(c, w / 2 - 6, faceHeight / 2 - 2.6);
    return image;
}

QImage Strip() {
    QImage strip = Art::NewImage({ChipSize.width() * ChipCount, ChipSize.height()});
    QPainter painter(&strip);
    for (int i = 0; i < ChipCount; ++i)
        painter.drawImage(i * ChipSize.width(), 0, Chip(i));
    return strip;
}

QImage Shadow() {
    QImage image = Art::NewImage({26, 8});
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    // The gradient is round but the ellipse is flat, so the shadow fades out sideways and still
    // has an alpha of about 83 at its top and bottom.
    QRadialGradient gradient(13, 4, 13);
    gradient.setColorAt(0, QColor(0, 0, 0, 120));
    gradient.setColorAt(1, QColor(0, 0, 0, 0));
    painter.setBrush(gradient);
    painter.setPen(Qt::NoPen);
    painter.drawEllipse(QRectF(0, 0, 26, 8));
    return image;
}

} // namespace SkinGen::ChipArt
