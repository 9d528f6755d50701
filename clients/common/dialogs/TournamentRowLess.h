#pragma once

namespace Poker {
class CTournamentInfo;
}

// The order of the tournaments list under TheLobbySortOrder: by the sort
// column's key (a Sit&Go row's columns past the state are shifted by one, as
// its list has no start column), then by tournament id.
bool TournamentRowLess(const Poker::CTournamentInfo& a, const Poker::CTournamentInfo& b);
