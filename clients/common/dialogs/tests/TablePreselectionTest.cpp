// The table window between its turns: actions chosen in advance, the
// refresh of each shown state, away and back, the add-chips offer and the
// seat held for the player.
#include "clients/common/dialogs/tests/TableWindowFixture.h"
#include "platform/ui/MessageLoop.h"
#include "platform/ui/WindowHelpers.h"

using namespace TableWindowTesting;

namespace {

using PA = PlayerAction;

// The states and the messages hold actions as plain integers, which a scoped enum doesn't turn
// into by itself.
int Code(PA action) {
    return static_cast<int>(action);
}

// BoxCaptions and CheckedBoxes report in this order, so the expected caption lists below depend on
// it.
constexpr int PreselectionIds[] = {TableIds::CheckFold,    TableIds::Fold,
                                   TableIds::CheckCallAny, TableIds::CheckCall,
                                   TableIds::BetRaiseAny,  TableIds::BetRaise};

// Seat 2's view of a betting round while seat 3 acts: the largest bet is
// 400, the player's own 200.
Poker::CClientGameState Round(int roundN = 1) {
    Poker::CClientGameState state = MidHand();
    state.roundN = roundN;
    // Amounts are in hundredths of what the captions show: 200 to call reads "Call 2".
    state.callFunds = 200;
    state.minRaiseFunds = 100;
    state.maxRaiseFunds = 1000;
    state.stepFunds = 50;
    return state;
}

// The player's turn in that round.
Poker::CClientGameState Turn(std::set<int> actions, int roundN = 1) {
    // Turn differs from Round just in who acts and what is offered, so delivering one after the
    // other is the step from waiting to acting.
    Poker::CClientGameState state = Round(roundN);
    state.activeIdx = 2;
    state.availableActions = std::move(actions);
    return state;
}

// Works on its own copy. The seat stays dealt in and only gets the sitting-out flag, while the
// turn passes to seat 3 and nothing is offered any more.
Poker::CClientGameState Away(Poker::CClientGameState state) {
    state.seats[2].flags |= Poker::CBaseSeat::SittingOutFlag;
    state.activeIdx = 3;
    state.availableActions.clear();
    return state;
}

// Between hands, the player with cash + bet at seat 2.
Poker::CClientGameState Waiting(int cash, int bet = 0) {
    // Starts from a hand and takes away all that belongs to it: the turn, the dealt-in flags, the
    // cards and the bets.
    Poker::CClientGameState state = MidHand();
    state.tableState = 0;
    state.activeIdx = NoIndex;
    for (auto& seat : state.seats) {
        seat.flags &= ~Poker::CBaseSeat::DealtInFlag;
        seat.cards.clear();
        seat.bet = 0;
    }
    // Set after the loop, which would otherwise wipe the bet asked for.
    state.seats[2].cash = cash;
    state.seats[2].bet = bet;
    return state;
}

// Asks whether the widget itself was hidden, which doesn't depend on its parent window being on
// screen as isVisible would. A missing widget counts as not shown.
bool IsShown(const QWidget* widget) {
    return widget && !widget->isHidden();
}

// A box that was never created reads as unchecked, so false alone doesn't prove that the box
// exists.
bool IsChecked(CTableDlg& table, int id) {
    const QCheckBox* box = table.CheckBox(id).Window();
    return box && box->isChecked();
}

// Goes through the button's own click, so the table reacts as it does to a user, and a second
// click unticks. The box must exist.
void Click(CTableDlg& table, int id) {
    table.CheckBox(id).Window()->click();
}

// The six boxes' captions in their order, "-" for a hidden one.
std::vector<std::string> BoxCaptions(CTableDlg& table) {
    std::vector<std::string> captions;
    for (const int id : PreselectionIds) {
        CGraphicCheckboxControl& box = table.CheckBox(id);
        captions.push_back(IsShown(box.Widget()) ? box.GetText() : "-");
    }
    return captions;
}

std::vector<int> CheckedBoxes(CTableDlg& table) {
    std::vector<int> checked;
    for (const int id : PreselectionIds)
        if (IsChecked(table, id))
            checked.push_back(id);
    return checked;
}

// Gives 0 both when no request is waiting and when the waiting one is not a play, matching the 0
// that the test tables use for "nothing played".
int PendingPlay(const CTableDlg& table) {
    const Poker::CMessage* pending = table.GetPendingRequest();
    return pending && pending->TypeId() == TableMessage::Play ? pending->GetInt("action") : 0;
}

const std::vector<std::string> NoButtons = {"-", "-", "-", "-"};
const std::vector<std::string> NoBoxes = {"-", "-", "-", "-", "-", "-"};

} // namespace

// --- the boxes ---------------------------------------------------------------

TEST_F(OfflineTable, PreselectionBoxesFollowTheNewestState) {
    const unsigned extraStep = Poker::CBaseSeat::ExtraStepFlag;
    // Each case starts from a fresh Round and changes only what its name says.
    const auto with = [](auto change) {
        Poker::CClientGameState state = Round();
        change(state);
        return state;
    };
    const auto unopened = [](Poker::CClientGameState& s) {
        for (auto& seat : s.seats)
            seat.bet = 0;
    };
    struct Case {
        const char* name;
        Poker::CClientGameState state;
        std::vector<std::string> captions;
    };
    // The captions follow the bets on the seats: with 400 matched the box reads "Check" although
    // callFunds is still 200. The raise is the missing amount plus one step of 50, so 200 + 50
    // reads 2.50 and 0 + 50 reads .50. Under the step rule both boxes go up by one more step, to
    // .50 and 1.
    const Case cases[] = {
        {"a raised round",
         Round(),
         {"Check/Fold", "Fold", "Check/Call Any", "Call 2", "Raise Any", "Raise 2.50"}},
        {"the largest bet matched",
         with([](auto& s) { s.seats[2].bet = 400; }),
         {"Check/Fold", "Fold", "Check/Call Any", "Check", "Raise Any", "Raise .50"}},
        {"matched under the step rule",
         with([&](auto& s) {
             s.seats[2].bet = 400;
             s.seats[2].flags |= extraStep;
         }),
         {"Check/Fold", "Fold", "Check/Call Any", "Call .50", "Raise Any", "Raise 1"}},
        {"an unopened round",
         with(unopened),
         {"Check/Fold", "Fold", "Check/Call Any", "Check", "Raise Any", "Bet1"}},
        {"unopened under the step rule",
         with([&](auto& s) {
             unopened(s);
             s.seats[2].flags |= extraStep;
         }),
         {"Check/Fold", "Fold", "Check/Call Any", "Call .50", "Raise Any", "Raise 1"}},
        {"before the first round", Round(0), NoBoxes},
        {"a watcher", with([](auto& s) { s.clientIdx = NoIndex; }), NoBoxes},
        {"between hands", with([](auto& s) { s.tableState = 0; }), NoBoxes},
        {"a finished hand", with([](auto& s) { s.tableState = 2; }), NoBoxes},
        {"not dealt in", with([](auto& s) { s.seats[2].flags &= ~Poker::CBaseSeat::DealtInFlag; }),
         NoBoxes},
        {"no cash", with([](auto& s) { s.seats[2].cash = 0; }), NoBoxes},
        {"one card each", with([](auto& s) {
             for (auto& seat : s.seats)
                 seat.cards = {7};
         }),
         NoBoxes},
        {"the player's turn", Turn({Code(PA::Fold), Code(PA::Call)}), NoBoxes},
        {"away", Away(Round()), NoBoxes},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CTableDlg& table = Open(m_connection);
        Deliver(table, State(Round()));
        // The boxes must be up before the case's state arrives; otherwise the cases that expect
        // none would also pass if the boxes never appeared.
        ASSERT_TRUE(IsShown(table.CheckBox(TableIds::CheckFold).Widget()));
        Deliver(table, State(c.state));
        EXPECT_EQ(BoxCaptions(table), c.captions);
        table.Close();
    }
}

TEST_F(OfflineTable, APictureOfThePreselectionBoxes) {
    CTableDlg& table = Open(m_connection);
    Deliver(table, State(Round()));
    Click(table, TableIds::CheckCall);
    if (auto* hint = table.SitDownHint())
        hint->hide(); // gone once the seat is taken
    // Nothing is compared here: the picture is for looking at, and the test fails only when it
    // can't be saved.
    ASSERT_TRUE(SaveWindowPng(table, std::string(TEST_OUTPUT_DIR) + "/table_preselection.png"));
}

TEST_F(OfflineTable, OneBoxAtATimeAndUncheckingChoosesNothing) {
    CTableDlg& table = Open(m_connection);
    Deliver(table, State(Round()));
    // The earlier box is never unticked by hand, so a list with just the new id shows that the
    // click cleared the one before.
    for (const int id : PreselectionIds) {
        Click(table, id);
        EXPECT_EQ(CheckedBoxes(table), std::vector<int>{id}) << id;
    }
    // BetRaise was the last box of the loop and is still ticked, so this click takes the choice
    // back.
    Click(table, TableIds::BetRaise);
    EXPECT_TRUE(CheckedBoxes(table).empty());
    EXPECT_FALSE(table.IsCallPreselected());
    EXPECT_FALSE(table.IsRaisePreselected());
    Click(table, TableIds::CheckCallAny);
    EXPECT_TRUE(table.IsCallPreselected());
    EXPECT_FALSE(table.IsRaisePreselected());
}

TEST_F(OfflineTable, AChoiceForASmallerAmountIsUncheckedWhenTheAmountRises) {
    struct Case {
        const char* name;
        int box;
        bool stepRule; // the player has matched the largest bet under the step rule
        int callFunds, minRaiseFunds;
        bool kept;
    };
    // A box for a fixed amount survives an equal or lower price and is dropped at a higher one;
    // the "any" boxes accept every price. Under the step rule the choice already included one
    // step: 200 + 50 allows a call of 250 but not 251, and 100 + 50 allows a raise of 150.
    const Case cases[] = {
        {"call, the call rises", TableIds::CheckCall, false, 300, 100, false},
        {"call, the same call", TableIds::CheckCall, false, 200, 100, true},
        {"call, the call falls", TableIds::CheckCall, false, 150, 100, true},
        {"call any, the call rises", TableIds::CheckCallAny, false, 900, 100, true},
        {"raise, the raise rises", TableIds::BetRaise, false, 200, 150, false},
        {"raise, the same raise", TableIds::BetRaise, false, 200, 100, true},
        {"raise any, the raise rises", TableIds::BetRaiseAny, false, 200, 900, true},
        // Chosen with one step more than the state's amounts.
        {"call with the step, one step more", TableIds::CheckCall, true, 250, 100, true},
        {"call with the step, beyond", TableIds::CheckCall, true, 251, 100, false},
        {"raise with the step, one step more", TableIds::BetRaise, true, 200, 150, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CTableDlg& table = Open(m_connection);
        Poker::CClientGameState state = Round();
        if (c.stepRule) {
            // Matching the largest bet of 400 is what makes the extra step count for this seat.
            state.seats[2].bet = 400;
            state.seats[2].flags |= Poker::CBaseSeat::ExtraStepFlag;
        }
        Deliver(table, State(state));
        Click(table, c.box);
        state.callFunds = c.callFunds;
        state.minRaiseFunds = c.minRaiseFunds;
        // Makes the second state differ from the first also in the rows where the amounts stay
        // equal.
        state.desk.pot += 100;
        Deliver(table, State(state));
        EXPECT_EQ(IsChecked(table, c.box), c.kept);
        table.Close();
    }
}

// --- the chosen action at the turn -------------------------------------------

TEST_F(OfflineTable, AChosenActionPlaysAtTheTurnWithoutTheButtons) {
    const int fold = Code(PA::Fold), check = Code(PA::Check), call = Code(PA::Call);
    const int raise = Code(PA::Raise), bet = Code(PA::Bet), ante = Code(PA::Ante);
    const int small = Code(PA::SmallBlind), big = Code(PA::BigBlind);
    const int bringIn = Code(PA::BringIn), muck = Code(PA::Muck), hide = Code(PA::HideWinning);
    struct Case {
        const char* name;
        int box;                  // 0: none
        std::vector<int> options; // chkante, chkblind, chkmuck clicked
        std::set<int> offered;
        bool losing;
        // Compared with PendingPlay, which also gives 0 when no play is waiting.
        int played; // 0: the buttons come up
        bool boxKept;
    };
    // A box takes the nearest action on offer: raise any bets when only a bet is possible, call
    // any checks for free, and check/fold folds only if it can't check. If nothing fits, the
    // buttons come up and the tick stays. A played box is unticked. Among the options, the ante
    // also uses up a ticked box, while blinds and mucking leave it. Muck alone needs a losing
    // hand, but hiding goes ahead without one.
    const Case cases[] = {
        {"raise", TableIds::BetRaise, {}, {fold, call, raise}, false, raise, false},
        {"raise any, bet offered",
         TableIds::BetRaiseAny,
         {},
         {fold, check, bet},
         false,
         bet,
         false},
        {"raise, only a call offered", TableIds::BetRaise, {}, {fold, call}, false, 0, true},
        {"call", TableIds::CheckCall, {}, {fold, call, raise}, false, call, false},
        {"call any, check offered",
         TableIds::CheckCallAny,
         {},
         {fold, check, bet},
         false,
         check,
         false},
        {"check/fold checks", TableIds::CheckFold, {}, {fold, check, bet}, false, check, false},
        {"check/fold folds", TableIds::CheckFold, {}, {fold, call, raise}, false, fold, false},
        {"fold without the question", TableIds::Fold, {}, {fold, check}, false, fold, false},
        {"fold, not offered", TableIds::Fold, {}, {check, bet}, false, 0, true},
        {"auto ante uses up a box",
         TableIds::CheckCall,
         {TableIds::AutoAnte},
         {fold, ante},
         false,
         ante,
         false},
        {"muck losing hides first",
         TableIds::CheckFold,
         {TableIds::MuckLosing},
         {hide, muck},
         false,
         hide,
         true},
        {"muck losing, losing",
         TableIds::CheckFold,
         {TableIds::MuckLosing},
         {muck},
         true,
         muck,
         true},
        {"muck losing, not losing", 0, {TableIds::MuckLosing}, {muck}, false, 0, false},
        {"auto blinds, the small first",
         TableIds::CheckFold,
         {TableIds::AutoBlind},
         {small, big, Code(PA::SitOut)},
         false,
         small,
         true},
        {"auto blinds, the big",
         0,
         {TableIds::AutoBlind},
         {big, Code(PA::SitOut)},
         false,
         big,
         false},
        {"auto blinds post the ante",
         0,
         {TableIds::AutoBlind},
         {ante, bringIn},
         false,
         ante,
         false},
        {"auto blinds bring in", 0, {TableIds::AutoBlind}, {bringIn}, false, bringIn, false},
        {"nothing chosen", 0, {}, {fold, call}, false, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Boxes recorded for an earlier case would spoil the check below that no question was
        // asked.
        m_boxes.clear();
        CTableDlg& table = Open(m_connection);
        // The choices have to be made before the turn, because the six boxes are hidden once the
        // player is to act.
        Deliver(table, State(Round()));
        for (const int option : c.options)
            Click(table, option);
        if (c.box)
            Click(table, c.box);
        Poker::CClientGameState turn = Turn(c.offered);
        turn.losing = c.losing;
        Deliver(table, State(turn));
        EXPECT_EQ(PendingPlay(table), c.played);
        // Matters most for the fold with a check on offer, which asks for confirmation when it is
        // done with the button.
        EXPECT_TRUE(m_boxes.empty());
        if (c.played != 0)
            EXPECT_EQ(ShownCaptions(table), NoButtons);
        else
            EXPECT_NE(ShownCaptions(table), NoButtons);
        // Rows without a box have nothing to look up, so their last value is not used.
        if (c.box)
            EXPECT_EQ(IsChecked(table, c.box), c.boxKept);
        table.Close();
    }
}

// Each chosen action goes out once, also one that keeps its option.
TEST_F(ServedTable, AChosenActionGoesToTheServerOnceAtTheTurn) {
    struct Case {
        int box;
        std::set<int> offered;
        int played;
    };
    // One action from a box that is used up and one from an option that stays ticked: the second
    // could fire again on a later refresh.
    const Case cases[] = {
        {TableIds::CheckCall, {Code(PA::Fold), Code(PA::Call), Code(PA::Raise)}, Code(PA::Call)},
        {TableIds::AutoBlind, {Code(PA::SmallBlind), Code(PA::SitOut)}, Code(PA::SmallBlind)},
    };
    StartServer({});
    CGameConnection* connection = ConnectToServer();
    // Counts the finished cases. Each one sends one play and closes one table, so the same number
    // serves for both kinds of message.
    std::size_t played = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.box);
        CTableDlg& table = Open(connection);
        Deliver(table, State(Round()));
        Click(table, c.box);
        Deliver(table, State(Turn(c.offered)));
        EXPECT_EQ(ShownCaptions(table), NoButtons);
        table.Close();
        ++played;
        ASSERT_TRUE(WaitSent("LeaveTable", played)); // after everything before it
        const auto plays = Sent("Play");
        // Compares the total over the cases so far, so a play sent twice shows up as one too many.
        ASSERT_EQ(plays.size(), played);
        EXPECT_EQ(plays.back().fields.at("action"), std::to_string(c.played));
        EXPECT_EQ(plays.back().fields.at("tableId"), std::to_string(TableId));
    }
}

// --- the shown-state refresh ---------------------------------------------------

TEST_F(OfflineTable, FlashingAndTheActionClockFollowTheShownState) {
    struct Step {
        const char* name;
        Poker::CClientGameState state;
        bool flashing, clock;
    };
    // The same round as the others, but with no seconds left: a seat still has the turn, yet the
    // clock must not run.
    Poker::CClientGameState noTime = Round();
    noTime.secRemains = 0;
    // Flashing needs actions on offer, not just the player's turn. The clock runs for any seat's
    // turn while time remains.
    const Step steps[] = {
        {"the turn with actions", Turn({Code(PA::Fold), Code(PA::Call)}), true, true},
        {"the turn without actions", Turn({}), false, true},
        {"the turn again", Turn({Code(PA::Fold), Code(PA::Check)}), true, true},
        {"another seat's turn", Round(), false, true},
        {"no time left", noTime, false, false},
        {"a running clock again", Round(), false, true},
        {"between hands", Waiting(1000), false, false},
    };
    // One window goes through all the steps, so each checks the change from the step before, both
    // switching on and switching off.
    CTableDlg& table = Open(m_connection);
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        Deliver(table, State(step.state));
        EXPECT_EQ(IsWindowFlashing(table), step.flashing);
        EXPECT_EQ(table.HasTimer(TableIds::ActionClockTimer), step.clock);
    }
}

// Within a round a new pot or another seat acting leaves the tick alone; the step from round 1 to
// 2 removes it. A choice made in round 2 then survives a repeat of that round's state.
TEST_F(OfflineTable, ChoicesAreClearedOnlyWhenTheRoundChanges) {
    CTableDlg& table = Open(m_connection);
    Deliver(table, State(Round(1)));
    Click(table, TableIds::CheckFold);
    Poker::CClientGameState sameRound = Round(1);
    sameRound.desk.pot += 300;
    sameRound.activeIdx = 4;
    Deliver(table, State(sameRound));
    EXPECT_TRUE(IsChecked(table, TableIds::CheckFold));
    Deliver(table, State(Round(2)));
    EXPECT_FALSE(IsChecked(table, TableIds::CheckFold));
    Click(table, TableIds::BetRaiseAny);
    Deliver(table, State(Round(2)));
    EXPECT_TRUE(IsChecked(table, TableIds::BetRaiseAny));
}

TEST_F(SeatTaking, TheAddChipsOfferOpensOnceForTwoQuickStates) {
    // Every offer that opens is declined, so the seat stays without chips.
    m_answer = IDCANCEL;
    CTableDlg& table = Open(m_connection);
    Deliver(table, State(Waiting(0)));
    Poker::CClientGameState again = Waiting(0);
    again.desk.pot = 0;
    // Delivered before the event loop has run, so both states arrive while the first offer is
    // still waiting to open.
    Deliver(table, State(again));
    EXPECT_TRUE(table.IsBuyInPending());
    ASSERT_TRUE(QTest::qWaitFor([&] { return BuyInDialogs() >= 1; }, 5000));
    // Gives a second dialog the chance to open before they are counted.
    QCoreApplication::processEvents();
    EXPECT_EQ(BuyInDialogs(), 1);
    // Declined with no chips: not asked again until the seat has chips.
    Deliver(table, State(Waiting(0)));
    QCoreApplication::processEvents();
    EXPECT_EQ(BuyInDialogs(), 1);
    EXPECT_TRUE(table.IsBuyInPending());

    // A bet of 1 with no cash already counts as having chips. That ends the pending offer, so the
    // next state without chips may ask again.
    Deliver(table, State(Waiting(0, 1)));
    EXPECT_FALSE(table.IsBuyInPending());
    Deliver(table, State(Waiting(0)));
    ASSERT_TRUE(QTest::qWaitFor([&] { return BuyInDialogs() >= 2; }, 5000));

    // Not during a hand, and not for chips on the seat.
    Poker::CClientGameState hand = Round();
    hand.seats[2].cash = 0;
    hand.seats[2].bet = 0;
    // Chips on the seat end the last offer first; otherwise the silence during the hand could come
    // from that offer still pending.
    Deliver(table, State(Waiting(500)));
    Deliver(table, State(hand));
    QCoreApplication::processEvents();
    EXPECT_EQ(BuyInDialogs(), 2);
    EXPECT_EQ(table.GetPendingRequest(), nullptr);
}

// --- away and back -------------------------------------------------------------

namespace {

class ServedAway : public ServedTable {
protected:
    // The base class is set up first, as the server and the connection are built on it.
    void SetUp() override {
        ServedTable::SetUp();
        StartServer({});
        m_connection = ConnectToServer();
    }
    // Compares only the end of the file name, so the skin's folder doesn't matter.
    std::size_t AwaySounds() const {
        const auto started = m_sounds->Started();
        return static_cast<std::size_t>(
            std::count_if(started.begin(), started.end(),
                          [](const std::string& file) { return file.ends_with("away.wav"); }));
    }
    bool ImBackShown(CTableDlg& table) const {
        return IsShown(FindControl(table, TableIds::ImBack));
    }
    CGameConnection* m_connection = nullptr;
};

} // namespace

TEST_F(ServedAway, ImBackComesOnceWithItsSoundAndDropsAWaitingPlay) {
    CTableDlg& table = Open(m_connection);
    Deliver(table, State(Turn({Code(PA::Fold), Code(PA::Call)})));
    EXPECT_FALSE(ImBackShown(table));
    // The second button, which is the call, since fold and call are on offer. The play must be
    // pending before the away state comes, or there would be nothing to drop.
    table.Dispatch(WM_COMMAND, MakeWParam(TableIds::Action1 + 1, 0));
    ASSERT_EQ(PendingPlay(table), Code(PA::Call));

    Deliver(table, State(Away(Round())));
    EXPECT_TRUE(ImBackShown(table));
    EXPECT_EQ(AwaySounds(), 1u);
    EXPECT_EQ(table.GetPendingRequest(), nullptr);
    EXPECT_FALSE(table.IsBusy());

    // Differs from the state before in its actions, so the table has something to refresh, but the
    // player was away already and the sound must not repeat.
    Poker::CClientGameState stillAway = Away(Round());
    stillAway.availableActions = {Code(PA::WaitBB)};
    Deliver(table, State(stillAway));
    EXPECT_TRUE(ImBackShown(table));
    EXPECT_EQ(AwaySounds(), 1u);

    // Asked to come back: hidden while the request is out, then back.
    table.Dispatch(WM_COMMAND, MakeWParam(TableIds::ImBack, 0));
    // Still the away state, as the server has not answered the request yet; the button must not
    // come back through this refresh.
    Deliver(table, State(Away(Round())));
    EXPECT_FALSE(ImBackShown(table));
    Deliver(table, State(Round()));
    EXPECT_FALSE(ImBackShown(table));
    EXPECT_EQ(AwaySounds(), 1u);
}

TEST_F(ServedAway, GoingAwayEndsTheOpenQuestions) {
    CTableDlg& table = Open(m_connection);
    Deliver(table, State(Turn({Code(PA::Fold), Code(PA::Check)})));
    // The second value starts at 1 so that the expected 0 can only come from the code inside the
    // box.
    std::size_t trackedInBox = 0, trackedAfter = 1;
    // The answer would confirm the fold, so the final check shows that going away wins over a yes.
    m_answer = IDYES;
    m_inBox = [&](const SBox&) {
        m_inBox = nullptr;
        // Lets the messages already queued run while the question is open, before the tracked
        // boxes are counted.
        CMessageLoop::Current()->PumpQueued();
        trackedInBox = table.GetTrackedBoxes().size();
        // The player goes away in the middle of the question, which must take the box off the
        // table's list at once.
        Deliver(table, State(Away(Round())));
        trackedAfter = table.GetTrackedBoxes().size();
    };
    table.Dispatch(WM_COMMAND, MakeWParam(TableIds::Action1, 0)); // fold, asks
    EXPECT_EQ(m_boxes.size(), 1u);
    EXPECT_EQ(trackedInBox, 1u);
    EXPECT_EQ(trackedAfter, 0u);
    EXPECT_TRUE(ImBackShown(table));
    // The yes came after the away state and must no longer turn into a play.
    EXPECT_EQ(PendingPlay(table), 0);
}

TEST_F(ServedAway, SitOutNextHandGoesAwayOnceWhenTheHandEnds) {
    CTableDlg& table = Open(m_connection);
    Deliver(table, State(Round()));
    // Ticked during the hand, so the request has to wait until the hand is over.
    Click(table, TableIds::SitOut);
    const auto pendingAway = [&] {
        const Poker::CMessage* pending = table.GetPendingRequest();
        return pending && pending->TypeId() == TableMessage::GoToAway;
    };
    EXPECT_FALSE(pendingAway());
    Poker::CClientGameState finished = Round();
    // A finished hand, state 2, is still too early; only state 0 with no hand sends the player
    // away.
    finished.tableState = 2;
    Deliver(table, State(finished));
    EXPECT_FALSE(pendingAway());

    Deliver(table, State(Waiting(1000)));
    EXPECT_TRUE(pendingAway());
    EXPECT_TRUE(table.IsBusy());
    // Further refreshes and the command find the request out already.
    Poker::CClientGameState waiting = Waiting(1000);
    // Changes the state once more so that the table refreshes with the option still ticked.
    waiting.availableActions = {Code(PA::WaitBB)};
    Deliver(table, State(waiting));
    table.Dispatch(WM_COMMAND, MakeWParam(TableIds::PlayDefault, 0));

    table.Close();
    ASSERT_TRUE(WaitSent("LeaveTable", 1)); // after everything before it
    // Closing the table put LeaveTable behind everything sent earlier, so a second GoToAway would
    // be in the list by now.
    const auto away = Sent("GoToAway");
    ASSERT_EQ(away.size(), 1u);
    EXPECT_EQ(away.front().fields.at("tableId"), std::to_string(TableId));
}

TEST_F(ServedAway, TheHeldSeatIsTakenBackOnlyWhenItIsThePlayers) {
    // Stored before the window opens; the request for the held seat must carry it along, as
    // checked at the end.
    ClientDataModel.SetTablePassword(TableId, "held-secret");
    CTableDlg& table = Open(m_connection);
    ASSERT_NE(table.SitDownHint(), nullptr);
    {
        SCOPED_TRACE("nobody logged in");
        // With no player id no held seat can be the player's. The single SitDown counted at the
        // end proves that this step sent none.
        ClientDataModel.ResetPlayerId();
        Deliver(table, State(SeatChoice()));
    }
    ClientDataModel.SetPlayerId(OwnId);
    {
        SCOPED_TRACE("only another player's seat held");
        Poker::CClientGameState state = SeatChoice();
        // Takes the hold off the player's own seat, so the seats still held belong to others and
        // the hint to sit down stays.
        state.seats[OwnHeldSeat].flags = 0;
        Deliver(table, State(state));
        EXPECT_NE(table.SitDownHint(), nullptr);
    }
    {
        SCOPED_TRACE("the player's seat held");
        Poker::CClientGameState state = SeatChoice();
        // Two held seats now carry the player's id; the request must name the first, OwnHeldSeat.
        state.seats[FreeSeat].playerId = OwnId; // a later held seat of the same id
        state.seats[FreeSeat].flags = Poker::CBaseSeat::HeldSeatFlag;
        Deliver(table, State(state));
        EXPECT_EQ(table.SitDownHint(), nullptr);
        const Poker::CMessage* pending = table.GetPendingRequest();
        EXPECT_TRUE(!pending || pending->TypeId() != TableMessage::SitDown); // sent directly
    }
    table.Close();
    // The player id lives in a shared object, so it is reset here to keep it from reaching later
    // tests.
    ClientDataModel.ResetPlayerId();
    ASSERT_TRUE(WaitSent("LeaveTable", 1));
    const auto sitDown = Sent("SitDown");
    ASSERT_EQ(sitDown.size(), 1u);
    EXPECT_EQ(sitDown.front().fields.at("seatIdx"), std::to_string(OwnHeldSeat));
    EXPECT_EQ(sitDown.front().fields.at("cash"), "0");
    EXPECT_EQ(sitDown.front().fields.at("password"), "held-secret");
    EXPECT_EQ(sitDown.front().fields.at("tableId"), std::to_string(TableId));
}

// --- the connection lost -------------------------------------------------------

TEST_F(OfflineTable, ADisconnectHidesTheChoicesAndTheButtonsAndStopsTheClock) {
    // The first state shows the boxes and the second the buttons, so each kind is seen to
    // disappear.
    const Poker::CClientGameState states[] = {Round(), Turn({Code(PA::Fold), Code(PA::Call)})};
    for (const auto& state : states) {
        CTableDlg& table = Open(m_connection);
        Deliver(table, State(state));
        // Makes sure there is something to hide, and the line after it that a clock is running,
        // before the connection is lost.
        ASSERT_TRUE(BoxCaptions(table) != NoBoxes || ShownCaptions(table) != NoButtons);
        ASSERT_GT(table.ClockTotal(), 0);
        DeliverKind(table, ConnectionEventKind::Disconnected);
        EXPECT_EQ(BoxCaptions(table), NoBoxes);
        EXPECT_EQ(ShownCaptions(table), NoButtons);
        EXPECT_FALSE(table.ChatEdit().Widget()->isEnabled());
        // Left, total and start are all reset, so nothing of the old countdown remains to be
        // drawn.
        EXPECT_EQ(table.ClockLeft(), 0);
        EXPECT_EQ(table.ClockTotal(), 0);
        EXPECT_EQ(table.ClockStart(), 0u);
        EXPECT_NE(table.Notice(), nullptr);
        table.Close();
    }
}

// The server sends the table again after a reconnect, often with the turn
// unchanged: the buttons come back, and a choice made before the drop does
// not fire unseen.
TEST_F(OfflineTable, AfterADisconnectTheSameTurnBringsBackTheButtonsButNoChoice) {
    const std::set<int> offered = {Code(PA::Fold), Code(PA::Check), Code(PA::Bet)};
    CTableDlg& table = Open(m_connection);
    Deliver(table, State(Round()));
    Click(table, TableIds::CheckFold);
    DeliverKind(table, ConnectionEventKind::Disconnected);
    // The first state after the drop is already the turn, the moment at which a surviving
    // Check/Fold would have checked without the player seeing it.
    Deliver(table, State(Turn(offered)));
    EXPECT_EQ(table.GetPendingRequest(), nullptr) << "the ticked Check/Fold played";
    EXPECT_NE(ShownCaptions(table), NoButtons);

    // The second drop comes with the buttons up. The turn that follows equals the last one
    // delivered, and must still be shown rather than passed over as no change.
    DeliverKind(table, ConnectionEventKind::Disconnected);
    ASSERT_EQ(ShownCaptions(table), NoButtons);
    Deliver(table, State(Turn(offered)));
    EXPECT_NE(ShownCaptions(table), NoButtons);
}

// The state after the drop is the same as before it, so the button can't rely on the player newly
// going away to appear again.
TEST_F(ServedAway, ImBackComesBackWithTheTableAfterADisconnect) {
    CTableDlg& table = Open(m_connection);
    Deliver(table, State(Away(Round())));
    ASSERT_TRUE(ImBackShown(table));
    DeliverKind(table, ConnectionEventKind::Disconnected);
    ASSERT_FALSE(ImBackShown(table));
    Deliver(table, State(Away(Round())));
    EXPECT_TRUE(ImBackShown(table));
}

// The state that seats the player may already be his turn: the blind the
// option chose goes out once, not once per refresh.
TEST_F(ServedTable, AnOptionPlaysOnceWhenTheSeatingStateIsTheTurn) {
    StartServer({});
    CGameConnection* connection = ConnectToServer();
    CTableDlg& table = Open(connection);
    Poker::CClientGameState watching = Round();
    // A watcher has no seat, so the option is chosen before there is a turn it could apply to.
    watching.clientIdx = NoIndex;
    Deliver(table, State(watching));
    table.Dispatch(WM_COMMAND, MakeWParam(TableIds::ToggleAutoBlinds, 0));
    // Brings the seat and the turn in one step. Taking the seat and refreshing the turn may both
    // look at the option, but only one play may go out.
    Deliver(table, State(Turn({Code(PA::SmallBlind), Code(PA::SitOut)})));
    table.Close();
    ASSERT_TRUE(WaitSent("LeaveTable", 1)); // after everything before it
    EXPECT_EQ(Sent("Play").size(), 1u);
}

// A refused move leaves the turn with the player, who gets the buttons back.
TEST_F(ServedTable, ARefusedPlayBringsTheButtonsBack) {
    TestServer::CScenario scenario;
    // Each play is answered with a result code other than 0, the refusal this test needs.
    scenario.OnRequest("Play", {TestServer::Send("Result", {{"resultCode", 1}, {"text", "Not now"}})});
    StartServer(std::move(scenario));
    CGameConnection* connection = ConnectToServer();
    CTableDlg& table = Open(connection);
    Deliver(table, State(Turn({Code(PA::Fold), Code(PA::Call)})));
    table.Dispatch(WM_COMMAND, MakeWParam(TableIds::Action1 + 1, 0));
    // The buttons go as soon as the move is sent, before the answer, so their return below comes
    // from the refusal.
    ASSERT_EQ(ShownCaptions(table), NoButtons);
    // The pending request is cleared when the refusal arrives, which happens while events are
    // processed during this wait.
    ASSERT_TRUE(QTest::qWaitFor([&] { return table.GetPendingRequest() == nullptr; }, 5000));
    EXPECT_NE(ShownCaptions(table), NoButtons);
}

// Here the server really cuts the connection, where the tests above only deliver the disconnect
// event to the table.
TEST_F(ServedTable, ADroppedConnectionHidesImBack) {
    TestServer::CScenario scenario;
    scenario.OnRequest("GetTableState", {TestServer::Drop(true)}, 1);
    StartServer(std::move(scenario));
    CGameConnection* connection = ConnectToServer();
    CTableDlg& table = Open(connection);
    Deliver(table, State(Away(Round())));
    ASSERT_TRUE(IsShown(FindControl(table, TableIds::ImBack)));
    // Sent by hand because the server drops the connection only in answer to a request; the button
    // is already seen to be up by then.
    auto trigger = TheMessageFactory.CreateMessage(&connection->Session(), 14);
    trigger->SetInt("tableId", TableId);
    connection->Send(std::move(trigger));
    // The notice shows that the loss has reached the table; looking at the button earlier would
    // prove nothing.
    ASSERT_TRUE(QTest::qWaitFor([&] { return table.Notice() != nullptr; }, 5000));
    EXPECT_FALSE(IsShown(FindControl(table, TableIds::ImBack)));
}
