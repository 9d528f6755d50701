// The main lobby's commands: opening the selected entry, the wait list, the
// options, the commands that need a login first, and the close.
#include "clients/common/dialogs/ClientMainDlg.h"
#include "clients/common/dialogs/LobbyIds.h"
#include "clients/common/dialogs/boxes/PasswordDlg.h"
#include "clients/common/dialogs/history/HistoryCommands.h"
#include "clients/common/dialogs/tournament/TournamentLobbyDlg.h"
#include "net/ClientConfig.h"
#include "net/ClientDataModel.h"
#include "net/GameConnection.h"
#include "platform/core/WaitCursorScope.h"
#include "platform/ui/RegistryKey.h"
#include "platform/ui/SystemClock.h"
#include "platform/ui/WindowHelpers.h"
#include "protocol/Message.h"
#include "skin/dialogs/BasicChildWindow.h"
#include "skin/dialogs/FakeDlg.h"

#include <QApplication>
#include <QCoreApplication>
#include <QTreeView>
#include <array>

using namespace Platform;

namespace {

constexpr int SelectTable = 9;
constexpr int JoinWaitList = 12;
constexpr unsigned ExitWaitInterval = 50;
// Measured from m_closeTime. With a check every 50 ms, the wait takes about a hundred ticks at
// most.
constexpr std::uint32_t ExitWaitLimit = 5000;

// The options in the order of the lobby's option array, with the child
// window's setter and the registry value.
struct OptionCommand {
    int id;
    const char* value;
    // Called through the member pointer on each open child window when the option is toggled.
    bool (CBasicChildWindow::*set)(bool);
};
// The position of an entry is also its index in m_options, so the two must keep the same order:
// ID_SOUND is entry 1 and toggles m_options[1]. OpenTournamentLobby relies on the same indexes
// when it sets up a new window.
constexpr std::array<OptionCommand, 4> OptionCommands{{
    {ID_ANIMATION, "Animation", &CBasicChildWindow::SetAnimation},
    {ID_SOUND, "Sound", &CBasicChildWindow::SetSound},
    {ID_DISPLAY_BET_AMOUNTS, "DisplayBetAmounts", &CBasicChildWindow::SetDisplayBetAmounts},
    {ID_MUCK_LOSING_HAND, "MuckLosingHand", &CBasicChildWindow::SetMuckLosingHand},
}};

} // namespace

// The commands of the lobby's message map, in its order; false for an id
// that is not the lobby's.
bool CClientMainDlg::OnLobbyCommand(int id, int code) {
    // The open and wait-list ids count only with notification code 0; with another code they fall
    // through to the switch and come back as not handled. The ids in the switch are accepted
    // whatever the code.
    if (code == 0 && id == IDC_OPEN_SELECTED) {
        OpenSelectedEntry();
        return true;
    }
    if (code == 0 && id == IDC_WAIT_LIST) {
        OnJoinWaitList();
        return true;
    }
    switch (id) {
    case ID_LOGIN:
        OnLogin();
        return true;
    case ID_LOGOUT:
        OnLogout();
        return true;
    case ID_CASHIER:
        OnCashier();
        return true;
    case ID_DEPOSIT:
        OnDeposit();
        return true;
    case ID_NEW_ACCOUNT:
        OnNewAccount();
        return true;
    case ID_CREATE_TABLE:
        OnCreateTable();
        return true;
    case ID_CHANGE_PASSWORD:
    case ID_CHANGE_ADDRESS:
    case ID_CHANGE_EMAIL:
        OnAccountChange(id);
        return true;
    case ID_ANIMATION:
    case ID_SOUND:
    case ID_DISPLAY_BET_AMOUNTS:
    case ID_MUCK_LOSING_HAND:
        OnOption(id);
        return true;
    case ID_GAME_HISTORY:
        OnGameHistory();
        return true;
    case ID_APP_ABOUT:
        OnAbout();
        return true;
    default:
        return false;
    }
}

// Return acts only while the table list itself has the focus; in all other cases the key is
// reported as not handled.
bool CClientMainDlg::OnDialogKey(int key) {
    if (key != VK_RETURN || !m_tablesList.Window()->hasFocus())
        return false;
    // Goes through WM_COMMAND rather than a direct call, with code 0 because OnLobbyCommand
    // accepts IDC_OPEN_SELECTED only with that code.
    Dispatch(WM_COMMAND, MakeWParam(IDC_OPEN_SELECTED, 0));
    return true;
}

// The row is a display position in the list of the current tab's kind. It is written even when the
// result is false, so callers must test the result before using it: with 3 rows shown, 0 to 2
// pass, while -1 and 3 fail.
bool CClientMainDlg::SelectedRow(int& row) const {
    row = m_tablesList.Window()->SelectedRow();
    const std::size_t shown =
        IsCashTab() ? m_tableRows.index.size() : m_tournamentRows.index.size();
    return row >= 0 && static_cast<std::size_t>(row) < shown;
}

void CClientMainDlg::OpenSelectedEntry() {
    int row = -1;
    if (!SelectedRow(row))
        return;
    CWaitCursorScope waitCursor;
    const auto displayed = static_cast<std::size_t>(row);
    const bool cash = IsCashTab();
    const int id =
        cash ? m_tableRows.Displayed(displayed).id : m_tournamentRows.Displayed(displayed).id;
    // Tables and tournaments share this map, keyed by id. An entry that already has a window is
    // only brought to the front, and nothing is sent to the server.
    const auto child = m_children.find(static_cast<std::uint32_t>(id));
    if (child != m_children.end() && child->second->GetChildWindow()) {
        BringWindowToFront(*child->second->GetChildWindow());
        return;
    }
    if (!cash) {
        OpenTournamentLobby(m_tournamentRows.Displayed(displayed), false, false);
        return;
    }
    // The password stays empty for a table without the protect option and is sent that way.
    std::string password;
    const bool isPrivate =
        (m_tableRows.Displayed(displayed).options & Poker::CTableInfoPermanent::ProtectOption) != 0;
    if (isPrivate && !GetPrivateTablePassword(id, password))
        return;
    // The prompt is modal: a disconnect handled meanwhile may have taken the
    // game connection.
    if (!m_gameConnection)
        return;
    // Busy starts only after the last early return, so a cancelled prompt or a lost connection
    // doesn't leave the lobby busy.
    BeginBusy();
    m_gamePendingRequest = m_gameConnection.load()->CreateMessage(SelectTable);
    m_gamePendingRequest->SetInt("tableId", id);
    m_gamePendingRequest->SetString("password", password);
    // A clone is sent because the lobby keeps the original as its pending game request.
    m_gameConnection.load()->Send(m_gamePendingRequest->Clone());
}

void CClientMainDlg::OpenTournamentLobby(const Poker::CTournamentInfo& tournament,
                                         bool startConfirmed, bool confirmWhenConnected) {
    auto* lobby =
        new CTournamentLobbyDlg(tournament, this, m_lobbyConnection, m_lastUserDetails.get(),
                                startConfirmed, confirmWhenConnected, m_settings.clientIni);
    // The window enters m_children only once it has been created; a failed one is destroyed here
    // and never filed.
    if (!lobby->Create()) {
        lobby->Destroy();
        return;
    }
    m_children[static_cast<std::uint32_t>(tournament.id)] = lobby;
    // A new window takes over the lobby's current options here; later changes reach it through
    // OnOption, which goes over m_children.
    lobby->SetAnimation(m_options[0]);
    lobby->SetSound(m_options[1]);
    lobby->SetDisplayBetAmounts(m_options[2]);
    lobby->SetMuckLosingHand(m_options[3]);
    lobby->show();
    m_tablesList.Window()->Redraw();
}

// A password already stored for the table is returned without a prompt. An empty stored value
// counts as none, so the player is asked; cancelling returns false and stores nothing.
bool CClientMainDlg::GetPrivateTablePassword(int tableId, std::string& password) {
    password = ClientDataModel.GetTablePassword(tableId);
    if (!password.empty())
        return true;
    CPasswordDlg dialog;
    if (dialog.DoModal(GetActiveWindowWidget()) != IDOK)
        return false;
    password = dialog.GetPassword();
    ClientDataModel.SetTablePassword(tableId, password);
    return true;
}

void CClientMainDlg::OnJoinWaitList() {
    int row = -1;
    if (!IsCashTab() || !SelectedRow(row) || !m_gameConnection)
        return;
    const Poker::CTableInfo& table = m_tableRows.Displayed(static_cast<std::size_t>(row));
    // The id is copied before the prompt, since the modal dialog lets other events run and the
    // rows may be replaced meanwhile. The table reference isn't used after it.
    const int tableId = table.id;
    std::string password;
    if ((table.options & Poker::CTableInfoPermanent::ProtectOption) != 0 &&
        !GetPrivateTablePassword(tableId, password))
        return;
    // Tested a second time because the connection may have gone while the password prompt was
    // open.
    if (!m_gameConnection)
        return;
    BeginBusy();
    m_gamePendingRequest = m_gameConnection.load()->CreateMessage(JoinWaitList);
    m_gamePendingRequest->SetInt("tableId", tableId);
    // One command both joins and leaves: while m_onWaitList is true, join goes out as false.
    m_gamePendingRequest->SetBool("join", !m_onWaitList);
    m_gamePendingRequest->SetString("password", password);
    m_gameConnection.load()->Send(m_gamePendingRequest->Clone());
}

void CClientMainDlg::OnOption(int id) {
    for (std::size_t i = 0; i < OptionCommands.size(); ++i) {
        const OptionCommand& option = OptionCommands[i];
        if (option.id != id)
            continue;
        // Each command flips the stored value. The new state goes to the lobby's array and the
        // open children first, so it holds for this run even if the registry key can't be opened.
        const bool on = !m_options[i];
        m_options[i] = on;
        ForEachChild([&](CBasicChildWindow& child) { (child.*option.set)(on); });
        CRegistryKey key;
        if (key.Create(OrbellePokerKey) == ERROR_SUCCESS)
            key.SetDWORDValue(option.value, on ? 1 : 0);
        UpdateLobbyUI();
        return;
    }
}

// True lets the caller go on at once. After ShowLogin the answer is still false, because the login
// has only been sent; the command waits in slot, replacing any earlier one there. If the player
// cancels, slot is left untouched.
bool CClientMainDlg::LoggedInOrLogin(int id, std::unique_ptr<PendingCommand>& slot) {
    if (m_lobbyConnection && m_lobbyConnection->Session().IsLoggedIn())
        return true;
    if (ShowLogin()) {
        slot = std::make_unique<PendingCommand>();
        MakeCommandMsg(*slot, CWindowCore::Handle(), 0, static_cast<std::uint16_t>(id), 0);
    }
    return false;
}

void CClientMainDlg::OnLogin() {
    ShowLogin();
}

void CClientMainDlg::OnDeposit() {
    if (m_sitePageOpener) {
        m_sitePageOpener("DepositURL");
        return;
    }
    ClientDataModel.OpenSitePage("DepositURL", m_settings.clientIni.string());
}

// ---- close ----

void CClientMainDlg::EndDialog(int code) {
    // Each pass expects the closed child to have left m_children: from 3 entries the count must
    // drop to 2 or lower. If it doesn't, the close is abandoned, which also keeps the loop from
    // running forever.
    while (!m_children.empty()) {
        const std::size_t before = m_children.size();
        if (CFakeDlg* child = m_children.begin()->second->GetFakeDlg())
            child->EndDialog(code);
        if (m_children.size() >= before)
            return; // the child refused: everything stays as it was
    }
    // Report windows have no owner; they go first, with their pages.
    CloseReportWindows();
    // The message loop may keep running for up to 5 seconds after this, so the periodic work is
    // stopped before the connections are let go.
    KillTimer(IDT_STATUS_CLOCK);
    KillTimer(IDT_LIST_REFRESH);
    KillTimer(IDT_TABLE_DETAILS);
    DropGameConnection();
    if (m_lobbyConnection) {
        ForgetLobbyRequest();
        Detach(m_lobbyConnection);
        m_lobbyConnection = nullptr;
    }
    hide();
    // The window is already hidden here. With a connection still open, the end is left to
    // OnExitWait on the timer; otherwise the program finishes at once.
    if (CGameConnection::AnyConnectionOpen()) {
        m_closeTime = Clock().TickCount();
        SetTimer(IDT_EXIT_WAIT, ExitWaitInterval);
        return;
    }
    FinishClose();
}

void CClientMainDlg::OnExitWait() {
    // Goes on waiting only while both conditions hold. For a close started at tick 10000, an open
    // connection still delays the end at 14950 but no longer at 15000.
    if (CGameConnection::AnyConnectionOpen() && Clock().TickCount() - m_closeTime < ExitWaitLimit)
        return;
    // Stopped first so that no further tick can run FinishClose again.
    KillTimer(IDT_EXIT_WAIT);
    FinishClose();
}

void CClientMainDlg::FinishClose() {
    DestroyWindow();
    PostQuitMessage(0);
}
