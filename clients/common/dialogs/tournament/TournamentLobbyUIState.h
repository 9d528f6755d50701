#pragma once

// What the tournament lobby's buttons show, worked out from its state at
// each idle time.
struct TournamentLobbyUIInput {
    int state = 'A';
    bool lobbyConnected = false;
    bool serverConnected = false;
    bool waiting = false; // a lobby-server request is outstanding
    bool busy = false;    // a tournament-server request is outstanding
    bool tableSelected = false;
    bool registered = false;
    bool isPrivate = false;
    bool playersReceived = false;
    bool startConfirmed = false;
};

// The registration buttons, one of which a state shows.
enum class RegistrationButton { Register = 0, Unregister = 1, TakeSeat = 2 };

struct TournamentLobbyUIState {
    bool cashierEnabled = false;
    bool goToEnabled = false;
    // The button to show alone, with its enabling; none leaves the buttons
    // shown as they are and only disables register.
    bool showOne = false;
    RegistrationButton shown = RegistrationButton::Register;
    bool shownEnabled = false;
};

TournamentLobbyUIState ComputeTournamentLobbyUIState(const TournamentLobbyUIInput& input);

// Where "GetLobbyTournamentInfo" goes: the tournament server once it runs the
// tournament, else the lobby server, else nowhere.
enum class InfoRoute { None, Lobby, TournamentServer };
InfoRoute ChooseInfoRoute(int state, bool serverConnected, bool lobbyConnected);
