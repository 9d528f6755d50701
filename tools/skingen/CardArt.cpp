/*
 * Paints playing cards at any size, as single faces, a back, or one strip holding a full set. Rank
 * runs from 0 for the two to 12 for the ace, and suit from 0 to 3; both serve directly as array
 * indices and are not checked. Face layers a blank card, the two corner indices and the centre on
 * one painter, with measures taken from the card size.
 */
#include "tools/skingen/CardArt.h"

#include "tools/skingen/ArtBasics.h"
#include "tools/skingen/Palette.h"

#include <QPainter>

namespace SkinGen::CardArt {

namespace {

// Clubs, diamonds, hearts, spades. SuitColour and TypeName rely on the same order, so the three
// must change together.
const QString SuitGlyphs[] = {QStringLiteral("\u2663"), QStringLiteral("\u2666"),
                              QStringLiteral("\u2665"), QStringLiteral("\u2660")};

QColor SuitColour(int suit) {
    return suit == 1 || suit == 2 ? Palette::CardRed : Palette::CardBlack;
}

QFont CardFont(double pixels, bool bold) {
    QFont font(FontFamily);
    // Pixel sizes are whole numbers, so the scaled size is rounded to the nearest. Pixels, unlike
    // points, keep the text in proportion to the card whatever the resolution of the image.
    font.setPixelSize(int(pixels + 0.5));
    font.setBold(bold);
    return font;
}

// Also turns on antialiasing for the painter, which the index and the centre drawn after it make
// use of.
void Blank(QPainter& painter, QSize size) {
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF rect = QRectF(0, 0, size.width(), size.height()).adjusted(0.5, 0.5, -0.5, -0.5);
    const double radius = size.width() / 10.0;
    painter.fillPath(Art::Rounded(rect, radius), Palette::CardFace);
    painter.setPen(QPen(QColor(150, 150, 158), 1));
    painter.drawPath(Art::Rounded(rect, radius));
}

// The corner index: the rank over its suit, drawn in the top-left corner
// and turned for the bottom-right one.
void Index(QPainter& painter, QSize size, int rank, int suit) {
    // A fiftieth of the card's width. On a card 100 pixels wide the unit is 2, so the rank gets a
    // box of 28 by 30 pixels.
    const double unit = size.width() / 50.0;
    const QString rankText = QString::fromStdString(RankText(rank));
    painter.setPen(SuitColour(suit));
    for (int corner = 0; corner < 2; ++corner) {
        painter.save();
        if (corner == 1) {
            // Moving the origin to the bottom-right corner and turning by 180 degrees lets the
            // same top-left coordinates draw the opposite corner upside down.
            painter.translate(size.width(), size.height());
            painter.rotate(180);
        }
        const QRectF column(1 * unit, 2 * unit, 14 * unit, 15 * unit);
        // Rank 8 is "10", the only text with two characters, so it gets a smaller font to fit the
        // column.
        painter.setFont(CardFont((rank == 8 ? 12 : 14) * unit, true));
        painter.drawText(column, Qt::AlignHCenter | Qt::AlignTop, rankText);
        painter.setFont(CardFont(12 * unit, false));
        painter.drawText(QRectF(column.left(), column.bottom(), column.width(), 13 * unit),
                         Qt::AlignHCenter | Qt::AlignTop, SuitGlyphs[suit]);
        painter.restore();
    }
}

// The middle, between the two corner indices: a big suit, or for the court
// cards the letter over its suit in a framed panel.
void Centre(QPainter& painter, QSize size, int rank, int suit) {
    const QRectF middle(size.width() * 0.31, size.height() * 0.14, size.width() * 0.38,
                        size.height() * 0.72);
    const QColor colour = SuitColour(suit);
    // Ranks 9 to 11 are the jack, queen and king. The ace, 12, falls through to the plain suit
    // below and gets a larger one.
    if (rank >= 9 && rank <= 11) {
        painter.setPen(QPen(Art::Mix(colour, Palette::CardFace, 0.45), 1));
        painter.setBrush(Art::Mix(colour, Palette::CardFace, 0.9));
        painter.drawRoundedRect(middle, 2, 2);
        painter.setPen(colour);
        painter.setFont(CardFont(middle.width() * 1.05, true));
        painter.drawText(middle.adjusted(0, 0, 0, -middle.height() * 0.4),
                         Qt::AlignHCenter | Qt::AlignBottom,
                         QString::fromStdString(RankText(rank)));
        painter.setFont(CardFont(middle.width() * 0.85, false));
        painter.drawText(middle.adjusted(0, middle.height() * 0.55, 0, 0),
                         Qt::AlignHCenter | Qt::AlignTop, SuitGlyphs[suit]);
        return;
    }
    painter.setPen(colour);
    painter.setFont(CardFont(middle.width() * (rank == 12 ? 1.7 : 1.3), false));
    // The glyph is set larger than the panel is wide, so the box is widened by a tenth of the card
    // on each side to make room.
    painter.drawText(middle.adjusted(-size.width() * 0.1, 0, size.width() * 0.1, 0),
                     Qt::AlignCenter, SuitGlyphs[suit]);
}

} // namespace

std::string RankText(int rank) {
    static const char* texts[] = {"2", "3", "4", "5", "6", "7", "8", "9", "10", "J", "Q", "K", "A"};
    return texts[rank];
}

// The number is the rank plus two, so the jack is 11 and the ace 14: rank 12 with suit 3 gives
// "T14", and rank 0 with suit 0 gives "C2".
std::string TypeName(int rank, int suit) {
    static const char letters[] = {'C', 'D', 'P', 'T'};
    return letters[suit] + std::to_string(rank + 2);
}

QImage Face(QSize size, int rank, int suit) {
    QImage image = Art::NewImage(size);
    QPainter painter(&image);
    Blank(painter, size);
    Index(painter, size, rank, suit);
    Centre(painter, size, rank, suit);
    return image;
}

QImage Back(QSize size) {
    QImage image = Art::NewImage(size);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF rect = QRectF(0, 0, size.width(), size.height()).adjusted(0.5, 0.5, -0.5, -0.5);
    const double radius = size.width() / 10.0;
    painter.fillPath(Art::Rounded(rect, radius), Palette::CardFace);
    const QRectF inner = rect.adjusted(3, 3, -3, -3);
    const QPainterPath field = Art::Rounded(inner, radius - 2);
    Art::FillVertical(painter, field, QColor(128, 28, 44), QColor(86, 16, 30));
    painter.setClipPath(field);
    painter.setPen(QPen(QColor(170, 60, 74), 1));
    // Each step draws two diagonals, one falling and one rising, for a lattice. A line moves
    // sideways by the full height on its way across, so the start must lie one height left of the
    // card to fill the left edge too. The clip trims the rest.
    for (int d = -size.height(); d < size.width() + size.height(); d += 6) {
        painter.drawLine(QPointF(d, 0), QPointF(d + size.height(), size.height()));
        painter.drawLine(QPointF(d, size.height()), QPointF(d + size.height(), 0));
    }
    painter.setClipping(false);
    painter.setPen(QPen(Palette::Gold, 1));
    painter.drawPath(field);
    const double diamond = size.width() * 0.22;
    QPainterPath emblem;
    const QPointF c = rect.center();
    emblem.moveTo(c.x(), c.y() - diamond);
    emblem.lineTo(c.x() + diamond * 0.7, c.y());
    emblem.lineTo(c.x(), c.y() + diamond);
    emblem.lineTo(c.x() - diamond * 0.7, c.y());
    emblem.closeSubpath();
    // Filled before it is outlined, so the lattice does not show through the emblem.
    painter.fillPath(emblem, QColor(86, 16, 30));
    painter.setPen(QPen(Palette::Gold, 1.2));
    painter.drawPath(emblem);
    return image;
}

// Four rows, one for each suit, with 13 faces by rank and the same back repeated in the last
// column. The cell of a card is therefore at (rank * width, suit * height).
QImage SecondSet(QSize card) {
    QImage strip = Art::NewImage({card.width() * 14, card.height() * 4});
    QPainter painter(&strip);
    const QImage back = Back(card);
    for (int suit = 0; suit < 4; ++suit) {
        for (int rank = 0; rank < 13; ++rank)
            painter.drawImage(rank * card.width(), suit * card.height(), Face(card, rank, suit));
        painter.drawImage(13 * card.width(), suit * card.height(), back);
    }
    return strip;
}

} // namespace SkinGen::CardArt
