#pragma once

// A card travels as one integer, rank * 4 + suit: ranks 0..12 for 2..A, suits 0..3 for
// clubs, diamonds, hearts and spades. NoCard stands for a missing or a face-down card.
namespace Poker {

constexpr int NoCard = -1;
constexpr int CardRankCount = 13;
constexpr int CardSuitCount = 4;
constexpr int DeckSize = CardRankCount * CardSuitCount;
constexpr int AceRank = 12;
constexpr int KingRank = 11;

// The shift keeps the sign, so NoCard has rank -1.
constexpr int CardRank(int card) {
    return card >> 2;
}
constexpr int CardSuit(int card) {
    return card & 3;
}
constexpr int MakeCard(int rank, int suit) {
    return rank * 4 + suit;
}

} // namespace Poker
