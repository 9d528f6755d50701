// The scripted opponents: listed moves in turn while they are legal, then a
// check when it is free and a call otherwise.
#include "tools/testserver/demo/OpponentScript.h"

#include "protocol/Enumerations.h"

#include <gtest/gtest.h>

using namespace TestServer;

namespace {

constexpr int Fold = static_cast<int>(PlayerAction::Fold);
constexpr int Check = static_cast<int>(PlayerAction::Check);
constexpr int Call = static_cast<int>(PlayerAction::Call);
constexpr int Bet = static_cast<int>(PlayerAction::Bet);
constexpr int Raise = static_cast<int>(PlayerAction::Raise);

// Both choices share a cash of 3000, so "bet 5000" is out of reach and "allin" becomes a bet of
// 3000.
const SChoice Facing{{Fold, Call, Raise}, 100, 200, 3000, 100};
const SChoice Free{{Check, Bet}, 0, 100, 3000, 100};

TEST(OpponentScriptTest, ListedMovesComeInTurnThenChecksAndCalls) {
    COpponentScript script;
    script.Add(1, 3, {"raise 300", "bet 5000", "allin", "check"});
    struct SCase {
        const char* name;
        int hand, seat;
        const SChoice& choice;
        SMove expected;
    };
    // The order matters: one script serves all the cases, and a listed move is used up even when
    // it cannot be played. "bet 5000" yields a check, yet the next call already gets "allin".
    // After four calls for hand 1, seat 3, the fallback decides. Hand and seat must both match a
    // list.
    const std::vector<SCase> cases = {
        {"listed raise", 1, 3, Facing, {Raise, 300}},
        {"bet above the cash: a check", 1, 3, Free, {Check, 0}},
        {"all in as a bet when nobody bet", 1, 3, Free, {Bet, 3000}},
        {"check not legal facing a bet: a call", 1, 3, Facing, {Call, 0}},
        {"the list is used up", 1, 3, Facing, {Call, 0}},
        {"another seat", 1, 2, Free, {Check, 0}},
        {"another hand", 2, 3, Facing, {Call, 0}},
    };
    for (const auto& c : cases) {
        const SMove move = script.Next(c.hand, c.seat, c.choice);
        EXPECT_EQ(move.action, c.expected.action) << c.name;
        EXPECT_EQ(move.added, c.expected.added) << c.name;
    }
    // An unknown word, or a raise without its amount, is refused on Add, before any hand is
    // played.
    EXPECT_THROW(script.Add(1, 1, {"shove"}), std::runtime_error);
    EXPECT_THROW(script.Add(1, 1, {"raise"}), std::runtime_error);
}

} // namespace
