// The lobby's game history and about commands.
#include "clients/common/dialogs/ClientMainDlg.h"
#include "clients/common/dialogs/LobbyIds.h"
#include "clients/common/dialogs/history/HistoryCommands.h"

using namespace Platform;

void CClientMainDlg::OnGameHistory() {
    if (!m_lobbyConnection || !LoggedInOrLogin(ID_GAME_HISTORY, m_lobbyPendingCommand))
        return;
    const auto gameId = ShowGameHistoryPrompt(GetActiveWindowWidget());
    // The lobby may have lost its connection while the prompt was open.
    if (!gameId || !m_lobbyConnection)
        return;
    BeginWaiting();
    SendLobbyRequest(MakeGameReportRequest(&m_lobbyConnection->Session(), *gameId));
}

void CClientMainDlg::OnAbout() {
    ShowAboutBox(this);
}
