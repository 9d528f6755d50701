/*
 * Plays hands from blinds to showdown and queues snapshots of the table together with the events
 * that led to them. StartHand posts blinds, deals and opens a round; Play and TimeOut feed moves
 * to it, and EndRound collects the bets, then deals the next street or goes to Showdown.
 * StartRound and EndRound call each other, so an all-in hand runs to its end inside one call.
 * Publish stores states with the live hands open, and ViewFor turns one into what a given seat may
 * see. ClearTable belongs between Showdown and the next StartHand.
 */
#include "tools/testserver/dealer/Dealer.h"

#include "protocol/Card.h"
#include "protocol/Constants.h"
#include "protocol/Enumerations.h"
#include "protocol/HandEvaluator.h"
#include "protocol/Money.h"
#include "tools/testserver/dealer/Pots.h"

#include <array>
#include <utility>

namespace TestServer {

namespace {

using Poker::CAnimationEvent;

constexpr int Code(PlayerAction action) {
    return static_cast<int>(action);
}

CAnimationEvent Event(AnimationType type, int seatIdx, int action = 0, int funds = 0) {
    CAnimationEvent event;
    event.type = static_cast<int>(type);
    event.seatIdx = seatIdx;
    event.action = action;
    event.funds = funds;
    return event;
}

// Decides who joins a new hand. StartHand copies the answer to dealtIn, which going away or losing
// all chips later in the hand does not change.
bool CanPlay(const SDealerSeat& seat) {
    return seat.Occupied() && !seat.away && seat.cash > 0;
}
bool DealtIn(const SDealerSeat& seat) {
    return seat.dealtIn;
}
bool CanAct(const SDealerSeat& seat) {
    return seat.CanAct();
}

const char* HandName(int category) {
    static constexpr std::array<const char*, 10> Names = {
        "High Card", "One Pair",   "Two Pair",       "Three of a Kind", "Straight",
        "Flush",     "Full House", "Four of a Kind", "Straight Flush",  "Royal Flush"};
    return Names.at(static_cast<unsigned>(category));
}

std::string OwnHandName(const std::vector<int>& own, const std::vector<int>& board) {
    // Codes 20 and 23 both divide to 5, so the name is One Pair; 20 and 24 give 5 and 6, so High
    // Card.
    if (board.size() < 3) // a card's rank is its code divided by four
        return HandName(own[0] / 4 == own[1] / 4 ? 1 : 0);
    CHandEvaluator evaluator;
    evaluator.SetCards(own, board, 2, 5);
    return HandName(evaluator.BestHighHand().category);
}

// The dealer's words for a move; the amount follows where there is one.
const char* Verb(int action) {
    switch (static_cast<PlayerAction>(action)) {
    case PlayerAction::Fold:
        return "folds";
    case PlayerAction::Check:
        return "checks";
    case PlayerAction::Call:
        return "calls";
    case PlayerAction::Bet:
        return "bets";
    case PlayerAction::Raise:
        return "raises";
    case PlayerAction::SmallBlind:
        return "posts the small blind";
    case PlayerAction::BigBlind:
        return "posts the big blind";
    default:
        return "acts";
    }
}

constexpr std::array<int, 4> StreetCards = {0, 3, 1, 1};
constexpr int NoSeat = static_cast<int>(NoIndex);

} // namespace

CDealer::CDealer(STableSetup setup, CDeck deck)
    : m_setup(setup), m_deck(std::move(deck)), m_seats(static_cast<unsigned>(setup.seatCount)) {}

bool CDealer::Seat(int seatIdx, SDealerSeat seat) {
    if (seatIdx < 0 || seatIdx >= m_setup.seatCount ||
        m_seats[static_cast<unsigned>(seatIdx)].Occupied())
        return false;
    // m_broughtIn counts the chips carried to the table: raised here and by top-ups, lowered in
    // Leave. Bets and wins do not touch it.
    m_broughtIn += seat.cash;
    m_seats[static_cast<unsigned>(seatIdx)] = std::move(seat);
    Publish({});
    return true;
}

bool CDealer::Leave(int seatIdx) {
    // A dealt-in seat stays until the hand ends, even after a fold, since the pots are still split
    // from its committed chips.
    if (m_inHand && m_seats.at(static_cast<unsigned>(seatIdx)).dealtIn)
        return false;
    m_broughtIn -= m_seats.at(static_cast<unsigned>(seatIdx)).cash;
    m_seats[static_cast<unsigned>(seatIdx)] = SDealerSeat{};
    Publish({});
    return true;
}

void CDealer::SetAway(int seatIdx, bool away) {
    m_seats.at(static_cast<unsigned>(seatIdx)).away = away;
    Publish({});
}

int CDealer::NextSeat(int after, bool (*take)(const SDealerSeat&)) const {
    const int count = m_setup.seatCount;
    for (int step = 1; step <= count; ++step) {
        // The second modulo keeps the index from going negative. An after of -1, when there is no
        // dealer yet, makes seat 0 the first candidate; otherwise the last step reaches after
        // itself, so a lone match is found.
        const int seat = ((after + step) % count + count) % count;
        if (take(m_seats[static_cast<unsigned>(seat)]))
            return seat;
    }
    return -1;
}

bool CDealer::StartHand() {
    int players = 0;
    for (const auto& seat : m_seats)
        players += CanPlay(seat);
    if (m_inHand || players < 2)
        return false;
    // dealtIn has to be set before the button moves, as NextSeat below picks among dealt-in seats.
    // cards, folded and shown are not reset here: ClearTable does that after the previous hand.
    for (auto& seat : m_seats)
        seat.dealtIn = CanPlay(seat);
    ++m_gameId;
    m_inHand = true;
    m_tableState = 1;
    m_street = 0;
    m_board.clear();
    m_cards = m_deck.NextHand();
    m_dealt = 0;
    m_dealer = NextSeat(m_dealer, DealtIn);
    Say("Hand #" + std::to_string(m_gameId) + " starts.");
    Events events{Event(AnimationType::ChangeDealer, m_dealer)};
    // With two players the button posts the small blind and, being next after the big blind, also
    // acts first. With seats 0, 2 and 5 and the button on 0, seat 2 is small, 5 is big and 0
    // opens.
    const int small = players == 2 ? m_dealer : NextSeat(m_dealer, DealtIn);
    const int big = NextSeat(small, DealtIn);
    Post(small, m_setup.smallBlind, Code(PlayerAction::SmallBlind), events);
    Post(big, m_setup.bigBlind, Code(PlayerAction::BigBlind), events);
    DealHoleCards(small, events);
    StartRound(NextSeat(big, DealtIn), events);
    return true;
}

int CDealer::Post(int seatIdx, int blind, int action, Events& events) {
    auto& seat = m_seats[static_cast<unsigned>(seatIdx)];
    // A short stack posts what it has: 60 in cash against a blind of 100 posts 60. bet counts this
    // round and committed the whole hand, so both grow.
    const int amount = std::min(blind, seat.cash);
    seat.cash -= amount;
    seat.bet += amount;
    seat.committed += amount;
    events.push_back(Event(AnimationType::ChangeBet, seatIdx, 0, seat.bet));
    events.push_back(Event(AnimationType::PlayerAction, seatIdx, action, amount));
    Say(seat.nick + " " + Verb(action) + " " + Money(amount) + ".");
    return amount;
}

void CDealer::DealHoleCards(int first, Events& events) {
    for (int round = 0; round < 2; ++round) {
        int seatIdx = first;
        // first must be dealt in: the loop steps over dealt-in seats and ends only on coming back
        // to it.
        do {
            m_seats[static_cast<unsigned>(seatIdx)].cards.push_back(m_cards[m_dealt++]);
            events.push_back(Event(AnimationType::CardToPlayer, seatIdx));
            seatIdx = NextSeat(seatIdx, DealtIn);
        } while (seatIdx != first);
    }
}

void CDealer::StartRound(int firstToAct, Events& events) {
    m_round.emplace(m_seats, m_setup.bigBlind, firstToAct < 0 ? 0 : firstToAct);
    // Blinds alone can put players all in and leave nobody a decision; the round then ends before
    // it opens.
    if (m_round->Active() < 0)
        return EndRound(std::move(events));
    events.push_back(Event(AnimationType::ChangeActive, m_round->Active()));
    Publish(std::move(events));
}

bool CDealer::Play(int seatIdx, int action, int funds) {
    if (!m_round)
        return false;
    const auto move = m_round->Apply(seatIdx, action, funds);
    if (!move)
        return false;
    const auto& seat = m_seats[static_cast<unsigned>(seatIdx)];
    Say(seat.nick + " " + Verb(action) + (move->added ? " " + Money(move->added) : "") + ".");
    Events events{Event(AnimationType::PlayerAction, seatIdx, action, move->added)};
    // Built before EndRound, which sets seat.bet to zero.
    if (move->added)
        events.push_back(Event(AnimationType::ChangeBet, seatIdx, 0, seat.bet));
    if (m_round->Active() >= 0) {
        events.push_back(Event(AnimationType::ChangeActive, m_round->Active()));
        Publish(std::move(events));
    } else {
        EndRound(std::move(events));
    }
    return true;
}

void CDealer::TimeOut() {
    const int active = Active();
    if (active < 0)
        return;
    // A check costs nothing, so the silent player keeps his hand; facing a bet, he folds.
    const bool free = Choice().actions.count(Code(PlayerAction::Check)) != 0;
    Play(active, Code(free ? PlayerAction::Check : PlayerAction::Fold), 0);
}

// The bets go to the pots in a state of their own, so that the pots exist
// when the winners take them.
void CDealer::EndRound(Events events) {
    m_round.reset();
    int bets = 0;
    for (auto& seat : m_seats) {
        bets += seat.bet;
        seat.bet = 0;
    }
    if (bets > 0)
        events.push_back(Event(AnimationType::BetsToPot, NoSeat, 0, bets));
    int live = 0, canAct = 0;
    for (const auto& seat : m_seats) {
        live += seat.Live();
        canAct += seat.CanAct();
    }
    if (live < 2 || m_street == 3) {
        if (!events.empty())
            Publish(std::move(events));
        return Showdown();
    }
    DealStreet(events);
    // Each pass deals one more street. After an all-in on the flop, street 1, the first pass deals
    // street 2, the second street 3, and the third reaches Showdown; the events pile up and go out
    // in one update.
    if (canAct < 2) // nobody left to bet against: the board runs out
        return EndRound(std::move(events));
    StartRound(NextSeat(m_dealer, CanAct), events);
}

void CDealer::DealStreet(Events& events) {
    // Raised before the lookup, so StreetCards is read for the new street; EndRound does not come
    // here once street 3 is out.
    ++m_street;
    for (int i = 0; i < StreetCards[static_cast<unsigned>(m_street)]; ++i) {
        m_board.push_back(m_cards[m_dealt++]);
        events.push_back(Event(AnimationType::CardToTable, NoSeat));
    }
}

std::vector<int> CDealer::BestSeats(const std::vector<int>& eligible, std::string& handName) const {
    std::vector<int> best;
    CHandRank bestRank;
    for (int seatIdx : eligible) {
        CHandEvaluator evaluator;
        evaluator.SetCards(m_seats[static_cast<unsigned>(seatIdx)].cards, m_board, 2, 5);
        const CHandRank rank = evaluator.BestHighHand();
        // The first hand is taken without a comparison, as bestRank holds no real hand yet. A tie
        // gives 0 and joins the list; a better hand empties it first.
        const int order = best.empty() ? 1 : rank.Compare(bestRank);
        if (order > 0) {
            best.clear();
            bestRank = rank;
        }
        if (order >= 0)
            best.push_back(seatIdx);
    }
    handName = HandName(bestRank.category);
    return best;
}

void CDealer::Showdown() {
    int live = 0;
    for (const auto& seat : m_seats)
        live += seat.Live();
    const auto pots = CPots::Split(m_seats);
    std::vector<std::vector<int>> winners;
    std::vector<int> amounts;
    std::string highName;
    for (const auto& pot : pots) {
        std::string name;
        // A pot with one claimant goes to it without ranking hands, which also covers a hand won
        // by folds before five board cards are out.
        winners.push_back(pot.eligible.size() > 1 ? BestSeats(pot.eligible, name) : pot.eligible);
        amounts.push_back(pot.amount);
        if (highName.empty() && live > 1)
            highName = name;
    }
    // Set before Publish copies the flags; when everybody else folded, the winner's cards stay
    // hidden.
    if (live > 1)
        for (auto& seat : m_seats)
            seat.shown = seat.Live();
    Events events;
    Award(winners, amounts, live > 1 ? " with " + highName : std::string(), events);
    m_tableState = 2;
    m_inHand = false;
    Publish(std::move(events), highName);
}

// Split pots go in equal shares; the odd chips to the first winners after the button.
void CDealer::Award(const std::vector<std::vector<int>>& winners, const std::vector<int>& amounts,
                    const std::string& how, Events& events) {
    for (std::size_t pot = 0; pot < winners.size(); ++pot) {
        const int count = static_cast<int>(winners[pot].size());
        for (int i = 0; i < count; ++i) {
            // For a pot of 100 and three winners, 100 / 3 is 33 with 1 over, so entry 0 gets 34
            // and the others 33: the shares add up to the pot.
            const int share = amounts[pot] / count + (i < amounts[pot] % count ? 1 : 0);
            const int seatIdx = winners[pot][static_cast<unsigned>(i)];
            m_seats[static_cast<unsigned>(seatIdx)].cash += share;
            events.push_back(
                Event(AnimationType::PotToPlayer, seatIdx, static_cast<int>(pot), share));
            events.push_back(Event(AnimationType::PlayerWin, seatIdx));
            Say(m_seats[static_cast<unsigned>(seatIdx)].nick + " wins " + Money(share) + how + ".");
        }
    }
    // Snapshot derives the pots from committed, so clearing it empties them in the state published
    // next.
    for (auto& seat : m_seats)
        seat.committed = 0;
}

void CDealer::ClearTable() {
    for (auto& seat : m_seats) {
        seat.cards.clear();
        seat.dealtIn = seat.folded = seat.shown = false;
        // With 300 left and topUpTo at 1000, 700 is counted as brought in; a seat at or above the
        // mark keeps its cash.
        if (seat.Occupied() && seat.cash < seat.topUpTo) {
            m_broughtIn += seat.topUpTo - seat.cash;
            seat.cash = seat.topUpTo;
        }
    }
    m_board.clear();
    m_tableState = 0;
    Publish({});
}

Poker::CClientGameState CDealer::Snapshot() const {
    Poker::CClientGameState state;
    state.tableState = m_tableState;
    state.tableId = m_setup.tableId;
    state.gameId = m_gameId;
    state.roundN = m_street;
    state.dealerIdx = m_dealer < 0 ? NoSeat : m_dealer;
    state.activeIdx = Active() < 0 ? NoSeat : Active();
    state.secPerMove = m_setup.secPerMove;
    state.secRemains = m_setup.secPerMove;
    state.desk.cards = m_board;
    DealerSeats inPot = m_seats;
    // committed includes the current bet, which out.bet shows separately. A seat with 300
    // committed, 200 of it bet this round, counts 100 towards the pots, so no chip is shown twice.
    for (auto& seat : inPot)
        seat.committed -= seat.bet;
    for (const auto& pot : CPots::Split(inPot)) {
        state.sidePots.push_back(pot.amount);
        state.desk.pot += pot.amount;
    }
    for (const auto& seat : m_seats) {
        Poker::CClientSeat out;
        out.playerId = seat.playerId;
        out.nick = seat.nick;
        out.avatar = seat.avatar;
        out.cash = seat.cash;
        out.bet = seat.bet;
        if (seat.away)
            out.flags |= Poker::CBaseSeat::SittingOutFlag;
        // The cards are real here; ViewFor has to mask them before a state goes to a player.
        if (seat.Live()) {
            out.flags |= Poker::CBaseSeat::DealtInFlag;
            out.cards = seat.cards;
        }
        state.seats.push_back(std::move(out));
    }
    return state;
}

// shown and the choices are copied beside the state because updates wait in a queue: ClearTable or
// a later move may change the seats before TakeUpdates fetches them. waiting gets one entry per
// seat, empty ones included, so that it can be indexed by seat.
void CDealer::Publish(Events events, std::string highName) {
    SDealerUpdate update;
    update.state = Snapshot();
    update.state.highCName = std::move(highName);
    update.events = std::move(events);
    update.choice = Choice();
    for (std::size_t i = 0; i < m_seats.size(); ++i) {
        update.shown.push_back(m_seats[i].shown);
        if (m_round && m_seats[i].CanAct())
            update.waiting.push_back(m_round->ChoiceFor(static_cast<int>(i)));
        else
            update.waiting.emplace_back();
    }
    m_updates.push_back(std::move(update));
}

Poker::CClientGameState CDealer::ViewFor(const SDealerUpdate& update, int viewerSeat) {
    Poker::CClientGameState state = update.state;
    // Runs before the early return for spectators, so a viewerSeat of -1 gets only the shown
    // hands.
    for (std::size_t i = 0; i < state.seats.size(); ++i)
        if (static_cast<int>(i) != viewerSeat && !update.shown[i])
            for (int& card : state.seats[i].cards)
                card = Poker::NoCard;
    if (viewerSeat < 0)
        return state;
    state.clientIdx = viewerSeat;
    // Before the showdown names the winner's hand, a player sees the name
    // of his own best hand: a pair or a high card before the flop.
    const auto& own = state.seats.at(static_cast<unsigned>(viewerSeat)).cards;
    if (state.highCName.empty() && state.tableState == 1 && own.size() == 2)
        state.highCName = OwnHandName(own, state.desk.cards);
    // The amounts also reach a player waiting for his turn, whose choices
    // made in advance are captioned and checked against them.
    const bool active = state.activeIdx == viewerSeat;
    const unsigned seat = static_cast<unsigned>(viewerSeat);
    const SChoice& faced = active ? update.choice
                           : seat < update.waiting.size() ? update.waiting[seat]
                                                          : SChoice{};
    if (active)
        state.availableActions = faced.actions;
    state.callFunds = faced.call;
    state.minRaiseFunds = faced.minRaise;
    state.maxRaiseFunds = faced.maxRaise;
    state.stepFunds = faced.step;
    return state;
}

std::vector<SDealerUpdate> CDealer::TakeUpdates() {
    // Hands over the queue and leaves it empty, so an update is fetched once, in the order
    // published.
    return std::exchange(m_updates, {});
}

std::vector<std::string> CDealer::TakeChat() {
    return std::exchange(m_chat, {});
}

void CDealer::Say(const std::string& line) {
    m_chat.push_back(line);
}

std::string CDealer::Money(int cents) const {
    return FormatMoney(cents, static_cast<int>(MoneyType::PlayMoney));
}

} // namespace TestServer
