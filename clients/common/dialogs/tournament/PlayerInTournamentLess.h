#pragma once

#include "protocol/PlayerInTournamentInfo.h"

// The orders of the tournament's player list: by nick (byte-wise), cash or
// place; always ascending.
enum class PlayerSortMode { Nick = 0, Cash = 1, Place = 2 };

// The mode of a click on the results list's column: the rank of the
// two-column layout sorts by place, every other column but the nick by cash.
PlayerSortMode SortModeForColumn(int column, int columnCount);

class CPlayerInTournamentLess {
public:
    explicit CPlayerInTournamentLess(PlayerSortMode mode) : m_mode(mode) {}
    bool operator()(const Poker::CPlayerInTournamentInfo& a,
                    const Poker::CPlayerInTournamentInfo& b) const;

private:
    PlayerSortMode m_mode;
};
