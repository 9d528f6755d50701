/*
 * Prepares a received game state for drawing. The constructor takes over the message, points
 * m_state and m_events into it, masks impossible card codes and copies the starting amounts.
 * BuildStacks must run with a skin before any chip picture exists; the Rebuild methods then redo
 * single pictures from the live state. ComputeBestHands works apart from the pictures and fills
 * the showdown results that the getters return.
 */
#include "clients/common/dialogs/QueuedGameState.h"

#include "protocol/GameRules.h"
#include "protocol/HandEvaluator.h"
#include "protocol/TableInfo.h"

namespace {

// Cards are 0 to 51 and -1 is a hidden card, so 52 or -7 turns into -1 here.
void HideUnknownCards(std::vector<int>& cards) {
    for (int& card : cards)
        if (card < -1 || card > 51)
            card = -1;
}

// Gives null for a negative index, for one past the end and for an entry that holds no object.
template <class T> T* At(const std::vector<std::unique_ptr<T>>& list, int index) {
    return index >= 0 && static_cast<std::size_t>(index) < list.size()
               ? list[static_cast<std::size_t>(index)].get()
               : nullptr;
}

} // namespace

bool IsShowdownState(const Poker::CClientGameState& state) {
    return state.tableState == 2 || (state.tableState == 0 && !state.desk.cards.empty());
}

std::pair<CHandRank, CHandRank> EvaluateHands(const std::vector<int>& own,
                                              const std::vector<int>& board, int gameLetter,
                                              int lowBet, int limitLetter) {
    // Whatever the rules or the evaluator throw ends as two default ranks, so ComputeBestHands can
    // go on with the next seat.
    try {
        const CGameRules rules(gameLetter, lowBet, limitLetter);
        CHandEvaluator evaluator;
        evaluator.SetCards(own, board, rules.maxHoleCardsUsed, rules.maxBoardCardsUsed);
        return {evaluator.BestHighHand(),
                rules.hasLowHand ? evaluator.BestLowHand() : CHandRank{CHandRank::NoLow, {}}};
    } catch (const std::exception&) {
        return {};
    }
}

// m_message has to stay declared before m_state and m_events: members are initialised in
// declaration order, and both pointers lead into the message.
CQueuedGameState::CQueuedGameState(std::unique_ptr<Poker::CMessage> message,
                                   const Poker::CTableInfo& table)
    : m_message(std::move(message)),
      m_state(&m_message->Record<Poker::CClientGameState>("gameState")),
      m_events(&m_message->List<Poker::CAnimationEvent>("events").Elements()) {
    HideUnknownCards(m_state->desk.cards);
    for (auto& seat : m_state->seats)
        HideUnknownCards(seat.cards);
    potAmounts = m_state->sidePots;
    rakeAmount = m_state->desk.rake;
    for (const auto& seat : m_state->seats)
        seatBets.push_back(seat.bet);
    preferredChipValue = table.baseStake;
    moneyLetter = table.mt;
}

std::unique_ptr<CChipStackImage> CQueuedGameState::MakeStack(int amount) const {
    return std::make_unique<CChipStackImage>(amount, moneyLetter, preferredChipValue, *m_skin);
}

void CQueuedGameState::BuildStacks(const CChipSkin* skin) {
    m_skin = skin;
    if (!m_skin)
        return;
    RebuildRakeStack();
    RebuildPotStacks();
    m_seatStacks.clear();
    // The seat pictures come from the bets copied at construction, while RebuildSeatStack reads
    // the bet the state holds now.
    for (const int bet : seatBets)
        m_seatStacks.push_back(MakeStack(bet));
}

void CQueuedGameState::RebuildSeatStack(int seat) {
    if (!m_skin || seat < 0 || static_cast<std::size_t>(seat) >= m_state->seats.size())
        return;
    const auto index = static_cast<std::size_t>(seat);
    // Growing fills the gap with null: with no stacks yet, seat 4 makes five entries, and
    // SeatStack gives null for seats 0 to 3.
    if (m_seatStacks.size() <= index)
        m_seatStacks.resize(index + 1);
    m_seatStacks[index] = MakeStack(m_state->seats[index].bet);
}

void CQueuedGameState::RebuildPotStacks() {
    if (!m_skin)
        return;
    m_potStacks.clear();
    for (const int pot : m_state->sidePots)
        m_potStacks.push_back(MakeStack(pot));
}

void CQueuedGameState::RebuildRakeStack() {
    if (m_skin)
        m_rakeStack = MakeStack(m_state->desk.rake);
}

const CChipStackImage* CQueuedGameState::PotStack(int pot) const {
    return At(m_potStacks, pot);
}

const CChipStackImage* CQueuedGameState::SeatStack(int seat) const {
    return At(m_seatStacks, seat);
}

const std::optional<std::pair<CHandRank, CHandRank>>& CQueuedGameState::SeatBest(int seat) const {
    // Static, because the method returns a reference that must outlive the call.
    static const std::optional<std::pair<CHandRank, CHandRank>> none;
    return seat >= 0 && static_cast<std::size_t>(seat) < m_seatBest.size()
               ? m_seatBest[static_cast<std::size_t>(seat)]
               : none;
}

void CQueuedGameState::ComputeBestHands(int gameLetter, int lowBet, int limitLetter) {
    // Clearing comes before the showdown test, so a call outside showdown also wipes the results
    // of an earlier one.
    m_seatBest.assign(m_state->seats.size(), std::nullopt);
    m_bestHigh = {};
    m_bestLow = {};
    if (!IsShowdownState(*m_state))
        return;
    for (std::size_t i = 0; i < m_state->seats.size(); ++i) {
        const auto& seat = m_state->seats[i];
        if (!seat.HasKnownCards())
            continue;
        m_seatBest[i] =
            EvaluateHands(seat.cards, m_state->desk.cards, gameLetter, lowBet, limitLetter);
        // The better high hand compares greater, the better low hand smaller; on a tie the rank
        // already kept stays.
        if (m_seatBest[i]->first.Compare(m_bestHigh) > 0)
            m_bestHigh = m_seatBest[i]->first;
        if (m_seatBest[i]->second.Compare(m_bestLow) < 0)
            m_bestLow = m_seatBest[i]->second;
    }
}
