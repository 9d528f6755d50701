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

int Code(PA action) {
    return static_cast<int>(action);
}

// A table window that keeps every command it is given.
class CRecordingTable : public CTableDlg {
public:
    using CTableDlg::CTableDlg;
    std::vector<WPARAM> m_commands;

protected:
    bool ProcessWindowMessage(UINT message, WPARAM wParam, LPARAM lParam,
                              LRESULT& result) override {
        if (message == WM_COMMAND)
            m_commands.push_back(wParam);
        return CTableDlg::ProcessWindowMessage(message, wParam, lParam, result);
    }
};

// What the bet controls show.
struct SEntry {
    bool slider = false;
    int positions = 0, position = 0;
    bool entry = false, enabled = false;
    std::string text;
    bool label = false;
    bool focused = false;
    bool selected = false;
    bool operator==(const SEntry&) const = default;
};

std::ostream& operator<<(std::ostream& out, const SEntry& e) {
    return out << "{slider " << e.slider << " 1.." << e.positions << " at " << e.position
               << ", entry " << e.entry << " enabled " << e.enabled << " '" << e.text
               << "', label " << e.label << ", focused " << e.focused << " selected "
               << e.selected << "}";
}

SEntry EntryOf(CTableDlg& table) {
    SEntry seen;
    QSlider* slider = table.CashSlider().Window();
    seen.slider = slider && slider->isVisible();
    if (seen.slider) {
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
        seen.selected = edit->selectedText() == edit->text() && !edit->text().isEmpty();
    }
    seen.label = table.CashLabel().Widget() && table.CashLabel().Widget()->isVisible();
    return seen;
}

// Sends the key where the keyboard focus is, as a person typing would.
void Press(CTableDlg& table, Qt::Key key, Qt::KeyboardModifiers modifiers = {}) {
    QWidget* focus = QApplication::focusWidget();
    QTest::keyClick(focus && focus->window() == &table ? focus : &table, key, modifiers);
}
void Type(CTableDlg& table, char character) {
    QWidget* focus = QApplication::focusWidget();
    QTest::keyClick(focus && focus->window() == &table ? focus : &table, character);
}

class BetControls : public OfflineTable {
protected:
    void SetUp() override {
        OfflineTable::SetUp();
        m_connection->Session().SetLoggedIn(); // the chat edit is enabled when seated
    }
    CRecordingTable& OpenAt(int potType, int tag = 0) {
        Poker::CTableInfo info = Table(TableId);
        info.potType = potType;
        auto* window = new CRecordingTable(info, m_lobby.get(), m_connection);
        m_lobby->File(TableId, window);
        window->CashSlider().SetTag(tag);
        EXPECT_TRUE(window->Create());
        window->show();
        m_open.push_back(window);
        window->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(window));
        return *window;
    }
    static Poker::CClientGameState Turn(std::set<int> actions, int minRaise = 100,
                                        int maxRaise = 1000, int step = 50, int cash = 1000) {
        Poker::CClientGameState state = TurnWith(std::move(actions), 250, maxRaise);
        state.minRaiseFunds = minRaise;
        state.stepFunds = step;
        state.seats[2].cash = cash;
        return state;
    }
    // The same hand while another player acts.
    static Poker::CClientGameState Waiting(Poker::CClientGameState state) {
        state.activeIdx = 3;
        return state;
    }
    static int PendingPlay(const CTableDlg& table, const char* field) {
        const Poker::CMessage* pending = table.GetPendingRequest();
        return pending && pending->TypeId() == TableMessage::Play ? pending->GetInt(field) : -1;
    }
    static void SetEntry(CTableDlg& table, const std::string& text) {
        table.CashEdit()->setText(QString::fromStdString(text));
    }
};

const std::set<int> CallOrRaise = {Code(PA::Fold), Code(PA::Call), Code(PA::Raise)};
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
    const Case cases[] = {
        {"a raise at no limit: one position per step", 'U', Turn(CallOrRaise), 0, false,
         {true, 19, 1, true, true, "1.00", true, true, true}},
        {"a bet at pot limit starts from the step", 'P', Turn(CheckOrBet), 0, false,
         {true, 20, 1, true, true, "0.50", true, true, true}},
        {"a remainder gets a last position of its own", 'U', Turn(CallOrRaise, 100, 1030), 0,
         false, {true, 20, 1, true, true, "1.00", true, true, true}},
        {"a slider with a skin tag starts at its far end", 'U', Turn(CallOrRaise), 1, false,
         {true, 19, 19, true, true, "1.00", true, true, true}},
        {"the chat edit keeps the focus", 'U', Turn(CallOrRaise), 0, true,
         {true, 19, 1, true, true, "1.00", true, false, false}},
        {"a step of 0 makes no slider", 'U', Turn(CallOrRaise, 100, 1000, 0), 0, false,
         {false, 0, 0, true, false, "1.00", true, false, false}},
        {"a negative step makes no slider", 'P', Turn(CheckOrBet, 100, 1000, -50), 0, false,
         {false, 0, 0, true, false, "-0.50", true, false, false}},
        {"fixed limit never slides", 'F', Turn(CallOrRaise), 0, false,
         {false, 0, 0, true, false, "1.00", true, false, false}},
        {"a raise above the stack shows the stack", 'U', Turn(CallOrRaise, 1200, 800), 0, false,
         {false, 0, 0, true, false, "8.00", true, false, false}},
        {"a blind shows its amount without a slider", 'U',
         Turn({Code(PA::SmallBlind), Code(PA::SitOut)}), 0, false,
         {false, 0, 0, true, false, "0.50", true, false, false}},
        {"no amount action: no entry", 'U', Turn({Code(PA::Fold), Code(PA::Call)}), 0, false,
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CTableDlg& table = OpenAt(c.potType, c.tag);
        Deliver(table, State(Waiting(c.state))); // seated: the chat edit takes the focus
        if (!c.chatFocused)
            table.ChatEdit().Widget()->clearFocus();
        Deliver(table, State(c.state));
        EXPECT_EQ(EntryOf(table), c.seen);
        if (c.chatFocused)
            EXPECT_TRUE(table.ChatEdit().Widget()->hasFocus());
        table.Close();
    }
}

TEST_F(BetControls, AnActionHidesTheBetControlsAndGivesTheChatTheFocus) {
    CTableDlg& table = OpenAt('U');
    Deliver(table, State(Waiting(Turn(CallOrRaise))));
    table.ChatEdit().Widget()->clearFocus();
    Deliver(table, State(Turn(CallOrRaise)));
    ASSERT_TRUE(EntryOf(table).focused);
    table.Dispatch(WM_COMMAND, MakeWParam(TableIds::Action1 + 1, 0)); // call
    EXPECT_EQ(PendingPlay(table, "action"), Code(PA::Call));
    EXPECT_EQ(EntryOf(table), SEntry{});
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
    const Case cases[] = {
        {"raise: first position", Turn(CallOrRaise), 0, false, "1.00"},
        {"raise: last position", Turn(CallOrRaise), 0, true, "10.00"},
        {"bet: first position", Turn(CheckOrBet), 0, false, "0.50"},
        {"a remainder: the last position is the largest", Turn(CallOrRaise, 100, 1030, 50, 2000),
         0, true, "10.30"},
        {"reversed: the far end is the base", Turn(CallOrRaise), 1, true, "1.00"},
        {"reversed: the near end is the largest", Turn(CallOrRaise), 1, false, "10.00"},
        {"capped at the own cash", Turn(CallOrRaise, 100, 1000, 50, 700), 0, true, "7.00"},
        // 2^31 - 1 cents in steps of 1: the position does not fit the
        // message's 16 bits, nor the amount's arithmetic in 32 bits.
        {"a step of one cent over a vast range", Turn(CallOrRaise, 1, INT_MAX, 1, INT_MAX), 0,
         true, "21474836.47"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CTableDlg& table = OpenAt('U', c.tag);
        Deliver(table, State(c.state));
        QSlider* slider = table.CashSlider().Window();
        ASSERT_TRUE(slider && slider->isVisible());
        // The slider's own key moves, as a person would make them.
        slider->setFocus();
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
    slider->setValue(5);
    QSlider other;
    table.Dispatch(WM_HSCROLL, MakeWParam(SB_THUMBTRACK, 5), reinterpret_cast<LPARAM>(&other));
    EXPECT_EQ(table.CashEdit()->text().toStdString(), "1.00");
    // A vertical move of the slider is a move all the same.
    table.Dispatch(WM_VSCROLL, MakeWParam(SB_THUMBTRACK, 5), reinterpret_cast<LPARAM>(slider));
    EXPECT_EQ(table.CashEdit()->text().toStdString(), "3.00");
    Poker::CClientGameState watching = Turn(CallOrRaise);
    watching.clientIdx = NoIndex;
    Deliver(table, State(watching));
    slider->setValue(6);
    table.Dispatch(WM_HSCROLL, MakeWParam(SB_THUMBTRACK, 6), reinterpret_cast<LPARAM>(slider));
    EXPECT_EQ(table.CashEdit()->text().toStdString(), "3.00");
}

TEST_F(BetControls, TheChatScrollBarScrollsTheChatPane) {
    CTableDlg& table = OpenAt('U');
    for (int i = 0; i < 60; ++i)
        table.ChatWindow().AppendText("line " + std::to_string(i) + "\n");
    ASSERT_GT(table.ChatWindow().ScrollPos(), 0); // the pane follows its end
    auto* bar = Platform::FindControl(table, TableIds::ChatScroll);
    ASSERT_NE(bar, nullptr);
    table.Dispatch(WM_VSCROLL, MakeWParam(SB_TOP, 0), reinterpret_cast<LPARAM>(bar));
    EXPECT_EQ(table.ChatWindow().ScrollPos(), 0);
    EXPECT_EQ(table.CashEdit()->text().toStdString(), ""); // not taken for the slider
}
