#pragma once

// The two built-in tournament tables: the share of the prize pool that each
// finishing place wins, and the low bet of each tournament level.

// Row of the place ranges holding `place` (0 is the winner), or -1.
int PlaceRangeIndex(int place);
// Column of the entrant-count ranges holding `entrants`, or -1.
int EntrantRangeIndex(int entrants);

// The fraction of the prize pool one player in `place` wins among
// `entrants`; throws std::logic_error for a place or count outside the table.
double WinShare(int place, int entrants);

// Low bet of a tournament level in cents; 0 past the last level.
int TournamentLevelLowBet(unsigned level);
