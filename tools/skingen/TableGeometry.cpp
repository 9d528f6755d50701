#include "tools/skingen/TableGeometry.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace SkinGen {

namespace {

constexpr double CardsRing = 0.60; // the seats' cards, as a share of the seat ellipse
constexpr int Gap = 6;

QPoint Rounded(QPointF point) {
    return {int(std::lround(point.x())), int(std::lround(point.y()))};
}

QPointF Unit(QPointF vector) {
    const double length = std::hypot(vector.x(), vector.y());
    return length > 0 ? vector / length : QPointF(0, 1);
}

// How far to move from a box of half size a along a direction until a box
// of half size b no longer touches it.
double SeparatingStep(QPointF direction, QSizeF a, QSizeF b) {
    double step = 1e9;
    if (std::abs(direction.x()) > 1e-6)
        step = std::min(step, (a.width() + b.width() + Gap) / std::abs(direction.x()));
    if (std::abs(direction.y()) > 1e-6)
        step = std::min(step, (a.height() + b.height() + Gap) / std::abs(direction.y()));
    return step;
}

QSizeF RowHalf() {
    return {CTableGeometry::SeatRowWidth() / 2.0, CTableGeometry::SmallCardSize.height() / 2.0};
}

} // namespace

double CTableGeometry::FirstSeatAngle(int seatCount) {
    // Heads-up faces across the table; six, seven and eight seats have one
    // at the top; the others leave the top free.
    if (seatCount == 2 || (seatCount >= 6 && seatCount <= 8))
        return 0;
    return 180.0 / seatCount;
}

std::vector<double> CTableGeometry::SeatAngles(int seatCount) {
    // Equal steps along the ellipse, not equal angles, so that the seats at
    // the narrow sides do not crowd each other.
    constexpr int steps = 3600;
    const double a = SeatRadii.width(), b = SeatRadii.height();
    std::vector<double> length{0};
    for (int k = 1; k <= steps; ++k) {
        const double t0 = 2 * std::numbers::pi * (k - 1) / steps,
                     t1 = 2 * std::numbers::pi * k / steps;
        length.push_back(length.back() + std::hypot(a * (std::sin(t1) - std::sin(t0)),
                                                    b * (std::cos(t1) - std::cos(t0))));
    }
    const double total = length.back();
    const int first = int(FirstSeatAngle(seatCount) / 360.0 * steps);
    std::vector<double> angles;
    for (int i = 0; i < seatCount; ++i) {
        double target = length[first] / total + double(i) / seatCount;
        target -= std::floor(target);
        const auto at = std::lower_bound(length.begin(), length.end(), target * total);
        angles.push_back(2 * std::numbers::pi * std::min<long>(at - length.begin(), steps) / steps);
    }
    return angles;
}

SeatGeometry CTableGeometry::Seat(double radians) {
    const QPointF offset(SeatRadii.width() * std::sin(radians),
                         -SeatRadii.height() * std::cos(radians));
    const QPointF centre = QPointF(Centre) + offset;
    SeatGeometry seat;
    const int height = AvatarSize.height() + PlateSize.height();
    seat.block = QRect(Rounded(centre - QPointF(PlateSize.width() / 2.0, height / 2.0)),
                       QSize(PlateSize.width(), height));
    seat.avatar = {seat.block.center().x() - AvatarSize.width() / 2 + 1, seat.block.top()};
    seat.plate = {seat.block.left(), seat.block.top() + AvatarSize.height()};
    seat.turnMark = seat.plate - QPoint(3, 3);

    const QPointF cards = QPointF(Centre) + offset * CardsRing;
    seat.cards = Rounded(cards - QPointF(0, SmallCardSize.height() / 2.0));

    // Bets lie inwards at the sides, and along the table beside the cards
    // at the top and the bottom, where the board and the pots take the
    // middle.
    const QPointF inwards = Unit(QPointF(Centre) - cards);
    QPointF along =
        Unit({SeatRadii.width() * std::cos(radians), SeatRadii.height() * std::sin(radians)});
    if (along.x() * offset.x() < 0)
        along = -along;
    const double ends = std::pow(std::abs(std::cos(radians)), 3), sides = 1 - ends;
    const QPointF direction = Unit({inwards.x() * sides * 0.3 + along.x() * ends * 6,
                                    inwards.y() * sides * 0.1 + along.y() * ends * 6});
    const QSizeF stackHalf(StackWidth / 2.0, (StackAbove + StackBelow) / 2.0);
    const QPointF bet = cards + direction * SeparatingStep(direction, RowHalf(), stackHalf);
    seat.chips = Rounded(bet + QPointF(0, (StackAbove - StackBelow) / 2.0));
    return seat;
}

QPoint CTableGeometry::PlaceDealer(QPointF cardsCentre, const std::vector<QRect>& taken) {
    const QPointF inwards = Unit(QPointF(Centre) - cardsCentre);
    const double base = std::atan2(inwards.y(), inwards.x());
    const QSizeF half(DealerSize.width() / 2.0, DealerSize.height() / 2.0);
    // Inwards first, then turning further and further to either side.
    for (int turn : {0, 1, -1, 2, -2, 3, -3, 4}) {
        const double radians = base + turn * std::numbers::pi / 4;
        const QPointF direction(std::cos(radians), std::sin(radians));
        const QPointF centre = cardsCentre + direction * SeparatingStep(direction, RowHalf(), half);
        const QRect rect(Rounded(centre - QPointF(half.width(), half.height())), DealerSize);
        const bool free = std::none_of(taken.begin(), taken.end(),
                                       [&](const QRect& other) { return other.intersects(rect); });
        if (free && OnFelt(rect))
            return rect.topLeft();
    }
    return Rounded(cardsCentre + inwards * 50 - QPointF(half.width(), half.height()));
}

std::vector<SeatGeometry> CTableGeometry::Seats(int seatCount) {
    std::vector<SeatGeometry> seats;
    for (double angle : SeatAngles(seatCount))
        seats.push_back(Seat(angle));

    std::vector<QRect> taken{BoardRect(), PotTextRow()};
    const auto pots = Pots();
    for (int i = 0; i < 3; ++i)
        taken.push_back(StackRect(pots[i], PotWidth));
    for (const auto& seat : seats) {
        taken.push_back(CardRowRect(seat.cards, SeatRowWidth()));
        taken.push_back(StackRect(seat.chips));
    }
    for (auto& seat : seats) {
        const QPointF cardsCentre(seat.cards.x(), seat.cards.y() + SmallCardSize.height() / 2.0);
        seat.dealer = PlaceDealer(cardsCentre, taken);
        taken.push_back(QRect(seat.dealer, DealerSize));
    }
    return seats;
}

std::vector<QPoint> CTableGeometry::Pots() {
    // Main pot under the middle of the board, side pots to either side, a
    // second row for the rare fifth and later side pots.
    const int firstRow = BoardTop.y() + CardSize.height() + StackAbove + 8;
    const int step = PotWidth + 8;
    std::vector<QPoint> pots;
    for (int row = 0; row < 2; ++row)
        for (int column : {0, -1, 1, -2, 2})
            pots.push_back(
                {Centre.x() + column * step, firstRow + row * (StackAbove + StackBelow)});
    return pots;
}

QRect CTableGeometry::BoardRect() {
    const int width = 5 * CardSize.width() + 4 * BoardSpace;
    return {BoardTop.x() - width / 2, BoardTop.y(), width, CardSize.height()};
}

QRect CTableGeometry::PotTextRow() {
    const QRect board = BoardRect();
    return {board.left(), board.top() - 20, board.width(), 16};
}

QRect CTableGeometry::StackRect(QPoint chips, int width) {
    return {chips.x() - width / 2, chips.y() - StackAbove, width, StackAbove + StackBelow};
}

QRect CTableGeometry::CardRowRect(QPoint cards, int width) {
    return {cards.x() - width / 2, cards.y(), width, SmallCardSize.height()};
}

bool CTableGeometry::OnFelt(const QRect& rect, int margin) {
    const double a = FeltRadii.width() - margin, b = FeltRadii.height() - margin;
    const QPointF corners[] = {rect.topLeft(), rect.topRight() + QPointF(1, 0),
                               rect.bottomLeft() + QPointF(0, 1),
                               rect.bottomRight() + QPointF(1, 1)};
    return std::all_of(std::begin(corners), std::end(corners), [&](QPointF corner) {
        const double x = (corner.x() - Centre.x()) / a, y = (corner.y() - Centre.y()) / b;
        return x * x + y * y <= 1;
    });
}

} // namespace SkinGen
