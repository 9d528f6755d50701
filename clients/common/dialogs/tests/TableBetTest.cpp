// The bet slider, the amount entry, the typed amounts and the keyboard of the
// table window.
#include "clients/common/dialogs/tests/TableWindowFixture.h"
#include "platform/ui/WindowHelpers.h"
#include "skin/graphic/ScrollNotification.h"

#include <QApplication>
#include <QLineEdit>
#include <QSlider>

using namespace TableWindowTesting;

namespace {

using PA = PlayerAction;

// The state and the messages carry actions as plain numbers, so the sets and the expected fields
// need this conversion.
int Code(PA action) {
    return static_cast<int>(action);
}

// A table window that keeps every command it is given.
class CRecordingTable : public CTableDlg {
public:
    using CTableDlg::CTableDlg;
    // Holds the whole parameter, with the command id in the low word and its origin in the high
    // word, so a key can be told from a button.
    std::vector<WPARAM> m_commands;

protected:
    bool ProcessWindowMessage(UINT message, WPARAM wParam, LPARAM lParam,
                              LRESULT& result) override {
        // Recorded before the base class handles it, so a command that leads to nothing is kept
        // too.
        if (message == WM_COMMAND)
            m_commands.push_back(wParam);
        return CTableDlg::ProcessWindowMessage(message, wParam, lParam, result);
    }
};

// What the bet controls show.
struct SEntry {
    // The defaults describe a table that shows no bet controls, so SEntry{} is the expected value
    // for "nothing there".
    bool slider = false;
    int positions = 0, position = 0;
    bool entry = false, enabled = false;
    std::string text;
    bool label = false;
    bool focused = false;
    // True only when the whole text is selected, so that the next key replaces it.
    bool selected = false;
    bool operator==(const SEntry&) const = default;
};

// gtest prints a failed comparison through this operator; without it the output would be raw
// bytes.
std::ostream& operator<<(std::ostream& out, const SEntry& e) {
    return out << "{slider " << e.slider << " 1.." << e.positions << " at " << e.position
               << ", entry " << e.entry << " enabled " << e.enabled << " '" << e.text << "', label "
               << e.label << ", focused " << e.focused << " selected " << e.selected << "}";
}

// Reads the widgets and not the table's own data. Values of a hidden control are left at their
// defaults, so an old text in a hidden entry does not count.
SEntry EntryOf(CTableDlg& table) {
    SEntry seen;
    QSlider* slider = table.CashSlider().Window();
    seen.slider = slider && slider->isVisible();
    if (seen.slider) {
        // The range starts at 1 whatever the amounts are, so the maximum is also the number of
        // positions.
        EXPECT_EQ(slider->minimum(), 1);
        EXPECT_EQ(slider->singleStep(), 1);
        EXPECT_EQ(slider->pageStep(), 5);
        seen.positions = slider->maximum();
        seen.position = slider->value();
    }
    Controls::CEditControl* edit = table.CashEdit();
    seen.entry = edit && edit->isVisible();
    if (seen.entry) {
        seen.enabled = edit->isEnabled();
        seen.text = edit->text().toStdString();
        seen.focused = edit->hasFocus();
        // An empty entry has an empty selection, which would compare as equal, hence the second
        // condition.
        seen.selected = edit->selectedText() == edit->text() && !edit->text().isEmpty();
    }
    seen.label = table.CashLabel().Widget() && table.CashLabel().Widget()->isVisible();
    return seen;
}

// Sends the key where the keyboard focus is, as a person typing would.
void Press(CTableDlg& table, Qt::Key key, Qt::KeyboardModifiers modifiers = {}) {
    // The key goes to the table itself when no widget has the focus or the focus is in another
    // window.
    QWidget* focus = QApplication::focusWidget();
    QTest::keyClick(focus && focus->window() == &table ? focus : &table, key, modifiers);
}
// Like Press, but for a character, so the edit fields receive its text.
void Type(CTableDlg& table, char character, Qt::KeyboardModifiers modifiers = {}) {
    QWidget* focus = QApplication::focusWidget();
    QTest::keyClick(focus && focus->window() == &table ? focus : &table, character, modifiers);
}

// The player's turn at seat 2 with these actions and amounts.
Poker::CClientGameState Turn(std::set<int> actions, int minRaise = 100, int maxRaise = 1000,
                             int step = 50, int cash = 1000) {
    Poker::CClientGameState state = TurnWith(std::move(actions), 250, maxRaise);
    state.minRaiseFunds = minRaise;
    state.stepFunds = step;
    state.seats[2].cash = cash;
    return state;
}

// The same hand while another player acts: nothing is offered to the player.
Poker::CClientGameState Waiting(Poker::CClientGameState state) {
    // Seat 3 stands for anyone but the player, who sits at seat 2.
    state.activeIdx = 3;
    state.availableActions.clear();
    return state;
}

// Shared by the tests with and without a server. The base class depends on the template argument,
// so its members need "this->" or "Base::" to be found.
template <class Base> class BetFixture : public Base {
protected:
    // The window at a table of that limit, filed with the lobby, active.
    CRecordingTable& OpenOn(CGameConnection* connection, int potType, int tag = 0) {
        Poker::CTableInfo info = Table(TableId);
        info.potType = potType;
        auto* window = new CRecordingTable(info, this->m_lobby.get(), connection);
        this->m_lobby->File(TableId, window);
        window->CashSlider().SetTag(tag);
        EXPECT_TRUE(window->Create());
        window->show();
        this->m_open.push_back(window);
        window->activateWindow();
        // A widget reports focus only in an active window, so the focus checks would fail without
        // this wait.
        EXPECT_TRUE(QTest::qWaitForWindowActive(window));
        return *window;
    }
    // Seated while another acts (the chat edit takes the focus then), the
    // focus elsewhere, then the turn.
    static void SeatThenTurn(CTableDlg& table, const Poker::CClientGameState& turn) {
        // Delivering the turn right away would leave the focus in the chat edit, and the amount
        // entry does not take it from there.
        Base::Deliver(table, Base::State(Waiting(turn)));
        table.ChatEdit().Widget()->clearFocus();
        Base::Deliver(table, Base::State(turn));
    }
    // Returns -1 when nothing is pending or the pending request is not a play. The tables below
    // use -1 for "nothing was played".
    static int PendingPlay(const CTableDlg& table, const char* field) {
        const Poker::CMessage* pending = table.GetPendingRequest();
        return pending && pending->TypeId() == TableMessage::Play ? pending->GetInt(field) : -1;
    }
    // Sets the text without keys or a slider move, so any text can be tried, even one a person
    // could not easily type.
    static void SetEntry(CTableDlg& table, const std::string& text) {
        table.CashEdit()->setText(QString::fromStdString(text));
    }
};

// Tests without a server. No reply comes, so a played action stays as the pending request, where
// PendingPlay can read it.
class BetControls : public BetFixture<OfflineTable> {
protected:
    void SetUp() override {
        OfflineTable::SetUp();
        m_connection->Session().SetLoggedIn(); // the chat edit is enabled when seated
    }
    CRecordingTable& OpenAt(int potType, int tag = 0) { return OpenOn(m_connection, potType, tag); }
};

// Tests that look at what really reached the server, which here is the test server.
class ServedBet : public BetFixture<ServedTable> {};

// Fold comes first, call second and raise third among the buttons, so the tests press Action1,
// Action1 + 1 and Action1 + 2.
const std::set<int> CallOrRaise = {Code(PA::Fold), Code(PA::Call), Code(PA::Raise)};
// The bet is the third button, as the raise is in the set above.
const std::set<int> CheckOrBet = {Code(PA::Fold), Code(PA::Check), Code(PA::Bet)};

} // namespace

TEST_F(BetControls, TheSliderAndTheEntryFollowTheOfferedAmountsAndTheLimit) {
    struct Case {
        const char* name;
        int potType;
        Poker::CClientGameState state;
        int tag;
        bool chatFocused;
        SEntry seen;
    };
    // A raise from 100 to 1000 by 50 has 900 / 50 + 1 = 19 positions; a bet starts at 50 and has
    // 20. Up to 1030 there are 19 full positions and one more for the remaining 30. A tagged
    // slider runs backwards, so it starts at 19 and still shows the smallest amount. With a
    // minimum of 1200 above a maximum of 800 the entry shows 8.00 and there is nothing to slide.
    const Case cases[] = {
        {"a raise at no limit: one position per step",
         'U',
         Turn(CallOrRaise),
         0,
         false,
         {true, 19, 1, true, true, "1.00", true, true, true}},
        {"a bet at pot limit starts from the step",
         'P',
         Turn(CheckOrBet),
         0,
         false,
         {true, 20, 1, true, true, "0.50", true, true, true}},
        {"a remainder gets a last position of its own",
         'U',
         Turn(CallOrRaise, 100, 1030),
         0,
         false,
         {true, 20, 1, true, true, "1.00", true, true, true}},
        {"a slider with a skin tag starts at its far end",
         'U',
         Turn(CallOrRaise),
         1,
         false,
         {true, 19, 19, true, true, "1.00", true, true, true}},
        {"the chat edit keeps the focus",
         'U',
         Turn(CallOrRaise),
         0,
         true,
         {true, 19, 1, true, true, "1.00", true, false, false}},
        {"a step of 0 makes no slider",
         'U',
         Turn(CallOrRaise, 100, 1000, 0),
         0,
         false,
         {false, 0, 0, true, false, "1.00", true, false, false}},
        {"a negative step makes no slider",
         'P',
         Turn(CheckOrBet, 100, 1000, -50),
         0,
         false,
         {false, 0, 0, true, false, "-0.50", true, false, false}},
        {"fixed limit never slides",
         'F',
         Turn(CallOrRaise),
         0,
         false,
         {false, 0, 0, true, false, "1.00", true, false, false}},
        {"a raise above the stack shows the stack",
         'U',
         Turn(CallOrRaise, 1200, 800),
         0,
         false,
         {false, 0, 0, true, false, "8.00", true, false, false}},
        {"a blind shows its amount without a slider",
         'U',
         Turn({Code(PA::SmallBlind), Code(PA::SitOut)}),
         0,
         false,
         {false, 0, 0, true, false, "0.50", true, false, false}},
        {"no amount action: no entry", 'U', Turn({Code(PA::Fold), Code(PA::Call)}), 0, false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CTableDlg& table = OpenAt(c.potType, c.tag);
        Deliver(table, State(Waiting(c.state))); // seated: the chat edit takes the focus
        // Leaves the focus free, so the entry may take it when the turn arrives.
        if (!c.chatFocused)
            table.ChatEdit().Widget()->clearFocus();
        Deliver(table, State(c.state));
        EXPECT_EQ(EntryOf(table), c.seen);
        if (c.chatFocused)
            EXPECT_TRUE(table.ChatEdit().Widget()->hasFocus());
        // The next case files a new window under the same table id.
        table.Close();
    }
}

TEST_F(BetControls, AnActionHidesTheBetControlsAndGivesTheChatTheFocus) {
    CTableDlg& table = OpenAt('U');
    SeatThenTurn(table, Turn(CallOrRaise));
    ASSERT_TRUE(EntryOf(table).focused);
    table.Dispatch(WM_COMMAND, MakeWParam(TableIds::Action1 + 1, 0)); // call
    EXPECT_EQ(PendingPlay(table, "action"), Code(PA::Call));
    // The controls go at once, before the server has answered.
    EXPECT_EQ(EntryOf(table), SEntry{});
    // "-" stands for a button that offers nothing, so a second click cannot play again.
    EXPECT_EQ(ShownCaptions(table), (std::vector<std::string>{"-", "-", "-", "-"}));
    EXPECT_TRUE(table.ChatEdit().Widget()->hasFocus());
}

TEST_F(BetControls, TheSliderSetsTheEntryFromItsPosition) {
    struct Case {
        const char* name;
        Poker::CClientGameState state;
        int tag;
        bool last; // else the first position
        std::string text;
    };
    // The row up to 1030 needs a stack of 2000, because the default 1000 would cap it at 10.00.
    // Its 20th position would be 10.50 by steps alone and is held to 10.30. In the capped row the
    // stack of 700 lies below the maximum, so the far end gives 7.00.
    const Case cases[] = {
        {"raise: first position", Turn(CallOrRaise), 0, false, "1.00"},
        {"raise: last position", Turn(CallOrRaise), 0, true, "10.00"},
        {"bet: first position", Turn(CheckOrBet), 0, false, "0.50"},
        {"a remainder: the last position is the largest", Turn(CallOrRaise, 100, 1030, 50, 2000), 0,
         true, "10.30"},
        {"reversed: the far end is the base", Turn(CallOrRaise), 1, true, "1.00"},
        {"reversed: the near end is the largest", Turn(CallOrRaise), 1, false, "10.00"},
        {"capped at the own cash", Turn(CallOrRaise, 100, 1000, 50, 700), 0, true, "7.00"},
        // 2^31 - 1 cents in steps of 1: the position does not fit the
        // message's 16 bits, nor the amount's arithmetic in 32 bits.
        {"a step of one cent over a vast range", Turn(CallOrRaise, 1, INT_MAX, 1, INT_MAX), 0, true,
         "21474836.47"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CTableDlg& table = OpenAt('U', c.tag);
        Deliver(table, State(c.state));
        QSlider* slider = table.CashSlider().Window();
        ASSERT_TRUE(slider && slider->isVisible());
        // The slider's own key moves, as a person would make them.
        slider->setFocus();
        // The slider opens at an end, where Home alone would change nothing and send no message.
        // One step away makes the next key a real move. The reversed slider already opens at its
        // far end and keeps 1.00 under both keys.
        QTest::keyClick(slider, Qt::Key_Right);
        QTest::keyClick(slider, c.last ? Qt::Key_End : Qt::Key_Home);
        EXPECT_EQ(table.CashEdit()->text().toStdString(), c.text);
        table.Close();
    }
}

TEST_F(BetControls, TheSliderIgnoresOtherControlsAndATableWithoutASeat) {
    CTableDlg& table = OpenAt('U');
    Deliver(table, State(Turn(CallOrRaise)));
    QSlider* slider = table.CashSlider().Window();
    // Setting the value from code does not touch the entry, which still reads 1.00 below. Only a
    // scroll message does.
    slider->setValue(5);
    QSlider other;
    // The last parameter names the control that scrolled, and this slider is not part of the
    // table.
    table.Dispatch(WM_HSCROLL, MakeWParam(SB_THUMBTRACK, 5), reinterpret_cast<LPARAM>(&other));
    EXPECT_EQ(table.CashEdit()->text().toStdString(), "1.00");
    // A vertical move of the slider is a move all the same.
    table.Dispatch(WM_VSCROLL, MakeWParam(SB_THUMBTRACK, 5), reinterpret_cast<LPARAM>(slider));
    // Position 5 is four steps above the first: 100 + 4 * 50 = 300.
    EXPECT_EQ(table.CashEdit()->text().toStdString(), "3.00");
    Poker::CClientGameState watching = Turn(CallOrRaise);
    // The player now only watches and has no seat, so no amount can be worked out for him.
    watching.clientIdx = NoIndex;
    Deliver(table, State(watching));
    slider->setValue(6);
    table.Dispatch(WM_HSCROLL, MakeWParam(SB_THUMBTRACK, 6), reinterpret_cast<LPARAM>(slider));
    // Position 6 would have given 3.50; the entry keeps the last amount from before.
    EXPECT_EQ(table.CashEdit()->text().toStdString(), "3.00");
}

TEST_F(BetControls, TheChatScrollBarScrollsTheChatPane) {
    CTableDlg& table = OpenAt('U');
    for (int i = 0; i < 60; ++i)
        table.ChatWindow().AppendText("line " + std::to_string(i) + "\n");
    ASSERT_GT(table.ChatWindow().ScrollPos(), 0); // the pane follows its end
    auto* bar = Platform::FindControl(table, TableIds::ChatScroll);
    ASSERT_NE(bar, nullptr);
    // The slider and this bar send the same message, so the table has to tell them apart by the
    // control passed with it.
    table.Dispatch(WM_VSCROLL, MakeWParam(SB_TOP, 0), reinterpret_cast<LPARAM>(bar));
    EXPECT_EQ(table.ChatWindow().ScrollPos(), 0);
    EXPECT_EQ(table.CashEdit()->text().toStdString(), ""); // not taken for the slider
}

TEST_F(ServedBet, ATypedAmountIsCheckedBeforeItIsPlayed) {
    // A row with an empty error must reach the server with funds in cents. A row with an error
    // must show that text in a box and send nothing.
    struct Case {
        const char* name;
        int potType;
        int action; // bet or raise
        std::string typed;
        int cash;
        std::string error; // empty: played
        int funds;
    };
    // The message writes amounts like the lobby does: 0.99 as .99 and 1.00 as 1.
    const auto outside = [](const char* typed, const char* least, const char* most) {
        return "Typed value (" + std::string(typed) + ") must be from " + least + " to " + most +
               ".";
    };
    const std::string notPositive = "Please type a positive cash value.";
    const int bet = Code(PA::Bet), raise = Code(PA::Raise);
    // The text is read up to the first character that does not fit and rounded to cents: 1.125 is
    // 112.5 and becomes 113, 0.004 becomes 0 and is refused, and "5e3" is read as 5, so 500. A
    // stack of 80 below the minimum of 100 makes 80 the least amount. At fixed limit the typed 7
    // is ignored and 0 goes out.
    const Case cases[] = {
        {"a raise in range", 'U', raise, "2.5", 1000, "", 250},
        {"half a cent rounds up", 'P', bet, "1.125", 1000, "", 113},
        {"leading blanks and a plus sign", 'U', raise, "  +3", 1000, "", 300},
        {"text after the number ends it", 'U', raise, "4.5 dollars", 1000, "", 450},
        {"the minimum raise", 'U', raise, "1", 1000, "", 100},
        {"the maximum", 'U', raise, "10.00", 1000, "", 1000},
        {"the minimum bet is the step", 'P', bet, "0.50", 1000, "", 50},
        {"zero", 'U', raise, "0", 1000, notPositive, 0},
        {"a negative amount", 'U', raise, "-2", 1000, notPositive, 0},
        {"no number", 'U', raise, "abc", 1000, notPositive, 0},
        {"empty", 'U', raise, "", 1000, notPositive, 0},
        {"less than a cent", 'U', raise, "0.004", 1000, notPositive, 0},
        {"below the minimum raise", 'U', raise, "0.99", 1000, outside(".99", "1", "10"), 0},
        {"below the step", 'P', bet, "0.49", 1000, outside(".49", ".50", "10"), 0},
        {"above the maximum", 'U', raise, "10.01", 1000, outside("10.01", "1", "10"), 0},
        // Ten characters: 999,999,999,900 cents, beyond a 32-bit amount.
        {"ten digits", 'U', raise, "9999999999", 1000, outside("9999999999", "1", "10"), 0},
        {"an exponent is not read", 'U', raise, "5e3", 1000, "", 500},
        {"a short stack lowers the minimum", 'U', raise, "0.80", 80, "", 80},
        {"below a short stack", 'U', raise, "0.79", 80, outside(".79", ".80", "10"), 0},
        {"fixed limit sends no amount", 'F', raise, "7", 1000, "", 0},
    };
    TestServer::CScenario scenario;
    // Each play is answered with a success.
    scenario.OnRequest("Play", {TestServer::Send("Result", {{"resultCode", 0}})});
    StartServer(std::move(scenario));
    CGameConnection* connection = ConnectToServer();
    // Counts the accepted rows over all tables, because the server's list of messages is not
    // cleared between cases.
    std::size_t played = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m_boxes.clear();
        CTableDlg& table = OpenOn(connection, c.potType);
        SeatThenTurn(table,
                     Turn(c.action == bet ? CheckOrBet : CallOrRaise, 100, 1000, 50, c.cash));
        SetEntry(table, c.typed);
        table.CashSlider().Window()->setFocus(); // the error brings the focus back
        SetWindowFlashing(table, true);
        // The third button is the bet or the raise, depending on the offered set.
        table.Dispatch(WM_COMMAND, MakeWParam(TableIds::Action1 + 2, 0));
        if (c.error.empty()) {
            // Stops at once with the box's text, since the wait below would have nothing to wait
            // for.
            ASSERT_TRUE(m_boxes.empty()) << m_boxes.front().text;
            ASSERT_TRUE(WaitSent("Play", ++played));
            const SReceivedMessage play = Sent("Play").back();
            EXPECT_EQ(play.fields.at("action"), std::to_string(c.action));
            EXPECT_EQ(play.fields.at("funds"), std::to_string(c.funds));
            EXPECT_FALSE(IsWindowFlashing(table));
        } else {
            ASSERT_EQ(m_boxes.size(), 1u);
            EXPECT_EQ(m_boxes[0].text, c.error);
            EXPECT_EQ(m_boxes[0].caption, table.GetTableCaption());
            EXPECT_TRUE(m_boxes[0].type & MB_ICONHAND);
            // The focus was on the slider, so finding it on the entry shows that the refusal moved
            // it there.
            EXPECT_EQ(table.focusWidget(), table.CashEdit());
            // After a refusal the table is neither waiting nor busy, so the player can correct the
            // amount and try again.
            EXPECT_EQ(table.GetPendingRequest(), nullptr);
            EXPECT_FALSE(table.IsBusy());
            EXPECT_NE(ShownCaptions(table)[2], "-"); // still the player's to act
        }
        table.Close();
    }
    // Nothing went out for the refused ones: a marker after the last case
    // follows the played ones directly.
    auto marker = TheMessageFactory.CreateMessage(&connection->Session(), 14);
    marker->SetInt("tableId", 1);
    connection->Send(std::move(marker));
    // Messages of one connection arrive in order. Once the marker is here, a play sent before it
    // would have been counted too.
    ASSERT_TRUE(WaitSent("GetTableState", 1));
    EXPECT_EQ(Sent("Play").size(), played);
}

TEST_F(BetControls, WithoutAVisibleEntryTheOpeningAmountIsPlayed) {
    CTableDlg& table = OpenAt('U');
    SeatThenTurn(table, Turn(CallOrRaise));
    SetEntry(table, "abc");
    // "abc" would be refused in a visible entry. With the entry hidden its text is not read, and
    // the minimum raise of 100 is played.
    table.CashEdit()->hide();
    table.Dispatch(WM_COMMAND, MakeWParam(TableIds::Action1 + 2, 0));
    EXPECT_TRUE(m_boxes.empty());
    EXPECT_EQ(PendingPlay(table, "funds"), 100);
}

TEST_F(BetControls, ActionKeysPlayTheOfferedActionOfTheirPair) {
    struct Case {
        const char* name;
        std::set<int> offered;
        Qt::Key key;
        bool inChat; // the chat edit has the focus
        int played;  // -1: nothing
        int command;
    };
    // One key can serve two actions: Ctrl+C sends 41603 for both call and check, and the offered
    // set decides which is played. A command of 0 means that the key sends none. An action that is
    // not offered still sends its command but plays nothing.
    const Case cases[] = {
        {"Ctrl+C calls", CallOrRaise, Qt::Key_C, false, Code(PA::Call), 41603},
        {"Ctrl+C checks when only checking is offered", CheckOrBet, Qt::Key_C, false,
         Code(PA::Check), 41603},
        {"Ctrl+C in the chat edit is the table's", CallOrRaise, Qt::Key_C, true, Code(PA::Call),
         41603},
        {"Ctrl+L posts the big blind",
         {Code(PA::BigBlind), Code(PA::SitOut)},
         Qt::Key_L,
         false,
         Code(PA::BigBlind),
         41607},
        {"Ctrl+L posts the small blind when that is all",
         {Code(PA::SmallBlind), Code(PA::SitOut)},
         Qt::Key_L,
         false,
         Code(PA::SmallBlind),
         41607},
        {"Ctrl+A antes, also in the chat edit",
         {Code(PA::Ante), Code(PA::SitOut)},
         Qt::Key_A,
         true,
         Code(PA::Ante),
         41604},
        {"Ctrl+F folds", CallOrRaise, Qt::Key_F, false, Code(PA::Fold), 41601},
        {"Ctrl+R raises", CallOrRaise, Qt::Key_R, false, Code(PA::Raise), 41609},
        {"Ctrl+B bets", CheckOrBet, Qt::Key_B, false, Code(PA::Bet), 41608},
        {"Ctrl+O sits out",
         {Code(PA::SmallBlind), Code(PA::SitOut)},
         Qt::Key_O,
         false,
         Code(PA::SitOut),
         41613},
        {"Ctrl+S shows",
         {Code(PA::ShowCards), Code(PA::Muck)},
         Qt::Key_S,
         false,
         Code(PA::ShowCards),
         41610},
        {"Ctrl+M mucks",
         {Code(PA::ShowCards), Code(PA::Muck)},
         Qt::Key_M,
         false,
         Code(PA::Muck),
         41611},
        {"Ctrl+H hides", {Code(PA::HideWinning)}, Qt::Key_H, false, Code(PA::HideWinning), 41615},
        {"Ctrl+I brings in", {Code(PA::BringIn)}, Qt::Key_I, false, Code(PA::BringIn), 41605},
        {"Ctrl+W waits", {Code(PA::Wait)}, Qt::Key_W, false, Code(PA::Wait), 41612},
        {"an action not offered plays nothing", CallOrRaise, Qt::Key_B, false, -1, 41608},
        {"Ctrl+X is no action key", CallOrRaise, Qt::Key_X, false, -1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CRecordingTable& table = OpenAt('U');
        SeatThenTurn(table, Turn(c.offered));
        if (c.inChat) {
            // Ctrl+C and Ctrl+A are also editing keys of a text field. The table must get them
            // first, and the text must stay as it is.
            table.ChatEdit().Widget()->setFocus();
            table.ChatEdit().Window()->setText("typed");
        }
        SetWindowFlashing(table, true);
        // Drops what opening and seating sent, so only the key's own command is compared.
        table.m_commands.clear();
        Press(table, c.key, Qt::ControlModifier);
        EXPECT_EQ(PendingPlay(table, "action"), c.played);
        // The high word marks a command that came from a key; a button sends 0 there.
        const std::vector<WPARAM> commands =
            c.command ? std::vector<WPARAM>{MakeWParam(c.command, AcceleratorCode)}
                      : std::vector<WPARAM>{};
        EXPECT_EQ(table.m_commands, commands);
        // Played or not, the window stops asking for attention.
        EXPECT_EQ(IsWindowFlashing(table), c.command == 0);
        if (c.inChat)
            EXPECT_EQ(table.ChatEdit().Window()->text().toStdString(), "typed");
        table.Close();
    }
}

TEST_F(BetControls, ActionKeysWaitForTheTurnAndTheReply) {
    CTableDlg& table = OpenAt('U');
    // Both states delivered here leave the turn with another player.
    SeatThenTurn(table, Waiting(Turn(CallOrRaise)));
    Press(table, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(table.GetPendingRequest(), nullptr) << "not the player's turn";
    Deliver(table, State(Turn(CallOrRaise)));
    Press(table, Qt::Key_C, Qt::ControlModifier);
    ASSERT_EQ(PendingPlay(table, "action"), Code(PA::Call));
    // Keeping the pointer shows that the second key neither replaced the request nor added a new
    // one.
    const Poker::CMessage* first = table.GetPendingRequest();
    Press(table, Qt::Key_F, Qt::ControlModifier);
    EXPECT_EQ(table.GetPendingRequest(), first) << "busy until the reply";
    EXPECT_EQ(PendingPlay(table, "action"), Code(PA::Call));
}

namespace {

// None means that none of the three controls has the focus, not that no widget has it.
enum class Focus { None, Slider, Chat, Cash };

// Moves the focus directly, without the clicks that could change the slider or the text.
void Give(CTableDlg& table, Focus focus) {
    switch (focus) {
    case Focus::None:
        // Clears the widget that has the focus now, which may be any of the table's.
        if (QWidget* widget = QApplication::focusWidget())
            widget->clearFocus();
        break;
    case Focus::Slider:
        table.CashSlider().Window()->setFocus();
        break;
    case Focus::Chat:
        table.ChatEdit().Widget()->setFocus();
        break;
    case Focus::Cash:
        table.CashEdit()->setFocus();
        break;
    }
}

// The first test in each condition matters when nothing has the focus: a null focus would
// otherwise equal a control that does not exist.
Focus FocusOf(CTableDlg& table) {
    QWidget* focus = QApplication::focusWidget();
    if (focus && focus == table.ChatEdit().Widget())
        return Focus::Chat;
    if (focus && focus == table.CashEdit())
        return Focus::Cash;
    if (focus && focus == table.CashSlider().Widget())
        return Focus::Slider;
    return Focus::None;
}

} // namespace

TEST_F(BetControls, TypedLettersGoToTheChatAndDigitsStartANewAmount) {
    // The three flags set up the controls before the key; chat, cash and after are what must be
    // seen behind it.
    struct Case {
        const char* name;
        Focus focus;
        bool chatEnabled, chatVisible, cashVisible;
        char key;
        Qt::KeyboardModifiers modifiers;
        std::string chat, cash;
        Focus after;
    };
    const Qt::KeyboardModifiers none;
    // A digit from outside replaces the whole amount, so "1.00" becomes "7" and not "1.007". A key
    // typed inside a field stays there, even a letter in the entry. With Alt or Ctrl, or when the
    // target is hidden or disabled, nothing moves.
    const Case cases[] = {
        {"a letter on the slider", Focus::Slider, true, true, true, 'k', none, "k", "1.00",
         Focus::Chat},
        {"a letter on the window", Focus::None, true, true, true, 'k', none, "k", "1.00",
         Focus::Chat},
        {"a digit on the slider", Focus::Slider, true, true, true, '7', none, "", "7", Focus::Cash},
        {"a digit on the window", Focus::None, true, true, true, '7', none, "", "7", Focus::Cash},
        {"a digit in the chat edit stays there", Focus::Chat, true, true, true, '7', none, "7",
         "1.00", Focus::Chat},
        {"a letter in the entry stays there", Focus::Cash, true, true, true, 'k', none, "", "1.00k",
         Focus::Cash},
        {"a letter with the chat edit disabled", Focus::Slider, false, true, true, 'k', none, "",
         "1.00", Focus::Slider},
        {"a letter with the chat edit hidden", Focus::Slider, true, false, true, 'k', none, "",
         "1.00", Focus::Slider},
        {"a digit with the chat edit disabled", Focus::Slider, false, true, true, '7', none, "",
         "7", Focus::Cash},
        {"a digit without the entry", Focus::Slider, true, true, false, '7', none, "", "1.00",
         Focus::Slider},
        {"a letter with Alt", Focus::Slider, true, true, true, 'k', Qt::AltModifier, "", "1.00",
         Focus::Slider},
        {"a letter with Ctrl", Focus::Slider, true, true, true, 'k', Qt::ControlModifier, "",
         "1.00", Focus::Slider},
        {"neither letter nor digit", Focus::Slider, true, true, true, '.', none, "", "1.00",
         Focus::Slider},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CTableDlg& table = OpenAt('U');
        SeatThenTurn(table, Turn(CallOrRaise));
        SetEntry(table, "1.00");
        // Has to follow the seating, which enables the chat edit again.
        table.ChatEdit().EnableControl(c.chatEnabled);
        table.ChatEdit().ShowWindow(c.chatVisible);
        if (!c.cashVisible)
            table.CashEdit()->hide();
        Give(table, c.focus);
        // Makes sure the case starts where it claims to, or the result would prove nothing.
        ASSERT_EQ(FocusOf(table), c.focus);
        Type(table, c.key, c.modifiers);
        EXPECT_EQ(table.ChatEdit().Window()->text().toStdString(), c.chat);
        EXPECT_EQ(table.CashEdit()->text().toStdString(), c.cash);
        EXPECT_EQ(FocusOf(table), c.after);
        table.Close();
    }
}

TEST_F(BetControls, EnterSendsTheChatOrPlaysTheTypedAmount) {
    // The command is what Enter must send; played and funds are -1 where no action may follow.
    struct Case {
        const char* name;
        std::set<int> offered;
        Focus focus;
        int command;
        int played, funds;
    };
    // Enter in the entry sends the same command as Ctrl+B or Ctrl+R, but with 0 in the high word.
    // It depends on the focus alone whether the chat or the amount is meant.
    const Case cases[] = {
        {"in the chat edit", CallOrRaise, Focus::Chat, TableIds::SendChat, -1, -1},
        {"in the entry with a bet offered", CheckOrBet, Focus::Cash, 41608, Code(PA::Bet), 75},
        {"in the entry with a raise offered", CallOrRaise, Focus::Cash, 41609, Code(PA::Raise),
         75 + 25},
        // The dialog's own IDOK, which the table takes for nothing; never the
        // first button's action.
        {"on the slider", CallOrRaise, Focus::Slider, IDOK, -1, -1},
        {"on the window", CallOrRaise, Focus::None, IDOK, -1, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CRecordingTable& table = OpenAt('U');
        SeatThenTurn(table, Turn(c.offered));
        // The raise needs at least 1.00, so 0.75 would be refused there; a bet may start at 0.50.
        SetEntry(table, c.played == Code(PA::Raise) ? "1" : "0.75");
        Give(table, c.focus);
        table.m_commands.clear();
        Press(table, Qt::Key_Return);
        // Exactly one command is allowed, so Enter cannot both send the chat and press a button.
        EXPECT_EQ(table.m_commands,
                  (std::vector<WPARAM>{MakeWParam(static_cast<std::uint16_t>(c.command), 0)}));
        EXPECT_EQ(PendingPlay(table, "action"), c.played);
        EXPECT_EQ(PendingPlay(table, "funds"), c.funds);
        table.Close();
    }
}

TEST_F(ServedBet, WhatArrivesInsideTheFoldQuestionDecidesTheFold) {
    struct Case {
        const char* name;
        // Builds the message only when the question is open, so each case gets a new one.
        std::function<std::unique_ptr<Poker::CMessage>()> arriving;
        bool folds;
    };
    const std::set<int> checkOnly = {Code(PA::Check), Code(PA::Bet)};
    const std::set<int> foldStill = {Code(PA::Fold), Code(PA::Call)};
    // The answer is yes in each case. The fold goes out only if the state that arrived meanwhile
    // still offers it.
    const Case cases[] = {
        {"a state without fold takes the place of the shown one",
         [&] { return State(Turn(checkOnly)); }, false},
        {"a state that still offers fold", [&] { return State(Turn(foldStill)); }, true},
        {"the server goes down", [] { return Make(TableMessage::ServerDown); }, false},
    };
    TestServer::CScenario scenario;
    scenario.OnRequest("Play", {TestServer::Send("Result", {{"resultCode", 0}})});
    StartServer(std::move(scenario));
    CGameConnection* connection = ConnectToServer();
    std::size_t played = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m_boxes.clear();
        CTableDlg& table = OpenOn(connection, 'U');
        // Folding while a check is offered is what brings up the question.
        SeatThenTurn(table, Turn({Code(PA::Fold), Code(PA::Check), Code(PA::Bet)}));
        m_answer = IDYES;
        std::set<int> shownInside;
        m_inBox = [&](const SBox&) {
            m_inBox = nullptr;
            // Runs while the Dispatch below is still waiting inside the question, as a message
            // from the server could.
            Deliver(table, c.arriving());
            // The arriving message may have closed the window or left it without a state, so both
            // are checked before the actions are read.
            if (table.IsWindow() && table.ShownState())
                shownInside = table.ShownState()->availableActions;
        };
        table.Dispatch(WM_COMMAND, MakeWParam(TableIds::Action1, 0));
        ASSERT_EQ(m_boxes.size(), 1u);
        // The state the handler began with is gone from the queue.
        EXPECT_FALSE(shownInside.count(Code(PA::Check)) && shownInside.count(Code(PA::Fold)));
        // The fold is judged by the new state: fold and call allow it, check and bet do not.
        if (c.folds) {
            ASSERT_TRUE(WaitSent("Play", ++played));
            EXPECT_EQ(Sent("Play").back().fields.at("action"), std::to_string(Code(PA::Fold)));
        } else {
            EXPECT_EQ(table.GetPendingRequest(), nullptr);
        }
        table.Close();
    }
    auto marker = TheMessageFactory.CreateMessage(&connection->Session(), 14);
    marker->SetInt("tableId", 1);
    connection->Send(std::move(marker));
    // As above, the marker shows that no refused fold is still on its way.
    ASSERT_TRUE(WaitSent("GetTableState", 1));
    EXPECT_EQ(Sent("Play").size(), played);
}

TEST_F(BetControls, APictureOfTheBetControls) {
    CTableDlg& table = OpenAt('U');
    table.SitDownHint()->hide(); // as a seat taken from this window destroys it
    SeatThenTurn(table, Turn(CallOrRaise));
    QSlider* slider = table.CashSlider().Window();
    slider->setFocus();
    // Six steps up from the first position: 100 + 6 * 50 = 400, shown as 4.00.
    for (int i = 0; i < 6; ++i)
        QTest::keyClick(slider, Qt::Key_Right);
    ASSERT_EQ(table.CashEdit()->text().toStdString(), "4.00");
    const std::string path = std::string(TEST_OUTPUT_DIR) + "/table_bet_controls.png";
    ASSERT_TRUE(SaveWindowPng(table, path));
    // Reads the file back, so an empty or broken picture fails here.
    EXPECT_EQ(QImage(QString::fromStdString(path)).size(), table.size());
}
