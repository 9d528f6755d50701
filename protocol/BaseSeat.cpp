#include "protocol/BaseSeat.h"

#include "protocol/Card.h"
#include "protocol/RecordText.h"

#include <algorithm>
#include <array>

namespace Poker {

namespace {

struct FlagLetter {
    char letter;
    int bit;
};

// The letter places of a seat's dump, in their order. Bit 6 (the gender) has
// no place: the client seat shows it after " gnd="; the seventh place repeats
// bit 5.
constexpr std::array<FlagLetter, 10> FlagLetters = {{
    {'A', 0},
    {'D', 1},
    {'B', 2},
    {'L', 3},
    {'X', 5},
    {'P', 4},
    {'C', 5},
    {'R', 7},
    {'T', 8},
    {'W', 9},
}};

constexpr std::size_t MoneyWidth = 10;

} // namespace

std::string CBaseSeat::ToString() const {
    std::string text = "[";
    for (const auto& place : FlagLetters)
        text += (flags >> place.bit) & 1u ? place.letter : '_';
    return text + " " + PadMoney(cash, -1, MoneyWidth) + " " + PadMoney(bet, -1, MoneyWidth) + " " +
           CardsToText(cards) + " ]";
}

bool CBaseSeat::HasKnownCards() const {
    return (flags & DealtInFlag) && !cards.empty() &&
           std::find(cards.begin(), cards.end(), NoCard) == cards.end();
}

void CBaseSeat::PutToBet(int amount) {
    const int moved = std::min(std::max(amount, 0), std::max(cash, 0));
    cash -= moved;
    bet += moved;
}

void CBaseSeat::ReturnBet() {
    cash += bet;
    bet = 0;
}

} // namespace Poker
