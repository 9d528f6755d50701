#pragma once

#include "protocol/AnimationEvent.h"
#include "protocol/ClientGameState.h"
#include "tools/testserver/dealer/BettingRound.h"
#include "tools/testserver/dealer/DealerSeat.h"
#include "tools/testserver/dealer/Deck.h"

#include <optional>
#include <string>
#include <vector>

namespace TestServer {

struct STableSetup {
    int tableId = 0;
    int smallBlind = 0;
    int bigBlind = 0;
    int seatCount = 6;
    unsigned secPerMove = 0;
};

// One change at the table: the new state with every card face up and no
// client seat, the events that lead to it from the one before, and what the
// seat to act may do.
struct SDealerUpdate {
    Poker::CClientGameState state;
    std::vector<Poker::CAnimationEvent> events;
    SChoice choice;
    std::vector<SChoice> waiting; // by seat while a round runs: what it faces now
    std::vector<bool> shown;      // by seat: cards open to everybody
};

// Runs no-limit hold'em hands at one table, one step per call, with no clock
// and no thread of its own: the caller paces it. Every change is kept as an
// update until taken.
class CDealer {
public:
    CDealer(STableSetup setup, CDeck deck);

    const STableSetup& Setup() const { return m_setup; }
    const DealerSeats& Seats() const { return m_seats; }
    // Takes a free seat with the player's buy-in; false when it is taken.
    bool Seat(int seatIdx, SDealerSeat seat);
    // Between hands only; false during one.
    bool Leave(int seatIdx);
    void SetAway(int seatIdx, bool away);

    // Starts a hand when at least two players with chips are present.
    bool StartHand();
    bool InHand() const { return m_inHand; }
    int HandNumber() const { return m_gameId; }
    int Active() const { return m_round ? m_round->Active() : -1; }
    SChoice Choice() const { return m_round ? m_round->Choice() : SChoice{}; }
    // False, with nothing changed, for an illegal or out-of-turn move.
    bool Play(int seatIdx, int action, int funds);
    // The move time of the seat to act ran out: it checks, or else folds.
    void TimeOut();
    // After a hand: cards and pots off the table, short stacks topped up.
    void ClearTable();

    // Buy-ins and top-ups since the start.
    long long ChipsBroughtIn() const { return m_broughtIn; }

    std::vector<SDealerUpdate> TakeUpdates();
    std::vector<std::string> TakeChat();

    // The state as one connection sees it: its own cards, the others' only
    // when shown, and the action amounts when it is that seat's turn.
    static Poker::CClientGameState ViewFor(const SDealerUpdate& update, int viewerSeat);

private:
    using Events = std::vector<Poker::CAnimationEvent>;

    int NextSeat(int after, bool (*take)(const SDealerSeat&)) const;
    int Post(int seatIdx, int blind, int action, Events& events);
    void DealHoleCards(int first, Events& events);
    void StartRound(int firstToAct, Events& events);
    void EndRound(Events events);
    void DealStreet(Events& events);
    void Showdown();
    void Award(const std::vector<std::vector<int>>& winners, const std::vector<int>& amounts,
               const std::string& how, Events& events);
    std::vector<int> BestSeats(const std::vector<int>& eligible, std::string& handName) const;
    void Publish(Events events, std::string highName = {});
    Poker::CClientGameState Snapshot() const;
    void Say(const std::string& line);
    std::string Money(int cents) const;

    STableSetup m_setup;
    CDeck m_deck;
    DealerSeats m_seats;
    std::vector<int> m_cards; // this hand's deck
    std::size_t m_dealt = 0;
    std::vector<int> m_board;
    std::optional<CBettingRound> m_round;
    int m_street = 0; // 0 preflop .. 3 river
    int m_dealer = -1;
    int m_gameId = 0;
    int m_tableState = 0;
    bool m_inHand = false;
    long long m_broughtIn = 0;
    std::vector<SDealerUpdate> m_updates;
    std::vector<std::string> m_chat;
};

} // namespace TestServer
