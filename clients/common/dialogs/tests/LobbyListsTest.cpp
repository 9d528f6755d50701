// The lobby's row lists: the display index under each filter, the sort
// orders, row removal and the selected table's details.
#include "clients/common/dialogs/LobbySortOrder.h"
#include "clients/common/dialogs/TableDetails.h"
#include "clients/common/dialogs/TableRowList.h"
#include "clients/common/dialogs/TournamentRowList.h"
#include "protocol/Message.h"
#include "protocol/MessageFactory.h"
#include "protocol/Session.h"
#include "protocol/TablePlayerInfo.h"

#include <gtest/gtest.h>
#include <vector>

namespace {

// Builds small row lists by hand, applies a filter, a sort order or a removal, and compares the
// ids read back in display order. The lists keep their rows apart from an index of row positions,
// and the display goes through that index, so the checks cover both staying in step. The sort
// order is one global that the sort fixture sets before sorting and clears after each test. The
// details tests turn a table-state message into display rows and look at the wait-list part.
Poker::CTableInfo Table(int id, int mt, int players, int seats) {
    Poker::CTableInfo row;
    row.id = id;
    row.name = "T" + std::to_string(id);
    row.mt = mt;
    row.players = players;
    row.seats = seats;
    return row;
}

// Goes through Displayed, so the result is table ids in display order, not row positions. A stale
// index entry therefore shows up as a wrong id.
std::vector<int> DisplayedIds(const TableRowList& list) {
    std::vector<int> ids;
    for (std::size_t d = 0; d < list.index.size(); ++d)
        ids.push_back(list.Displayed(d).id);
    return ids;
}

TEST(TableRowList, TheIndexKeepsTheRowsThatPassEachFilterInRowOrder) {
    TableRowList list;
    list.rows = {Table(1, 'P', 6, 6), Table(2, 'R', 3, 6), Table(3, 'P', 0, 10),
                 Table(4, 'R', 10, 10)};
    struct Case {
        LobbyListFilter filter;
        std::vector<int> ids;
    };
    // With the money filter off the 'P' beside it has no effect, so the first case shows all four
    // tables. Hiding full tables drops 1 (6 of 6) and 4 (10 of 10) and leaves 2 and 3.
    const Case cases[] = {
        {{false, 'P', false, false}, {1, 2, 3, 4}},
        {{true, 'P', false, false}, {1, 3}},
        {{true, 'R', false, false}, {2, 4}},
        {{false, 'P', true, false}, {2, 3}},
        {{true, 'R', true, false}, {2}},
        {{true, 'P', true, true}, {3}}, // registering-only is for tournaments
    };
    for (const Case& c : cases) {
        // The same list is filtered again in each pass. Going from {1, 3} to {2, 4} works only if
        // the index is rebuilt from the rows, not narrowed from its last content.
        SetTableListFilter(list, c.filter);
        EXPECT_EQ(DisplayedIds(list), c.ids)
            << c.filter.byMoney << char(c.filter.money) << c.filter.hideFull;
    }
}

TEST(TournamentRowList, RegisteringOnlyKeepsTournamentsInRegistration) {
    TournamentRowList list;
    for (auto [id, state, mt] :
         {std::tuple{1, 'G', 'P'}, {2, 'R', 'P'}, {3, 'G', 'R'}, {4, 'A', 'R'}}) {
        Poker::CTournamentInfo row;
        row.id = id;
        row.state = state;
        row.moneyType = mt;
        list.rows.push_back(row);
    }
    SetTournamentListFilter(list, {false, 'P', false, true});
    // The index holds row positions, not ids: 0 and 2 stand for tournaments 1 and 3, the two in
    // state 'G'.
    ASSERT_EQ(list.index, (std::vector<unsigned>{0, 2}));
    SetTournamentListFilter(list, {true, 'R', true, true});
    EXPECT_EQ(list.index, (std::vector<unsigned>{2}));
    // The result is a place in the display: tournament 3 is row 2 but is displayed first, so 0. A
    // row hidden by the filter gives -1.
    EXPECT_EQ(FindTournamentListRow(list, 3), 0);
    EXPECT_EQ(FindTournamentListRow(list, 1), -1);
}

TEST(TableRowList, RemovingAHiddenRowKeepsEveryDisplayedRowOnItsTable) {
    TableRowList list;
    list.rows = {Table(1, 'P', 0, 6), Table(2, 'R', 0, 6), Table(3, 'P', 0, 6),
                 Table(4, 'P', 0, 6)};
    SetTableListFilter(list, {true, 'P', false, false});
    ASSERT_EQ(DisplayedIds(list), (std::vector<int>{1, 3, 4}));
    // False here means that no displayed row went away; an unknown id such as 99 gives the same
    // answer. Erasing row 1 shifts the later rows down, so an index of {0, 2, 3} has to become {0,
    // 1, 2} to show the same tables.
    EXPECT_FALSE(RemoveTableListRow(list, 2));
    EXPECT_EQ(DisplayedIds(list), (std::vector<int>{1, 3, 4}));
    EXPECT_TRUE(RemoveTableListRow(list, 3));
    EXPECT_EQ(DisplayedIds(list), (std::vector<int>{1, 4}));
    EXPECT_FALSE(RemoveTableListRow(list, 99));
    EXPECT_EQ(FindTableListRow(list, 4), 1);
}

class TableSort : public ::testing::Test {
protected:
    // The sort order is global and would otherwise carry over into later tests.
    void TearDown() override { TheLobbySortOrder = {}; }

    // Ids in sorted order of the column and direction.
    static std::vector<int> Sorted(std::vector<Poker::CTableInfo> rows, int column,
                                   bool ascending) {
        // SortTableList takes no order of its own, so the global must be set before the call.
        TheLobbySortOrder = {column, ascending};
        TableRowList list;
        list.rows = std::move(rows);
        RebuildTableListIndex(list, {});
        SortTableList(list);
        return DisplayedIds(list);
    }
};

// Each column with three rows: two share the key (ties by id), one differs.
TEST_F(TableSort, EachColumnBothWaysWithTiesByTableId) {
    struct Case {
        int column;
        void (*set)(Poker::CTableInfo&, int key);
        std::vector<int> ascending; // ids for keys {id 5: 2, id 3: 1, id 9: 2}
    };
    // Columns 4, 6 and 7 run the other way: their "ascending" puts key 2 before key 1, hence {5,
    // 9, 3}. Ties still go by rising id, 5 before 9.
    const Case cases[] = {
        {0, [](Poker::CTableInfo& r, int k) { r.name = k == 1 ? "Alpha" : "Beta"; }, {3, 5, 9}},
        {1, [](Poker::CTableInfo& r, int k) { r.baseStake = k * 100; }, {3, 5, 9}},
        {2, [](Poker::CTableInfo& r, int k) { r.mt = k == 1 ? 'P' : 'R'; }, {3, 5, 9}},
        {3, [](Poker::CTableInfo& r, int k) { r.players = k; }, {3, 5, 9}},
        {4, [](Poker::CTableInfo& r, int k) { r.potType = k == 1 ? 'F' : 'P'; }, {5, 9, 3}},
        {5, [](Poker::CTableInfo& r, int k) { r.speed = k * 3; }, {3, 5, 9}},
        {6, [](Poker::CTableInfo& r, int k) { r.handsPerHour = k * 40; }, {5, 9, 3}},
        {7, [](Poker::CTableInfo& r, int k) { r.avgPot = k * 500; }, {5, 9, 3}},
        {8, [](Poker::CTableInfo&, int) {}, {3, 5, 9}}, // no such column: by id
    };
    for (const Case& c : cases) {
        // The starting order 5, 3, 9 matches none of the expected results, so a sort that does
        // nothing fails in each case.
        std::vector<Poker::CTableInfo> rows{Table(5, 'P', 0, 6), Table(3, 'P', 0, 6),
                                            Table(9, 'P', 0, 6)};
        c.set(rows[0], 2);
        c.set(rows[1], 1);
        c.set(rows[2], 2);
        EXPECT_EQ(Sorted(rows, c.column, true), c.ascending) << c.column;
        // Descending is the exact reverse, ties included: {3, 5, 9} becomes {9, 5, 3}, so equal
        // keys then go by falling id.
        const std::vector<int> descending(c.ascending.rbegin(), c.ascending.rend());
        EXPECT_EQ(Sorted(rows, c.column, false), descending) << c.column;
    }
}

TEST_F(TableSort, PlayersThenSeatsUnsignedAndPrivateNamesSortWithTheirMark) {
    std::vector<Poker::CTableInfo> rows{Table(1, 'P', 2, 10), Table(2, 'P', 2, 6),
                                        Table(3, 'P', 1, 6)};
    // Table 3 has the fewest players. Tables 1 and 2 tie at two players, and 6 seats go before 10,
    // although the id alone would put table 1 first.
    EXPECT_EQ(Sorted(rows, 3, true), (std::vector<int>{3, 2, 1}));
    rows = {Table(1, 'P', 0, 6), Table(2, 'P', 0, 6)};
    rows[0].name = "Same";
    rows[1].name = "Same";
    rows[0].options = Poker::CTableInfo::ProtectOption; // "Same [private]" after "Same"
    EXPECT_EQ(Sorted(rows, 0, true), (std::vector<int>{2, 1}));
    // The comparison runs under the order the last Sorted call left in the global, column 0
    // ascending.
    EXPECT_TRUE(TableRowLess(rows[1], rows[0]));
}

std::unique_ptr<Poker::CMessage> TableState(const std::vector<std::string>& seated,
                                            const std::vector<std::string>& waiting) {
    // Static because the messages are created with a pointer to the session and are returned to
    // the caller.
    static Poker::CSession session;
    auto message = TheMessageFactory.CreateMessage(&session, 23);
    message->SetInt("tableId", 7);
    int cash = 150;
    for (const std::string& nick : seated) {
        Poker::CTablePlayerInfo player;
        player.PlayerNick = nick;
        player.PlayerCity = nick + " city";
        // Raised before it is stored, so the first seat gets 250 and the second 350, which the
        // details show as "3.50".
        player.cash = cash += 100;
        message->List<Poker::CTablePlayerInfo>("seats").Add(player);
    }
    for (const std::string& nick : waiting) {
        Poker::CTablePlayerInfo player;
        player.PlayerNick = nick;
        message->List<Poker::CTablePlayerInfo>("waitList").Add(player);
    }
    return message;
}

TEST(TableDetails, SeatedPlayersAloneWithoutAWaitList) {
    const std::string nick = "ann";
    const TableDetails details = MakeTableDetails(*TableState({"ann", "bob"}, {}), -1, &nick);
    ASSERT_EQ(details.rows.size(), 2u);
    EXPECT_EQ(details.rows[0].player, "ann");
    EXPECT_EQ(details.rows[0].city, "ann city");
    EXPECT_EQ(details.rows[1].cash, "3.50");
    EXPECT_FALSE(details.onWaitList);
}

TEST(TableDetails, AWaitListFollowsAnEmptyRowAndItsTitleAndMarksTheWaitingPlayer) {
    const auto state = TableState({"ann"}, {"cid", "dee"});
    const std::string dee = "dee", ann = "ann";
    const TableDetails details = MakeTableDetails(*state, -1, &dee);
    // One seated player, the empty row, the title and two waiting players make five rows.
    ASSERT_EQ(details.rows.size(), 5u);
    EXPECT_EQ(details.rows[1].player, "");
    EXPECT_EQ(details.rows[2].player, "WAIT LIST");
    EXPECT_EQ(details.rows[4].player, "dee");
    EXPECT_EQ(details.rows[4].cash, "0");
    EXPECT_TRUE(details.onWaitList);
    EXPECT_FALSE(MakeTableDetails(*state, -1, &ann).onWaitList);
    // No "UserDetails" yet: the player waits nowhere.
    const TableDetails unknown = MakeTableDetails(*state, -1, nullptr);
    EXPECT_FALSE(unknown.onWaitList);
    // A null nick changes the mark alone; the rows are the same as for a known player.
    EXPECT_EQ(unknown.rows.size(), 5u);
}

} // namespace
