/*
 * Decides from a snapshot of the lobby's state which commands are enabled and what the title says.
 * ComputeLobbyUIState first settles the login flags, then runs each rule of the table on them and
 * stores the result by id. It keeps nothing between calls, so the caller has to ask again after a
 * change.
 */
#include "clients/common/dialogs/LobbyUIState.h"

#include "clients/common/dialogs/LobbyIds.h"

#include <vector>

namespace {

struct EnableRule {
    int id;
    // A plain function pointer, so the lambdas in the table cannot capture and see just their two
    // arguments.
    bool (*enabled)(const LobbyUIInput&, bool canLogIn);
};

// One row per command, as the window's commands and buttons share ids.
const std::vector<EnableRule>& EnableTable() {
    // An id without a row here, such as ID_EXIT, gets no entry in the result.
    static const std::vector<EnableRule> table{
        {ID_LOGOUT, [](const LobbyUIInput& in, bool) { return !in.waiting && in.loggedIn; }},
        {ID_LOGIN, [](const LobbyUIInput& in, bool canLogIn) { return !in.waiting && canLogIn; }},
        {ID_CASHIER, [](const LobbyUIInput& in, bool) { return !in.waiting && in.connected; }},
        {ID_NEW_ACCOUNT,
         [](const LobbyUIInput& in, bool canLogIn) { return !in.waiting && canLogIn; }},
        {ID_CHANGE_PASSWORD,
         [](const LobbyUIInput& in, bool) { return !in.waiting && in.loggedIn; }},
        {ID_CHANGE_ADDRESS,
         [](const LobbyUIInput& in, bool) { return !in.waiting && in.loggedIn; }},
        {ID_CHANGE_EMAIL, [](const LobbyUIInput& in, bool) { return !in.waiting && in.loggedIn; }},
        {ID_GAME_HISTORY, [](const LobbyUIInput& in, bool) { return !in.waiting && in.connected; }},
        {ID_CREATE_TABLE, [](const LobbyUIInput& in, bool) { return !in.busy && in.gameReady; }},
        {LobbyTabGroupsId, [](const LobbyUIInput& in, bool) { return !in.waiting && !in.busy; }},
        {IDC_OPEN_SELECTED,
         [](const LobbyUIInput& in, bool) { return !in.waiting && in.rowSelected; }},
        {IDC_WAIT_LIST,
         [](const LobbyUIInput& in, bool) {
             // Depends on busy, not on waiting: a lobby-server request does not disable it.
             return !in.busy && in.connected && in.gameReady && in.loggedIn && in.cashTab &&
                    in.rowSelected && in.selectedTableFull;
         }},
    };
    return table;
}

} // namespace

LobbyUIState ComputeLobbyUIState(const LobbyUIInput& input) {
    LobbyUIInput in = input;
    // A session counts only while connected. With the connection lost and loggedIn still set,
    // login and logout are both disabled and the title names no user.
    in.loggedIn = in.connected && in.loggedIn;
    const bool canLogIn = in.connected && !in.loggedIn;
    LobbyUIState state;
    for (const EnableRule& rule : EnableTable())
        state.enabled[rule.id] = rule.enabled(in, canLogIn);
    state.title = in.clientTitle;
    if (in.loggedIn)
        state.title += " - Logged in as " + in.login;
    return state;
}
