// The dealer on its own: many seeded hands with random but legal and illegal
// choices, each state checked against the one before it the way the client's
// animator walks from state to state.
#include "tools/testserver/dealer/Dealer.h"

#include "protocol/Enumerations.h"
#include "protocol/HandEvaluator.h"
#include "tools/testserver/dealer/Pots.h"

#include <gtest/gtest.h>
#include <random>

using namespace TestServer;

namespace {

// Plain ints, because the dealer's Play and the sets of offered actions work with ints.
constexpr int Fold = static_cast<int>(PlayerAction::Fold);
constexpr int Check = static_cast<int>(PlayerAction::Check);
constexpr int Call = static_cast<int>(PlayerAction::Call);
constexpr int Bet = static_cast<int>(PlayerAction::Bet);
constexpr int Raise = static_cast<int>(PlayerAction::Raise);

// Side pots are left out of the sum because desk.pot already contains them: a payout in Replay is
// taken from both. Adding them would count those chips twice.
long long ChipsOnTable(const Poker::CClientGameState& state) {
    long long total = state.desk.pot;
    for (const auto& seat : state.seats)
        total += seat.cash + seat.bet;
    return total;
}

// Plays the events from `shown` towards `next` as the animator does, and
// says what disagrees with the state they should lead to.
std::string Replay(Poker::CClientGameState shown, const SDealerUpdate& update) {
    // The state shown before is a copy, so replaying leaves the caller's state alone. An empty
    // result means that the events lead exactly to the update's state.
    const auto& next = update.state;
    for (const auto& event : update.events) {
        switch (static_cast<AnimationType>(event.type)) {
        case AnimationType::ChangeBet: {
            auto& seat = shown.seats.at(static_cast<unsigned>(event.seatIdx));
            // The old bet goes back before the new one is put in, so the event carries the seat's
            // whole bet and not the amount added: going from 20 to 60 comes as 60.
            seat.ReturnBet();
            seat.PutToBet(event.funds);
            break;
        }
        case AnimationType::CardToPlayer: {
            auto& seat = shown.seats.at(static_cast<unsigned>(event.seatIdx));
            const auto& to = next.seats.at(static_cast<unsigned>(event.seatIdx)).cards;
            // The event names only the seat; the card is the one at the same position in the next
            // state. Where that state has fewer cards, -1 stands in as a face-down card.
            seat.cards.push_back(seat.cards.size() < to.size() ? to[seat.cards.size()] : -1);
            break;
        }
        case AnimationType::CardToTable:
            // Checked first, because the next line takes the card at this position from the new
            // board.
            if (shown.desk.cards.size() >= next.desk.cards.size())
                return "a board card too many";
            shown.desk.cards.push_back(next.desk.cards[shown.desk.cards.size()]);
            break;
        case AnimationType::BetsToPot: {
            int bets = 0;
            // Empties each bet while adding it up, so the amount in the event must match the bets
            // seen on the table to the chip.
            for (auto& seat : shown.seats)
                bets += std::exchange(seat.bet, 0);
            if (bets != event.funds)
                return "bets to the pot: " + std::to_string(event.funds) + " for " +
                       std::to_string(bets);
            shown.desk.pot += bets;
            break;
        }
        case AnimationType::PotToPlayer:
            // Here action is the index of the pot. Collecting bets above does not fill sidePots,
            // so a pot can be paid only if the state shown before this update already listed it.
            if (event.action >= static_cast<int>(shown.sidePots.size()))
                return "a pot the shown state lacks";
            shown.sidePots[static_cast<unsigned>(event.action)] -= event.funds;
            shown.desk.pot -= event.funds;
            shown.seats.at(static_cast<unsigned>(event.seatIdx)).cash += event.funds;
            break;
        case AnimationType::ChangeDealer:
            shown.dealerIdx = event.seatIdx;
            break;
        default:
            break;
        }
    }
    if (shown.desk.pot != next.desk.pot)
        return "pot " + std::to_string(shown.desk.pot) + " for " + std::to_string(next.desk.pot);
    if (shown.desk.cards != next.desk.cards)
        return "board cards";
    if (shown.dealerIdx != next.dealerIdx)
        return "dealer";
    for (std::size_t i = 0; i < next.seats.size(); ++i) {
        const auto &a = shown.seats[i], &b = next.seats[i];
        if (a.cash != b.cash || a.bet != b.bet)
            return "seat " + std::to_string(i) + " cash or bet";
        // A seat without cards in the next state is not compared, since no event handled above
        // takes cards away.
        if (!b.cards.empty() && a.cards != b.cards)
            return "seat " + std::to_string(i) + " cards";
    }
    return {};
}

// Checks the moves offered to the active seat against the bets on the table; an empty result means
// they agree. The caller must make sure that there is an active seat.
std::string CheckChoice(const Poker::CClientGameState& state, const SChoice& choice) {
    const auto& seat = state.seats.at(static_cast<unsigned>(state.activeIdx));
    // With a highest bet of 20 and 10 already in front of the seat, 10 is left to call.
    const int toCall = state.MaxBet() - seat.bet;
    if (!(seat.flags & Poker::CBaseSeat::DealtInFlag) || seat.cash <= 0)
        return "the seat to act cannot act";
    // Check is offered exactly when there is nothing to call, call and fold exactly when there is.
    // Folding for free is therefore never on offer.
    if (choice.actions.count(Check) != (toCall == 0 ? 1u : 0u) ||
        choice.actions.count(Call) != (toCall > 0 ? 1u : 0u) ||
        choice.actions.count(Fold) != (toCall > 0 ? 1u : 0u))
        return "check, call and fold do not follow the bet to call";
    // A short stack calls for what it has: 15 chips facing 40 give a call of 15.
    if (choice.call != std::min(toCall, seat.cash))
        return "call amount";
    const bool raises = choice.actions.count(Bet) || choice.actions.count(Raise);
    // Raise amounts include the call, so the smallest must exceed it and the largest is the whole
    // remaining stack.
    if (raises && (choice.minRaise > choice.maxRaise || choice.maxRaise != seat.cash ||
                   choice.minRaise <= choice.call || choice.step <= 0))
        return "raise amounts";
    if (choice.actions.count(Bet) && state.MaxBet() != 0)
        return "bet offered over a bet";
    return {};
}

// Every live seat's hand at a showdown; the winners of the main pot hold the best.
std::string CheckShowdown(const SDealerUpdate& update) {
    const auto& state = update.state;
    // Seats that did not show keep a default rank, which the comparison below skips.
    std::vector<CHandRank> ranks(state.seats.size());
    int shown = 0;
    for (std::size_t i = 0; i < state.seats.size(); ++i) {
        if (!update.shown[i])
            continue;
        ++shown;
        CHandEvaluator evaluator;
        evaluator.SetCards(state.seats[i].cards, state.desk.cards, 2, 5);
        ranks[i] = evaluator.BestHighHand();
    }
    // With fewer than two hands shown there was nothing to compare, so the state must not name a
    // winning hand.
    if (shown < 2)
        return state.highCName.empty() ? "" : "a hand name without a showdown";
    if (state.desk.cards.size() != 5)
        return "a showdown before the river";
    for (const auto& event : update.events) {
        // Only the main pot, index 0, is judged over all shown hands. A side pot may rightly go to
        // a worse hand when the best one belongs to a player who was all in for less.
        if (event.type != static_cast<int>(AnimationType::PotToPlayer) || event.action != 0)
            continue;
        // Only a strictly better hand is an error, so equal hands sharing the pot pass, each with
        // its own event.
        const auto& winner = ranks.at(static_cast<unsigned>(event.seatIdx));
        for (std::size_t i = 0; i < ranks.size(); ++i)
            if (update.shown[i] && ranks[i].Compare(winner) > 0)
                return "the main pot went to a worse hand";
        if (state.highCName.empty())
            return "no hand name";
    }
    return {};
}

// An onlooker sees exactly the cards shown at the end of a hand.
std::string CheckOpenCards(const SDealerUpdate& update) {
    // Index -1 asks for the view of somebody without a seat, who must see cards of 0 or above just
    // where the hand was shown.
    const auto view = CDealer::ViewFor(update, -1);
    for (std::size_t i = 0; i < view.seats.size(); ++i)
        for (int card : view.seats[i].cards)
            if ((card >= 0) != static_cast<bool>(update.shown[i]))
                return "seat " + std::to_string(i) + " shown wrongly";
    return {};
}

// Tallies of what the random play came across. sidePots counts updates with more than one pot, not
// hands, and refused counts rounds of three illegal plays.
struct SRun {
    int hands = 0;
    int showdowns = 0;
    int sidePots = 0;
    int refused = 0;
};

// Drives one dealer with seeded random play. Verify compares each update with the last one it saw,
// so during play all updates have to pass through it, in order.
class DealerTest : public ::testing::Test {
protected:
    static constexpr int BigBlind = 20;

    // One seed feeds both the deck and the choice of moves, which makes a failing run repeatable.
    // The default argument lets the test framework construct the fixture without arguments.
    explicit DealerTest(std::uint32_t seed = 7)
        : dealer({11, 10, BigBlind, 6, 15}, CDeck({}, seed)), random(seed) {}

    void SeatPlayers(const std::vector<int>& stacks) {
        for (int i = 0; i < static_cast<int>(stacks.size()); ++i) {
            SDealerSeat seat;
            seat.playerId = 100 + i;
            seat.nick = "P" + std::to_string(i);
            seat.cash = seat.topUpTo = stacks[static_cast<unsigned>(i)];
            ASSERT_TRUE(dealer.Seat(i, seat));
        }
        // The updates from seating are thrown away, so the first one Verify sees has no earlier
        // state to be replayed from.
        dealer.TakeUpdates();
    }

    // A legal move now and then an illegal one first, which must change nothing.
    void Move() {
        const int active = dealer.Active();
        const SChoice choice = dealer.Choice();
        // About one move in four starts with three plays that must be refused: from another seat,
        // above the largest raise, and a bet of nothing.
        if (random() % 4 == 0) {
            // Pending updates are taken out first; otherwise the check below that refused plays
            // produce none could not tell old updates from new ones.
            Verify(dealer.TakeUpdates());
            const bool refused = !dealer.Play((active + 1) % 6, Check, 0) &&
                                 !dealer.Play(active, Raise, choice.maxRaise + 1) &&
                                 !dealer.Play(active, Bet, 0);
            EXPECT_TRUE(refused);
            EXPECT_TRUE(dealer.TakeUpdates().empty());
            ++run.refused;
        }
        // Copied into a vector so that a random index can pick one.
        std::vector<int> actions(choice.actions.begin(), choice.actions.end());
        const int action = actions[random() % actions.size()];
        int funds = 0;
        // Both ends are included: from 40 to 100 there are 61 amounts. The step is ignored, so the
        // dealer has to accept any whole amount in the range.
        if (action == Bet || action == Raise)
            funds = choice.minRaise +
                    static_cast<int>(random() %
                                     static_cast<unsigned>(choice.maxRaise - choice.minRaise + 1));
        // One move in ten is left to the clock instead, and the action picked above goes unused.
        if (random() % 10 == 0)
            dealer.TimeOut();
        else
            ASSERT_TRUE(dealer.Play(active, action, funds));
    }

    void Verify(const std::vector<SDealerUpdate>& updates) {
        for (const auto& update : updates) {
            SCOPED_TRACE("hand " + std::to_string(update.state.gameId));
            // Chips may move between stacks, bets and pot, but the total must equal what the
            // players brought in.
            EXPECT_EQ(ChipsOnTable(update.state), dealer.ChipsBroughtIn());
            // Without events there is nothing to replay, and the first update has no state before
            // it.
            if (shown && !update.events.empty()) {
                EXPECT_EQ(Replay(*shown, update), "");
            }
            if (update.state.activeIdx != NoIndex) {
                EXPECT_EQ(CheckChoice(update.state, update.choice), "");
            }
            // State 2 is the end of a hand, with or without a showdown; CheckShowdown tells the
            // two apart by how many seats have shown.
            if (update.state.tableState == 2) {
                EXPECT_EQ(CheckShowdown(update), "");
                EXPECT_EQ(CheckOpenCards(update), "");
                // A hand name is set only at a showdown, so it serves to count them; the
                // comparison adds 1 or 0.
                run.showdowns += !update.state.highCName.empty();
            }
            if (update.state.sidePots.size() > 1)
                ++run.sidePots;
            // Kept even when a check failed, so the next update is compared with what the dealer
            // really sent.
            shown = update.state;
        }
    }

    void PlayHands(int hands) {
        for (int hand = 0; hand < hands; ++hand) {
            // Stopping early is no failure here; the test notices it by the number of hands.
            if (!dealer.StartHand())
                break;
            ++run.hands;
            // The limit keeps a hand that never ends from hanging the test; the assertion after
            // the loop reports it instead.
            for (int moves = 0; dealer.InHand() && moves < 200; ++moves) {
                Verify(dealer.TakeUpdates());
                Move();
            }
            Verify(dealer.TakeUpdates());
            ASSERT_FALSE(dealer.InHand());
            // Clearing the table is verified like play, since it too must neither lose chips nor
            // leave the replayed state behind.
            dealer.ClearTable();
            Verify(dealer.TakeUpdates());
        }
    }

    CDealer dealer;
    std::mt19937 random;
    std::optional<Poker::CClientGameState> shown;
    SRun run;
};

// The stacks run from 60 to 2000 so that players go all in at different levels, which is what
// makes side pots.
TEST_F(DealerTest, ManySeededHandsKeepEveryRule) {
    SeatPlayers({2000, 300, 2000, 150, 1000, 60});
    PlayHands(400);
    EXPECT_EQ(run.hands, 400);
    // The random play reaches the cases that matter.
    EXPECT_GT(run.showdowns, 20);
    EXPECT_GT(run.sidePots, 5);
    EXPECT_GT(run.refused, 50);
}

TEST_F(DealerTest, HeadsUpTheButtonPostsTheSmallBlindAndActsFirst) {
    SeatPlayers({1000, 1000});
    ASSERT_TRUE(dealer.StartHand());
    const auto updates = dealer.TakeUpdates();
    // The last update holds the state after blinds and cards, together with the choice of the
    // first player to act.
    const auto& state = updates.back().state;
    EXPECT_EQ(state.seats[static_cast<unsigned>(state.dealerIdx)].bet, 10);
    EXPECT_EQ(state.activeIdx, state.dealerIdx);
    // The button has posted 10 of the 20 to match, which leaves 10 to call.
    EXPECT_EQ(updates.back().choice.call, 10);
}

TEST_F(DealerTest, TimeOutChecksWhenFreeAndFoldsOtherwise) {
    SeatPlayers({1000, 1000, 1000});
    ASSERT_TRUE(dealer.StartHand());
    // With three players, the first to act has no blind posted and faces the full 20, so running
    // out of time folds the hand.
    const int first = dealer.Active();
    dealer.TimeOut(); // facing the big blind: folds
    EXPECT_TRUE(dealer.Seats()[static_cast<unsigned>(first)].folded);
    // The small blind adds its missing 10. The big blind then has nothing to call, and its check
    // ends the round, which puts three cards on the board.
    ASSERT_TRUE(dealer.Play(dealer.Active(), Call, 0));
    const int bigBlind = dealer.Active();
    dealer.TimeOut(); // the big blind's option: checks
    EXPECT_FALSE(dealer.Seats()[static_cast<unsigned>(bigBlind)].folded);
    EXPECT_EQ(dealer.TakeUpdates().back().state.desk.cards.size(), 3u);
}

TEST_F(DealerTest, EachViewerSeesOnlyItsOwnCardsAndItsOwnAmounts) {
    SeatPlayers({1000, 1000, 1000});
    ASSERT_TRUE(dealer.StartHand());
    const SDealerUpdate update = dealer.TakeUpdates().back();
    // Starts at -1, the onlooker, for whom no seat matches and so no card may be visible.
    for (int viewer = -1; viewer < 3; ++viewer) {
        const auto view = CDealer::ViewFor(update, viewer);
        for (int seat = 0; seat < 3; ++seat) {
            const auto& cards = view.seats[static_cast<unsigned>(seat)].cards;
            ASSERT_EQ(cards.size(), 2u);
            EXPECT_EQ(cards[0] >= 0, seat == viewer) << viewer << " sees " << seat;
        }
        EXPECT_EQ(view.availableActions.empty(), viewer != update.state.activeIdx);
        // A player waiting for his turn sees what he would face now.
        const int toCall =
            viewer < 0 ? 0 : BigBlind - update.state.seats[static_cast<unsigned>(viewer)].bet;
        EXPECT_EQ(view.callFunds, toCall) << viewer;
        // This is the viewer's remaining stack: 1000 for the button with 20 to call, 990 for the
        // small blind with 10, 980 for the big blind with nothing.
        EXPECT_EQ(view.maxRaiseFunds, viewer < 0 ? 0 : 1000 - BigBlind + toCall) << viewer;
    }
}

TEST_F(DealerTest, ListedDeckDealsItsCardsFirst) {
    // Heads up the button, seat 0, posts the small blind and gets the first
    // card: the aces are its, the kings seat 1's.
    CDealer listed({11, 10, BigBlind, 6, 15}, CDeck({{51, 47, 50, 46, 0, 5, 26, 33, 40}}, 1));
    // Both get 500 chips. The first four listed cards go out in turn, 51 and 50 to seat 0, 47 and
    // 46 to seat 1, and the other five become the board.
    for (int i = 0; i < 2; ++i) {
        SDealerSeat seat;
        seat.playerId = 1 + i;
        seat.nick = "N";
        seat.cash = 500;
        listed.Seat(i, seat);
    }
    ASSERT_TRUE(listed.StartHand());
    // Nobody raises or folds, so the hand reaches a showdown. It takes eight moves, a call and a
    // check and then two checks on each of three streets, which is inside the limit of ten.
    for (int street = 0; listed.InHand() && street < 10; ++street)
        listed.Play(listed.Active(), listed.Choice().actions.count(Check) ? Check : Call, 0);
    const auto updates = listed.TakeUpdates();
    // Until the showdown each player sees the name of his own hand (the
    // aces are a pair from the deal on); an onlooker sees none.
    for (const auto& update : updates) {
        // Leaves out states before both cards of seat 0 are dealt and those at the end of the
        // hand, where the name is no longer private.
        if (update.state.tableState != 1 || update.state.seats[0].cards.size() != 2)
            continue;
        EXPECT_EQ(CDealer::ViewFor(update, 0).highCName, "One Pair");
        EXPECT_EQ(CDealer::ViewFor(update, -1).highCName, "");
    }
    const auto& last = updates.back();
    EXPECT_EQ(last.state.seats[0].cards, (std::vector<int>{51, 50}));
    EXPECT_EQ(last.state.seats[1].cards, (std::vector<int>{47, 46}));
    EXPECT_EQ(last.state.desk.cards, (std::vector<int>{0, 5, 26, 33, 40}));
    EXPECT_EQ(last.state.highCName, "One Pair");
    // Each player put in 20, so the winner has 500 - 20 + 40.
    EXPECT_EQ(listed.Seats()[0].cash, 520);
}

// committed and folded run by seat index; the pots are expected in order, main pot first, with the
// seats that can win each.
struct SPotCase {
    const char* name;
    std::vector<int> committed;
    std::vector<bool> folded;
    std::vector<SPot> pots;
};

// Only live players set the levels. In "two all in levels" the first 30 of three players make 90,
// the next 30 of two make 60, and the last 40 belong to seat 2 alone. Folded chips add to the
// amounts but open no pot: in "folded above the live" all 120 lie in one pot although 80 came from
// the folded seat.
TEST(PotsTest, SplitsByWhatLivePlayersCanWin) {
    const std::vector<SPotCase> cases = {
        {"all equal", {100, 100, 100}, {false, false, false}, {{300, {0, 1, 2}}}},
        {"one short all in",
         {50, 100, 100},
         {false, false, false},
         {{150, {0, 1, 2}}, {100, {1, 2}}}},
        {"two all in levels",
         {30, 60, 100},
         {false, false, false},
         {{90, {0, 1, 2}}, {60, {1, 2}}, {40, {2}}}},
        {"folded chips stay in", {100, 40, 100}, {false, true, false}, {{240, {0, 2}}}},
        {"folded above the live", {20, 80, 20}, {false, true, false}, {{120, {0, 2}}}},
    };
    for (const auto& c : cases) {
        DealerSeats seats(c.committed.size());
        for (std::size_t i = 0; i < seats.size(); ++i) {
            // The same id will do for all seats, because the pots name seats by index.
            seats[i].playerId = 1;
            seats[i].dealtIn = true;
            seats[i].folded = c.folded[i];
            seats[i].committed = c.committed[i];
        }
        const auto pots = CPots::Split(seats);
        // Has to stop here on a mismatch, as the loop below indexes the expected pots by the
        // actual count.
        ASSERT_EQ(pots.size(), c.pots.size()) << c.name;
        for (std::size_t i = 0; i < pots.size(); ++i) {
            EXPECT_EQ(pots[i].amount, c.pots[i].amount) << c.name << " pot " << i;
            EXPECT_EQ(pots[i].eligible, c.pots[i].eligible) << c.name << " pot " << i;
        }
    }
}

} // namespace
