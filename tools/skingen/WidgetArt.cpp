/*
 * Paints the skin's small pictures, each function returning finished images that depend on no
 * earlier call. The usual path is a new image from Art::NewImage, a painter on it, then fills
 * before outlines so that the edges stay on top. Controls with several states return a vector in
 * which the position is the state; for buttons, Looks picks the colours and Frame draws one state.
 * Sizes come from the caller, from CTableGeometry or from fixed numbers in the function.
 */
#include "tools/skingen/WidgetArt.h"

#include "tools/skingen/ArtBasics.h"
#include "tools/skingen/Palette.h"
#include "tools/skingen/TableGeometry.h"

namespace SkinGen::WidgetArt {

namespace {

using namespace Palette;

struct Look {
    QColor top, bottom, outline;
};

// The four looks of one style: normal, hot, pressed, disabled.
std::vector<Look> Looks(ButtonStyle style) {
    // Slate and Tab share these three colours, and differ only in the pressed look below and in
    // the shape Frame gives them.
    const QColor top = style == ButtonStyle::Gold ? ActionTop : ButtonTop;
    const QColor bottom = style == ButtonStyle::Gold ? ActionBottom : ButtonBottom;
    const QColor outline = style == ButtonStyle::Gold ? GoldDark : RoomDark;
    // Pressing turns the gradient over: the shade based on the bottom colour goes to the top and
    // the other way round. A tab takes a blue pair of its own instead, since this frame also
    // stands for the selected tab.
    const QColor pressedTop =
        style == ButtonStyle::Tab ? QColor(70, 96, 128) : Art::Lighter(bottom, -10);
    return {{top, bottom, outline},
            {Art::Lighter(top, 18), Art::Lighter(bottom, 18), outline},
            {pressedTop, style == ButtonStyle::Tab ? QColor(52, 72, 98) : Art::Lighter(top, -12),
             outline},
            {Disabled, Art::Lighter(Disabled, -8), RoomDark}};
}

QImage Frame(QSize size, const Look& look, ButtonStyle style, bool selected) {
    QImage image = Art::NewImage(size);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF rect(0, 0, size.width(), size.height());
    // The bevel is made 6 pixels taller than the image, so its rounded lower corners fall almost
    // wholly outside and are cut off.
    if (style == ButtonStyle::Tab) {
        // Rounded on top, square at the bottom, a gold rule when selected.
        Art::Bevel(painter, rect.adjusted(0, 0, 0, 6), 7, look.top, look.bottom, look.outline);
        // The bevel's own lower edge is cut off too, so the last row is drawn by hand.
        painter.fillRect(QRectF(0, size.height() - 1, size.width(), 1), look.outline);
        // The rule stops one row short of that outline: in a tab 30 high it fills rows 26 to 28
        // and leaves row 29 free.
        if (selected)
            painter.fillRect(QRectF(6, size.height() - 4, size.width() - 12, 3), Gold);
    } else {
        Art::Bevel(painter, rect, 6, look.top, look.bottom, look.outline);
    }
    return image;
}

} // namespace

std::vector<QImage> ButtonFrames(QSize size, ButtonStyle style) {
    std::vector<QImage> frames;
    const auto looks = Looks(style);
    // Index 2 is the pressed look. The flag matters to tabs alone, as Frame ignores it for the
    // other styles.
    for (size_t i = 0; i < looks.size(); ++i)
        frames.push_back(Frame(size, looks[i], style, i == 2));
    return frames;
}

QImage CheckBox(int size) {
    QImage image = Art::NewImage({size, size});
    QPainter painter(&image);
    Art::Bevel(painter, QRectF(0, 0, size, size), 3, QColor(20, 26, 34), QColor(34, 42, 54),
               TextMuted);
    return image;
}

QImage CheckMark(int size) {
    QImage image = Art::NewImage({size, size});
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    // Pen and points are fractions of the size, so the tick keeps its shape. At size 20 the pen is
    // 4 wide and the stroke goes from (3.6, 10.4) down to (8.4, 15.2) and up to (16.4, 4.8).
    painter.setPen(QPen(Gold, size / 5.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    QPainterPath tick;
    tick.moveTo(size * 0.18, size * 0.52);
    tick.lineTo(size * 0.42, size * 0.76);
    tick.lineTo(size * 0.82, size * 0.24);
    painter.drawPath(tick);
    return image;
}

std::vector<QImage> EditFrames(QSize size, bool light) {
    const QColor fill = light ? QColor(250, 250, 248) : QColor(16, 21, 28);
    const QColor border = light ? QColor(120, 132, 148) : PanelBorder;
    // Borders and fills are read by the same index. Focus changes the border alone, while
    // read-only changes both.
    const QColor borders[] = {border, Gold, light ? QColor(190, 196, 204) : RoomLight};
    const QColor fills[] = {fill, fill, light ? QColor(228, 231, 235) : QColor(30, 36, 44)};
    std::vector<QImage> frames;
    for (int i = 0; i < 3; ++i) {
        QImage image = Art::NewImage(size);
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        // The half pixel puts a pen of width 1 on pixel centres: a line at 0.5 covers 0 to 1
        // exactly. On whole coordinates smoothing would spread it over two rows, and the image
        // edge would cut the outer one. The other outlines here use the same shift.
        const QRectF rect =
            QRectF(0, 0, size.width(), size.height()).adjusted(0.5, 0.5, -0.5, -0.5);
        painter.fillPath(Art::Rounded(rect, 4), fills[i]);
        painter.setPen(QPen(borders[i], 1));
        painter.drawPath(Art::Rounded(rect, 4));
        frames.push_back(image);
    }
    return frames;
}

QImage SliderChannel(int width) {
    QImage image = Art::NewImage({width, 6});
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    // The radius is half of the height of 5, which makes both ends half circles.
    painter.fillPath(Art::Rounded(QRectF(0.5, 0.5, width - 1, 5), 2.5), QColor(12, 16, 22));
    painter.setPen(QPen(PanelBorder, 1));
    painter.drawPath(Art::Rounded(QRectF(0.5, 0.5, width - 1, 5), 2.5));
    return image;
}

QImage SliderThumb(bool hot) {
    QImage image = Art::NewImage({14, 22});
    QPainter painter(&image);
    const QColor top = hot ? Art::Lighter(ActionTop, 14) : ActionTop;
    Art::Bevel(painter, QRectF(0, 0, 14, 22), 4, top, ActionBottom, GoldDark);
    painter.setPen(QPen(GoldDark, 1));
    // The grip lines lie around row 11, the middle of the 22 rows.
    for (int y : {8, 11, 14})
        painter.drawLine(4, y, 10, y);
    return image;
}

QImage Plate(PlateKind kind) {
    const QSize size = CTableGeometry::PlateSize;
    const bool own = kind == PlateKind::OwnActive || kind == PlateKind::OwnFolded;
    const bool folded = kind == PlateKind::Folded || kind == PlateKind::OwnFolded;
    QImage image = Art::NewImage(size);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF rect(0.5, 0.5, size.width() - 1, size.height() - 1);
    // The bands below are plain rectangles, and without the clip they would fill the rounded
    // corners.
    painter.setClipPath(Art::Rounded(rect, 7));
    const QColor dark = folded ? QColor(44, 48, 54) : PlateDark;
    const QColor light = folded ? QColor(228, 224, 216) : PlateLight;
    // Others: the nick on dark, the money on light, the last action on
    // dark. The player's own plate has no nick: the money takes its place.
    const int lightTop = own ? 0 : 18;
    // The bands are 18 rows each and end at row 54 with or without the nick. On the own plate the
    // light band starts at 0 and is 36 high, so a change of the plate's height needs new numbers
    // here.
    if (!own)
        painter.fillRect(QRectF(0, 0, size.width(), 18), dark);
    Art::FillVertical(painter, Art::Rounded(QRectF(0, lightTop, size.width(), 36 - lightTop), 0),
                      Art::Lighter(light, 6), Art::Lighter(light, -10));
    painter.fillRect(QRectF(0, 36, size.width(), 18),
                     folded ? QColor(36, 40, 46) : QColor(17, 22, 29));
    // The clip runs along the middle of the border line and would cut off its outer half, so it
    // has to go first.
    painter.setClipping(false);
    painter.setPen(QPen(own ? Gold : (folded ? QColor(70, 74, 80) : PanelBorder), own ? 2 : 1));
    // The own plate's pen is 2 wide, so its path moves in by another half pixel: centred at 1, it
    // covers 0 to 2 and stays inside the image.
    painter.drawPath(Art::Rounded(own ? rect.adjusted(0.5, 0.5, -0.5, -0.5) : rect, 7));
    return image;
}

QImage TurnMark() {
    const QSize plate = CTableGeometry::PlateSize;
    // The mark is 3 pixels larger than a plate on each side, one for each ring.
    QImage image = Art::NewImage(plate + QSize(6, 6));
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    // The rings grow outwards from 2.5 to 0.5 while their alpha falls from 230 over 160 to 90, so
    // the glow fades away from the plate. The corner radius grows along, from 8 to 10, to keep the
    // rings parallel.
    for (int ring = 0; ring < 3; ++ring) {
        QColor glow = Gold;
        glow.setAlpha(230 - ring * 70);
        painter.setPen(QPen(glow, 1));
        painter.drawPath(Art::Rounded(QRectF(2.5 - ring, 2.5 - ring, plate.width() + 1 + 2 * ring,
                                             plate.height() + 1 + 2 * ring),
                                      8 + ring));
    }
    return image;
}

QImage TimeBar(BarKind kind) {
    QImage image = Art::NewImage({124, 3});
    QPainter painter(&image);
    if (kind == BarKind::Background) {
        painter.fillRect(image.rect(), QColor(48, 56, 66));
        return image;
    }
    // The gradient spans the image's full width, so both 124s must change together for the end
    // colours to reach the edges.
    QLinearGradient gradient(0, 0, 124, 0);
    gradient.setColorAt(0, kind == BarKind::Running ? QColor(212, 80, 40) : QColor(120, 120, 120));
    gradient.setColorAt(1, kind == BarKind::Running ? Gold : QColor(170, 60, 60));
    painter.fillRect(image.rect(), gradient);
    return image;
}

QImage DealerButton() {
    const QSize size = CTableGeometry::DealerSize;
    QImage image = Art::NewImage(size);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    // The bright spot lies up and left of the middle. At 20 by 20 it is at (8, 7) with radius 14,
    // and the farthest point of the rim is about 13.6 away, so the shading runs over the whole
    // disc.
    QRadialGradient face(size.width() * 0.4, size.height() * 0.35, size.width() * 0.7);
    face.setColorAt(0, QColor(255, 255, 252));
    face.setColorAt(1, QColor(214, 210, 200));
    painter.setBrush(face);
    painter.setPen(QPen(QColor(90, 84, 70), 1));
    painter.drawEllipse(QRectF(0.5, 0.5, size.width() - 1, size.height() - 1));
    Art::Text(painter, QRectF(0, 0, size.width(), size.height()), "D", {9, true},
              QColor(30, 30, 34));
    return image;
}

QImage HintPill(QSize size) {
    QImage image = Art::NewImage(size);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF rect = QRectF(0, 0, size.width(), size.height()).adjusted(0.5, 0.5, -0.5, -0.5);
    // Half the height as radius rounds the ends fully: a pill 24 high gets 12. The alpha of 235
    // lets a little of the ground show through.
    painter.fillPath(Art::Rounded(rect, size.height() / 2.0), QColor(10, 13, 18, 235));
    painter.setPen(QPen(GoldDark, 1));
    painter.drawPath(Art::Rounded(rect, size.height() / 2.0));
    return image;
}

QImage CaptionBar(QSize size, const std::string& text) {
    QImage image = Art::NewImage(size);
    QPainter painter(&image);
    Art::Bevel(painter, QRectF(0, 0, size.width(), size.height()), 4, PanelHeader, Panel,
               PanelBorder);
    Art::Text(painter, QRectF(10, 0, size.width() - 20, size.height()), text, {9, true}, Gold,
              Qt::AlignLeft | Qt::AlignVCenter);
    return image;
}

QImage Banner(QSize size, const std::string& text) {
    QImage image = Art::NewImage(size);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF rect(2, 2, size.width() - 4, size.height() - 4);
    Art::Bevel(painter, rect, size.height() / 3.0, ActionTop, ActionBottom, GoldDark);
    painter.setPen(QPen(QColor(255, 240, 200, 160), 1, Qt::DashLine));
    // The dashed line lies 4 pixels inside the edge, and its radius is smaller by the same 4 to
    // keep the curves parallel: a height of 48 gives 16 outside and 12 inside. The height must be
    // above 12 for the inner radius to stay positive.
    painter.drawPath(Art::Rounded(rect.adjusted(4, 4, -4, -4), size.height() / 3.0 - 4));
    Art::Text(painter, rect, text, {15, true}, ActionText);
    return image;
}

} // namespace SkinGen::WidgetArt
