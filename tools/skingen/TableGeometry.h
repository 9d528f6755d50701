#pragma once

#include <QPoint>
#include <QPointF>
#include <QRect>
#include <QSize>
#include <vector>

namespace SkinGen {

// Where one seat's pieces go, in table window coordinates.
struct SeatGeometry {
    QRect block;     // avatar above the name plate: the seat's hit rectangle
    QPoint avatar;   // top-left of the avatar picture
    QPoint plate;    // top-left of the name plate (info image)
    QPoint cards;    // centre top of the seat's card row
    QPoint chips;    // bottom centre of the bet's chips
    QPoint dealer;   // top-left of the dealer button
    QPoint turnMark; // top-left of the turn mark
};

// The table picture: a felt ellipse inside a padded rail, seats on a wider
// ellipse around it, the board and the pots in the middle. Everything is
// computed from a few numbers so that every seat count gets the same look.
class CTableGeometry {
public:
    static constexpr QSize Size{1000, 740};
    static constexpr QPoint Centre{500, 284};
    static constexpr QSize FeltRadii{360, 198};
    static constexpr int RailWidth = 30;
    static constexpr QSize SeatRadii{428, 229};
    static constexpr int BarTop = 580; // the panel with chat and action controls

    static constexpr QSize AvatarSize{52, 52};
    static constexpr QSize PlateSize{136, 54};
    static constexpr QSize CardSize{50, 70};      // board cards and the card back
    static constexpr QSize SmallCardSize{38, 53}; // the second set: seats' cards
    static constexpr QSize DealerSize{24, 24};
    static constexpr int BoardSpace = 4;
    static constexpr int DownCardSpace = 8;
    static constexpr int UpCardSpace = 20;
    static constexpr QPoint BoardTop{500, 224};

    // The largest bet or pot picture the checks allow for: chips above the
    // point, the amount below it.
    static constexpr int StackWidth = 48;
    static constexpr int StackAbove = 40;
    static constexpr int StackBelow = 14;
    // Pots grow large: four stacks of chips side by side.
    static constexpr int PotWidth = 64;

    static std::vector<SeatGeometry> Seats(int seatCount);
    static std::vector<QPoint> Pots();
    static QRect BoardRect();
    static QRect PotTextRow(); // the pot and bet totals, above the board
    static QRect StackRect(QPoint chips, int width = StackWidth);
    static QRect CardRowRect(QPoint cards, int width);
    static bool OnFelt(const QRect& rect, int margin = 4);
    // The widest seat row the checks allow for: four hidden cards.
    static int SeatRowWidth() { return SmallCardSize.width() + 3 * DownCardSpace; }

private:
    static double FirstSeatAngle(int seatCount);
    static std::vector<double> SeatAngles(int seatCount);
    static SeatGeometry Seat(double angle);
    static QPoint PlaceDealer(QPointF cardsCentre, const std::vector<QRect>& taken);
};

} // namespace SkinGen
