#pragma once

#include "clients/common/dialogs/ChipStackImage.h"
#include "protocol/AnimationEvent.h"
#include "protocol/ClientGameState.h"
#include "protocol/HandRank.h"
#include "protocol/Message.h"

#include <memory>
#include <optional>
#include <utility>
#include <vector>

struct CChipSkin;

namespace Poker {
class CTableInfo;
}

// One received "GameState" message in the table's queue: the state, the
// events still to play towards it, and what drawing needs of it (the chip
// pictures of every amount, the best hands at showdown).
class CQueuedGameState {
public:
    using EventList = std::vector<std::pair<bool, Poker::CAnimationEvent>>;

    // Takes the message; card codes no card can have become hidden cards.
    CQueuedGameState(std::unique_ptr<Poker::CMessage> message, const Poker::CTableInfo& table);
    CQueuedGameState(const CQueuedGameState&) = delete;
    CQueuedGameState& operator=(const CQueuedGameState&) = delete;

    Poker::CClientGameState& State() { return *m_state; }
    const Poker::CClientGameState& State() const { return *m_state; }
    EventList& Events() { return *m_events; }
    const Poker::CMessage& Message() const { return *m_message; }

    // One picture for the rake, one per pot, one per seat bet; no skin, no
    // pictures.
    void BuildStacks(const CChipSkin* skin);
    void RebuildSeatStack(int seat);
    void RebuildPotStacks();
    void RebuildRakeStack();

    // In showdown view only: the best high and low hands among the seats
    // whose cards are all known, and each such seat's own.
    void ComputeBestHands(int gameLetter, int lowBet, int limitLetter);

    const CHandRank& BestHigh() const { return m_bestHigh; }
    const CHandRank& BestLow() const { return m_bestLow; }
    // The seat's own best hands; nothing when its cards were not all known.
    const std::optional<std::pair<CHandRank, CHandRank>>& SeatBest(int seat) const;

    // Null for an index without a stack.
    const CChipStackImage* PotStack(int pot) const;
    const CChipStackImage* SeatStack(int seat) const;
    const CChipStackImage* RakeStack() const { return m_rakeStack.get(); }

    std::vector<int> potAmounts;
    int rakeAmount = 0;
    std::vector<int> seatBets;
    int preferredChipValue = 0;
    int moneyLetter = -1;

private:
    std::unique_ptr<CChipStackImage> MakeStack(int amount) const;

    std::unique_ptr<Poker::CMessage> m_message;
    Poker::CClientGameState* m_state;
    EventList* m_events;
    CHandRank m_bestHigh;
    CHandRank m_bestLow;
    std::vector<std::optional<std::pair<CHandRank, CHandRank>>> m_seatBest;
    const CChipSkin* m_skin = nullptr;
    std::vector<std::unique_ptr<CChipStackImage>> m_potStacks;
    std::unique_ptr<CChipStackImage> m_rakeStack;
    std::vector<std::unique_ptr<CChipStackImage>> m_seatStacks;
};

// The state shows the results of a hand: finished, or waiting with the
// board still on the table.
bool IsShowdownState(const Poker::CClientGameState& state);
// Best high and low hands of own cards and board under the game's rules;
// both empty for a game the rules do not know.
std::pair<CHandRank, CHandRank> EvaluateHands(const std::vector<int>& own,
                                              const std::vector<int>& board, int gameLetter,
                                              int lowBet, int limitLetter);
