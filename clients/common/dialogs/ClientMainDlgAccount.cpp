// The lobby's account commands: a new account, the password, e-mail and
// address changes, the cashier and a new table. The dialogs live in the
// account library; the lobby decides when they may open and what follows.
#include "clients/common/dialogs/ClientMainDlg.h"
#include "clients/common/dialogs/LobbyIds.h"
#include "clients/common/dialogs/LoginDlgSkinable.h"
#include "clients/common/dialogs/RunLoginDialog.h"
#include "clients/common/dialogs/account/AccountCommands.h"
#include "net/GameConnection.h"
#include "platform/core/ClientHelpers.h"
#include "platform/ui/SystemClock.h"
#include "platform/ui/WindowHelpers.h"
#include "protocol/Message.h"

namespace {

constexpr int GetTablesList = 15;

} // namespace

bool CClientMainDlg::RunSignUp(std::string& login, std::string& password) {
    // The login dialog is the active window: the new account opens over it.
    std::optional<CNewAccount> account =
        ShowNewAccountDialog(Platform::GetActiveWindowWidget(), m_lobbyConnection);
    if (!account)
        return false;
    login = std::move(account->userId);
    password = std::move(account->password);
    return true;
}

void CClientMainDlg::OnNewAccount() {
    std::optional<CNewAccount> account = ShowNewAccountDialog(this, m_lobbyConnection);
    if (!account)
        return;
    // Through the login dialog's own path with nothing shown, so that the
    // new account is remembered exactly as a typed login would be.
    std::string login = std::move(account->userId);
    std::string password = std::move(account->password);
    if (RunLoginDialog(login, password, false))
        SendLogin(std::move(login), std::move(password));
}

void CClientMainDlg::OnAccountChange(int id) {
    // The dialogs start from the current login: without one there is
    // nothing to change.
    if (!m_lobbyConnection || !m_lobbyConnection->Session().IsLoggedIn())
        return;
    std::unique_ptr<Poker::CMessage> request;
    switch (id) {
    case ID_CHANGE_PASSWORD:
        request = ShowChangePasswordDialog(this, *m_lobbyConnection);
        break;
    case ID_CHANGE_ADDRESS:
        request = ShowChangeAddressDialog(this, *m_lobbyConnection, GetLastUserDetails());
        break;
    case ID_CHANGE_EMAIL:
        request = ShowChangeEmailDialog(this, *m_lobbyConnection, GetLastUserDetails());
        break;
    default:
        return;
    }
    // The dialog is modal: a disconnect handled meanwhile may have taken the
    // lobby connection.
    if (!request || !m_lobbyConnection)
        return;
    BeginWaiting();
    SendLobbyRequest(std::move(request));
}

void CClientMainDlg::OnCashier() {
    if (!LoggedInOrLogin(ID_CASHIER, m_lobbyPendingCommand))
        return;
    ShowCashier(this, CWindowCore::Handle(), m_lobbyConnection, GetLastUserDetails());
}

void CClientMainDlg::OnCreateTable() {
    // A command replayed after the game server went away finds no
    // connection: there is no server to create the table on.
    if (!m_gameConnection)
        return;
    if (!ShowCreateTableDialog(this, m_lobbyConnection, m_gameConnection,
                               Platform::TabIndexToGameType(m_currentTab)))
        return;
    // The dialog is modal: the game server may have gone meanwhile.
    CGameConnection* game = m_gameConnection.load();
    if (!game || !game->IsConnected())
        return;
    m_lastRefresh = Platform::Clock().TickCount();
    game->Send(game->CreateMessage(GetTablesList));
}
