// The texts of the table picture, the right-click menu and the option
// commands of the table window.
#include "clients/common/dialogs/ClientMainDlg.h"
#include "clients/common/dialogs/MainDlg.h"
#include "clients/common/dialogs/tests/TableWindowFixture.h"
#include "platform/ui/Menu.h"
#include "platform/ui/MessageLoop.h"
#include "platform/ui/RegistryKey.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QMenu>

using namespace TableWindowTesting;

namespace {

using Seat = Poker::CBaseSeat;
// The first argument of GameStates::Event. Together with ChangeBetEvent below, it selects what the
// table's animator is told to play when the message is delivered.
constexpr int PlayerActionEvent = 9;
constexpr int ChangeBetEvent = 4;
// Seat index of the client's own player in the states these tests build; the expected texts rely
// on MidHand placing the player there.
constexpr int Own = 2;
// Seat index whose turn it is in MidHand. A mark on this seat is expected to stay hidden, so the
// other mark cases use seat 1 or the own seat.
constexpr int Active = 3;

// The skin's colours of the money line.
const QColor MoneyColor("#1C1814");
// Expected for "No Cash" as well as for "All In".
const QColor AllInColor("#B00000");
const QColor AutoPlayColor("#9C0000");

// What one seat displays, gathered into one value so that a single EXPECT_EQ compares the whole
// seat and a failure prints all of it.
struct SeatTexts {
    std::string nick, money, status, bet;
    QColor color; // of the money text; invalid: not compared

    // The colour takes part only when both sides have a valid one. A free seat expects {} as its
    // colour, so {"", "", "", "", {}} equals an empty seat drawn in any colour. This makes the
    // comparison non-transitive; use it for expectations, not for sorting or lookup.
    bool operator==(const SeatTexts& other) const {
        return nick == other.nick && money == other.money && status == other.status &&
               bet == other.bet &&
               (!color.isValid() || !other.color.isValid() || color == other.color);
    }
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the same namespace as
// SeatTexts. Without it a failed comparison would print raw bytes. An invalid colour prints as
// #000000.
void PrintTo(const SeatTexts& texts, std::ostream* os) {
    *os << "{" << texts.nick << " | " << texts.money << " " << texts.color.name().toStdString()
        << " | " << texts.status << " | " << texts.bet << "}";
}

// Reads the texts as they stand and refreshes nothing, so UpdateSeatTexts must have run first.
SeatTexts TextsOf(CTableDlg& table, int seat) {
    CTableGraphics& graphics = table.TableGraphics();
    // The order follows the fields of SeatTexts. The first four are all strings, so swapping two
    // of them would still compile.
    return {graphics.NickText(seat).GetText(), graphics.MoneyText(seat).GetText(),
            graphics.ActionText(seat).GetText(), graphics.BetText(seat).GetText(),
            graphics.MoneyText(seat).GetTextColor()};
}

// What the menu showed, by text: enabled and checked; "-" for a separator.
using MenuItems = std::vector<std::tuple<std::string, bool, bool>>;

} // namespace

// --- seat texts --------------------------------------------------------------

class TableTexts : public OfflineTable {
protected:
    // The state after the one shown, with the animator's action marks on
    // the seats given (seat, action); then the refresh of the texts.
    void ShowWithMarks(CTableDlg& table, const Poker::CClientGameState& state,
                       const std::vector<std::pair<int, int>>& marks) {
        std::vector<Poker::CAnimationEvent> events;
        for (const auto& [seat, action] : marks)
            events.push_back(GameStates::Event(PlayerActionEvent, seat, action));
        // An unmarked MidHand goes first, so that the wanted state arrives as a change to a hand
        // already on display, with the marks travelling as events of that second message.
        Deliver(table, State(MidHand()));
        Deliver(table, GameStates::Message(state, events));
        // Called directly, so the texts are current whether or not one of the delivered events
        // caused a refresh. It has to follow both messages because it reads the state and marks
        // they leave behind.
        table.UpdateSeatTexts();
    }
};

// Each case changes one seat of an ordinary hand, optionally puts a mark on it, and compares
// everything that seat displays.
TEST_F(TableTexts, SeatTextsFollowEachSeatsPlayerMoneyPresenceAndMark) {
    struct Case {
        const char* name;
        unsigned tournament;
        int seat;
        // Edits the chosen seat of a fresh MidHand before it is delivered; the other seats keep
        // their MidHand values.
        std::function<void(Poker::CClientSeat&)> change;
        int mark; // 0: none
        SeatTexts expected;
    };
    // Builds the change for a seat. The returned lambda captures by value because it runs long
    // after this call has returned. The nick is captured as a bare pointer, so the characters
    // behind it must live until the case loop ends.
    const auto seatWith = [](int cash, int bet, unsigned flags, const char* nick = "bob") {
        return [=](Poker::CClientSeat& seat) {
            seat.cash = cash;
            seat.bet = bet;
            seat.flags = flags;
            seat.nick = nick;
        };
    };
    // Has to be declared outside the table: one case keeps its c_str() pointer and reads it only
    // when its change is applied.
    const std::string longNick = "Maximiliana-Wolkenstein-Rabenhorst";
    // Amounts are in hundredths: cash 1000 reads "10", a bet of 550 reads "5.50" and a bet of 0
    // reads as nothing. The cases also fix what wins when several texts could apply: auto play
    // over all in at cash 0, and being away or disconnected over a call mark. Cash 0 is "All In"
    // only with cards, otherwise "No Cash". A held seat reads "*Disconnected*" at a cash table but
    // "Sitting out" in a tournament.
    const Case cases[] = {
        {"chips and a bet",
         0,
         1,
         seatWith(1000, 100, GameStates::DealtIn),
         0,
         {"bob", "10", "", "1", MoneyColor}},
        {"all in with cards",
         0,
         1,
         seatWith(0, 550, GameStates::DealtIn),
         0,
         {"bob", "All In", "", "5.50", AllInColor}},
        {"no cash out of the hand",
         0,
         1,
         seatWith(0, 0, 0),
         0,
         {"bob", "No Cash", "", "", AllInColor}},
        {"auto play with chips",
         0,
         1,
         seatWith(1000, 0, GameStates::DealtIn | Seat::AutoPlayFlag),
         0,
         {"bob", "Auto Play", "", "", AutoPlayColor}},
        {"auto play all in",
         0,
         1,
         seatWith(0, 0, GameStates::DealtIn | Seat::AutoPlayFlag),
         0,
         {"bob", "Auto Play", "", "", AutoPlayColor}},
        {"away",
         0,
         1,
         seatWith(1000, 0, Seat::SittingOutFlag),
         3,
         {"bob", "10", "Sitting out", "", MoneyColor}},
        {"held at a cash table",
         0,
         1,
         seatWith(1000, 0, Seat::HeldSeatFlag | Seat::SittingOutFlag),
         3,
         {"bob", "10", "*Disconnected*", "", MoneyColor}},
        {"held at a tournament table",
         5,
         1,
         seatWith(1000, 0, Seat::HeldSeatFlag),
         0,
         {"bob", "10", "Sitting out", "", MoneyColor}},
        {"a call mark",
         0,
         1,
         seatWith(1000, 0, GameStates::DealtIn),
         3,
         {"bob", "10", "CALL", "", MoneyColor}},
        {"a big blind mark",
         0,
         1,
         seatWith(1000, 0, GameStates::DealtIn),
         7,
         {"bob", "10", "BIG BLIND", "", MoneyColor}},
        {"a hide mark",
         0,
         1,
         seatWith(1000, 0, GameStates::DealtIn),
         15,
         {"bob", "10", "HIDE WINNING", "", MoneyColor}},
        {"an ante mark is not shown",
         0,
         1,
         seatWith(1000, 0, GameStates::DealtIn),
         4,
         {"bob", "10", "", "", MoneyColor}},
        {"a show mark is not shown",
         0,
         1,
         seatWith(1000, 0, GameStates::DealtIn),
         10,
         {"bob", "10", "", "", MoneyColor}},
        {"the active seat shows no mark",
         0,
         Active,
         seatWith(1000, 0, GameStates::DealtIn),
         2,
         {"bob", "10", "", "", MoneyColor}},
        {"a free seat", 0, 1, [](Poker::CClientSeat& seat) { seat = {}; }, 3, {"", "", "", "", {}}},
        {"a free seat with a stale bet",
         0,
         1,
         [](Poker::CClientSeat& seat) {
             seat = {};
             // Set after the reset, which would otherwise wipe it. The amount would read "3" if
             // the refresh looked at the bet without checking that somebody sits there.
             seat.bet = 300;
         },
         0,
         {"", "", "", "", {}}},
        {"a long nick is kept whole",
         0,
         1,
         seatWith(1000, 0, GameStates::DealtIn, longNick.c_str()),
         0,
         {longNick, "10", "", "", MoneyColor}},
        // The animator's mark stays: the refresh leaves the own status alone.
        {"the own seat with chips",
         0,
         Own,
         seatWith(1000, 200, GameStates::DealtIn),
         3,
         {"bob", "10", "CALL", "2", MoneyColor}},
        {"the own seat all in",
         0,
         Own,
         seatWith(0, 200, GameStates::DealtIn),
         0,
         {"bob", "All In", "", "2", AllInColor}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new window per case, so texts and marks of one case cannot leak into the next. The
        // tournament number is fixed at opening, which is why it is a case field and not part of
        // the seat change.
        CTableDlg& table = Open(m_connection, Table(), c.tournament);
        Poker::CClientGameState state = MidHand();
        c.change(state.seats[static_cast<std::size_t>(c.seat)]);
        std::vector<std::pair<int, int>> marks;
        // With 0 no event is sent at all, which differs from sending an event with action 0.
        if (c.mark)
            marks.emplace_back(c.seat, c.mark);
        ShowWithMarks(table, state, marks);
        EXPECT_EQ(TextsOf(table, c.seat), c.expected);
        // An empty text is not enough for a free seat: the stored mark must be gone too, or the
        // next player to sit there could show it. The "a free seat" case sends mark 3 and expects
        // action 0 afterwards.
        if (!state.seats[static_cast<std::size_t>(c.seat)].IsOccupied()) {
            EXPECT_EQ(table.SeatActionMarks()[static_cast<std::size_t>(c.seat)].action, 0u);
        }
        table.Close();
    }
}

// Checks both directions: the own seat gets its special money box and keeps its status, and the
// same seat loses both once it is no longer the player's.
TEST_F(TableTexts, TheOwnSeatTakesTheOwnMoneyBoxAndKeepsItsStatus) {
    CTableDlg& table = Open(m_connection);
    Poker::CClientGameState state = MidHand();
    ShowWithMarks(table, state, {});
    CTableGraphics& graphics = table.TableGraphics();
    // A text no refresh would produce, so finding it afterwards proves that the refresh did not
    // write the own status.
    graphics.SetSeatStatusText(Own, "kept");
    table.UpdateSeatTexts();
    EXPECT_EQ(graphics.ActionText(Own).GetText(), "kept");
    // Compares position, size and font size of a seat's money text with the wanted box. The ASSERT
    // inside leaves only this lambda, so the test goes on after a missing font.
    const auto expectBox = [&](int seat, const CGraphicRect& box, const CGraphicFont& font) {
        const CGraphicText& money = graphics.MoneyText(seat);
        EXPECT_EQ(std::make_tuple(money.GetX(), money.GetY(), money.GetWidth(), money.GetHeight()),
                  std::make_tuple(box.GetX(), box.GetY(), box.GetWidth(), box.GetHeight()))
            << seat;
        ASSERT_NE(money.GetFont().GetHandle(), nullptr);
        EXPECT_EQ(money.GetFont().GetHandle()->pointSizeF(), font.GetHandle()->pointSizeF())
            << seat;
    };
    expectBox(Own, graphics.GetSeat(Own).GetOwnMoneyTextRect(), graphics.GetOwnMoneyFont());
    expectBox(1, graphics.GetSeat(1).GetMoneyTextRect(), graphics.GetMoneyFont());
    // The player leaves the seat: the next player there gets the ordinary box.
    state.clientIdx = NoIndex;
    // Only the client index differs in this state. The seat is still occupied, so a change of box
    // can come only from the seat no longer being the own one.
    Deliver(table, State(state));
    table.UpdateSeatTexts();
    expectBox(Own, graphics.GetSeat(Own).GetMoneyTextRect(), graphics.GetMoneyFont());
    // The seat now follows the ordinary rule: with no mark the refresh clears the status, and
    // "kept" disappears.
    EXPECT_EQ(graphics.ActionText(Own).GetText(), "");
}

// Draws the table twice with only the nick of seat 0 changed and compares the frames pixel by
// pixel. Differences are allowed inside the nick's box and nowhere else.
TEST_F(TableTexts, ALongNickIsCutByItsBox) {
    CTableDlg& table = Open(m_connection);
    Poker::CClientGameState state = MidHand();
    const auto frameWithNick = [&](const std::string& nick) {
        state.seats[0].nick = nick;
        ShowWithMarks(table, state, {});
        table.RedrawTable();
        // A deep copy, so the first picture cannot change when the table is drawn again for the
        // second nick.
        return table.TableDrawing().Frame().copy();
    };
    const QImage shortNick = frameWithNick("bob");
    const QImage longNick = frameWithNick(std::string(300, 'W'));
    const CGraphicText& box = table.TableGraphics().NickText(0);
    const QRect inside(box.GetX(), box.GetY(), box.GetWidth(), box.GetHeight());
    // The loops below use one size to index both images, so this must hold before any pixel is
    // read.
    ASSERT_EQ(shortNick.size(), longNick.size());
    int changedInside = 0;
    for (int y = 0; y < longNick.height(); ++y)
        for (int x = 0; x < longNick.width(); ++x) {
            const bool changed = shortNick.pixel(x, y) != longNick.pixel(x, y);
            // A bool adds 0 or 1, which counts the changed pixels in the box. Outside it the first
            // difference ends the test and names the pixel, since going on could report thousands.
            if (inside.contains(x, y))
                changedInside += changed;
            else
                ASSERT_FALSE(changed) << x << "," << y;
        }
    // Guards against an empty success: had the nick not been drawn at all, nothing outside the box
    // would have changed either.
    EXPECT_GT(changedInside, 0);
}

TEST_F(OfflineTable, StakesFollowTheTableOrTheTournamentLevelAndTotalsTheRunningHand) {
    struct Case {
        const char* name;
        unsigned tournament;
        // The level matters only in a tournament: the cash cases carry level 3 and still expect
        // 2/4. A table state of 1 is a running hand; only then do bets count, giving 10 and 12 +
        // 10 = 22. In states 0 and 2 the totals are 0 and the bare pot of 12.
        int level, tableState;
        std::string stakes, bets, pot;
    };
    // Bets of 0, 1, 2, 3 and 4 and a pot of 12.
    const Case cases[] = {
        {"cash table in a hand", 0, 3, 1, "2/4", "10", "22"},
        {"cash table after the hand", 0, 3, 2, "2/4", "0", "12"},
        {"cash table waiting", 0, 3, 0, "2/4", "0", "12"},
        {"tournament level 0", 5, 0, 1, "10/20", "10", "22"},
        {"tournament level 2", 5, 2, 1, "25/50", "10", "22"},
        {"tournament past its levels", 5, 40, 1, "0/0", "10", "22"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CTableDlg& table = Open(m_connection, Table(), c.tournament);
        Poker::CClientGameState state = MidHand();
        state.tournLevel = c.level;
        state.tableState = c.tableState;
        // Replaces the one bet that was 0, so the others still add up to 10. If the negative bet
        // were added, the total would read 9.50.
        state.seats[0].bet = -50; // only bets above 0 count
        Deliver(table, State(state));
        table.UpdateSeatTexts();
        CTableGraphics& graphics = table.TableGraphics();
        EXPECT_EQ(graphics.Stakes().GetText(), c.stakes);
        EXPECT_EQ(graphics.BetValue().GetText(), c.bets);
        EXPECT_EQ(graphics.PotValue().GetText(), c.pot);
        table.Close();
    }
}

// Five bets of 2,000,000,000 hundredths make 10,000,000,000, shown as 100000000; with the pot it
// is 12,000,000,000, shown as 120000000. Both are far beyond a 32-bit int, and so is the doubled
// stake of 4,000,000,000. The sums therefore need a wider type before the first addition.
TEST_F(OfflineTable, TotalsOfLargeBetsDoNotWrap) {
    Poker::CTableInfo info = Table();
    info.baseStake = 2'000'000'000;
    CTableDlg& table = Open(m_connection, info);
    Poker::CClientGameState state = MidHand();
    for (auto& seat : state.seats)
        seat.bet = 2'000'000'000;
    state.desk.pot = 2'000'000'000;
    Deliver(table, State(state));
    table.UpdateSeatTexts();
    CTableGraphics& graphics = table.TableGraphics();
    EXPECT_EQ(graphics.Stakes().GetText(), "20000000/40000000");
    EXPECT_EQ(graphics.BetValue().GetText(), "100000000");
    EXPECT_EQ(graphics.PotValue().GetText(), "120000000");
}

// A hint needs both a client seat and cards in it. The watching case leaves the cards on the seat
// and removes only the client index, so the two conditions are tested apart.
TEST_F(OfflineTable, CombinationHintsShowOnlyForThePlayersSeatWithCards) {
    struct Case {
        const char* name;
        int game;
        int client;
        unsigned ownFlags;
        std::string high, low; // "none": the game has no low hint
    };
    const Case cases[] = {
        {"hold'em with cards", 'H', Own, GameStates::DealtIn, "High: Two Pair", "none"},
        {"hold'em folded", 'H', Own, 0, "", "none"},
        {"hold'em watching", 'H', static_cast<int>(NoIndex), GameStates::DealtIn, "", "none"},
        {"omaha hi-lo with cards", 'P', Own, GameStates::DealtIn, "High: Two Pair",
         "Low: 8-7-5-3-2"},
        {"omaha hi-lo folded", 'P', Own, 0, "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CTableDlg& table = Open(m_connection, Table(TableId, c.game));
        Poker::CClientGameState state = MidHand();
        state.clientIdx = c.client;
        state.seats[Own].flags = c.ownFlags;
        // Both names are set for every game, so a hold'em table without a low hint shows that the
        // game decides, not a missing name.
        state.highCName = "Two Pair";
        state.lowCName = "8-7-5-3-2";
        Deliver(table, State(state));
        ASSERT_NE(table.HighHint(), nullptr);
        // Planted so that an expected empty text proves the refresh cleared the hint, rather than
        // that it was never filled.
        table.HighHint()->SetText("stale");
        if (table.LowHint())
            table.LowHint()->SetText("stale");
        table.UpdateSeatTexts();
        EXPECT_EQ(table.HighHint()->GetText(), c.high);
        // A null low hint is turned into "none", which keeps "the game has no such hint" apart
        // from "the hint is empty", as for a folded omaha hand.
        EXPECT_EQ(table.LowHint() ? table.LowHint()->GetText() : "none", c.low);
        table.Close();
    }
}

TEST_F(OfflineTable, AClientIndexBeyondTheSeatsIsReportedByTheHandler) {
    CTableDlg& table = Open(m_connection);
    Poker::CClientGameState state = MidHand();
    state.clientIdx = 7; // five seats
    Deliver(table, State(state));
    // Called directly, the refresh lets the exception out to its caller. The same error raised
    // during a message must not get that far, which the next step checks.
    EXPECT_THROW(table.UpdateSeatTexts(), std::out_of_range);
    // The animator refreshes the texts when a bet changes, inside the
    // message handler, which shows the error and keeps the window.
    Deliver(table, GameStates::Message(state, {GameStates::Event(ChangeBetEvent, 1, 0, 50)}));
    // Checked before back(), which is undefined on an empty list.
    ASSERT_FALSE(m_boxes.empty());
    EXPECT_NE(m_boxes.back().text.find(" file:"), std::string::npos) << m_boxes.back().text;
    EXPECT_TRUE(table.IsWindow());
}

TEST(TableActionText, IsTheUpperCasedActionNameAndEmptyForNone) {
    // This test uses no fixture, so it prepares the text converters itself before asking for
    // action names.
    InitTextConverters();
    EXPECT_EQ(CTableDlg::ActionDisplayText(0), "");
    EXPECT_EQ(CTableDlg::ActionDisplayText(3), "CALL");
    EXPECT_EQ(CTableDlg::ActionDisplayText(14), "WAIT FOR BB");
}

// --- the right-click menu ----------------------------------------------------

class TableMenu : public SeatTaking {
protected:
    // Opens the menu with a right click at the point and reads it; chooses
    // the item, or closes the menu for 0.
    MenuItems OpenMenu(CTableDlg& table, QPoint point, int choose = 0) {
        MenuItems items;
        int menus = 0;
        // The menu runs its own modal loop inside sendEvent, so it can be read and answered only
        // from this hook. Any other modal window that appears is passed on to the fixture's usual
        // box handling.
        CWindowCore::SetModalHook([&](const CModalView& view) {
            if (!view.menu)
                return OnBox(view);
            ++menus;
            for (const QAction* action : static_cast<QMenu*>(view.widget)->actions())
                items.emplace_back(action->isSeparator() ? "-" : action->text().toStdString(),
                                   action->isEnabled(), action->isChecked());
            // An item that cannot be chosen closes the menu as well; otherwise its modal loop
            // would never end and the test would hang.
            if (choose == 0 || !ChooseMenuItem(view.widget, choose))
                view.widget->close();
        });
        QContextMenuEvent event(QContextMenuEvent::Mouse, point, table.mapToGlobal(point));
        QCoreApplication::sendEvent(&table, &event);
        // The hook above refers to locals of this method, so it has to be replaced before
        // returning. From here on modal windows go to OnBox again.
        CWindowCore::SetModalHook([this](const CModalView& view) { OnBox(view); });
        EXPECT_EQ(menus, 1);
        // Runs messages still queued, so the effect of a chosen item is visible to the caller as
        // soon as OpenMenu returns.
        CMessageLoop::Current()->PumpQueued();
        return items;
    }
};

// Adding chips depends on the player sitting and no hand running, wherever the click lands.
// Changing the avatar depends on the click hitting the own seat and on the avatar not being -1;
// the value -2 still allows it.
TEST_F(TableMenu, AddChipsAndChangeAvatarFollowTheTableAndTheSeatUnderThePoint) {
    struct Case {
        const char* name;
        bool seated;
        int tableState;
        int avatar;
        int seatUnderPoint; // -1: the table's middle
        bool addChips, changeAvatar;
    };
    const Case cases[] = {
        {"own seat between hands", true, 0, 3, Own, true, true},
        {"own seat in a hand", true, 1, 3, Own, false, true},
        {"own seat without an avatar", true, 0, -2, Own, true, true},
        {"own seat with the player's own picture", true, 0, -1, Own, true, false},
        {"another seat", true, 0, 3, 1, true, false},
        {"the table", true, 0, 3, -1, true, false},
        {"watching", false, 0, 3, Own, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Poker::CTableInfo info = Table();
        info.potType = 'N';
        CTableDlg& table = Open(m_connection, info);
        Poker::CClientGameState state = MidHand(TableId, c.seated);
        state.tableState = c.tableState;
        // All seats get the same avatar, so the refusal on another seat comes from whose seat it
        // is and not from its picture.
        for (auto& seat : state.seats)
            seat.avatar = c.avatar;
        Deliver(table, State(state));
        const QPoint point =
            c.seatUnderPoint < 0 ? table.rect().center() : SeatCentre(table, c.seatUnderPoint);
        // Makes sure the click lands where the case says; 255 is the answer for a point on no
        // seat.
        ASSERT_EQ(table.SeatFromPoint(point), c.seatUnderPoint < 0 ? 255 : c.seatUnderPoint);
        const MenuItems items = OpenMenu(table, point);
        // Stops here on a wrong count, because the items are then read by index.
        ASSERT_EQ(items.size(), 6u);
        EXPECT_EQ(items[0],
                  std::make_tuple("&Get Money Out Of Your Account...", c.addChips, false));
        EXPECT_EQ(items[1], std::make_tuple("Change Avatar", c.changeAvatar, false));
        table.Close();
    }
}

TEST_F(TableMenu, HasNoNoteItemAndChecksTheTablesOptions) {
    CTableDlg& table = Open(m_connection);
    Deliver(table, State(MidHand()));
    // Set explicitly, so the check marks are compared with known values and not with whatever the
    // defaults are.
    table.SetAnimation(false);
    table.SetSound(true);
    table.SetDisplayBetAmounts(false);
    const MenuItems items = OpenMenu(table, table.rect().center());
    const std::vector<std::string> texts = [&] {
        std::vector<std::string> all;
        for (const auto& item : items)
            all.push_back(std::get<0>(item));
        return all;
    }();
    EXPECT_EQ(texts,
              (std::vector<std::string>{"&Get Money Out Of Your Account...", "Change Avatar", "-",
                                        "&Animation", "&Sound", "Display &Bet Amounts"}));
    // Index 2 is the separator, so the three options are items 3 to 5, in the order animation,
    // sound, bet amounts.
    EXPECT_FALSE(std::get<2>(items[3]));
    EXPECT_TRUE(std::get<2>(items[4]));
    EXPECT_FALSE(std::get<2>(items[5]));
    // A choice comes back as the command.
    OpenMenu(table, table.rect().center(), TableIds::ToggleSound);
    // Sound was on, so one choice turns it off. Bet amounts were off and turn on below, both in
    // the window and in the graphics object that draws them.
    EXPECT_FALSE(table.GetSound());
    OpenMenu(table, table.rect().center(), TableIds::ToggleBetAmounts);
    EXPECT_TRUE(table.GetDisplayBetAmounts());
    EXPECT_TRUE(table.TableGraphics().GetDisplayBetAmounts());
}

// --- option commands ---------------------------------------------------------

TEST_F(OfflineTable, OptionCommandsToggleTheTablesOwnOptionsOnly) {
    CTableDlg& table = Open(m_connection);
    // A second open table on the same connection; it receives no command and must keep its
    // defaults.
    CTableDlg& other = Open(m_connection, Table(TableId + 1));
    // A high word of 0 is how WM_COMMAND arrives from a menu, so this takes the route of a chosen
    // item without opening one.
    const auto command = [&](int id) { table.Dispatch(WM_COMMAND, MakeWParam(id, 0)); };
    struct Case {
        int id;
        // Reads the option's current value. Two of the readers also check that a second holder of
        // the option, the graphics or the check box, agrees with the window, so that is verified
        // before and after the first two toggles.
        std::function<bool()> read;
    };
    // Auto blinds are read from the check box itself, so the pointer is checked once before the
    // readers use it.
    QCheckBox* blindBox = table.CheckBox(TableIds::AutoBlind).Window();
    ASSERT_NE(blindBox, nullptr);
    const Case cases[] = {
        {TableIds::ToggleAnimation, [&] { return table.GetAnimation(); }},
        {TableIds::ToggleSound, [&] { return table.GetSound(); }},
        {TableIds::ToggleBetAmounts,
         [&] {
             EXPECT_EQ(table.TableGraphics().GetDisplayBetAmounts(), table.GetDisplayBetAmounts());
             return table.GetDisplayBetAmounts();
         }},
        {TableIds::ToggleMuckLosing,
         [&] {
             EXPECT_EQ(table.CheckBox(TableIds::MuckLosing).Window()->isChecked(),
                       table.GetMuckLosingHand());
             return table.GetMuckLosingHand();
         }},
        {TableIds::ToggleAutoBlinds, [&] { return blindBox->isChecked(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        const bool before = c.read();
        command(c.id);
        EXPECT_EQ(c.read(), !before);
        command(c.id);
        EXPECT_EQ(c.read(), before);
        // A third toggle leaves the option changed. After only two, the checks on the other table
        // would pass even if both windows shared one value.
        command(c.id);
    }
    EXPECT_TRUE(other.GetAnimation());
    EXPECT_TRUE(other.GetSound());
    EXPECT_TRUE(other.GetDisplayBetAmounts());
    EXPECT_FALSE(other.GetMuckLosingHand());
    EXPECT_FALSE(other.CheckBox(TableIds::AutoBlind).Window()->isChecked());
    // Nothing of the lobby's stored options was written.
    CRegistryKey key;
    // Create also opens a key that already exists, so the queries below fail because the values
    // are absent and not because the key is.
    ASSERT_EQ(key.Create(OrbellePokerKey), ERROR_SUCCESS);
    for (const char* name : {"Animation", "Sound", "DisplayBetAmounts", "MuckLosingHand"}) {
        DWORD value = 0;
        EXPECT_NE(key.QueryDWORDValue(name, value), ERROR_SUCCESS) << name;
    }
    // Without a main lobby the avatar change has nowhere to go.
    command(TableIds::ChangeAvatar);
    EXPECT_TRUE(m_boxes.empty());
}

TEST_F(ServedTable, AnAvatarChangeGoesToTheLobbyServerOnTheMainLobbysConnection) {
    StartServer(TestServer::CScenario());
    const std::string ini = (m_folder.path() + "/Client.ini").toStdString();
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before the lobby window reads it.
    std::ofstream(ini) << "[Connection]\nLobbyAddress=127.0.0.1\nLobbyClientPort="
                       << m_server->Port() << "\n";
    // A global shared with other tests; it is put back at the end.
    const bool loginShown = ClientDataModel.loginDialogShown;
    ClientDataModel.loginDialogShown = true; // no login dialog on connect
    auto lobby = std::make_unique<CClientMainDlg>(LobbySettingsSource{ini});
    ASSERT_TRUE(lobby->Create());
    SetMainDlg(lobby.get());
    // Runs the event loop until the connection stands, for at most five seconds. A request sent
    // earlier would have no connected lobby to go out on.
    ASSERT_TRUE(QTest::qWaitFor([&] { return lobby->GetLobbyConnection()->IsConnected(); }, 5000));
    // The table's own game server refuses: what the server reads came from
    // the lobby's connection.
    CTableDlg& table = Open(Connect(1));
    table.Dispatch(WM_COMMAND, MakeWParam(TableIds::ChangeAvatar, 0));
    EXPECT_TRUE(WaitSent("PlayerChangedAvatar", 1));
    EXPECT_EQ(table.GetPendingRequest(), nullptr); // sent as is
    table.Close();
    // Cleared before the lobby is destroyed, as the global pointer does not own the window and
    // would otherwise dangle.
    SetMainDlg(nullptr);
    lobby.reset();
    ClientDataModel.loginDialogShown = loginShown;
}

// --- the picture -------------------------------------------------------------

TEST_F(TableTexts, APictureOfThePlayersTurnWithSeatTexts) {
    using PA = PlayerAction;
    const auto code = [](PA action) { return static_cast<int>(action); };
    Poker::CTableInfo info = Table(TableId, 'P');
    info.potType = 'N';
    CTableDlg& table = Open(m_connection, info);
    Poker::CClientGameState state = TurnWith({code(PA::Fold), code(PA::Call), code(PA::Raise)});
    // The seat list must match the table of eight rows below, because the loop indexes that table
    // by seat.
    state.seats.resize(8);
    const struct {
        const char* nick;
        int cash, bet;
        unsigned flags;
    } seats[] = {
        {"Maximiliana-Wolkenstein-Rabenhorst", 4250, 0, GameStates::DealtIn},
        {"allin_andy", 0, 1500, GameStates::DealtIn},
        {"me", 8800, 200, GameStates::DealtIn},
        {"caller", 3100, 500, GameStates::DealtIn},
        {"napper", 2000, 0, Seat::SittingOutFlag},
        {"robot", 1200, 0, GameStates::DealtIn | Seat::AutoPlayFlag},
        {"gone", 900, 0, Seat::HeldSeatFlag},
        {"broke", 0, 0, 0},
    };
    for (std::size_t i = 0; i < state.seats.size(); ++i) {
        Poker::CClientSeat& seat = state.seats[i];
        seat.playerId = 2000 + static_cast<int>(i);
        seat.nick = seats[i].nick;
        seat.cash = seats[i].cash;
        seat.bet = seats[i].bet;
        seat.flags = seats[i].flags;
        // Seats with cards hold four, as omaha deals; the others hold none, in keeping with their
        // flags.
        seat.cards = seats[i].flags & GameStates::DealtIn ? std::vector<int>{-1, -1, -1, -1}
                                                          : std::vector<int>{};
    }
    // Must follow the loop, which gives the own seat the same placeholder cards as the others.
    state.seats[Own].cards = {51, 47, 26, 2};
    state.highCName = "Two Pair, Aces and Kings";
    state.lowCName = "8-7-5-3-2";
    ShowWithMarks(table, state, {{3, code(PA::Call)}, {0, code(PA::Check)}});
    // A seated player no longer sees the hint, which lies over the buttons.
    if (table.SitDownHint())
        table.SitDownHint()->hide();
    // The marks helper refreshes texts only, so the table has to be drawn again before the picture
    // is saved.
    table.RedrawTable();
    CTableGraphics& graphics = table.TableGraphics();
    EXPECT_EQ(graphics.ActionText(3).GetText(), "CALL");
    // The 2.50 belongs to the turn that TurnWith sets up. It does not follow from the bets above:
    // 200 against 500 or 1500 would leave 3 or 13 to call.
    EXPECT_EQ(ShownCaptions(table), (std::vector<std::string>{"Fold", "Call 2.50", "Raise", "-"}));
    EXPECT_EQ(graphics.MoneyText(1).GetText(), "All In");
    EXPECT_EQ(graphics.ActionText(4).GetText(), "Sitting out");
    const std::string path = std::string(TEST_OUTPUT_DIR) + "/table_turn.png";
    ASSERT_TRUE(SaveWindowPng(table, path));
    // Loading the file again proves that it is a readable image of the full window; an unreadable
    // one would give a size of 0 by 0.
    EXPECT_EQ(QImage(QString::fromStdString(path)).size(), table.size());
}
