// The table window's connection events and server messages.
#include "clients/common/dialogs/GameServerNotice.h"
#include "clients/common/dialogs/TableDlg.h"
#include "clients/common/dialogs/boxes/SkinMsgBoxDlg.h"
#include "net/ClientConfig.h"
#include "net/ClientDataModel.h"
#include "net/CriticalSectionLock.h"
#include "net/GameConnection.h"
#include "net/SessionValues.h"
#include "platform/ui/WindowHelpers.h"
#include "protocol/MessageFactory.h"
#include "protocol/TableEvent.h"

#include <QLineEdit>
#include <utility>

namespace {

// Takes the connection's events for this table window and turns them into handler calls.
// OnConnectionEvent drops events that are not its own; DispatchServerMessage then finds the
// handler in MessageRoutes by type id and brings the controls up to date afterwards. Tracked
// requests go out through SendPending, which keeps the original in m_pendingRequest so that
// OnResult can match the reply to it. The window can close while a box is open, so OnResult and
// ShowClosingNotice test IsOpen before they go on, and m_noticeShowing puts off a close until the
// notice is gone.
constexpr const char* GameServerCaption = "Game Server";
constexpr const char* TableClosedText = "The table has been closed.";
constexpr const char* DisconnectedText = "The table is disconnected.";

// Table event types.
enum TableEventType {
    // These numbers are compared directly with the eventType of the server's record, so they must
    // not be renumbered.
    TableEventClosed = 1,
    TableEventWarning1 = 2,
    TableEventWarning2 = 3,
    TableEventInformation = 4,
    TableEventSkinNotice = 5,
    TableEventClosingNotice = 6,
};
constexpr int TableWarningSound1 = 6;
constexpr int TableWarningSound2 = 7;

} // namespace

// Searched from the top by type id, and the first match wins. A message type that is not listed
// reaches no handler and raises no error, so a new handler needs its row here.
const CTableDlg::MessageRoute CTableDlg::MessageRoutes[] = {
    {TableMessage::Chat, &CTableDlg::OnChat},
    {TableMessage::Result, &CTableDlg::OnResult},
    {TableMessage::GameState, &CTableDlg::OnGameState},
    {TableMessage::TableEvent, &CTableDlg::OnTableEvent},
    {TableMessage::NotifyFromServer, &CTableDlg::OnNotifyFromServer},
    {TableMessage::GoToTable, &CTableDlg::OnGoToTable},
    {TableMessage::TableClosed, &CTableDlg::OnTableClosed},
    {TableMessage::ServerDown, &CTableDlg::OnServerDown},
    {TableMessage::TournamentState, &CTableDlg::OnTournamentState},
};

void CTableDlg::OnConnectionEvent(CPkConnectionEvent& event) {
    Guarded(__LINE__, [&] {
        // A closed window has left its connection; events queued before
        // that are dropped.
        if (event.cookie != TableIds::ConnectionCookie || !m_connection ||
            event.connection != m_connection)
            return;
        switch (event.kind) {
        case ConnectionEventKind::Connected:
            OnConnected();
            break;
        case ConnectionEventKind::Disconnected:
            OnTableDisconnected();
            break;
        case ConnectionEventKind::Message:
            if (event.message)
                DispatchServerMessage(*event.message);
            break;
        case ConnectionEventKind::Error:
            OnConnectionError();
            break;
        default:
            break;
        }
    });
}

void CTableDlg::OnConnected() {
    // Lets OnConnectionError raise the window only for the first error after a connect; further
    // errors before the next connect leave it where it is.
    TableConnectedFlag = true;
    auto select = MakeMessage(TableMessage::SelectTable);
    select->SetInt("tableId", Table().id);
    select->SetString("password", ClientDataModel.GetTablePassword(Table().id));
    // Takes the place of any request still pending from before the connect; a late reply to that
    // one no longer matches in OnResult.
    SendPending(std::move(select));
}

void CTableDlg::OnConnectionError() {
    if (TableConnectedFlag) {
        TableConnectedFlag = false;
        Platform::BringWindowToFront(*this);
    }
    OnTableDisconnected();
}

void CTableDlg::OnTableDisconnected() {
    // Hidden boxes choose nothing: a choice must not fire unseen after a
    // reconnect.
    ClearPreselections();
    ShowPreselectionBoxes(false);
    HideBetControls();
    // The event says the table is cut off; the connection itself may be back
    // already, so its live state is no guide here. The next state refreshes
    // the turn and brings the button back.
    HideImBackButton();
    // Spent by the next OnGameState, which then refreshes the turn even if the state itself brings
    // no change.
    m_turnRefreshDue = true;
    // UpdateControlsEnabled, run after each dispatched message that leaves the window open, turns
    // the entry on again once the player is logged in and seated.
    m_chatEdit.EnableControl(false);
    // No clock runs for a table without its server.
    StopClock();
    ShowTableNotice(DisconnectedText);
}

void CTableDlg::ShowTableNotice(const std::string& text) {
    // Assigning the new tip destroys the previous one, so repeated disconnects never stack
    // notices.
    m_notice = std::make_unique<Platform::CTrackingToolTip>(this);
    m_notice->SetText(text);
    m_notice->Activate(true);
    m_notice->CenterOn(*this);
}

void CTableDlg::DispatchServerMessage(const Poker::CMessage& message) {
    // Read before the handler runs, since the handler may change it. The chat entry gets the focus
    // only on the step from not seated to seated, not with every later message.
    const bool wasSeated = CGameData::IsSeated();
    for (const MessageRoute& route : MessageRoutes)
        if (route.typeId == message.TypeId()) {
            (this->*route.handler)(message);
            break;
        }
    // A handler may have closed the window, as OnServerDown does; the controls must not be touched
    // then.
    if (!IsOpen())
        return;
    // Comes before the focus change because Qt gives no focus to a disabled widget.
    UpdateControlsEnabled();
    if (!wasSeated && CGameData::IsSeated())
        if (QWidget* edit = m_chatEdit.Widget())
            edit->setFocus();
}

void CTableDlg::OnResult(const Poker::CMessage& message) {
    const int code = message.GetInt("resultCode");
    // The command that was waiting for the login is posted, not called, so it runs after this
    // handler has returned.
    if (code == ResultCode::LoggedIn && m_pendingCommand)
        Platform::PostMessage(m_pendingCommand->window, m_pendingCommand->message,
                              m_pendingCommand->wParam, m_pendingCommand->lParam);
    // Other result codes leave the waiting command in place, as the login may still be undecided.
    if (code == ResultCode::LoggedIn || code == ResultCode::LoginFailed)
        m_pendingCommand.reset();
    // Busy can be on without a stored request: Login only begins it when the connection already
    // awaits a reply.
    if (!m_pendingRequest) {
        EndBusy();
        return;
    }
    // A reply to something else leaves the pending request and the busy state alone.
    if (!message.IsReplyTo(m_pendingRequest.get()))
        return;
    if (code == ResultCode::Success && m_pendingRequest->TypeId() == TableMessage::SitDown) {
        RequestBalance();
        DestroySitDownHint();
    }
    // The request is answered whatever the box below leads to.
    EndBusy();
    // Must be read before the reset below, which forgets what kind of request was answered.
    const bool played = IsRequestPending(TableMessage::Play);
    m_pendingRequest.reset();
    if (code == ResultCode::Failure || code == ResultCode::FailureEndsLogin) {
        m_pendingCommand.reset();
        Platform::BringWindowToFront(*this);
        MessageBox(message.GetString("text"), GameServerCaption, Platform::MB_ICONERROR);
        // A refused move leaves the turn with the player: the buttons it hid
        // come back.
        if (played && IsOpen())
            RefreshTurn();
    }
}

// A refresh owed after a disconnect is used up by the first state that arrives; later states
// refresh the turn only when ReceiveGameState returns true.
void CTableDlg::OnGameState(const Poker::CMessage& message) {
    // After a disconnect the server sends the table again, often with the same
    // turn, which the queue alone would not see as a change of controls.
    const bool refreshDue = std::exchange(m_turnRefreshDue, false);
    const bool seatedNow = ReceiveGameState(message, GetAnimation(), GetSound());
    // The turn's refresh brings up the seated controls too.
    if ((seatedNow || refreshDue) && IsOpen())
        RefreshTurn();
}

void CTableDlg::OnGoToTable(const Poker::CMessage&) {
    HideTableNotice();
    EndBusy();
}

void CTableDlg::OnTableClosed(const Poker::CMessage& message) {
    if (message.GetInt("tableId") == Table().id)
        CloseAsTableClosed();
}

// Unlike OnTableClosed, this checks no table id and shows no box before closing.
void CTableDlg::OnServerDown(const Poker::CMessage&) {
    Close();
}

void CTableDlg::OnNotifyFromServer(const Poker::CMessage& message) {
    ShowGameServerNotice(*this, message.GetString("message"));
}

// While a notice is open, no second box is put on top of it: the close is only noted, and
// ShowClosingNotice carries it out without the text below.
void CTableDlg::CloseAsTableClosed() {
    Platform::BringWindowToFront(*this);
    if (m_noticeShowing) {
        m_closeAfterNotice = true;
        return;
    }
    MessageBox(TableClosedText, GameServerCaption, Platform::MB_ICONEXCLAMATION);
    Close();
}

void CTableDlg::OnTableEvent(const Poker::CMessage& message) {
    const auto& event = message.Record<Poker::CTableEvent>("event");
    if (event.tableId != Table().id)
        return;
    switch (event.eventType) {
    case TableEventClosed:
        CloseAsTableClosed();
        break;
    case TableEventWarning1:
    case TableEventWarning2:
        if (GetSound())
            Skin().PlaySkinSound(
                event.eventType == TableEventWarning1 ? TableWarningSound1 : TableWarningSound2, 0);
        break;
    case TableEventInformation:
        Platform::BringWindowToFront(*this);
        MessageBox(event.text, GameServerCaption, Platform::MB_ICONINFORMATION);
        break;
    case TableEventSkinNotice:
        // The lambda borrows event by reference, which holds because ShowClosingNotice calls it
        // before returning.
        ShowClosingNotice([&] { ShowSkinMessageBox(event.text); });
        break;
    case TableEventClosingNotice:
        ShowClosingNotice(
            [&] { MessageBox(event.text, GameServerCaption, Platform::MB_ICONINFORMATION); });
        break;
    default:
        break;
    }
}

// Example: a skin notice is open when TableClosed arrives. CloseAsTableClosed sees
// m_noticeShowing, sets m_closeAfterNotice and returns; when the player dismisses the notice,
// show() returns and the window closes.
void CTableDlg::ShowClosingNotice(const std::function<void()>& show) {
    // Set before show(), because a close can arrive while that call is still running.
    m_noticeShowing = true;
    Platform::BringWindowToFront(*this);
    show();
    if (!IsOpen())
        return; // closed while the notice was open
    m_noticeShowing = false;
    if (m_closeAfterNotice)
        Close();
}

void CTableDlg::UpdateControlsEnabled() {
    if (!m_connection)
        return;
    m_chatEdit.EnableControl(IsLoggedIn() && IsSeatedInShownState());
    // Only visible buttons are updated, and one whose action is 0 is disabled.
    for (CGraphicActionButtonControl& button : m_actionButtons)
        if (button.Widget() && button.Widget()->isVisible())
            button.EnableControl(button.GetAction() != 0);
}

// Having no connection counts as logged out, so a true result also tells the caller that
// m_connection can be used.
bool CTableDlg::IsLoggedIn() const {
    return m_connection && m_connection->Session().IsLoggedIn();
}

// Sends a copy and keeps the original for IsReplyTo. It holds one request at a time, overwriting
// an earlier one, and the caller must make sure that m_connection is set.
void CTableDlg::SendPending(std::unique_ptr<Poker::CMessage> request) {
    BeginBusy();
    m_pendingRequest = std::move(request);
    m_connection->Send(CloneMessage(m_pendingRequest.get()));
}

// With another request pending, the login or logout is sent untracked so that it does not push
// that request out of its slot. OnResult handles the login codes before it looks at the slot, so a
// waiting command still gets its answer.
void CTableDlg::SendLoginRequest(std::unique_ptr<Poker::CMessage> request) {
    if (m_pendingRequest)
        m_connection->Send(std::move(request));
    else
        SendPending(std::move(request));
}

namespace {

// The connection's own lock, held while a window tests whether a login
// reply is awaited and queues its request: the connection thread sends its
// automatic "Login" under the same lock.
class CConnectionLock {
public:
    explicit CConnectionLock(CGameConnection& connection) : m_connection(connection) {
        m_connection.Lock(true);
    }
    // Releasing in the destructor covers early returns too, such as the one in Login while a reply
    // is awaited.
    ~CConnectionLock() { m_connection.Lock(false); }
    // A copy would release the same lock a second time.
    CConnectionLock(const CConnectionLock&) = delete;
    CConnectionLock& operator=(const CConnectionLock&) = delete;

private:
    CGameConnection& m_connection;
};

// The returned copy is made before the lock is released, so the caller gets a string of its own
// that no other thread can change.
std::string LastSessionAuth() {
    CCriticalSectionLock lock(&SessionValuesLock);
    return ClientConfig.lastSessionAuth;
}

} // namespace

void CTableDlg::Login(const std::string& login, const std::string& password) {
    if (!m_connection || IsLoggedIn())
        return;
    CConnectionLock lock(*m_connection);
    // The login already under way is left to finish: this one sends nothing, drops the given name
    // and password, and only shows the window as busy.
    if (m_connection->IsWaitingForReply()) {
        BeginBusy();
        return;
    }
    auto request = MakeMessage(TableMessage::Login);
    request->SetString("login", login);
    request->SetString("password", password);
    // Takes SessionValuesLock while the connection's lock is held. Code that needs both must take
    // them in this order, or two threads could block each other.
    request->SetString("oldAuth", LastSessionAuth());
    SendLoginRequest(std::move(request));
}

void CTableDlg::Logout() {
    if (!m_connection || !IsLoggedIn())
        return;
    CConnectionLock lock(*m_connection);
    // While a reply is awaited the logout is dropped, and unlike in Login no busy state begins.
    if (!m_connection->IsWaitingForReply())
        SendLoginRequest(MakeMessage(TableMessage::Logout));
}
