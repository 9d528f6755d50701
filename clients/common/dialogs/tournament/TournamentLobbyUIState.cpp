/*
 * Turns the window's connection, request and selection flags into button visibility and enabling,
 * and picks the server to ask for the tournament information, in functions that keep no state.
 */
#include "clients/common/dialogs/tournament/TournamentLobbyUIState.h"

namespace {

bool Running(int state) {
    return state == 'S' || state == 'R';
}

} // namespace

TournamentLobbyUIState ComputeTournamentLobbyUIState(const TournamentLobbyUIInput& in) {
    TournamentLobbyUIState out;
    out.cashierEnabled = in.lobbyConnected && !in.waiting;
    out.goToEnabled = in.serverConnected && !in.busy && in.tableSelected;
    if (in.state == 'G') {
        out.showOne = true;
        out.shown = in.registered ? RegistrationButton::Unregister : RegistrationButton::Register;
        out.shownEnabled = !in.waiting && !in.isPrivate && in.lobbyConnected && in.playersReceived;
    } else if (Running(in.state)) {
        out.showOne = true;
        out.shown = RegistrationButton::TakeSeat;
        // The seat button stays visible but disabled after the start is confirmed.
        out.shownEnabled = in.registered && !in.busy && in.serverConnected && !in.startConfirmed;
    }
    return out;
}

InfoRoute ChooseInfoRoute(int state, bool serverConnected, bool lobbyConnected) {
    // A running tournament whose server is not connected falls through to the lobby server.
    if (serverConnected && Running(state))
        return InfoRoute::TournamentServer;
    if (lobbyConnected)
        return InfoRoute::Lobby;
    return InfoRoute::None;
}
