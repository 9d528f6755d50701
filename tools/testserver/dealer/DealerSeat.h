#pragma once

#include <string>
#include <vector>

namespace TestServer {

// One seat as the dealer keeps it, with every card face up.
struct SDealerSeat {
    int playerId = 0; // 0: empty
    std::string nick;
    int avatar = -2;
    int cash = 0;
    int bet = 0;       // in the running betting round
    int committed = 0; // over the whole hand, bets of this round included
    std::vector<int> cards;
    bool away = false;
    bool dealtIn = false;
    bool folded = false;
    bool shown = false; // cards face up for everybody
    int topUpTo = 0;    // scripted opponents get their cash back to this between hands

    bool Occupied() const { return playerId != 0; }
    bool Live() const { return dealtIn && !folded; }
    bool CanAct() const { return Live() && cash > 0; }
};

using DealerSeats = std::vector<SDealerSeat>;

} // namespace TestServer
