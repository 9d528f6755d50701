#include "protocol/BaseSeat.h"

#include "protocol/Card.h"
#include "protocol/RecordText.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <limits>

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

namespace {

// Server amounts may lie near the ends of the range; a sum of two of them is
// taken in 64 bits and kept within int rather than wrapped.
int ClampedSum(int a, int b) {
    const std::int64_t sum = std::int64_t{a} + b;
    return static_cast<int>(std::clamp<std::int64_t>(sum, std::numeric_limits<int>::min(),
                                                      std::numeric_limits<int>::max()));
}

} // namespace

void CBaseSeat::PutToBet(int amount) {
    const int moved = std::min(std::max(amount, 0), std::max(cash, 0));
    cash -= moved;
    bet = ClampedSum(bet, moved);
}

void CBaseSeat::ReturnBet() {
    cash = ClampedSum(cash, bet);
    bet = 0;
}

} // namespace Poker
