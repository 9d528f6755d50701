/*
 * Orders two player records by the one key chosen when the comparer is built, and maps a clicked
 * column to that key. Equal keys give false both ways, so a stable sort keeps their earlier order.
 */
#include "clients/common/dialogs/tournament/PlayerInTournamentLess.h"

PlayerSortMode SortModeForColumn(int column, int columnCount) {
    switch (column) {
    case 0:
        return PlayerSortMode::Nick;
    case 1:
        return columnCount <= 2 ? PlayerSortMode::Place : PlayerSortMode::Cash;
    default:
        return PlayerSortMode::Cash;
    }
}

bool CPlayerInTournamentLess::operator()(const Poker::CPlayerInTournamentInfo& a,
                                         const Poker::CPlayerInTournamentInfo& b) const {
    switch (m_mode) {
    case PlayerSortMode::Nick:
        return a.nick.compare(b.nick) < 0;
    case PlayerSortMode::Cash:
        return a.cash < b.cash;
    case PlayerSortMode::Place:
        return a.place < b.place;
    }
    return false;
}
