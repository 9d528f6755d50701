/*
 * Maintains the filtered view of a tournament list: rows holds the tournaments, and index holds
 * the positions in rows of those that pass the filter. After rows changes, the index must be
 * rebuilt before display rows are looked up.
 */
#include "clients/common/dialogs/TournamentRowList.h"

void RebuildTournamentListIndex(TournamentRowList& list, const LobbyListFilter& filter) {
    list.index.clear();
    list.index.reserve(list.rows.size());
    // Walking upward keeps the order of rows; with both filter switches off, all are shown.
    for (std::size_t p = 0; p < list.rows.size(); ++p) {
        const Poker::CTournamentInfo& row = list.rows[p];
        if ((!filter.byMoney || row.moneyType == filter.money) &&
            (!filter.registeringOnly || row.state == 'G'))
            list.index.push_back(static_cast<unsigned>(p));
    }
}

void SetTournamentListFilter(TournamentRowList& list, const LobbyListFilter& filter) {
    list.filter = filter;
    RebuildTournamentListIndex(list, filter);
}

int FindTournamentListRow(const TournamentRowList& list, int id) {
    for (std::size_t d = 0; d < list.index.size(); ++d)
        if (list.Displayed(d).id == id)
            return static_cast<int>(d);
    return -1;
}

std::string GetTournamentDisplayName(const Poker::CTournamentInfo& row) {
    if (row.options & Poker::CTournamentInfo::PrivateOption)
        return row.name + " [private]";
    return row.name;
}
