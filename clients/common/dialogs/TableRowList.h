#pragma once

#include "clients/common/dialogs/LobbyListFilter.h"
#include "protocol/TableInfo.h"

#include <string>
#include <vector>

// The cash tables of a lobby tab: every row as the server sent it, and the
// display index, the positions of the rows that pass the filter in display
// order. Sorting reorders the index only; the rows are never copied for
// display.
struct TableRowList {
    std::vector<Poker::CTableInfo> rows;
    std::vector<unsigned> index;
    LobbyListFilter filter;

    const Poker::CTableInfo& Displayed(std::size_t displayRow) const {
        return rows[index[displayRow]];
    }
    void Clear() {
        rows.clear();
        index.clear();
    }
};

void RebuildTableListIndex(TableRowList& list, const LobbyListFilter& filter);
// Stores the filter, then rebuilds the index.
void SetTableListFilter(TableRowList& list, const LobbyListFilter& filter);
// The first display row of that table; -1 when none shows it.
int FindTableListRow(const TableRowList& list, int tableId);
// Erases the first row of that table and rebuilds the index with the stored
// filter; true when the row had been displayed.
bool RemoveTableListRow(TableRowList& list, int tableId);

// The order of TheLobbySortOrder; ties and unknown columns by table id.
bool TableRowLess(const Poker::CTableInfo& a, const Poker::CTableInfo& b);
// Sorts the index by TableRowLess.
void SortTableList(TableRowList& list);
