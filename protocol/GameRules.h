#pragma once

#include <cstdint>

// Game letters of a table record.
namespace GameLetter {
constexpr int Holdem = 'H';
constexpr int Omaha = 'O';
constexpr int OmahaHiLo = 'P';
constexpr int Stud = 'S';
constexpr int StudHiLo = 'T';
} // namespace GameLetter

// Limit letters of a table record; every letter but Fixed plays as pot limit or unlimited.
namespace LimitLetter {
constexpr int Fixed = 'F';
constexpr int PotLimit = 'P';
constexpr int Unlimited = 'U';
} // namespace LimitLetter

// The figures of a table's game: stakes in cents, how many own and board cards one hand
// may use, and whether the game has a low hand. A short-lived value that callers build
// from a table's game letter, low bet and limit letter each time they need it.
class CGameRules {
public:
    // Throws std::logic_error for a negative low bet, an unknown game letter, or a low bet
    // whose small bet does not fit in 32 bits.
    CGameRules(int gameType, int lowBet, int limitType);
    void Init(int gameType, int lowBet, int limitType);

    std::int32_t gameType = 0;
    std::int32_t limitType = 0;
    bool isBoardGame = false;
    bool isStud = false;
    std::int32_t smallBet = 0;
    std::int32_t smallBlind = 0;
    std::int32_t bigBlind = 0;
    std::int32_t ante = 0;
    std::int32_t bringIn = 0;
    std::uint32_t maxBoardCardsUsed = 0;
    std::uint32_t maxHoleCardsUsed = 0;
    bool showLowHint = false;
    bool hasHighHand = false;
    bool hasLowHand = false;
};
