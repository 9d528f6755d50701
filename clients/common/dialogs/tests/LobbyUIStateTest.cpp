// The lobby's command states and title from its connections and flags.
#include "clients/common/dialogs/LobbyUIState.h"

#include "clients/common/dialogs/LobbyIds.h"

#include <gtest/gtest.h>
#include <set>

namespace {

// Keeps just the ids that are switched on. An id that is off and one that is absent look the same
// here, so a test that cares about the difference has to read the map itself.
std::set<int> Enabled(const LobbyUIInput& input) {
    std::set<int> ids;
    for (const auto& [id, on] : ComputeLobbyUIState(input).enabled)
        if (on)
            ids.insert(id);
    return ids;
}

// The last three fields are set so that the wait list button depends on the five flags alone.
LobbyUIInput Input(bool connected, bool loggedIn, bool gameReady, bool waiting, bool busy) {
    LobbyUIInput input;
    input.connected = connected;
    input.loggedIn = loggedIn;
    input.gameReady = gameReady;
    input.waiting = waiting;
    input.busy = busy;
    input.cashTab = true;
    input.rowSelected = true;
    input.selectedTableFull = true;
    return input;
}

// Whole sets are compared, so a command enabled by mistake fails as surely as a missing one.
// Waiting leaves just creating a table and the wait list; busy takes away those two and the tabs
// but leaves the account commands.
TEST(LobbyUIState, EnabledCommandsByConnectionLoginAndFlags) {
    const int tabs = LobbyTabGroupsId;
    struct Case {
        LobbyUIInput input;
        std::set<int> enabled;
    };
    const Case cases[] = {
        {Input(false, false, false, false, false), {tabs, IDC_OPEN_SELECTED}},
        // A session flag without a connection counts for nothing.
        {Input(false, true, false, false, false), {tabs, IDC_OPEN_SELECTED}},
        {Input(true, false, false, false, false),
         {ID_LOGIN, ID_CASHIER, ID_NEW_ACCOUNT, ID_GAME_HISTORY, tabs, IDC_OPEN_SELECTED}},
        {Input(true, true, true, false, false),
         {ID_LOGOUT, ID_CASHIER, ID_CHANGE_PASSWORD, ID_CHANGE_ADDRESS, ID_CHANGE_EMAIL,
          ID_GAME_HISTORY, ID_CREATE_TABLE, tabs, IDC_OPEN_SELECTED, IDC_WAIT_LIST}},
        {Input(true, true, true, true, false), {ID_CREATE_TABLE, IDC_WAIT_LIST}},
        {Input(true, true, true, false, true),
         {ID_LOGOUT, ID_CASHIER, ID_CHANGE_PASSWORD, ID_CHANGE_ADDRESS, ID_CHANGE_EMAIL,
          ID_GAME_HISTORY, IDC_OPEN_SELECTED}},
    };
    for (std::size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(Enabled(cases[i].input), cases[i].enabled) << i;
}

// Starts from the input for which the table above has the button on, then clears one of the three
// conditions at a time.
TEST(LobbyUIState, TheWaitListButtonNeedsAFullSelectedTableOnACashTab) {
    for (int missing = 0; missing < 3; ++missing) {
        // The conditional expression yields the field itself, not a copy, so the assignment clears
        // it in input.
        LobbyUIInput input = Input(true, true, true, false, false);
        (missing == 0   ? input.cashTab
         : missing == 1 ? input.rowSelected
                        : input.selectedTableFull) = false;
        // at() throws for an unknown id, so the button must be listed as off and not just left
        // out.
        EXPECT_FALSE(ComputeLobbyUIState(input).enabled.at(IDC_WAIT_LIST)) << missing;
    }
}

TEST(LobbyUIState, TheTitleNamesThePlayerOnlyWhenLoggedIn) {
    LobbyUIInput input = Input(true, false, false, false, false);
    input.clientTitle = "Orbelle Poker";
    input.login = "ann";
    // The login name is already set at this point; the flag alone decides whether it shows.
    EXPECT_EQ(ComputeLobbyUIState(input).title, "Orbelle Poker");
    input.loggedIn = true;
    EXPECT_EQ(ComputeLobbyUIState(input).title, "Orbelle Poker - Logged in as ann");
}

} // namespace
