/*
 * Answers questions about one table from its queue of game states: what is on screen, whether the
 * player is seated or to act, how much time is left, which cards belong to the best hands. The
 * answers about the shown state are derived from the queue's front at each call, while the clock
 * and the own best hands are stored and have to be renewed through StartClock and UpdateHandRanks.
 * Returned pointers stay owned by the queue.
 */
#include "clients/common/dialogs/GameData.h"

#include "protocol/Constants.h"
#include "protocol/GameRules.h"

#include <algorithm>

// A negative seat count gives no marks; cast unclamped to size_t it would ask for a huge vector.
CGameData::CGameData(const Poker::CTableInfo& table, int gameLetter, unsigned tournamentId)
    : m_gameLetter(gameLetter), m_table(table), m_tournamentId(tournamentId),
      m_marks(static_cast<std::size_t>(std::max(0, table.seats))) {}

CGameData::~CGameData() = default;

bool CGameData::CanChooseSeat() const {
    return !m_queue.empty() && !IsSeatedInShownState();
}

CQueuedGameState* CGameData::Record(std::size_t index) const {
    return index < m_queue.size() ? m_queue[index].get() : nullptr;
}

CQueuedGameState* CGameData::FrontRecord() const {
    return Record(0);
}

const Poker::CClientGameState* CGameData::ShownState() const {
    return m_queue.empty() ? nullptr : &m_queue.front()->State();
}

Poker::CClientGameState* CGameData::MutableShownState() {
    return m_queue.empty() ? nullptr : &m_queue.front()->State();
}

const Poker::CClientGameState* CGameData::NextState() const {
    return m_queue.size() < 2 ? nullptr : &m_queue[1]->State();
}

const Poker::CClientGameState* CGameData::LastGameState() const {
    return m_queue.empty() ? nullptr : &m_queue.back()->State();
}

const Poker::CClientGameState* CGameData::PreviousState() const {
    if (m_queue.empty())
        return nullptr;
    // Three queued states give index 1, a single one gives index 0; the size is tested first
    // because 1 - 2 would wrap around as an unsigned number.
    return &m_queue[m_queue.size() < 2 ? 0 : m_queue.size() - 2]->State();
}

void CGameData::ClearQueue() {
    // Destroys the records, so pointers obtained earlier from ShownState, FrontRecord and the like
    // dangle.
    m_queue.clear();
}

namespace {

// A client index outside the seats ("NoIndex" among them) is no seat.
bool HasOwnSeat(const Poker::CClientGameState* state) {
    return state && state->clientIdx >= 0 &&
           static_cast<std::size_t>(state->clientIdx) < state->seats.size();
}

} // namespace

bool CGameData::IsSeated() const {
    // Asks the newest state, which may already differ from the one on screen.
    return HasOwnSeat(LastGameState());
}

bool CGameData::IsSeatedInShownState() const {
    return HasOwnSeat(ShownState());
}

bool CGameData::IsInHand() const {
    // Has to come first: past it the queue is not empty and clientIdx is a valid seat index.
    if (!IsSeatedInShownState())
        return false;
    const auto* shown = ShownState();
    const auto& own = shown->ClientSeat();
    return (shown->tableState == 1 || shown->tableState == 2) &&
           (own.flags & Poker::CBaseSeat::DealtInFlag) &&
           !(own.flags & Poker::CBaseSeat::SittingOutFlag);
}

bool CGameData::IsMyTurn() const {
    return IsInHand() && ShownState()->activeIdx == ShownState()->clientIdx;
}

bool CGameData::IsShowdownView() const {
    return !m_queue.empty() && IsShowdownState(*ShownState());
}

std::int64_t CGameData::MoveTimeMs() const {
    return m_queue.empty() ? 0 : static_cast<std::int64_t>(ShownState()->secPerMove) * 1000;
}

std::int64_t CGameData::ClockLeftAt(std::uint32_t now) const {
    // A start of 4294967000 and a now of 704 give 1000 ms, so a total of 15000 leaves 14000.
    const std::int64_t elapsed = static_cast<std::uint32_t>(now - m_clockStart);
    return std::max<std::int64_t>(0, m_clockTotal - elapsed);
}

void CGameData::StartClock(std::uint32_t now) {
    // Needs a queued state. The total comes from secRemains, not secPerMove: 8 seconds remaining
    // give 8000 ms.
    m_clockTotal = m_clockLeft = static_cast<std::int64_t>(ShownState()->secRemains) * 1000;
    m_clockStart = now;
}

void CGameData::ClearMarks() {
    for (auto& mark : m_marks)
        mark = {};
}

bool CGameData::IsInBestHigh(int card) const {
    return !m_queue.empty() && FrontRecord()->BestHigh().ContainsCard(card);
}

bool CGameData::IsInBestLow(int card) const {
    return !m_queue.empty() && FrontRecord()->BestLow().ContainsCard(card);
}

bool CGameData::IsSeatCardInBestHigh(int seat, int card) const {
    const auto* record = FrontRecord();
    if (!record || !record->SeatBest(seat))
        return false;
    const CHandRank& own = record->SeatBest(seat)->first;
    // On a tie the seat's own hand is the one searched.
    const CHandRank& best = record->BestHigh().Compare(own) > 0 ? record->BestHigh() : own;
    return best.ContainsCard(card);
}

bool CGameData::IsSeatCardInBestLow(int seat, int card) const {
    const auto* record = FrontRecord();
    if (!record || !record->SeatBest(seat))
        return false;
    const CHandRank& own = record->SeatBest(seat)->second;
    const CHandRank& best = record->BestLow().Compare(own) < 0 ? record->BestLow() : own;
    return best.ContainsCard(card);
}

void CGameData::UpdateHandRanks() {
    // Without a seat or own cards the ranks of the earlier call stay.
    if (!IsSeatedInShownState() || ShownState()->ClientSeat().cards.empty())
        return;
    const auto* shown = ShownState();
    auto [high, low] = EvaluateHands(shown->ClientSeat().cards, shown->desk.cards, m_gameLetter,
                                     m_table.baseStake, m_table.potType);
    m_ownBestHigh = high;
    m_ownBestLow = low;
    FrontRecord()->ComputeBestHands(m_gameLetter, m_table.baseStake, m_table.potType);
}
