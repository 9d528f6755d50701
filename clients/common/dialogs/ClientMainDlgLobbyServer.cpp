// The lobby-server connection of the main lobby: its events, the messages of
// the lobby server and the login that the lobby carries to the game server
// and to its child windows.
#include "clients/common/dialogs/ApplyClientConfiguration.h"
#include "clients/common/dialogs/ClientMainDlg.h"
#include "clients/common/dialogs/LobbyIds.h"
#include "clients/common/dialogs/RunLoginDialog.h"
#include "clients/common/dialogs/account/AccountCommands.h"
#include "clients/common/dialogs/history/HistoryCommands.h"
#include "net/ClientConfig.h"
#include "net/ClientDataModel.h"
#include "net/CriticalSectionLock.h"
#include "net/GameConnection.h"
#include "net/PasswordCipher.h"
#include "net/SessionValues.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/RegistryKey.h"
#include "platform/ui/WindowHelpers.h"
#include "protocol/Message.h"
#include "protocol/Money.h"
#include "protocol/Numbers.h"
#include "protocol/ServerInfo.h"
#include "protocol/TextConverter.h"
#include "protocol/TournamentInfoEx.h"
#include "skin/SkinResources.h"
#include "skin/dialogs/BasicChildWindow.h"

#include <boost/format.hpp>
#include <exception>

using namespace Platform;

namespace {

// Routes the events of both connections by cookie and carries one login from the lobby server to
// the game server and the child windows. A lobby request is tracked in m_lobbyPendingRequest, and
// its reply ends the waiting state. A result with code 2 stores the player id and session token,
// replays the command that was waiting for the login and then logs in the game connection and the
// child windows. The reply to GetGameServer supplies the address from which m_gameConnection is
// made. Session values shared with other code are copied under SessionValuesLock and used after it
// is released.
enum MessageType : int {
    Result = 1,
    Login = 4,
    Logout = 5,
    ConfigureClient = 7,
    GetTablesList = 15,
    TournamentInvite = 30,
    NotifyFromServer = 32,
    GetGameServer = 35,
    GetBalance = 37,
    ChangePassword = 39,
    GameServer = 50,
    UserDetails = 51,
    LobbyState = 52,
    GameReport = 53,
    TournamentsList = 54,
    LobbyTournamentInfo = 57,
    AuthState = 58,
    ServerDown = 89,
};

// The cookie given to a connection when it is made comes back in each of its events, and
// OnConnectionEvent tells the two servers apart by it.
constexpr int LobbyCookie = 1;
constexpr int GameCookie = 2;
constexpr int ErrorSound = 4;
constexpr char LobbyCaption[] = "Lobby Server";

std::string DecryptedPassword() {
    std::vector<std::uint8_t> blob;
    {
        // The lock covers only the copy; decryption works on the copy, so other users of the
        // session values do not wait for it.
        CCriticalSectionLock lock(&SessionValuesLock);
        blob = RememberedPasswordBlob;
    }
    return CPasswordCipher().Decrypt(blob);
}

std::string LastSessionAuth() {
    // The returned string is copied before the lock's destructor runs.
    CCriticalSectionLock lock(&SessionValuesLock);
    return ClientConfig.lastSessionAuth;
}

// Holds a connection's lock for a scope; none for no connection.
class CConnectionLock {
public:
    // A null connection is allowed, so callers can lock m_gameConnection without testing it first.
    explicit CConnectionLock(CGameConnection* connection) : m_connection(connection) {
        if (m_connection)
            m_connection->Lock(true);
    }
    ~CConnectionLock() {
        if (m_connection)
            m_connection->Lock(false);
    }
    // A copy would release the same lock a second time.
    CConnectionLock(const CConnectionLock&) = delete;
    CConnectionLock& operator=(const CConnectionLock&) = delete;

private:
    // Holds the pointer that was locked, so the release goes to the same connection even if
    // m_gameConnection changes within the scope.
    CGameConnection* m_connection;
};

} // namespace

// ---- events ----

void CClientMainDlg::OnConnectionEvent(CPkConnectionEvent& event) {
    // An exception from a handler ends in a message box here and does not leave the event
    // callback.
    try {
        if (event.cookie == LobbyCookie)
            OnLobbyServerEvent(event);
        else if (event.cookie == GameCookie && event.connection == m_gameConnection &&
                 m_gameConnection)
            OnGameServerEvent(event);
    } catch (const std::exception& error) {
        Platform::MessageBox(nullptr,
                             std::string(error.what()) +
                                 "\n The error was thrown while server message processing.",
                             "Orbelle Poker", MB_ICONERROR);
    } catch (...) {
        Platform::MessageBox(nullptr,
                             "An unknown error occurred.\nwhile server message processing.",
                             "Orbelle Poker", MB_ICONERROR);
    }
    // Reached after a failed handler too, so the controls follow whatever state it left behind.
    UpdateLobbyUI();
}

void CClientMainDlg::OnLobbyServerEvent(CPkConnectionEvent& event) {
    switch (event.kind) {
    case ConnectionEventKind::Connecting:
        m_statusBar.SetText1("Connecting...");
        m_statusBar.SetState1(0);
        return;
    case ConnectionEventKind::Connected:
        m_statusBar.SetText1("Connected");
        m_statusBar.SetState1(1);
        // Only the run's first connect asks; later ones log in by themselves.
        if (!ClientDataModel.loginDialogShown)
            PostMessage(CWindowCore::Handle(), WM_COMMAND, MakeWParam(ID_LOGIN, 0), 0);
        return;
    case ConnectionEventKind::Disconnected:
        // No reply can come over a closed connection, so the wait ends here and the command kept
        // for after the login is dropped.
        ForgetLobbyRequest();
        return;
    case ConnectionEventKind::Message:
        if (event.message)
            OnLobbyMessage(*event.message);
        return;
    case ConnectionEventKind::Error:
        if (m_options[1])
            TheSkinResources.PlaySkinSound(ErrorSound, 0);
        m_statusBar.SetText1(event.text.empty() ? "An unknown connection error occurred."
                                                : event.text.c_str());
        m_statusBar.SetState1(2);
        return;
    default:
        return;
    }
}

void CClientMainDlg::ForgetLobbyRequest() {
    // Waiting state, deferred command and tracked request go together: a request left behind would
    // make SendLogin send its message untracked, with no waiting state.
    EndWaiting();
    m_lobbyPendingCommand.reset();
    m_lobbyPendingRequest.reset();
}

void CClientMainDlg::ShowLobbyBox(const std::string& text, unsigned type) {
    BringWindowToFront(*this);
    MessageBox(text, LobbyCaption, type);
}

void CClientMainDlg::OnLobbyMessage(const Poker::CMessage& message) {
    switch (message.TypeId()) {
    case Result:
        return OnLobbyResult(message);
    case ConfigureClient:
        return ApplyClientConfiguration(message);
    case TournamentInvite:
        return OnTournamentInvite(message);
    case NotifyFromServer:
        return ShowServerNotice(message, true);
    case GameServer:
        return OnGameServerInfo(message);
    case UserDetails:
        // The message belongs to the event, so the details kept for later are a clone.
        SetLastUserDetails(message.Clone());
        ClientDataModel.LoadUserDetails(message);
        return;
    case LobbyState:
        ClientDataModel.serverStats.Load(message);
        return ShowLobbyCounters();
    case GameReport:
        return OnGameReport(message);
    case TournamentsList:
        return OnTournamentsList(message);
    case LobbyTournamentInfo:
        return OnLobbyTournamentInfo(message);
    case AuthState:
        // Only held for now: SaveSessionAuth copies it to lastSessionAuth at the next result with
        // code 2, and later logins send that copy as "oldAuth".
        ClientConfig.sessionAuth = message.GetString("auth");
        return;
    case ServerDown:
        return OnServerDown();
    default:
        return; // "Chat" and everything else is not the lobby's
    }
}

void CClientMainDlg::OnServerDown() {
    ShowLobbyBox("The lobby server has been stopped.", MB_ICONEXCLAMATION);
    ForgetLobbyRequest();
}

// ---- results ----

void CClientMainDlg::OnLobbyResult(const Poker::CMessage& result) {
    const int code = result.GetInt("resultCode");
    switch (code) {
    case 2:
        // With this code the result's text is not for display: it holds the player id as a number.
        ClientDataModel.SetPlayerId(StringToInt(result.GetString("text")));
        SaveSessionAuth();
        // The command that needed a login is posted again with its original parameters. They are
        // copied into the posted message, so the command can be reset below.
        if (m_lobbyPendingCommand)
            PostMessage(m_lobbyPendingCommand->window, m_lobbyPendingCommand->message,
                        m_lobbyPendingCommand->wParam, m_lobbyPendingCommand->lParam);
        // Sent without tracking, so it neither starts a wait nor replaces the pending request.
        m_lobbyConnection->Send(m_lobbyConnection->CreateMessage(GetBalance));
        m_lobbyPendingCommand.reset();
        break;
    case 3:
        ClientDataModel.ResetPlayerId();
        // Ends the login wait that SendLogin started in the child windows.
        ForEachChild([](CBasicChildWindow& child) {
            child.EndLoginWait(true);
            child.EndLoginWait(false);
        });
        m_lobbyPendingCommand.reset();
        // Passing false sends the logout without a busy state, as nothing here depends on its
        // answer.
        LogoutGameServers(false);
        ShowLobbyBox(result.GetString("text"), MB_ICONERROR);
        break;
    case 4:
        ClientDataModel.ResetPlayerId();
        break;
    case 5:
        ClientDataModel.ResetPlayerId();
        m_lastUserDetails.reset();
        break;
    default:
        break;
    }
    // Without a tracked request there is nothing left to wait for. With one, only its own reply
    // ends the wait: the result of an untracked login leaves the lobby waiting for the earlier
    // request.
    if (!m_lobbyPendingRequest)
        EndWaiting();
    else if (result.IsReplyTo(m_lobbyPendingRequest.get()))
        OnLobbyRequestAnswered(result);
    else if (code == 5)
        m_lastUserDetails.reset();
    // Comes last, when SaveSessionAuth has already renewed lastSessionAuth, so that the game
    // logins send the new token as "oldAuth".
    if (code == 2)
        LoginGameServers();
}

void CClientMainDlg::OnLobbyRequestAnswered(const Poker::CMessage& result) {
    // Needs a pending request, which OnLobbyResult has checked. Codes 2, 3 and 5 get no treatment
    // of their own here, since OnLobbyResult has acted on them; they just end the wait.
    const int code = result.GetInt("resultCode");
    const int request = m_lobbyPendingRequest->TypeId();
    if (code == 0) {
        // Before anything else: the next automatic login must carry the new
        // password, not the one it replaced.
        if (request == ChangePassword)
            RememberChangedPassword(*m_lobbyPendingRequest);
        if (AccountChangeRefreshesDetails(*m_lobbyPendingRequest))
            m_lobbyConnection->Send(m_lobbyConnection->CreateMessage(GetBalance));
        const std::string text = AccountChangeSuccessText(*m_lobbyPendingRequest);
        // An empty text marks a request whose success is not announced.
        if (!text.empty())
            ShowLobbyBox(text, MB_ICONINFORMATION);
    } else if (code == 1 || code == 4) {
        // The deferred command depended on a request that has now failed, so it must not be
        // replayed by a later login.
        m_lobbyPendingCommand.reset();
        // The failure to get a game server shows in that server's part of the status bar; other
        // failures interrupt with a box.
        if (request == GetGameServer) {
            m_statusBar.SetText2(result.GetString("text"));
            m_statusBar.SetState2(2);
        } else {
            ShowLobbyBox(result.GetString("text"), MB_ICONERROR);
        }
    }
    EndWaiting();
    // Dropped only now, because the steps above still read the request's type and contents.
    m_lobbyPendingRequest.reset();
}

void CClientMainDlg::SaveSessionAuth() const {
    std::string token;
    {
        // Token and saved copy are set under one lock; the slower encryption and registry write
        // use the local copy outside it.
        CCriticalSectionLock lock(&SessionValuesLock);
        ClientConfig.lastSessionAuth = ClientConfig.sessionAuth;
        token = ClientConfig.lastSessionAuth;
    }
    try {
        // The token is a credential: only its encrypted form is stored, and a
        // cipher that failed stores nothing.
        const std::vector<std::uint8_t> encrypted = CPasswordCipher().Encrypt(token);
        CRegistryKey key;
        // If the cipher gives nothing or the key cannot be opened, the value already in the
        // registry stays as it was.
        if (!encrypted.empty() && key.Create(OrbellePokerKey) == ERROR_SUCCESS)
            key.SetBinaryValue("LastSessionAuth", encrypted);
    } catch (const std::exception&) {
        // The login goes on without the token remembered.
    }
}

// ---- login and logout ----

bool CClientMainDlg::ShowLogin() {
    std::string login;
    std::string password;
    // A cancelled dialog returns false. True says that the credentials went to SendLogin, not that
    // the login succeeded.
    if (!RunLoginDialog(login, password, true))
        return false;
    SendLogin(std::move(login), std::move(password));
    return true;
}

void CClientMainDlg::SendLogin(std::string login, std::string password) {
    // Already logged in, or no connection: nothing is sent, and the child windows are not put into
    // a login wait that no result would end.
    if (!m_lobbyConnection || m_lobbyConnection->Session().IsLoggedIn())
        return;
    // While a reply is outstanding no login message is sent; the lobby only shows that it is
    // waiting.
    if (m_lobbyConnection->IsWaitingForReply()) {
        BeginWaiting();
    } else {
        auto message = m_lobbyConnection->CreateMessage(Login);
        message->SetString("login", login);
        message->SetString("password", password); // the connection is TLS
        message->SetString("oldAuth", LastSessionAuth());
        // There is room for one tracked request. If it is taken, the login goes out untracked and
        // the earlier request can still be matched to its reply; OnLobbyResult handles the login
        // codes either way.
        if (m_lobbyPendingRequest) {
            m_lobbyConnection->Send(std::move(message));
        } else {
            BeginWaiting();
            SendLobbyRequest(std::move(message));
        }
    }
    ForEachChild([](CBasicChildWindow& child) { child.BeginLoginWait(); });
}

void CClientMainDlg::LoginGameServers() {
    // Held from the state checks to the send, so that the connection's login and reply state is
    // not changed in between by another holder of the lock.
    CConnectionLock lock(m_gameConnection);
    const std::string login = GetCurrentLogin();
    const std::string password = DecryptedPassword();
    if (m_gameConnection && !m_gameConnection.load()->Session().IsLoggedIn()) {
        if (m_gameConnection.load()->IsWaitingForReply()) {
            BeginBusy();
        } else {
            auto message = m_gameConnection.load()->CreateMessage(Login);
            message->SetString("login", login);
            message->SetString("password", password);
            message->SetString("oldAuth", LastSessionAuth());
            // The same rule as in SendLogin: an occupied pending slot is not overwritten, and the
            // login is sent untracked.
            if (m_gamePendingRequest) {
                m_gameConnection.load()->Send(std::move(message));
            } else {
                BeginBusy();
                m_gamePendingRequest = std::move(message);
                m_gameConnection.load()->Send(m_gamePendingRequest->Clone());
            }
        }
    }
    // The child windows get the login even when the lobby has no game connection or is already
    // logged in on it.
    ForEachChild([&](CBasicChildWindow& child) { child.Login(login, password); });
}

void CClientMainDlg::LogoutGameServers(bool wait) {
    CConnectionLock lock(m_gameConnection);
    // Nothing is sent on a connection that is not logged in or still awaits a reply; the child
    // windows are logged out below all the same.
    if (m_gameConnection && m_gameConnection.load()->Session().IsLoggedIn() &&
        !m_gameConnection.load()->IsWaitingForReply()) {
        auto message = m_gameConnection.load()->CreateMessage(Logout);
        // With wait set, the logout becomes the tracked game request and the lobby turns busy;
        // otherwise it is sent and forgotten.
        if (wait) {
            BeginBusy();
            m_gamePendingRequest = std::move(message);
            m_gameConnection.load()->Send(m_gamePendingRequest->Clone());
        } else {
            m_gameConnection.load()->Send(std::move(message));
        }
    }
    ForEachChild([](CBasicChildWindow& child) { child.Logout(); });
}

void CClientMainDlg::OnLogout() {
    if (!m_lobbyConnection)
        return;
    bool seated = false;
    // One seated window is enough; the short circuit spares the others the question once it is
    // found.
    ForEachChild([&](CBasicChildWindow& child) { seated = seated || child.IsSeated(); });
    if (seated) {
        BringWindowToFront(*this);
        if (MessageBox("You will leave all the seats.\nDo you really want to logout?", "Logout",
                       MB_YESNO | MB_ICONQUESTION) != IDYES)
            return;
    }
    // Both logouts are tracked, each in its own slot: the lobby's under the waiting state, the
    // game server's under the busy state.
    BeginWaiting();
    SendLobbyRequest(m_lobbyConnection->CreateMessage(Logout));
    LogoutGameServers(true);
}

// ---- servers and lists ----

void CClientMainDlg::OnGameServerInfo(const Poker::CMessage& message) {
    // An answer to a request that is no longer pending is ignored, so it cannot replace the
    // current game connection.
    if (!message.IsReplyTo(m_lobbyPendingRequest.get()))
        return;
    EndWaiting();
    m_lobbyPendingRequest.reset();
    const std::string address = message.Record<Poker::CServerInfo>("info").address;
    const auto port = static_cast<std::uint16_t>(message.GetInt("port"));
    // From here on OnConnectionEvent accepts game events from this connection only; those of the
    // previous one are dropped.
    m_gameConnection = CGameConnection::GetOrCreate(address, port, this, GameCookie);
    BeginBusy();
    // For a new connection the Connected event asks for the tables later, in
    // OnGameServerConnected. A connection that is already up will not raise that event again, so
    // the same steps are taken below at once.
    if (!m_gameConnection.load()->IsConnected()) {
        m_statusBar.SetText2((boost::format("Connecting to %s:%hu...") % address % port).str());
        m_statusBar.SetState2(0);
        return;
    }
    m_statusBar.SetText2("Connected");
    m_statusBar.SetState2(1);
    m_gamePendingRequest = m_gameConnection.load()->CreateMessage(GetTablesList);
    m_gameConnection.load()->Send(m_gamePendingRequest->Clone());
    SetTimer(IDT_LIST_REFRESH, IsCashTab() ? m_tablesInterval : m_tournamentsInterval);
}

void CClientMainDlg::OnTournamentsList(const Poker::CMessage& message) {
    if (IsCashTab())
        return;
    // A list that answers no pending request still refreshes the rows, but leaves the wait as it
    // is.
    if (message.IsReplyTo(m_lobbyPendingRequest.get())) {
        EndWaiting();
        m_lobbyPendingRequest.reset();
    }
    // Both tournament tabs are fed from one list. Type 'G' on the SitAndGoTab compares true with
    // true and is kept; on the other tab it compares true with false and is skipped, while the
    // remaining types go the opposite way.
    const bool sitAndGo = m_currentTab == SitAndGoTab;
    std::vector<Poker::CTournamentInfo> rows;
    for (const auto& [set, tournament] :
         message.List<Poker::CTournamentInfo>("tournaments").Elements())
        if ((tournament.ttype == 'G') == sitAndGo)
            rows.push_back(tournament);
    SetTournamentRows(std::move(rows));
    ShowLobbyCounters();
}

void CClientMainDlg::OnLobbyTournamentInfo(const Poker::CMessage& message) {
    if (IsCashTab())
        return;
    // The message carries the extended record; the row keeps its list part.
    const Poker::CTournamentInfo& info = message.Record<Poker::CTournamentInfoEx>("info");
    // Only a tournament already listed is updated. An unknown id adds no row, and the search stops
    // at the first match.
    for (Poker::CTournamentInfo& row : m_tournamentRows.rows) {
        if (row.id != info.id)
            continue;
        row = info;
        // Any of the replaced fields may be the sort key, so the order is renewed before the
        // repaint.
        OnListViewSort(&m_tablesList, false);
        m_tablesList.Window()->viewport()->update();
        ShowLobbyCounters();
        return;
    }
}

void CClientMainDlg::OnTournamentInvite(const Poker::CMessage& message) {
    const auto& info = message.Record<Poker::CTournamentInfoEx>("info");
    // A tournament whose window is already open needs no question.
    if (m_children.count(static_cast<std::uint32_t>(info.id)) != 0)
        return;
    const std::string text =
        (boost::format("You have been registered in the \"%s\" (#%d)\ntournament (%s of %s "
                       "money).\nDo you really want to play the tournament?") %
         GetTournamentDisplayName(info) % info.id % FormatMoney(info.buyIn, info.moneyType) %
         TheMoneyTypeConverter.GetByValue(info.moneyType).text)
            .str();
    BringWindowToFront(*this);
    // The box keeps the handler waiting while other events go on, so the state is tested again
    // after a yes: the lobby window may be gone, or the tournament may have been opened in the
    // meantime.
    if (MessageBox(text, "Tournament Start Confirmation", MB_YESNO | MB_ICONQUESTION) != IDYES ||
        !IsWindow() || m_children.count(static_cast<std::uint32_t>(info.id)) != 0)
        return;
    OpenTournamentLobby(info, true, true);
}

void CClientMainDlg::OnGameReport(const Poker::CMessage& message) {
    // Only the report asked for ends the wait; another one leaves it as it is.
    if (message.IsReplyTo(m_lobbyPendingRequest.get())) {
        EndWaiting();
        m_lobbyPendingRequest.reset();
    }
    // Every report gets its window, asked for or not.
    OpenGameReport(message);
}
