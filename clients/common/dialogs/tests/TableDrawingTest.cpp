/*
 * Renders a poker table off screen into an image and checks single pixels against colours that
 * stand for one card, button or seat box. A test edits a game state, hands it to the table with
 * Show, then calls Frame to redraw and read the result. Seat positions and texts live in the
 * table's graphics object, not in the state, so a test changes them there, and rebuilding the
 * table discards those changes. Time comes from a manual clock installed for the life of the
 * fixture. The last two tests save pictures for a person to look at and check only that saving
 * worked.
 */
#include "clients/common/dialogs/tests/GameStates.h"
#include "clients/common/dialogs/tests/TableFixture.h"
#include "skin/res/ResProvider.h"

#include <gtest/gtest.h>

using namespace GameStates;
using Poker::CClientGameState;

namespace {

constexpr int NoSeat = static_cast<int>(NoIndex);

// The alpha byte is forced to opaque because QColor::rgb() returns opaque values, so the two can
// be compared directly. The offset lets a test aim a few pixels inside an item whose corner it
// knows.
QRgb At(const QImage& image, QPoint point, QPoint offset = {}) {
    return image.pixel(point + offset) | 0xFF000000u;
}

QPoint Point(const CGraphicPoint& point) {
    return {point.GetX(), point.GetY()};
}

// The pictures a person looks at go to the build folder.
QString PictureFolder() {
    return QStringLiteral(TEST_OUTPUT_DIR);
}

} // namespace

class TableDrawing : public ::testing::Test {
protected:
    // The clock is installed before the table is built, so nothing in the table's construction
    // runs without it.
    TableDrawing() {
        Platform::SetClock(&m_clock);
        Make(6);
    }
    // The table goes first, while the clock it may still read is installed. Only then is the
    // pointer to m_clock withdrawn, before that member is destroyed.
    ~TableDrawing() override {
        m_table.reset();
        Platform::SetClock(nullptr);
    }
    void Make(int seats, int gameLetter = 'H', int moneyLetter = 'R') {
        // The old table is destroyed before the new one is constructed, so two never exist
        // together. References taken earlier from Graphics() or Frame() must not be used after
        // this call.
        m_table.reset();
        m_table = std::make_unique<CTestTable>(m_skin, FixtureTable(seats, gameLetter, moneyLetter),
                                               gameLetter);
    }
    void Show(const CClientGameState& state) {
        m_table->ClearQueue();
        m_table->ReceiveGameState(*Message(state), false, false);
    }
    CTableGraphics& Graphics() { return m_table->TableGraphics(); }
    void SavePictures(const std::string& name);
    // Redraws on each call and returns a reference, not a copy. A test that must keep an earlier
    // picture has to copy the image, as the action clock test does.
    const QImage& Frame() {
        m_table->TableDrawing().Draw();
        return m_table->TableDrawing().Frame();
    }

    Platform::CManualClock m_clock{1000};
    CFixtureSkin m_skin;
    std::unique_ptr<CTestTable> m_table;
};

TEST_F(TableDrawing, SeatsArePaintedFromTheEndsTowardsTheMiddle) {
    const struct {
        int seats;
        std::vector<int> order;
    } cases[] = {
        {2, {0, 1}},
        {6, {0, 1, 2, 5, 4, 3}},
        {9, {0, 1, 2, 3, 8, 7, 6, 5, 4}},
        {10, {0, 1, 2, 3, 4, 9, 8, 7, 6, 5}},
    };
    // The first half of the seats, rounded down, runs upwards and the rest runs downwards, so seat
    // seats / 2 is painted last. With 9 seats that is 0 to 3, then 8 down to 4.
    for (const auto& c : cases)
        EXPECT_EQ(CTableDrawing::SeatOrder(c.seats), c.order) << c.seats;

    // Seats 4, 5 and 9 share one info-image point: 5 is painted last, 9
    // after 4.
    Make(10);
    for (const int seat : {4, 5, 9})
        Graphics().GetSeat(seat).SetInfoImagePoint({300, 200});
    // With one point for three boxes, the pixel shows whichever was painted last. Folding seat 5
    // proves it lies on top; emptying it and folding seat 4 then proves that seat 9 covers seat 4.
    auto state = Playing(10);
    state.seats[5].flags = 0; // folded
    Show(state);
    EXPECT_EQ(At(Frame(), {310, 205}), FixtureColor::Folded.rgb());
    state.seats[5] = Poker::CClientSeat(); // nobody there
    state.seats[4].flags = 0;
    Show(state);
    EXPECT_EQ(At(Frame(), {310, 205}), FixtureColor::Active.rgb());
}

TEST_F(TableDrawing, LaterLayersCoverEarlierOnes) {
    // The dealer button lies over the seat's bet; the box over the cards.
    const QPoint chips = Point(Graphics().GetSeat(0).GetChipsPoint());
    // The button's corner is moved 5 pixels above the chips, so the pixel at chips plus (1, -3) is
    // (1, 2) inside the button and would show the chips if the order were reversed.
    Graphics().GetSeat(0).SetDealerButtonPoint({chips.x(), chips.y() - 5});
    const QPoint cards = Point(Graphics().GetSeat(1).GetCardsPoint());
    Graphics().GetSeat(1).SetInfoImagePoint({cards.x() - 30, cards.y() + 10});
    auto state = Playing(6);
    state.seats[0].bet = 100;
    state.seats[1].cards = {7, 8};
    Show(state);
    const QImage& frame = Frame();
    EXPECT_EQ(At(frame, chips, {1, -3}), FixtureColor::Button.rgb());
    EXPECT_EQ(At(frame, cards, {0, 12}), FixtureColor::Active.rgb());
    // Before any state only the static layer shows.
    Make(6);
    EXPECT_EQ(At(Frame(), {400, 235}), FixtureColor::Background.rgb());
    EXPECT_EQ(At(Frame(), {12, 12}), QColor(0, 60, 30).rgb());
}

TEST_F(TableDrawing, TheBoardRowIsCentredForFiveCards) {
    auto state = Playing(6);
    state.desk.cards = {9, -1, 51};
    Show(state);
    const QImage& frame = Frame();
    // Five cards with four gaps of 3 pixels are centred on x 400, although three are dealt here.
    // The cards already lying there therefore need not move when the next ones arrive.
    const int left = 400 - (5 * CFixtureSkin::CardWidth + 4 * 3) / 2;
    const int step = CFixtureSkin::CardWidth + 3;
    EXPECT_EQ(FixtureColor::CardAt(At(frame, {left + 1, 231})), 9);
    EXPECT_EQ(FixtureColor::CardAt(At(frame, {left + step + 1, 231})), -1);
    EXPECT_EQ(FixtureColor::CardAt(At(frame, {left + 2 * step + 1, 231})), 51);
    // The fourth slot is still empty, and its corner is exactly where the next card is due.
    EXPECT_EQ(At(frame, {left + 3 * step + 1, 231}), FixtureColor::Background.rgb());
    EXPECT_EQ(m_table->TableDrawing().NextBoardCardPoint(), QPoint(left + 3 * step, 230));
}

TEST_F(TableDrawing, RowsStayInsideTheTable) {
    // Align 0 centres the row on x, 1 starts it there and 2 ends it there. The result is then kept
    // inside 800 pixels with one spare column at the right: 780 - 50 = 730 would end too far out,
    // so it becomes 800 - 100 - 1 = 699. A row wider than the table starts at 0.
    const struct {
        int x, width, align, left;
    } cases[] = {
        {400, 100, 0, 350}, {780, 100, 0, 699}, {790, 43, 1, 756}, {100, 43, 1, 100},
        {30, 100, 2, 0},    {20, 100, 0, 0},    {10, 900, 0, 0},   {500, 100, 2, 400},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CTableDrawing::PlaceRow(c.x, c.width, c.align, 800), c.left)
            << c.x << " " << c.align;

    // A seat's cards at the right edge are pulled in.
    Graphics().GetSeat(2).SetShownCardsPoint({795, 100});
    Graphics().GetSeat(2).SetShownCardsAlign(1);
    auto state = Playing(6);
    state.seats[2].cards = {4, 5};
    Show(state);
    // Two cards overlap, so the row is one full card plus one up-card step wide.
    const int width = CFixtureSkin::CardWidth + Graphics().GetUpCardSpace();
    const int left = 800 - width - 1;
    const QImage& frame = Frame();
    EXPECT_EQ(FixtureColor::CardAt(At(frame, {left, 101})), 4);
    // Column 799 is the spare one and holds no card, which CardAt reports as -2. The second card
    // ends at 798.
    EXPECT_EQ(FixtureColor::CardAt(At(frame, {799, 101})), -2);
    EXPECT_EQ(FixtureColor::CardAt(At(frame, {798, 101})), 5);
}

TEST_F(TableDrawing, HiddenCardsAndTheNextCardPoint) {
    auto state = Playing(6);
    state.seats[1].cards = {-1, -1};
    Show(state);
    const QPoint cards = Point(Graphics().GetSeat(1).GetCardsPoint());
    const int width = CFixtureSkin::CardWidth + Graphics().GetDownCardSpace();
    const QImage& frame = Frame();
    EXPECT_EQ(FixtureColor::CardAt(At(frame, {cards.x() - width / 2, cards.y() + 1})), -1);
    EXPECT_EQ(FixtureColor::CardAt(At(frame, {cards.x() + width / 2 - 1, cards.y() + 1})), -1);
    // The third card lands one down-card space after the second, in the row
    // as it lies now.
    EXPECT_EQ(m_table->TableDrawing().NextSeatCardPoint(1),
              QPoint(cards.x() - width / 2 + 2 * Graphics().GetDownCardSpace(), cards.y()));
    state.seats[1].cards.clear();
    Show(state);
    // With no cards yet, the next point is where a single card would lie centred on the seat's
    // cards point.
    EXPECT_EQ(m_table->TableDrawing().NextSeatCardPoint(1),
              QPoint(cards.x() - CFixtureSkin::CardWidth / 2, cards.y()));
}

TEST_F(TableDrawing, StudHasNoButtonAndShowsCardsAtTheShownPoints) {
    Make(6, 'S');
    Graphics().SetDivideHidden(false);
    Graphics().SetStudLayout(true);
    Graphics().GetSeat(1).SetShownCardsPoint({200, 150});
    auto state = Playing(6);
    state.dealerIdx = 0;
    state.seats[1].cards = {-1, 20};
    Show(state);
    const QImage& frame = Frame();
    // The point is copied by value, so it still serves after Make(6) has replaced the table and
    // its graphics.
    const QPoint button = Point(Graphics().GetSeat(0).GetDealerButtonPoint());
    EXPECT_NE(At(frame, button, {2, 2}), FixtureColor::Button.rgb());
    // The step after the hidden first card is the down-card space, so the open card starts that
    // far to the right and the row is centred on x 200.
    const int width = Graphics().GetDownCardSpace() + CFixtureSkin::CardWidth;
    EXPECT_EQ(FixtureColor::CardAt(At(frame, {200 - width / 2, 151})), -1);
    EXPECT_EQ(FixtureColor::CardAt(At(frame, {200 + width / 2 - 1, 151})), 20);
    // A hold'em table shows the button.
    Make(6);
    Show(state);
    EXPECT_EQ(At(Frame(), button, {2, 2}), FixtureColor::Button.rgb());
}

TEST_F(TableDrawing, LosingCardsAreDimmedInTheShowdownViewOnly) {
    Graphics().SetMarkCombination(true);
    // Board 2♣ 7♦ 9♥ J♠ K♣; seat 0 holds aces, seat 1 eight and four.
    auto state = Playing(6, 2);
    // A card number is four times the rank, counted from the two, plus the suit in the order
    // clubs, diamonds, hearts, spades: 21 = 5 * 4 + 1 is the seven of diamonds. Zero is therefore
    // a real card, the two of clubs, and not an absent one.
    state.desk.cards = {0, 21, 30, 39, 44};
    state.seats[0].cards = {48, 49};
    state.seats[1].cards = {24, 8};
    state.seats[1].flags = DealtIn;
    Show(state);
    const QImage& frame = Frame();
    const int left = 400 - (5 * CFixtureSkin::CardWidth + 4 * 3) / 2;
    const int step = CFixtureSkin::CardWidth + 3;
    // The winner uses A A K J 9: the 2 and the 7 are dimmed.
    EXPECT_EQ(FixtureColor::CardAt(At(frame, {left + 1, 231})), -2);
    EXPECT_EQ(FixtureColor::CardAt(At(frame, {left + step + 1, 231})), -2);
    EXPECT_EQ(FixtureColor::CardAt(At(frame, {left + 4 * step + 1, 231})), 44);
    const QPoint loser = Point(Graphics().GetSeat(1).GetShownCardsPoint());
    const QPoint winner = Point(Graphics().GetSeat(0).GetShownCardsPoint());
    const int half = (CFixtureSkin::CardWidth + Graphics().GetUpCardSpace()) / 2;
    EXPECT_EQ(FixtureColor::CardAt(At(frame, loser, {-half + 1, 1})), -2);
    EXPECT_EQ(FixtureColor::CardAt(At(frame, winner, {-half + 1, 1})), 48);

    // Only the table state changes, so the return of the plain colours is due to it and not to the
    // cards.
    state.tableState = 1; // the same cards in play
    Show(state);
    EXPECT_EQ(FixtureColor::CardAt(At(Frame(), {left + 1, 231})), 0);
    EXPECT_EQ(FixtureColor::CardAt(At(Frame(), loser, {-half + 1, 1})), 24);
}

TEST_F(TableDrawing, TheTimeBarFollowsTheClock) {
    auto state = Playing(6);
    state.activeIdx = 2;
    state.secPerMove = 20;
    Show(state);
    const QPoint bar = Point(Graphics().GetSeat(2).GetLoadBarPoint());
    const struct {
        std::int64_t left;
        unsigned secPerMove;
        int width; // -1: no bar and no background
    } cases[] = {
        {20000, 20, 50}, {10000, 20, 25}, {5000, 20, 13}, {60000, 20, 50},
        {1, 20, 0},      {0, 20, -1},     {10000, 0, -1},
    };
    for (const auto& c : cases) {
        state.secPerMove = c.secPerMove;
        Show(state);
        m_table->SetClockLeft(c.left);
        const QImage& frame = Frame();
        int width = 0;
        // Counting may run to 60, past the full 50, so a bar that is too long fails instead of
        // looking full.
        while (width < 60 && At(frame, bar, {width, 1}) == FixtureColor::Bar.rgb())
            ++width;
        // Column 49 is the last one of the bar area. It shows the background, or the bar itself
        // when full; either colour means that the clock was drawn.
        const bool background = At(frame, bar, {49, 1}) == FixtureColor::BarBackground.rgb() ||
                                At(frame, bar, {49, 1}) == FixtureColor::Bar.rgb();
        EXPECT_EQ(background ? width : -1, c.width) << c.left << " " << c.secPerMove;
    }
}

TEST_F(TableDrawing, TheActionClockChangesOnlyItsRectangle) {
    auto state = Playing(6);
    state.activeIdx = 3;
    Show(state);
    m_table->SetClockLeft(20000);
    // This has to be a copy, because the partial redraw below paints into the frame that the
    // reference would show.
    const QImage before = Frame();
    m_table->SetClockLeft(8000);
    const QRect rect = m_table->TableDrawing().DrawActionClock();
    // The image is read straight from the drawing, since the fixture's Frame() would redraw
    // everything and hide what DrawActionClock left untouched.
    const QImage& after = m_table->TableDrawing().Frame();
    const QPoint background = Point(Graphics().GetSeat(3).GetLoadBarBgPoint());
    EXPECT_EQ(rect, QRect(background, QSize(50, 4)));
    int changed = 0;
    for (int y = 0; y < before.height(); ++y)
        for (int x = 0; x < before.width(); ++x)
            if (before.pixel(x, y) != after.pixel(x, y)) {
                EXPECT_TRUE(rect.contains(x, y)) << x << "," << y;
                ++changed;
            }
    // The bar shrinks from 50 to 20 pixels, as 8000 is 40 percent of 20000 ms, so 30 columns of 4
    // rows turn into background.
    EXPECT_EQ(changed, (50 - 20) * 4);
    // The same as a whole redraw at that time.
    const QImage whole = Frame();
    EXPECT_EQ(whole, after);
    // Nobody to act: nothing.
    state.activeIdx = NoSeat;
    Show(state);
    EXPECT_TRUE(m_table->TableDrawing().DrawActionClock().isEmpty());
}

TEST_F(TableDrawing, ACopyBeforeTheFirstDrawComposesTheFrame) {
    Show(Playing(6));
    QImage target(20, 20, QImage::Format_ARGB32_Premultiplied);
    // The red fill shows up if the copy brings nothing. No Frame() call comes first, so CopyFrame
    // itself has to compose the picture.
    target.fill(Qt::red);
    QPainter painter(&target);
    m_table->TableDrawing().CopyFrame({100, 100}, {0, 0}, 20, 20, painter);
    painter.end();
    EXPECT_EQ(At(target, {5, 5}), FixtureColor::Background.rgb());
}

// A hand of ten seats in the middle and at its showdown, saved as
// <name>_mid_hand.png and <name>_showdown.png.
void TableDrawing::SavePictures(const std::string& name) {
    Graphics().SetMarkCombination(true);
    auto hand = Playing(10);
    hand.clientIdx = 0;
    hand.activeIdx = 3;
    hand.dealerIdx = 7;
    hand.desk.cards = {0, 21, 30};
    hand.desk.pot = 2350;
    hand.sidePots = {2000, 350};
    for (int seat = 0; seat < 10; ++seat) {
        auto& s = hand.seats[static_cast<std::size_t>(seat)];
        s.cards = {-1, -1};
        // Every third seat from 0 has no bet; the others differ, such as 285 for seat 1 and 485
        // for seat 2, so the chip stacks vary.
        s.bet = seat % 3 == 0 ? 0 : 200 * seat + 85;
        Graphics().SetSeatNickText(seat, "Player " + std::to_string(seat + 1));
        Graphics().SetSeatMoneyText(seat, "$" + std::to_string(40 + seat) + ".00");
    }
    hand.seats[0].cards = {48, 49};
    hand.seats[5].flags = 0;
    hand.seats[5].cards.clear();
    // An empty seat in the state does not clear the name and money set in the loop above, so both
    // texts are blanked separately.
    hand.seats[8] = Poker::CClientSeat();
    Graphics().SetSeatNickText(8, "");
    Graphics().SetSeatMoneyText(8, "");
    Graphics().SetStakes(100, 200, 'P');
    Graphics().SetPotValue(hand.desk.pot, 'P');
    Show(hand);
    m_table->SetClockLeft(12000);
    const QString folder = PictureFolder() + "/" + QString::fromStdString(name);
    EXPECT_TRUE(Frame().save(folder + "_mid_hand.png"));

    // The copy keeps the folded seat 5 and the empty seat 8. Seat 2 now opens two kings, which
    // with the king on the board make three and beat the aces of seat 0.
    auto showdown = hand;
    showdown.tableState = 2;
    showdown.activeIdx = NoSeat;
    showdown.desk.cards = {0, 21, 30, 39, 44};
    showdown.seats[1].cards = {24, 8};
    showdown.seats[2].cards = {45, 46};
    for (auto& seat : showdown.seats)
        seat.bet = 0;
    Show(showdown);
    EXPECT_TRUE(Frame().save(folder + "_showdown.png"));
}

TEST_F(TableDrawing, PicturesOfAHandOnTheFixtureSkin) {
    Make(10, 'H', 'P');
    SavePictures("table_view_fixture");
}

TEST_F(TableDrawing, PicturesOfAHandOnTheDefaultSkin) {
    CSkinResources skin;
    skin.Load(SKIN_SOURCE_DIR);
    auto graphics = skin.ReadTableScreen(nullptr, 10);
    Res::CResProvider provider;
    provider.Initialize();
    provider.Load(std::string(SKIN_SOURCE_DIR) + "res.xml");
    // The resources are loaded into the graphics before they are moved into the table, as the
    // local pointer is null afterwards.
    CTableGraphics::LoadResTableGraphics(provider, "table/tablegraphics", *graphics);
    // Done by hand because Make has no way to pass in graphics. The cards still come from the
    // fixture skin; the layout is the one read above, for the same ten seats.
    m_table.reset();
    m_table =
        std::make_unique<CTestTable>(m_skin, FixtureTable(10, 'H', 'P'), 'H', std::move(graphics));
    SavePictures("table_view_default_skin");
}
