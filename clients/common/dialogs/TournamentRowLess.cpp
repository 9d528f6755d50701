/*
 * Orders two tournament rows for the lobby's list by the column and direction in
 * TheLobbySortOrder. TournamentRowLess turns the sort column into a key number, CompareByColumn
 * gives a three-way result for that key, and rows with equal keys are ordered by id. The sort
 * order is shared state read on each call, so it must stay unchanged while a sort runs.
 */
#include "clients/common/dialogs/TournamentRowLess.h"

#include "clients/common/dialogs/LobbySortOrder.h"
#include "clients/common/dialogs/TournamentRowList.h"
#include "protocol/DateTime.h"
#include "protocol/TextConverter.h"
#include "protocol/TournamentInfo.h"

#include <stdexcept>
#include <string>

namespace {

// -1, 0 or 1 as a is below, equal to or above b.
template <class T> int Compare(const T& a, const T& b) {
    return a < b ? -1 : b < a ? 1 : 0;
}

int CompareStart(const Poker::CTournamentInfo& a, const Poker::CTournamentInfo& b) {
    try {
        const auto seconds = SecondsBetween(a.start, b.start);
        return seconds < 0 ? -1 : seconds > 0 ? 1 : 0;
    } catch (const std::exception&) {
        return 0; // a start the server wrote badly sorts with the others
    }
}

int CompareByColumn(const Poker::CTournamentInfo& a, const Poker::CTournamentInfo& b, int column) {
    switch (column) {
    case 0:
        return Compare(GetTournamentDisplayName(a), GetTournamentDisplayName(b));
    case 1:
        // The key is the converter's text, so rows follow the wording, not the state code.
        return Compare(TheTournamentStateConverter.GetByValue(a.state).text,
                       TheTournamentStateConverter.GetByValue(b.state).text);
    case 2:
        return CompareStart(a, b);
    case 3:
        return Compare(TheGameTypeConverter.GetByValue(a.gtype).text,
                       TheGameTypeConverter.GetByValue(b.gtype).text);
    case 4:
        // Only a's kind decides whether the table size counts first.
        if (a.ttype == 'G') {
            if (const int seats =
                    Compare(static_cast<unsigned>(a.maxPl), static_cast<unsigned>(b.maxPl)))
                return seats;
        }
        return Compare(static_cast<unsigned>(a.entrants), static_cast<unsigned>(b.entrants));
    case 5:
        return Compare(a.buyIn, b.buyIn);
    default:
        return 0;
    }
}

} // namespace

bool TournamentRowLess(const Poker::CTournamentInfo& a, const Poker::CTournamentInfo& b) {
    // For a Sit&Go row, column 2 becomes key 3, the game type; column 5 becomes 6, which has no
    // key and leaves the id to decide.
    int column = TheLobbySortOrder.column;
    if (a.ttype == 'G' && column > 1)
        ++column;
    int order = CompareByColumn(a, b, column);
    if (order == 0)
        order = Compare(static_cast<unsigned>(a.id), static_cast<unsigned>(b.id));
    // Descending order reverses the id tie-break too. A row compared with itself gives false
    // either way.
    return TheLobbySortOrder.ascending ? order < 0 : order > 0;
}
