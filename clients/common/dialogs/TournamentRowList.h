#pragma once

#include "clients/common/dialogs/LobbyListFilter.h"
#include "protocol/TournamentInfo.h"

#include <string>
#include <vector>

// The tournaments of a lobby tab, laid out as TableRowList.
struct TournamentRowList {
    std::vector<Poker::CTournamentInfo> rows;
    std::vector<unsigned> index;
    LobbyListFilter filter;

    const Poker::CTournamentInfo& Displayed(std::size_t displayRow) const {
        return rows[index[displayRow]];
    }
    void Clear() {
        rows.clear();
        index.clear();
    }
};

void RebuildTournamentListIndex(TournamentRowList& list, const LobbyListFilter& filter);
void SetTournamentListFilter(TournamentRowList& list, const LobbyListFilter& filter);
// The first display row of that tournament; -1 when none shows it.
int FindTournamentListRow(const TournamentRowList& list, int id);

// The name, with " [private]" for a private tournament.
std::string GetTournamentDisplayName(const Poker::CTournamentInfo& row);
