/*
 * Derives a table's stakes and card limits from its game letter, low bet and limit letter. Init
 * looks the letter up in a constant table, turns the low bet into the small bet, and takes blinds
 * or ante and bring-in from that.
 */
#include "protocol/GameRules.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <stdexcept>
#include <string>

namespace {

struct GameLimits {
    int letter;
    bool isBoardGame;
    std::uint32_t maxBoardCardsUsed;
    std::uint32_t maxHoleCardsUsed;
    bool hasLowHand;
};

// The card limits are upper bounds: Hold'em may play all five board cards, while Omaha's 3 and 2
// add up to exactly five.
constexpr GameLimits Games[] = {
    {GameLetter::Holdem, true, 5, 2, false},   {GameLetter::Omaha, true, 3, 2, false},
    {GameLetter::OmahaHiLo, true, 3, 2, true}, {GameLetter::Stud, false, 0, 7, false},
    {GameLetter::StudHiLo, false, 0, 7, true},
};

// Returns null for an unknown letter, which Init turns into an exception.
const GameLimits* FindGame(int letter) {
    auto it = std::find_if(std::begin(Games), std::end(Games),
                           [letter](const GameLimits& g) { return g.letter == letter; });
    return it == std::end(Games) ? nullptr : it;
}

// A share of the small bet, never below one cent.
std::int32_t AtLeastOne(std::int32_t amount) {
    return amount == 0 ? 1 : amount;
}

} // namespace

CGameRules::CGameRules(int gameType, int lowBet, int limitType) {
    Init(gameType, lowBet, limitType);
}

void CGameRules::Init(int gameType, int lowBet, int limitType) {
    if (lowBet < 0)
        throw std::logic_error("Not positive low bet");
    const GameLimits* game = FindGame(gameType);
    this->gameType = gameType;
    this->limitType = limitType;
    isBoardGame = game && game->isBoardGame;
    isStud = game && !game->isBoardGame;
    if (!game)
        throw std::logic_error("Unknown game type: " + std::string(1, static_cast<char>(gameType)));

    // Pot-limit and unlimited tables quote the low bet as half the small bet.
    std::int64_t bet = limitType == LimitLetter::Fixed ? lowBet : 2 * std::int64_t{lowBet};
    // The doubling above is done in 64 bits so that this test sees the true value: 1,500,000,000
    // gives 3,000,000,000, which is refused.
    if (bet > std::numeric_limits<std::int32_t>::max())
        throw std::logic_error("Too large low bet");
    smallBet = static_cast<std::int32_t>(bet);

    // A pot-limit low bet of 50 gives a small bet of 100, so blinds of 50 and 100.
    smallBlind = isBoardGame ? AtLeastOne(smallBet / 2) : 0;
    bigBlind = isBoardGame ? smallBet : 0;
    // Division drops the remainder: a small bet of 4 gives 4 / 5 = 0, raised to 1 cent.
    ante = isStud ? AtLeastOne(smallBet / 5) : 0;
    bringIn = isStud ? AtLeastOne(smallBet / 2) : 0;

    maxBoardCardsUsed = game->maxBoardCardsUsed;
    maxHoleCardsUsed = game->maxHoleCardsUsed;
    showLowHint = game->hasLowHand;
    hasHighHand = true;
    hasLowHand = game->hasLowHand;
}
