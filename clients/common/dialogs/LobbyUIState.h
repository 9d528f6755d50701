#pragma once

#include <map>
#include <string>

// What the lobby's command states and title depend on.
struct LobbyUIInput {
    bool connected = false; // the lobby connection
    bool loggedIn = false;  // its session
    bool gameReady = false; // a game connection exists and is connected
    bool waiting = false;   // a lobby-server request is outstanding
    bool busy = false;      // a game-server request is outstanding
    bool cashTab = false;
    bool rowSelected = false;
    bool selectedTableFull = false;
    std::string clientTitle;
    std::string login;
};

// The commands enabled or not, by command or control id (the tab groups
// under LobbyTabGroupsId), and the window's title.
struct LobbyUIState {
    std::map<int, bool> enabled;
    std::string title;
};

// Stands for both tab button groups in LobbyUIState::enabled.
inline constexpr int LobbyTabGroupsId = -1;

LobbyUIState ComputeLobbyUIState(const LobbyUIInput& input);
