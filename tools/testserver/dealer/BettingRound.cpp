/*
 * Runs one betting round directly on the dealer's seats: it finds who acts, computes what is legal
 * and moves chips from cash to bets. Apply is the step that changes seats; it checks the move
 * against Choice, updates the seat and then lets Settled decide between ending the round and
 * asking NextActor.
 */
#include "tools/testserver/dealer/BettingRound.h"

#include "protocol/Enumerations.h"

#include <algorithm>

namespace TestServer {

namespace {

constexpr int Code(PlayerAction action) {
    return static_cast<int>(action);
}

} // namespace

CBettingRound::CBettingRound(DealerSeats& seats, int bigBlind, int firstToAct)
    : m_seats(seats), m_bigBlind(bigBlind), m_lastRaise(bigBlind) {
    const int count = static_cast<int>(seats.size());
    // NextActor starts one past its argument, so the seat before firstToAct is passed: with 6
    // seats and firstToAct 0, (0 + 5) % 6 is 5 and seat 0 is tested first.
    m_active = NextActor((firstToAct + count - 1) % count);
    if (Settled())
        m_active = -1;
}

int CBettingRound::MaxBet() const {
    int max = 0;
    for (const auto& seat : m_seats)
        max = std::max(max, seat.bet);
    return max;
}

int CBettingRound::NextActor(int after) const {
    const int count = static_cast<int>(m_seats.size());
    for (int step = 1; step <= count; ++step) {
        const int seat = (after + step) % count;
        if (m_seats[static_cast<unsigned>(seat)].CanAct())
            return seat;
    }
    return -1;
}

// Over when one player is left, or when everybody who can still act has
// acted since the last raise and matched the highest bet.
bool CBettingRound::Settled() const {
    const int max = MaxBet();
    int live = 0, canAct = 0, lastActor = -1;
    bool pending = false;
    for (int i = 0; i < static_cast<int>(m_seats.size()); ++i) {
        const auto& seat = m_seats[static_cast<unsigned>(i)];
        live += seat.Live();
        if (!seat.CanAct())
            continue;
        ++canAct;
        lastActor = i;
        // Matching the bet is not enough: a big blind whom everybody called has not acted yet, so
        // the round stays open for it.
        pending |= seat.bet < max || !m_acted.count(i);
    }
    if (live < 2 || !pending)
        return true;
    // A lone player with chips who already matches the bet has nobody to bet against.
    return canAct == 1 && m_seats[static_cast<unsigned>(lastActor)].bet >= max;
}

SChoice CBettingRound::Choice() const {
    return m_active < 0 ? SChoice{} : ChoiceFor(m_active);
}

SChoice CBettingRound::ChoiceFor(int seatIdx) const {
    SChoice choice;
    const auto& seat = m_seats.at(static_cast<unsigned>(seatIdx));
    const int max = MaxBet();
    const int toCall = std::max(0, max - seat.bet);
    choice.call = std::min(toCall, seat.cash);
    choice.step = m_bigBlind;
    choice.maxRaise = seat.cash;
    if (toCall == 0) {
        choice.actions.insert(Code(PlayerAction::Check));
    } else {
        choice.actions.insert(Code(PlayerAction::Fold));
        choice.actions.insert(Code(PlayerAction::Call));
    }
    bool othersCanCall = false;
    for (int i = 0; i < static_cast<int>(m_seats.size()); ++i)
        othersCanCall |= i != seatIdx && m_seats[static_cast<unsigned>(i)].CanAct();
    if (seat.cash > toCall && othersCanCall) {
        choice.actions.insert(Code(max == 0 ? PlayerAction::Bet : PlayerAction::Raise));
        // Amounts are chips added, not the new total. With a top bet of 300, a last raise of 200
        // and 100 already bet, toCall is 200 and the minimum 400, making a bet of 500; a shorter
        // stack may go in whole.
        choice.minRaise = std::min(seat.cash, max == 0 ? m_bigBlind : toCall + m_lastRaise);
    }
    return choice;
}

std::optional<SMove> CBettingRound::Apply(int seatIdx, int action, int funds) {
    // The second test is needed because a seatIdx of -1 would equal m_active in a finished round.
    if (seatIdx != m_active || m_active < 0)
        return std::nullopt;
    const SChoice choice = Choice();
    if (!choice.actions.count(action))
        return std::nullopt;
    auto& seat = m_seats[static_cast<unsigned>(seatIdx)];
    const int max = MaxBet();
    SMove move{action, 0};
    if (action == Code(PlayerAction::Fold)) {
        seat.folded = true;
    } else if (action == Code(PlayerAction::Call)) {
        move.added = choice.call;
    } else if (action == Code(PlayerAction::Bet) || action == Code(PlayerAction::Raise)) {
        if (funds < choice.minRaise || funds > choice.maxRaise)
            return std::nullopt;
        move.added = funds;
        const int raisedBy = seat.bet + funds - max;
        // An all-in below the minimum leaves m_lastRaise as it was, so the next minimum does not
        // shrink.
        if (raisedBy >= m_lastRaise)
            m_lastRaise = raisedBy;
        // Everybody else has to answer the new bet; the raiser is put back below.
        m_acted.clear();
    }
    seat.cash -= move.added;
    seat.bet += move.added;
    seat.committed += move.added;
    m_acted.insert(seatIdx);
    m_active = Settled() ? -1 : NextActor(seatIdx);
    return move;
}

} // namespace TestServer
