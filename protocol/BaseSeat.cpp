#include "protocol/BaseSeat.h"

#include <algorithm>

namespace Poker {

bool CBaseSeat::HasKnownCards() const {
    return (flags & DealtInFlag) && !cards.empty() &&
           std::find(cards.begin(), cards.end(), -1) == cards.end();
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
