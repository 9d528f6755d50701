/*
 * Builds a full picture of the table in memory in two steps. Draw refreshes the static layer when
 * it is absent or the skin reports its background dirty, copies it into the frame, and lets
 * DrawState paint the shown state over the copy, one kind of item after another. DrawState and the
 * helpers below it read the shown state without checking that it exists, so they may run only
 * after that check. DrawActionClock is the cheap path: it restores one rectangle from the static
 * layer and repaints the time bar there. The point methods share the layout sums with the drawing
 * methods, so spacing changed in one must be changed in its counterpart.
 */
#include "clients/common/dialogs/TableDrawing.h"

#include "clients/common/dialogs/GameData.h"
#include "platform/core/ClientHelpers.h"
#include "protocol/GameRules.h"
#include "skin/PainterContext.h"
#include "skin/image/DrawBitmap.h"
#include "skin/table/TableGraphics.h"

#include <QPainter>
#include <algorithm>

namespace {

// DrawHiddenCards counts this exact value, whereas the other card tests treat everything outside 0
// to 51 as not known.
constexpr int HiddenCard = -1;
// Games with these letters get no dealer button in DrawState.
constexpr int StudLetters[] = {'S', 'T'};

bool IsStud(int gameLetter) {
    return std::find(std::begin(StudLetters), std::end(StudLetters), gameLetter) !=
           std::end(StudLetters);
}

bool IsKnownCard(int card) {
    return card >= 0 && card <= 51;
}

void DrawImage(const CGraphicImage& image, int x, int y, Controls::CPainterContext& dc) {
    image.DrawAt(x, y, dc);
}

void DrawImagePoint(const CGraphicImagePoint& image, Controls::CPainterContext& dc) {
    image.DrawAt(image.GetX(), image.GetY(), dc);
}

} // namespace

CTableDrawing::CTableDrawing(CTableGraphics& graphics, const CGameData& store)
    : m_graphics(graphics), m_store(store) {}

// With 9 seats the halves split at 4, which gives 0, 1, 2, 3, 8, 7, 6, 5, 4. Where pictures of
// neighbouring seats overlap, the later seat in this order lies on top.
std::vector<int> CTableDrawing::SeatOrder(int seatCount) {
    std::vector<int> order;
    for (int seat = 0; seat < seatCount / 2; ++seat)
        order.push_back(seat);
    for (int seat = seatCount - 1; seat >= seatCount / 2; --seat)
        order.push_back(seat);
    return order;
}

int CTableDrawing::PlaceRow(int x, int width, int align, int tableWidth) {
    switch (align) {
    // Centres the row on x. With x 100, width 60 and a table 120 wide, left starts at 70; 70 + 60
    // reaches the edge, so it moves down to 59, where the row ends at 119.
    case 0: {
        int left = std::max(0, x - width / 2);
        // Pulled left a pixel at a time while it reaches the right edge, but
        // never left of 0 for a row wider than the table.
        while (left > 0 && left + width >= tableWidth)
            --left;
        return left;
    }
    // Here x is the right end of the row: x 100 and width 60 give 40, and a row wider than x
    // starts at 0.
    case 2:
        return std::max(0, x - width);
    // Any other alignment takes x as the left end of the row, with the same pull away from the
    // right edge.
    default: {
        int left = x;
        while (left > 0 && left + width >= tableWidth)
            --left;
        return left;
    }
    }
}

int CTableDrawing::TableWidth() const {
    return m_graphics.GetWidth();
}

// Without a shown state no seat is the own one, so the point methods fall back to the ordinary
// seat points.
bool CTableDrawing::IsOwnSeat(int seat) const {
    const auto* shown = m_store.ShownState();
    return shown && shown->clientIdx == seat;
}

void CTableDrawing::DrawStaticLayer() {
    m_static =
        QImage(m_graphics.GetWidth(), m_graphics.GetHeight(), QImage::Format_ARGB32_Premultiplied);
    // A new QImage has undefined pixels, so it is filled before anything is blended onto it; where
    // the skin's background is transparent, black shows through.
    m_static.fill(Qt::black);
    QPainter painter(&m_static);
    Controls::CPainterContext dc(painter);
    m_graphics.DrawAt(0, 0, dc);
    DrawImagePoint(m_graphics.GetSeatLayout(), dc);
    DrawImagePoint(m_graphics.GetLog(), dc);
    // Cleared after the layer is composed, so that the following Draw calls reuse it until the
    // skin sets the flag again.
    m_graphics.SetBackgroundDirty(false);
}

void CTableDrawing::Draw() {
    if (m_static.isNull() || m_graphics.IsBackgroundDirty())
        DrawStaticLayer();
    // The copy has its own pixels, so painting the state leaves the static layer untouched for the
    // next frame and for DrawActionClock.
    m_frame = m_static.copy();
    QPainter painter(&m_frame);
    if (m_store.ShownState())
        DrawState(painter);
}

const QImage& CTableDrawing::Frame() {
    if (m_frame.isNull())
        Draw();
    return m_frame;
}

void CTableDrawing::CopyFrame(QPoint src, QPoint dst, int width, int height, QPainter& target) {
    const QImage& frame = Frame();
    // Source and target rectangles have the same size, so the piece is copied without scaling of
    // its own.
    target.drawImage(QRect(dst, QSize(width, height)), frame, QRect(src, QSize(width, height)));
}

void CTableDrawing::DrawState(QPainter& painter) {
    Controls::CPainterContext dc(painter);
    const auto& shown = *m_store.ShownState();
    const auto order = SeatOrder(m_graphics.GetSeatCount());
    m_graphics.Stakes().Draw(painter);
    DrawBoardCards(dc);
    DrawPots(painter);
    // Each seat loop finishes its items for all seats before the next loop begins. Card backs
    // therefore lie under every bet and avatar, even those of a neighbouring seat, and merging the
    // loops would change what covers what.
    for (const int seat : order)
        DrawHiddenCards(seat, dc);
    const bool button = !IsStud(m_store.GameLetter());
    for (const int seat : order) {
        DrawSeatBet(seat, painter);
        // Painted right after the bet of the same seat, so the button lies over that stack if they
        // overlap.
        if (button && seat == shown.dealerIdx) {
            const auto& point = m_graphics.GetSeat(seat).GetDealerButtonPoint();
            DrawImage(m_graphics.GetDealerButton(), point.GetX(), point.GetY(), dc);
        }
    }
    for (const int seat : order) {
        const auto& avatar = m_graphics.GetSeat(seat).GetAvatar();
        if (avatar.IsLoaded())
            DrawImagePoint(avatar, dc);
    }
    // Within a seat the box comes after the cards and covers their lower part where they overlap.
    for (const int seat : order) {
        DrawSeatCards(seat, dc);
        DrawSeatBox(seat, painter);
    }
    if (m_store.IsCongratulationShown())
        DrawImagePoint(m_graphics.GetCongratulation(), dc);
}

// The row is always measured for five cards and four gaps, centred on the cards point, so cards
// already on the board don't shift as more are dealt. With cards 50 wide, a gap of 4 and the point
// at 400, the row is 266 wide and starts at 267.
int CTableDrawing::BoardRowLeft() const {
    const int cardWidth = m_graphics.GetCardFace(0).GetWidth();
    return m_graphics.GetCardsPoint().GetX() -
           (5 * cardWidth + 4 * m_graphics.GetTableCardSpace()) / 2;
}

// Dimming needs both the skin's setting and the showdown view; otherwise the winning flag passed
// to the card methods has no effect.
bool CTableDrawing::DimsLosingCards() const {
    return m_graphics.GetMarkCombination() && m_store.IsShowdownView();
}

void CTableDrawing::DrawFace(int card, int x, int y, bool winning, Controls::CPainterContext& dc) {
    const CGraphicImage& face = m_graphics.GetCardFace(card);
    // A losing card takes the combination alpha in place of its own alpha; the two are not
    // multiplied.
    const std::uint8_t alpha =
        winning || !DimsLosingCards() ? face.GetAlpha() : m_graphics.GetCombinationAlpha();
    Controls::DrawBitmap(dc, x, y, face.GetBitmap(), 0, 0, face.GetWidth(), face.GetHeight(),
                         face.IsTransparent(), alpha);
}

void CTableDrawing::DrawBoardCards(Controls::CPainterContext& dc) {
    const int step = m_graphics.GetCardFace(0).GetWidth() + m_graphics.GetTableCardSpace();
    int x = BoardRowLeft();
    const int y = m_graphics.GetCardsPoint().GetY();
    for (const int card : m_store.ShownState()->desk.cards) {
        if (IsKnownCard(card))
            DrawFace(card, x, y, IsWinningBoardCard(card), dc);
        else
            DrawImage(m_graphics.GetCardBack(), x, y, dc);
        x += step;
    }
}

// The place just after the last board card, by the same step as DrawBoardCards: with a row start
// of 267, a step of 54 and three cards it is 429. Without a shown state it is the first place.
QPoint CTableDrawing::NextBoardCardPoint() const {
    const int step = m_graphics.GetCardFace(0).GetWidth() + m_graphics.GetTableCardSpace();
    const auto count = m_store.ShownState() ? m_store.ShownState()->desk.cards.size() : 0;
    return {BoardRowLeft() + static_cast<int>(count) * step, m_graphics.GetCardsPoint().GetY()};
}

void CTableDrawing::DrawPots(QPainter& painter) {
    m_graphics.PotLabel().Draw(painter);
    m_graphics.PotValue().Draw(painter);
    m_graphics.BetLabel().Draw(painter);
    m_graphics.BetValue().Draw(painter);
    // The labels and values above are drawn even for an empty pot; only the chip stacks need a pot
    // of at least 1.
    if (m_store.ShownState()->desk.pot < 1)
        return;
    const auto* record = m_store.FrontRecord();
    for (int pot = 0; const auto* stack = record->PotStack(pot); ++pot) {
        if (pot >= m_graphics.GetPotCount())
            break; // the skin has no place for more pots
        const auto& point = m_graphics.GetPotPosition(pot);
        stack->Draw(AlignedLeft(point.GetX(), stack->Width(), m_graphics.GetPotsAlign()),
                    point.GetY(), painter);
    }
}

void CTableDrawing::DrawHiddenCards(int seat, Controls::CPainterContext& dc) {
    const auto& shown = *m_store.ShownState();
    // With the divide setting off, the hidden cards are left to DrawSeatCards, which puts them in
    // one row with the known ones. The cast also turns a negative seat into a huge number, so one
    // comparison covers both ends of the range.
    if (!m_graphics.GetDivideHidden() || static_cast<std::size_t>(seat) >= shown.seats.size())
        return;
    const auto& cards = shown.seats[static_cast<std::size_t>(seat)].cards;
    const int count = static_cast<int>(std::count(cards.begin(), cards.end(), HiddenCard));
    const auto& point = m_graphics.GetSeat(seat).GetCardsPoint();
    DrawCardBacks(count, point.GetX(), point.GetY(), m_graphics.GetSeat(seat).GetCardsAlign(), dc);
}

void CTableDrawing::DrawCardBacks(int count, int x, int y, int align,
                                  Controls::CPainterContext& dc) {
    if (count < 1)
        return;
    const CGraphicImage& back = m_graphics.GetCardBack();
    const int space = m_graphics.GetDownCardSpace();
    // Each back after the first adds only the spacing, since the backs may overlap: three backs 40
    // wide at a spacing of 10 make a row of 60, not 120.
    int left = PlaceRow(x, back.GetWidth() + (count - 1) * space, align, TableWidth());
    for (int i = 0; i < count; ++i, left += space)
        DrawImage(back, left, y, dc);
}

QPoint CTableDrawing::SeatBetPoint(int seat) const {
    const CGraphicSeat& place = m_graphics.GetSeat(seat);
    const auto& point = IsOwnSeat(seat) ? place.GetOwnChipsPoint() : place.GetChipsPoint();
    const auto* record = m_store.FrontRecord();
    const auto* stack = record ? record->SeatStack(seat) : nullptr;
    // Without a record or a stack the width counts as 0, so the method still yields a point for a
    // seat that has no chips yet.
    const int width = stack ? stack->Width() : 0;
    return {AlignedLeft(point.GetX(), width, place.GetChipsAlign()), point.GetY()};
}

void CTableDrawing::DrawSeatBet(int seat, QPainter& painter) {
    const auto& shown = *m_store.ShownState();
    if (static_cast<std::size_t>(seat) >= shown.seats.size())
        return;
    const auto& state = shown.seats[static_cast<std::size_t>(seat)];
    const auto* stack = m_store.FrontRecord()->SeatStack(seat);
    if (!state.IsOccupied() || state.bet <= 0 || !stack)
        return;
    const QPoint point = SeatBetPoint(seat);
    stack->Draw(point.x(), point.y(), painter);
}

void CTableDrawing::DrawSecondSetCard(int card, int x, int y, bool winning,
                                      Controls::CPainterContext& dc) {
    const auto& set = m_graphics.GetSecondSet();
    if (!IsKnownCard(card)) {
        // Known cards use first indexes 0 to 12, so 13 is the frame after them, used for a card
        // that isn't known. It is drawn at full alpha and ignores the winning flag.
        set.DrawFrame({x, y}, 13, 0, dc, 255);
        return;
    }
    // The alpha of face 0 serves for the whole second set, unlike DrawFace, which takes the alpha
    // of the card's own face.
    const std::uint8_t faceAlpha = m_graphics.GetCardFace(0).GetAlpha();
    const std::uint8_t alpha =
        winning || !DimsLosingCards() ? faceAlpha : m_graphics.GetCombinationAlpha();
    // Four consecutive card numbers share the first index and differ in the second: card 22 gives
    // 5 and 2, card 51 gives 12 and 3.
    set.DrawFrame({x, y}, card / 4, card % 4, dc, alpha);
}

void CTableDrawing::DrawSeatCards(int seat, Controls::CPainterContext& dc) {
    const auto& shown = *m_store.ShownState();
    if (static_cast<std::size_t>(seat) >= shown.seats.size())
        return;
    const auto& state = shown.seats[static_cast<std::size_t>(seat)];
    if (!state.IsOccupied() || state.cards.empty())
        return;
    // One mixed row when the hidden cards aren't divided off. Otherwise DrawHiddenCards has
    // already painted the backs, and only the known cards are left for a row of their own.
    if (!m_graphics.GetDivideHidden()) {
        DrawSeatCardRow(seat, state.cards, true, dc);
        return;
    }
    std::vector<int> known;
    std::copy_if(state.cards.begin(), state.cards.end(), std::back_inserter(known), IsKnownCard);
    if (!known.empty())
        DrawSeatCardRow(seat, known, false, dc);
}

// One row of a seat's cards from the second set: with hiddenToo the hidden
// cards take their places in it at the down-card spacing.
void CTableDrawing::DrawSeatCardRow(int seat, const std::vector<int>& cards, bool hiddenToo,
                                    Controls::CPainterContext& dc) {
    const CGraphicSeat& place = m_graphics.GetSeat(seat);
    const int up = m_graphics.GetUpCardSpace();
    const int down = m_graphics.GetDownCardSpace();
    const auto spaceAfter = [&](int card) { return IsKnownCard(card) || !hiddenToo ? up : down; };
    int width = m_graphics.GetSecondSet().GetFrameWidth();
    // The last card counts with its full frame width and the others with the space after them. A
    // frame of 40, up space 20, down space 10 and the cards hidden, hidden, known give 40 + 10 +
    // 10 = 60, with the cards at 0, 10 and 20 from the left.
    for (std::size_t i = 0; i + 1 < cards.size(); ++i)
        width += spaceAfter(cards[i]);
    const bool own = IsOwnSeat(seat);
    // Another player's row goes to the shown-cards point when it holds known cards only, or in the
    // stud layout. The own seat has its own point but keeps the ordinary cards alignment.
    const bool shownPoint = !own && (!hiddenToo || m_graphics.GetStudLayout());
    const CGraphicPoint& point = own          ? place.GetOwnCardsPoint()
                                 : shownPoint ? place.GetShownCardsPoint()
                                              : place.GetCardsPoint();
    const int align = own || !shownPoint ? place.GetCardsAlign() : place.GetShownCardsAlign();
    int x = PlaceRow(point.GetX(), width, align, TableWidth());
    for (const int card : cards) {
        DrawSecondSetCard(card, x, point.GetY(), IsWinningSeatCard(card, seat), dc);
        x += spaceAfter(card);
    }
}

QPoint CTableDrawing::NextSeatCardPoint(int seat) const {
    const CGraphicSeat& place = m_graphics.GetSeat(seat);
    const auto& point = place.GetCardsPoint();
    const int align = place.GetCardsAlign();
    const int backWidth = m_graphics.GetCardBack().GetWidth();
    const auto* shown = m_store.ShownState();
    // Lets a missing state or a seat out of range be handled as a seat without cards. It must
    // outlive the reference below, which may be bound to it.
    const std::vector<int> none;
    const auto& cards = shown && static_cast<std::size_t>(seat) < shown->seats.size()
                            ? shown->seats[static_cast<std::size_t>(seat)].cards
                            : none;
    if (m_graphics.GetStudLayout() || cards.empty())
        return {AlignedLeft(point.GetX(), backWidth, align), point.GetY()};
    const bool divide = m_graphics.GetDivideHidden();
    int offset = 0;
    for (std::size_t i = 0; i + 1 < cards.size(); ++i)
        offset += !IsKnownCard(cards[i]) ? m_graphics.GetDownCardSpace()
                  : divide               ? m_graphics.GetUpCardSpace()
                                         : 0;
    // The width ends with the last card, while the offset goes one spacing beyond that card's left
    // edge. Two hidden cards with a down space of 10 and a back 40 wide give width 50 and offset
    // 20; right-aligned at 100 the row starts at 50, so the next card lands at 70.
    int width = offset;
    if (!IsKnownCard(cards.back())) {
        offset += m_graphics.GetDownCardSpace();
        width += backWidth;
    } else if (divide) {
        offset += m_graphics.GetUpCardSpace();
        width += m_graphics.GetCardFace(0).GetWidth();
    }
    return {PlaceRow(point.GetX(), width, align, TableWidth()) + offset, point.GetY()};
}

int CTableDrawing::TimeBarWidth(int barWidth) const {
    const std::int64_t move = m_store.MoveTimeMs();
    // Also keeps the division below from dividing by zero.
    if (move <= 0)
        return 0;
    // A clock above the move time gives a full bar, never one wider than its image. With a bar of
    // 80, 5000 ms left of 20000 gives 20.
    const std::int64_t left = std::clamp<std::int64_t>(m_store.ClockLeft(), 0, move);
    return static_cast<int>(Platform::RoundHalfUp(
        static_cast<double>(barWidth) * static_cast<double>(left) / static_cast<double>(move)));
}

// The bar background and the bar in proportion to the time left; origin is
// the point the seat's points are taken relative to.
void CTableDrawing::DrawTimeBar(int seat, QPoint origin, Controls::CPainterContext& dc) {
    const bool own = IsOwnSeat(seat);
    const CGraphicSeat& place = m_graphics.GetSeat(seat);
    // The seat index isn't checked here: both callers make sure that a shown state exists and that
    // the seat lies within it.
    const auto& state = m_store.ShownState()->seats[static_cast<std::size_t>(seat)];
    const CGraphicImage& background =
        own ? m_graphics.OwnLoadBarBgImage() : m_graphics.LoadBarBgImage();
    // The held flag changes the bar for other players only; the own seat keeps its own image
    // whatever its flags are.
    const CGraphicImage& bar = own ? m_graphics.OwnLoadBarImage()
                               : (state.flags & Poker::CBaseSeat::HeldSeatFlag)
                                   ? m_graphics.DisconnectedLoadBarImage()
                                   : m_graphics.LoadBarImage();
    const auto& bgPoint = own ? place.GetOwnLoadBarBgPoint() : place.GetLoadBarBgPoint();
    const auto& barPoint = own ? place.GetOwnLoadBarPoint() : place.GetLoadBarPoint();
    // No bar without a move time: the share of the clock is undefined then.
    if (m_store.ClockLeft() < 1 || m_store.MoveTimeMs() <= 0)
        return;
    DrawImage(background, bgPoint.GetX() - origin.x(), bgPoint.GetY() - origin.y(), dc);
    const int width = TimeBarWidth(bar.GetWidth());
    if (width > 0)
        bar.DrawPart(barPoint.GetX() - origin.x(), barPoint.GetY() - origin.y(), width,
                     bar.GetHeight(), dc);
}

void CTableDrawing::DrawSeatBox(int seat, QPainter& painter) {
    const auto& shown = *m_store.ShownState();
    if (static_cast<std::size_t>(seat) >= shown.seats.size())
        return;
    const auto& state = shown.seats[static_cast<std::size_t>(seat)];
    if (!state.IsOccupied())
        return;
    Controls::CPainterContext dc(painter);
    const bool own = IsOwnSeat(seat);
    const CGraphicSeat& place = m_graphics.GetSeat(seat);
    const auto& infoPoint = own ? place.GetOwnInfoImagePoint() : place.GetInfoImagePoint();
    if (state.flags & Poker::CBaseSeat::DealtInFlag) {
        DrawImage(own ? m_graphics.OwnActiveImage() : m_graphics.ActiveImage(), infoPoint.GetX(),
                  infoPoint.GetY(), dc);
        // The time bar and turn mark need a seat that is both dealt in and active. The bar goes
        // over the info image, so it must be drawn after it.
        if (seat == shown.activeIdx) {
            DrawTimeBar(seat, {0, 0}, dc);
            const auto& mark = place.GetTurnMarkPoint();
            DrawImage(m_graphics.TurnMarkImage(), mark.GetX(), mark.GetY(), dc);
        }
    } else {
        DrawImage(own ? m_graphics.OwnFoldedImage() : m_graphics.FoldedImage(), infoPoint.GetX(),
                  infoPoint.GetY(), dc);
    }
    // The own box shows only the money text; nick and action are drawn for the other seats.
    if (!own)
        m_graphics.NickText(seat).Draw(painter);
    m_graphics.MoneyText(seat).Draw(painter);
    if (!own)
        m_graphics.ActionText(seat).Draw(painter);
}

QRect CTableDrawing::DrawActionClock() {
    // Makes sure that both the frame and the static layer exist before they are used below; an
    // existing frame is kept as it is.
    Frame();
    const auto* shown = m_store.ShownState();
    // The active seat must exist both in the state and in the skin, because their seat counts are
    // checked separately.
    if (!shown || shown->activeIdx < 0 ||
        static_cast<std::size_t>(shown->activeIdx) >= shown->seats.size() ||
        shown->activeIdx >= m_graphics.GetSeatCount())
        return {};
    const int seat = shown->activeIdx;
    const bool own = IsOwnSeat(seat);
    const CGraphicSeat& place = m_graphics.GetSeat(seat);
    const CGraphicImage& background =
        own ? m_graphics.OwnLoadBarBgImage() : m_graphics.LoadBarBgImage();
    const auto& bgPoint = own ? place.GetOwnLoadBarBgPoint() : place.GetLoadBarBgPoint();
    const auto& infoPoint = own ? place.GetOwnInfoImagePoint() : place.GetInfoImagePoint();
    const QRect rect(bgPoint.GetX(), bgPoint.GetY(), background.GetWidth(), background.GetHeight());
    if (rect.isEmpty())
        return {};
    QPainter painter(&m_frame);
    // The info image is redrawn whole, but the clip confines the change to the returned rectangle.
    painter.setClipRect(rect);
    // The bar shrinks over time, so the longer bar of the last call has to be wiped before the
    // shorter one is drawn. When the clock has run out, DrawTimeBar draws nothing and just the
    // info image remains.
    painter.drawImage(rect.topLeft(), m_static, rect);
    Controls::CPainterContext dc(painter);
    const auto& info = own ? m_graphics.OwnActiveImage() : m_graphics.ActiveImage();
    DrawImage(info, infoPoint.GetX(), infoPoint.GetY(), dc);
    DrawTimeBar(seat, {0, 0}, dc);
    return rect;
}

// A card wins if it belongs to the seat's best hand of a kind the game's rules have, high or low;
// being in one of them is enough.
bool CTableDrawing::IsWinningSeatCard(int card, int seat) const {
    try {
        const auto& table = m_store.Table();
        const CGameRules rules(m_store.GameLetter(), table.baseStake, table.potType);
        if (rules.hasHighHand && m_store.IsSeatCardInBestHigh(seat, card))
            return true;
        return rules.hasLowHand && m_store.IsSeatCardInBestLow(seat, card);
    } catch (const std::exception&) {
        // If the rules can't be built or a lookup throws, the card counts as winning and so keeps
        // its normal alpha instead of being dimmed.
        return true;
    }
}

// The same test as for seat cards, but asked of the store for the card alone, without a seat.
bool CTableDrawing::IsWinningBoardCard(int card) const {
    try {
        const auto& table = m_store.Table();
        const CGameRules rules(m_store.GameLetter(), table.baseStake, table.potType);
        if (rules.hasHighHand && m_store.IsInBestHigh(card))
            return true;
        return rules.hasLowHand && m_store.IsInBestLow(card);
    } catch (const std::exception&) {
        return true;
    }
}
