#pragma once

#include "clients/common/dialogs/QueuedGameState.h"
#include "protocol/HandRank.h"
#include "protocol/TableInfo.h"

#include <cstdint>
#include <deque>
#include <memory>
#include <vector>

// The game-state store of one table window: the received states in arrival
// order (front: the state on screen; back: the newest), the action clock of
// the shown state, the seats' action marks and the own best hands.
// User-interface thread only.
class CGameData {
public:
    struct SeatActionMark {
        unsigned action = 0;  // 0: none
        unsigned elapsed = 0; // ms
    };

    CGameData(const Poker::CTableInfo& table, int gameLetter, unsigned tournamentId);
    virtual ~CGameData();
    CGameData(const CGameData&) = delete;
    CGameData& operator=(const CGameData&) = delete;

    virtual bool CanChooseSeat() const;

    // Null when the queue does not hold that many states.
    const Poker::CClientGameState* ShownState() const;
    const Poker::CClientGameState* NextState() const;
    const Poker::CClientGameState* LastGameState() const;
    // The second newest, or the newest when only one is queued.
    const Poker::CClientGameState* PreviousState() const;
    CQueuedGameState* FrontRecord() const;
    std::size_t QueueSize() const { return m_queue.size(); }
    void ClearQueue();

    bool IsSeated() const;
    bool IsSeatedInShownState() const;
    bool IsInHand() const;
    bool IsMyTurn() const;
    bool IsShowdownView() const;
    bool IsCongratulationShown() const { return m_congratulationShown; }
    // Seconds per move of the shown state in ms; 0 without one.
    std::int64_t MoveTimeMs() const;

    // The action clock: start + total - now on the millisecond tick count,
    // taken modulo 2^32 so that a wrap of the tick count changes nothing;
    // never below 0.
    std::int64_t ClockLeftAt(std::uint32_t now) const;
    std::int64_t ClockLeft() const { return m_clockLeft; }
    std::int64_t ClockTotal() const { return m_clockTotal; }
    std::uint32_t ClockStart() const { return m_clockStart; }
    void SetClockLeft(std::int64_t left) { m_clockLeft = left; }
    // No time left, none given: the time bar is not drawn.
    void StopClock() {
        m_clockLeft = m_clockTotal = 0;
        m_clockStart = 0;
    }

    bool IsInBestHigh(int card) const;
    bool IsInBestLow(int card) const;
    bool IsSeatCardInBestHigh(int seat, int card) const;
    bool IsSeatCardInBestLow(int seat, int card) const;
    const CHandRank& OwnBestHigh() const { return m_ownBestHigh; }
    const CHandRank& OwnBestLow() const { return m_ownBestLow; }
    void UpdateHandRanks();

    const std::vector<SeatActionMark>& SeatActionMarks() const { return m_marks; }
    int CurrentGameId() const { return m_currentGameId; }
    int PreviousGameId() const { return m_previousGameId; }
    bool BettingRoundChanged() const { return m_bettingRoundChanged; }

    int GameLetter() const { return m_gameLetter; }
    const Poker::CTableInfo& Table() const { return m_table; }
    unsigned TournamentId() const { return m_tournamentId; }

protected:
    Poker::CClientGameState* MutableShownState();
    CQueuedGameState* Record(std::size_t index) const;
    void ClearMarks();
    void StartClock(std::uint32_t now);

    int m_gameLetter;
    Poker::CTableInfo m_table;
    unsigned m_tournamentId;
    int m_currentGameId = -1;
    int m_previousGameId = -1;
    int m_bettingRoundMark = -1;
    std::int64_t m_clockLeft = 0;
    std::uint32_t m_clockStart = 0;
    std::int64_t m_clockTotal = 0;
    bool m_bettingRoundChanged = true;
    bool m_congratulationShown = false;
    std::deque<std::unique_ptr<CQueuedGameState>> m_queue;
    std::vector<SeatActionMark> m_marks;
    CHandRank m_ownBestHigh;
    CHandRank m_ownBestLow;
};
