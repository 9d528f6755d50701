/*
 * Tests how a table's stakes and hand limits follow from game type, low bet and limit type. A
 * table of cases drives one parameterised test, and separate tests cover refused arguments and the
 * reuse of an object after a failed Init.
 */
#include "protocol/GameRules.h"

#include <climits>
#include <gtest/gtest.h>

namespace {

// One row: the three arguments, then the values expected from them.
struct RulesCase {
    int game;
    int lowBet;
    int limit;
    std::int32_t smallBet, smallBlind, bigBlind, ante, bringIn;
    std::uint32_t maxHole, maxBoard;
    bool low;
};

// With limit 'F' the small bet is the low bet, otherwise twice that. Board games take it as big
// blind and half of it, at least 1, as small blind: 25 gives 12, and 1 gives 1. The others take a
// fifth as ante and half as bring-in, again rounded down: 6 gives 1 and 3, while 2 gives an ante
// raised to 1. INT_MAX / 2 is the largest low bet that can be doubled.
const RulesCase RulesCases[] = {
    {'H', 100, 'F', 100, 50, 100, 0, 0, 2, 5, false},
    {'H', 100, 'U', 200, 100, 200, 0, 0, 2, 5, false},
    {'H', 100, 'P', 200, 100, 200, 0, 0, 2, 5, false},
    {'H', 1, 'F', 1, 1, 1, 0, 0, 2, 5, false},
    {'H', 0, 'F', 0, 1, 0, 0, 0, 2, 5, false},
    {'O', 25, 'F', 25, 12, 25, 0, 0, 2, 3, false},
    {'P', 40, 'P', 80, 40, 80, 0, 0, 2, 3, true},
    {'S', 100, 'F', 100, 0, 0, 20, 50, 7, 0, false},
    {'S', 3, 'X', 6, 0, 0, 1, 3, 7, 0, false},
    {'T', 2, 'F', 2, 0, 0, 1, 1, 7, 0, true},
    {'T', INT_MAX / 2, 'U', INT_MAX - 1, 0, 0, (INT_MAX - 1) / 5, (INT_MAX - 1) / 2, 7, 0, true},
};

// GoogleTest finds this by its name and argument type, and prints the letters instead of their
// codes.
void PrintTo(const RulesCase& c, std::ostream* os) {
    *os << char(c.game) << " " << c.lowBet << " " << char(c.limit);
}

class Rules : public testing::TestWithParam<RulesCase> {};

TEST_P(Rules, DeriveStakesAndLimits) {
    const RulesCase& c = GetParam();
    CGameRules rules(c.game, c.lowBet, c.limit);
    EXPECT_EQ(rules.gameType, c.game);
    EXPECT_EQ(rules.limitType, c.limit);
    bool board = c.game == 'H' || c.game == 'O' || c.game == 'P';
    EXPECT_EQ(rules.isBoardGame, board);
    EXPECT_EQ(rules.isStud, !board);
    EXPECT_EQ(rules.smallBet, c.smallBet);
    EXPECT_EQ(rules.smallBlind, c.smallBlind);
    EXPECT_EQ(rules.bigBlind, c.bigBlind);
    EXPECT_EQ(rules.ante, c.ante);
    EXPECT_EQ(rules.bringIn, c.bringIn);
    EXPECT_EQ(rules.maxHoleCardsUsed, c.maxHole);
    EXPECT_EQ(rules.maxBoardCardsUsed, c.maxBoard);
    EXPECT_TRUE(rules.hasHighHand);
    EXPECT_EQ(rules.hasLowHand, c.low);
    EXPECT_EQ(rules.showLowHint, c.low);
}

INSTANTIATE_TEST_SUITE_P(GameRules, Rules, testing::ValuesIn(RulesCases));

TEST(GameRules, RefusesBadGames) {
    // The row with 'X' and -1 fixes the order of the checks: the low bet is tested before the game
    // type.
    struct {
        int game, lowBet, limit;
        const char* text;
    } const cases[] = {
        {'X', 100, 'F', "Unknown game type: X"},
        {'h', 100, 'F', "Unknown game type: h"},
        {'H', -1, 'F', "Not positive low bet"},
        {'X', -1, 'F', "Not positive low bet"},
        // Twice the low bet would not fit in the 32-bit small bet.
        {'H', INT_MAX / 2 + 1, 'P', "Too large low bet"},
    };
    for (const auto& c : cases) {
        try {
            CGameRules rules(c.game, c.lowBet, c.limit);
            ADD_FAILURE() << "no error for " << char(c.game) << " " << c.lowBet;
        } catch (const std::logic_error& e) {
            EXPECT_STREQ(e.what(), c.text);
        }
    }
    // A fixed-limit table takes the low bet as it is.
    EXPECT_EQ(CGameRules('H', INT_MAX, 'F').smallBet, INT_MAX);
}

TEST(GameRules, InitAfterAFailureStartsAfresh) {
    // Starts from a game with a low hand and an ante, so that values left over from it would show
    // after the second Init. The failed one must already have cleared both kinds of game.
    CGameRules rules('T', 2, 'F');
    EXPECT_THROW(rules.Init('X', 100, 'F'), std::logic_error);
    EXPECT_FALSE(rules.isBoardGame);
    EXPECT_FALSE(rules.isStud);
    rules.Init('H', 100, 'F');
    EXPECT_TRUE(rules.isBoardGame);
    EXPECT_FALSE(rules.hasLowHand);
    EXPECT_EQ(rules.ante, 0);
    EXPECT_EQ(rules.bigBlind, 100);
}

} // namespace
