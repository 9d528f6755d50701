/*
 * Draws the icons at a requested pixel size. Draw makes a square image and hands its painter to
 * one of three helpers: a round emblem with a glyph, a sort triangle or a coloured light. Shapes
 * are fractions of the size, so one routine serves small and large icons.
 */
#include "tools/skingen/IconArt.h"

#include "tools/skingen/ArtBasics.h"
#include "tools/skingen/Palette.h"

#include <QPainter>

namespace SkinGen::IconArt {

namespace {

void Emblem(QPainter& painter, int size, QColor rim, const QString& glyph) {
    const double s = size;
    painter.setRenderHint(QPainter::Antialiasing);
    QRadialGradient face(s * 0.4, s * 0.35, s * 0.7);
    face.setColorAt(0, Art::Lighter(Palette::PanelHeader, 30));
    face.setColorAt(1, Palette::RoomDark);
    painter.setBrush(face);
    // The rim is a twelfth of the size but at least 1 pixel, so 16 gives about 1.3. Half of it
    // lies outside the circle, which the 6 percent inset makes room for.
    painter.setPen(QPen(rim, std::max(1.0, s / 12)));
    painter.drawEllipse(QRectF(s * 0.06, s * 0.06, s * 0.88, s * 0.88));
    QFont font(FontFamily);
    font.setPixelSize(int(s * 0.62));
    painter.setFont(font);
    painter.setPen(rim);
    painter.drawText(QRectF(0, -s * 0.02, s, s), Qt::AlignCenter, glyph);
}

// Both directions fill the same box, 0.2 to 0.8 across and 0.3 to 0.7 down, so a header's arrow
// doesn't shift when the order flips.
void Triangle(QPainter& painter, int size, bool up) {
    const double s = size;
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath path;
    if (up) {
        path.moveTo(s * 0.5, s * 0.3);
        path.lineTo(s * 0.8, s * 0.7);
        path.lineTo(s * 0.2, s * 0.7);
    } else {
        path.moveTo(s * 0.2, s * 0.3);
        path.lineTo(s * 0.8, s * 0.3);
        path.lineTo(s * 0.5, s * 0.7);
    }
    path.closeSubpath();
    painter.fillPath(path, Palette::ListText);
}

void Light(QPainter& painter, int size, QColor colour) {
    const double s = size;
    painter.setRenderHint(QPainter::Antialiasing);
    // The highlight sits up and to the left of the circle's centre, which makes the light look
    // domed.
    QRadialGradient gradient(s * 0.4, s * 0.35, s * 0.5);
    gradient.setColorAt(0, Art::Lighter(colour, 80));
    gradient.setColorAt(1, colour);
    painter.setBrush(gradient);
    painter.setPen(QPen(Art::Lighter(colour, -80), 1));
    painter.drawEllipse(QRectF(s * 0.15, s * 0.15, s * 0.7, s * 0.7));
}

} // namespace

QImage Draw(Icon icon, int size) {
    QImage image = Art::NewImage({size, size});
    QPainter painter(&image);
    // There is no default case: a new Icon value needs its own case, or its image comes back
    // unpainted.
    switch (icon) {
    case Icon::Client:
        Emblem(painter, size, Palette::Gold, QStringLiteral("\u2660"));
        break;
    case Icon::Loader:
        Emblem(painter, size, QColor(120, 190, 240), QStringLiteral("\u2193"));
        break;
    case Icon::SortAscending:
    case Icon::SortDescending:
        Triangle(painter, size, icon == Icon::SortAscending);
        break;
    case Icon::Good:
        Light(painter, size, QColor(40, 170, 70));
        break;
    case Icon::Bad:
        Light(painter, size, QColor(200, 40, 40));
        break;
    case Icon::Unknown:
        Light(painter, size, QColor(140, 146, 156));
        break;
    }
    return image;
}

} // namespace SkinGen::IconArt
