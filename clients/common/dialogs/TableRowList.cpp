/*
 * Filters, searches and sorts a list of tables through an index of row positions, leaving the rows
 * where they are. A rebuild puts the index back in row order, so after a filter change or a
 * removal SortTableList has to run again to restore the display order. Every comparison ends in
 * OrderedLess, which takes the column order and direction from the shared TheLobbySortOrder.
 * Positions in the index hold only until rows are inserted or erased.
 */
#include "clients/common/dialogs/TableRowList.h"

#include "clients/common/dialogs/LobbySortOrder.h"

#include <algorithm>
#include <compare>

namespace {

bool Passes(const Poker::CTableInfo& row, const LobbyListFilter& filter) {
    if (filter.byMoney && row.mt != filter.money)
        return false;
    return !filter.hideFull || row.players < row.seats;
}

// Compared this way, a negative value ranks above every non-negative one.
unsigned Unsigned(int value) {
    return static_cast<unsigned>(value);
}

// The key order of a column with the header in its ascending state; the
// pot, hands-per-hour and average-pot columns put the highest first.
std::strong_ordering CompareColumn(const Poker::CTableInfo& a, const Poker::CTableInfo& b,
                                   int column) {
    switch (column) {
    case 0:
        return GetTableDisplayName(a).compare(GetTableDisplayName(b)) <=> 0;
    case 1:
        return a.baseStake <=> b.baseStake;
    case 2:
        return a.mt <=> b.mt;
    case 3:
        // Player count first, then seats: 5 of 6 comes before 5 of 9, and both before 6 of 6.
        if (a.players != b.players)
            return Unsigned(a.players) <=> Unsigned(b.players);
        return Unsigned(a.seats) <=> Unsigned(b.seats);
    case 4:
        return b.potType <=> a.potType;
    case 5:
        return Unsigned(a.speed) <=> Unsigned(b.speed);
    case 6:
        return Unsigned(b.handsPerHour) <=> Unsigned(a.handsPerHour);
    case 7:
        return b.avgPot <=> a.avgPot;
    default:
        return std::strong_ordering::equal;
    }
}

// The direction applied to a key order, ties broken by table id.
bool OrderedLess(std::strong_ordering order, int aId, int bId, bool ascending) {
    if (order == 0)
        order = Unsigned(aId) <=> Unsigned(bId);
    // Descending tests for greater rather than negating less, so two equal rows are unordered both
    // ways, as std::sort requires. The id tie-break is reversed along with the column.
    return ascending ? order < 0 : order > 0;
}

} // namespace

// Uses the filter passed in without storing it; RemoveTableListRow later rebuilds with the stored
// one.
void RebuildTableListIndex(TableRowList& list, const LobbyListFilter& filter) {
    list.index.clear();
    list.index.reserve(list.rows.size());
    for (std::size_t p = 0; p < list.rows.size(); ++p)
        if (Passes(list.rows[p], filter))
            list.index.push_back(static_cast<unsigned>(p));
}

void SetTableListFilter(TableRowList& list, const LobbyListFilter& filter) {
    list.filter = filter;
    RebuildTableListIndex(list, filter);
}

int FindTableListRow(const TableRowList& list, int tableId) {
    for (std::size_t d = 0; d < list.index.size(); ++d)
        if (list.Displayed(d).id == tableId)
            return static_cast<int>(d);
    return -1;
}

bool RemoveTableListRow(TableRowList& list, int tableId) {
    const auto it =
        std::find_if(list.rows.begin(), list.rows.end(),
                     [tableId](const Poker::CTableInfo& row) { return row.id == tableId; });
    if (it == list.rows.end())
        return false;
    const auto position = static_cast<unsigned>(it - list.rows.begin());
    // Looked up before the erase, because erasing shifts later rows: after row 2 is gone, old row
    // 4 is row 3 and the old index no longer fits.
    const bool displayed =
        std::find(list.index.begin(), list.index.end(), position) != list.index.end();
    list.rows.erase(it);
    RebuildTableListIndex(list, list.filter);
    return displayed;
}

bool TableRowLess(const Poker::CTableInfo& a, const Poker::CTableInfo& b) {
    return OrderedLess(CompareColumn(a, b, TheLobbySortOrder.column), a.id, b.id,
                       TheLobbySortOrder.ascending);
}

void SortTableList(TableRowList& list) {
    // The name column compares texts made from the rows: made once per row,
    // not once per comparison.
    if (TheLobbySortOrder.column == 0) {
        // Sized for all rows so that a row position can index it directly; names of rows that the
        // filter hides stay empty and are never compared.
        std::vector<std::string> names(list.rows.size());
        for (unsigned p : list.index)
            names[p] = GetTableDisplayName(list.rows[p]);
        const bool ascending = TheLobbySortOrder.ascending;
        std::sort(list.index.begin(), list.index.end(), [&](unsigned x, unsigned y) {
            return OrderedLess(names[x].compare(names[y]) <=> 0, list.rows[x].id, list.rows[y].id,
                               ascending);
        });
        return;
    }
    std::sort(list.index.begin(), list.index.end(),
              [&list](unsigned x, unsigned y) { return TableRowLess(list.rows[x], list.rows[y]); });
}
