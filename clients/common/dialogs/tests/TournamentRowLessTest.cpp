/*
 * Checks the comparison that orders tournament rows, with one table of cases covering several
 * columns and both directions. Each case puts its column and direction into the shared
 * TheLobbySortOrder, compares two rows built by Row and expects a fixed answer. Because that order
 * is global, TearDown puts its default back, so no test inherits the order of an earlier one.
 */
#include "clients/common/dialogs/TournamentRowLess.h"

#include "clients/common/dialogs/LobbySortOrder.h"
#include "protocol/TextConverter.h"
#include "protocol/TournamentInfo.h"

#include <gtest/gtest.h>

namespace {

// Takes just the fields the cases vary. The default start and buy-in are the same in both rows of
// a case, so they can't decide a comparison that is about another column.
Poker::CTournamentInfo Row(int id, char type, const char* name, int entrants, int maxPl,
                           const char* start = "2026-12-27 10:00:00", int buyIn = 100) {
    Poker::CTournamentInfo row;
    row.id = id;
    row.ttype = type;
    row.name = name;
    row.entrants = entrants;
    row.maxPl = maxPl;
    row.start = start;
    row.buyIn = buyIn;
    return row;
}

struct Case {
    const char* what;
    int column;
    bool ascending;
    Poker::CTournamentInfo a;
    Poker::CTournamentInfo b;
    bool less;
};

class TournamentRowLessTest : public testing::TestWithParam<Case> {
protected:
    void SetUp() override { InitTextConverters(); }
    void TearDown() override { TheLobbySortOrder = {}; }
};

TEST_P(TournamentRowLessTest, OrdersByTheSortColumnThenById) {
    const Case& c = GetParam();
    TheLobbySortOrder = {c.column, c.ascending};
    EXPECT_EQ(TournamentRowLess(c.a, c.b), c.less);
}

// NameAscending gives Alpha the higher id, 2 against 1, so its true can only come from the name.
// EqualKeysFallBackToTheId keeps those ids with equal names and expects false.
INSTANTIATE_TEST_SUITE_P(
    Columns, TournamentRowLessTest,
    testing::Values(
        Case{"NameAscending", 0, true, Row(2, 'S', "Alpha", 0, 0), Row(1, 'S', "Beta", 0, 0), true},
        Case{"NameDescending", 0, false, Row(2, 'S', "Alpha", 0, 0), Row(1, 'S', "Beta", 0, 0),
             false},
        Case{"EqualKeysFallBackToTheId", 0, true, Row(2, 'S', "Same", 0, 0),
             Row(1, 'S', "Same", 0, 0), false},
        Case{"EarlierStartFirst", 2, true, Row(1, 'S', "A", 0, 0, "2026-12-27 09:00:00"),
             Row(2, 'S', "B", 0, 0, "2026-12-27 10:00:00"), true},
        Case{"LaterStartFirstDescending", 2, false, Row(1, 'S', "A", 0, 0, "2026-12-27 09:00:00"),
             Row(2, 'S', "B", 0, 0, "2026-12-27 10:00:00"), false},
        Case{"BadStartIsEqual", 2, true, Row(3, 'S', "A", 0, 0, "soon"),
             Row(2, 'S', "B", 0, 0, "2026-12-27 10:00:00"), false},
        // A Sit&Go's column 3 is the players: the table size first.
        Case{"SitAndGoTableSizeFirst", 3, true, Row(1, 'G', "A", 9, 6), Row(2, 'G', "B", 1, 10),
             true},
        Case{"ScheduledPlayers", 4, true, Row(1, 'S', "A", 9, 6), Row(2, 'S', "B", 1, 10), false},
        Case{"BuyIn", 5, true, Row(1, 'S', "A", 0, 0, "", -5), Row(2, 'S', "B", 0, 0, "", 3),
             true}),
    [](const testing::TestParamInfo<Case>& info) { return info.param.what; });

} // namespace
