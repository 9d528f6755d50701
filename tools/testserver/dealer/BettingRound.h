#pragma once

#include "tools/testserver/dealer/DealerSeat.h"

#include <optional>
#include <set>

namespace TestServer {

// What the seat to act may do: PlayerAction codes and the amounts, in cents
// added from its cash, that a call, a bet or a raise takes.
struct SChoice {
    std::set<int> actions;
    int call = 0;
    int minRaise = 0;
    int maxRaise = 0;
    int step = 0;
};

// A move as it was taken: the action and the chips it moved to the bet.
struct SMove {
    int action = 0;
    int added = 0;
};

// One no-limit betting round over the dealer's seats: whose turn it is, what
// is legal for them and what a move does to the bets.
class CBettingRound {
public:
    // firstToAct: the seat after which the search for the first actor starts
    // is the one before it. Blinds already posted count as bets.
    CBettingRound(DealerSeats& seats, int bigBlind, int firstToAct);

    // The seat to act, or -1 when the round is over.
    int Active() const { return m_active; }
    SChoice Choice() const;
    // What the seat would face if it were its turn now: the amounts a
    // player waiting for his turn is shown.
    SChoice ChoiceFor(int seat) const;
    // The move when it is legal for the seat to act; nothing changes otherwise.
    std::optional<SMove> Apply(int seat, int action, int funds);

private:
    int MaxBet() const;
    int NextActor(int after) const;
    bool Settled() const;

    DealerSeats& m_seats;
    int m_bigBlind;
    int m_lastRaise;
    int m_active = -1;
    std::set<int> m_acted; // since the last bet or raise
};

} // namespace TestServer
