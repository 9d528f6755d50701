// The current game-server connection of the main lobby: its events, the
// cash tables it lists, the table windows it opens and the seats it offers
// to a player on a wait list.
#include "clients/common/dialogs/ClientMainDlg.h"
#include "clients/common/dialogs/LobbyIds.h"
#include "clients/common/dialogs/boxes/TimerQuestionDlg.h"
#include "net/ClientDataModel.h"
#include "net/GameConnection.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/WindowHelpers.h"
#include "protocol/ClientGameState.h"
#include "protocol/Constants.h"
#include "protocol/Message.h"
#include "protocol/Money.h"
#include "protocol/TableInfo.h"
#include "skin/SkinResources.h"
#include "skin/dialogs/BasicChildWindow.h"

#include <boost/format.hpp>
#include <exception>

using namespace Platform;

namespace {

// Runs the lobby's side of its game-server connection, from connect to disconnect.
// OnGameServerEvent turns connection events into status text, timers and calls to the message
// handlers, which keep m_tableRows, the two list windows and the lobby counters in step. A request
// that the lobby waits for is kept in m_gamePendingRequest while a clone is sent, so that its
// reply can be matched and the busy state ended. Table windows are tracked by table id in
// m_children. A reserved seat goes to the table's open window if there is one; otherwise the
// player is asked, and a yes sends SelectTable, whose GoToTable message opens the window.
enum MessageType : int {
    Result = 1,
    SelectTable = 9,
    JoinWaitList = 12,
    GetTablesList = 15,
    GameState = 22,
    TableState = 23,
    TablesListMessage = 24,
    NotifyFromServer = 32,
    SeatReserved = 33,
    GoToTable = 34,
    TableClosed = 62,
    ServerDown = 89,
};

constexpr int ErrorSound = 4;
// Both are delays for IDT_TABLE_DETAILS: a changed seat count reloads the details almost at once,
// a closed table after a longer pause.
constexpr unsigned SeatCountChangedDelay = 10;
constexpr unsigned TableClosedDelay = 500;
constexpr char GameCaption[] = "Game Server";

} // namespace

// ---- events ----

void CClientMainDlg::OnGameServerEvent(CPkConnectionEvent& event) {
    // OnConnectionEvent has already compared the event's connection with m_gameConnection, so late
    // events of a replaced connection do not get here.
    switch (event.kind) {
    case ConnectionEventKind::Connecting:
        m_statusBar.SetText2("Connecting...");
        m_statusBar.SetState2(0);
        return;
    case ConnectionEventKind::Connected:
        return OnGameServerConnected();
    case ConnectionEventKind::Disconnected:
        return OnGameServerDisconnected();
    case ConnectionEventKind::Message:
        if (event.message)
            OnGameServerMessage(*event.message);
        return;
    case ConnectionEventKind::Error:
        // The same option that RegisterChildWindow hands to the table windows as their sound
        // setting.
        if (m_options[1])
            TheSkinResources.PlaySkinSound(ErrorSound, 0);
        m_statusBar.SetText2(event.text.empty() ? "An unknown connection error occurred."
                                                : event.text);
        m_statusBar.SetState2(2);
        return;
    default:
        return;
    }
}

void CClientMainDlg::OnGameServerConnected() {
    m_statusBar.SetText2("Connected");
    m_statusBar.SetState2(1);
    BeginBusy();
    // The original stays here for IsReplyTo in OnTablesList and the clone goes out, because Send
    // takes ownership of what it is given.
    m_gamePendingRequest = m_gameConnection.load()->CreateMessage(GetTablesList);
    m_gameConnection.load()->Send(m_gamePendingRequest->Clone());
    SetTimer(IDT_LIST_REFRESH, IsCashTab() ? m_tablesInterval : m_tournamentsInterval);
}

void CClientMainDlg::OnGameServerDisconnected() {
    KillTimer(IDT_TABLE_DETAILS);
    KillTimer(IDT_LIST_REFRESH);
    // The item counts drop to zero before the rows are cleared, so the lists do not count rows
    // that are gone.
    m_tablesList.Window()->SetItemCount(0);
    m_detailsList.Window()->SetItemCount(0);
    m_tableRows.Clear();
    m_tournamentRows.Clear();
    ClearLobbyCounters();
    EndBusy();
    m_gamePendingRequest.reset();
    // The clock timer asks the lobby server for a game server again.
    m_gameConnection = nullptr;
}

void CClientMainDlg::OnGameServerMessage(const Poker::CMessage& message) {
    switch (message.TypeId()) {
    case Result:
        return OnGameServerResult(message);
    case GameState:
        return OnGameState(message);
    case TableState:
        return ShowTableDetails(message);
    case TablesListMessage:
        return OnTablesList(message);
    case NotifyFromServer:
        return ShowServerNotice(message, false);
    case SeatReserved:
        return OnSeatReserved(message);
    case GoToTable:
        return OnGoToTable(message);
    case TableClosed:
        return OnTableClosed(message);
    case ServerDown:
        return OnGameServerDown();
    default:
        return;
    }
}

void CClientMainDlg::OnGameServerDown() {
    BringWindowToFront(*this);
    MessageBox("The game server has been stopped.", GameCaption, MB_ICONEXCLAMATION);
    SetUpCurrentTab();
}

// ---- the tables list ----

void CClientMainDlg::EmptyTableDetails() {
    m_detailsList.Window()->SetItemCount(0);
    m_tableDetails.clear();
}

void CClientMainDlg::OnTablesList(const Poker::CMessage& message) {
    if (!IsCashTab())
        return;
    // Only the reply to the lobby's own request ends the busy state; any other list still replaces
    // the rows below.
    if (message.IsReplyTo(m_gamePendingRequest.get())) {
        EndBusy();
        m_gamePendingRequest.reset();
    }
    // The selected id is read before SetTableRows replaces the rows it comes from.
    int selectedId = 0;
    const bool selected = SelectedId(selectedId);
    std::vector<Poker::CTableInfo> rows;
    for (const auto& [set, table] : message.List<Poker::CTableInfo>("tables").Elements())
        rows.push_back(table);
    SetTableRows(std::move(rows));
    // With nothing selected, or the selected table gone from the new list, the details would
    // describe a table that is not chosen, so their timer stops and they are emptied.
    if (!selected || FindTableListRow(m_tableRows, selectedId) < 0) {
        KillTimer(IDT_TABLE_DETAILS);
        EmptyTableDetails();
    }
    ShowLobbyCounters();
}

void CClientMainDlg::OnGameState(const Poker::CMessage& message) {
    if (!IsCashTab() || m_tableRows.rows.empty())
        return;
    const auto& state = message.Record<Poker::CClientGameState>("gameState");
    const auto row =
        std::find_if(m_tableRows.rows.begin(), m_tableRows.rows.end(),
                     [&](const Poker::CTableInfo& t) { return t.id == state.tableId; });
    if (row == m_tableRows.rows.end())
        return;
    const int seated = static_cast<int>(state.OccupiedSeatCount());
    // The comparison has to precede the assignment below. A change in the number of players means
    // that the details list needs reloading, not just new cash amounts.
    if (row->players != seated)
        SetTimer(IDT_TABLE_DETAILS, SeatCountChangedDelay);
    row->players = seated;
    const int selected = m_tablesList.Window()->SelectedRow();
    // The selected row is a display position, so it is bounds-checked and mapped through
    // Displayed() before its id is compared with the state's table.
    if (selected >= 0 && selected < CurrentListSize() &&
        m_tableRows.Displayed(static_cast<std::size_t>(selected)).id == state.tableId) {
        // Players are matched by nick among the occupied seats; a details row without a match
        // keeps its old cash until the details are loaded again.
        for (TableDetailsRow& details : m_tableDetails)
            for (const Poker::CClientSeat& seat : state.seats)
                if (seat.IsOccupied() && seat.nick == details.player)
                    details.cash = FormatMoney(seat.cash, row->mt);
        m_detailsList.Window()->Redraw();
    }
    // The player count may be the sort key, so the order is renewed before the repaint.
    OnListViewSort(&m_tablesList, true);
    m_tablesList.Window()->Redraw();
    ShowLobbyCounters();
}

void CClientMainDlg::OnTableClosed(const Poker::CMessage& message) {
    if (!IsCashTab() || m_tableRows.rows.empty())
        return;
    const int tableId = message.GetInt("tableId");
    int selectedId = 0;
    const bool selected = SelectedId(selectedId);
    int selectedRow = m_tablesList.Window()->SelectedRow();
    // An unchanged size after the removal means that the closed table was not in the list, and
    // then neither selection nor details are touched.
    const std::size_t before = m_tableRows.rows.size();
    RemoveTableListRow(m_tableRows, tableId);
    if (m_tableRows.rows.size() == before)
        return;
    SortCurrentList();
    m_tablesList.Window()->SetItemCount(CurrentListSize());
    // The selection is kept by position and pulled back to the last row if needed: with row 4 of
    // five selected, four rows remain and min(4, 3) selects row 3. An emptied list gives -1, which
    // means no selection.
    selectedRow = std::min(selectedRow, CurrentListSize() - 1);
    if (selectedRow >= 0)
        m_tablesList.Window()->SelectRow(selectedRow);
    // Any row still selected gets its details reloaded, as the position may now show another
    // table. The first half of the test matters when the closed table was the selected one and no
    // row is left: the details are emptied and the timer is stopped.
    if ((selected && selectedId == tableId) || selectedRow >= 0) {
        EmptyTableDetails();
        if (selectedRow >= 0)
            SetTimer(IDT_TABLE_DETAILS, TableClosedDelay);
        else
            KillTimer(IDT_TABLE_DETAILS);
    }
    ShowLobbyCounters();
    m_tablesList.Window()->Redraw();
}

// ---- messages from connection threads ----

void CClientMainDlg::OnMessage(CGameConnection* connection, const Poker::CMessage& message) {
    // GoToTable goes through SendMessageEvent; the other messages take the base class's way.
    if (message.TypeId() == GoToTable) {
        SendMessageEvent(connection, message);
        return;
    }
    CPkConnectionEventSinkWindow::OnMessage(connection, message);
}

void CClientMainDlg::ForwardKeptMessage(CGameConnection* connection, const Poker::CMessage& message,
                                        int cookie) {
    // The message is only borrowed from the caller, so the queued event gets its own clone.
    // Connection and cookie pass through unchanged, because OnConnectionEvent picks the handler by
    // them.
    PushEvent(ConnectionEventKind::Message, connection, cookie, message.Clone(), {});
    PostEvent();
}

// ---- table windows ----

void CClientMainDlg::RegisterChildWindow(CBasicChildWindow* child, std::uint32_t id) {
    // The map holds a plain pointer, and a second registration under one id would replace the
    // first; OpenTableWindow therefore looks for an open window before it creates one. The options
    // are applied before the window is shown.
    m_children[id] = child;
    child->SetAnimation(m_options[0]);
    child->SetSound(m_options[1]);
    child->SetDisplayBetAmounts(m_options[2]);
    child->SetMuckLosingHand(m_options[3]);
    if (QWidget* window = child->GetChildWindow())
        window->show();
}

void CClientMainDlg::OnGoToTable(const Poker::CMessage& message) {
    // Caught here and not left to OnConnectionEvent, so that a failed opening still reaches the
    // end of the busy state below.
    try {
        OpenTableWindow(message);
    } catch (const std::exception& error) {
        MessageBox(error.what(), "Orbelle Poker", MB_ICONERROR);
    }
    // Whatever became of the window, the "SelectTable" it answers is over:
    // a lobby left busy would keep its tabs disabled.
    if (m_gamePendingRequest && m_gamePendingRequest->TypeId() == SelectTable)
        m_gamePendingRequest.reset();
    EndBusy();
}

void CClientMainDlg::OpenTableWindow(const Poker::CMessage& message) {
    const auto& info = message.Record<Poker::CTableInfo>("info");
    const auto tableId = static_cast<std::uint32_t>(info.id);
    const auto open = m_children.find(tableId);
    // A table has one window at most: a repeated GoToTable only brings it to the front.
    if (open != m_children.end()) {
        if (QWidget* window = open->second->GetChildWindow())
            BringWindowToFront(*window);
        return;
    }
    const int seat = message.GetInt("seatIdx");
    CGameConnection* connection = m_gameConnection;
    // NoIndex means that the table is opened without a seat, over the lobby's own connection. With
    // a seat, the connection kept for the wait list is preferred, and the lobby's one serves if
    // none is kept.
    if (seat != static_cast<int>(NoIndex))
        if (CGameConnection* kept = m_waitListKeeper.FindConnection(tableId))
            connection = kept;
    if (!m_tableWindowMaker || !connection)
        return;
    CBasicChildWindow* child = m_tableWindowMaker->Create(info, this, connection);
    if (!child)
        return;
    RegisterChildWindow(child, tableId);
    if (seat == static_cast<int>(NoIndex))
        return;
    // The kept connection is released last, once the window has been created with it. If Create
    // returns null this point is not reached and the keeper still holds the connection.
    m_tableWindowMaker->TakeSeat(*child, seat);
    m_waitListKeeper.Release(tableId);
}

// ---- seat offers ----

bool CClientMainDlg::TakeSeatInOpenTable(std::uint32_t tableId, int seatIndex) {
    // True means that the table has an open window, not that the seat was taken; callers then
    // treat the offer as dealt with.
    const auto open = m_children.find(tableId);
    if (open == m_children.end())
        return false;
    if (QWidget* window = open->second->GetChildWindow())
        BringWindowToFront(*window);
    if (m_tableWindowMaker)
        m_tableWindowMaker->TakeSeat(*open->second, seatIndex);
    return true;
}

void CClientMainDlg::OnSeatReserved(const Poker::CMessage& message) {
    const auto tableId = static_cast<std::uint32_t>(message.GetInt("tableId"));
    const int seat = message.GetInt("seatIdx");
    // With the table already open the seat is taken without asking.
    if (TakeSeatInOpenTable(tableId, seat))
        return;
    const std::string text = (boost::format("A seat at '%s' table has just been reserved for "
                                            "you.\nWould you like to take this seat?") %
                              message.GetString("tableName"))
                                 .str();
    // Modeless and self-deleting; it answers with WM_TIMER_QUESTION_ANSWER.
    new CTimerQuestionDlg(*this, message.GetInt("timeout"), text, tableId,
                          static_cast<std::uint16_t>(seat));
}

void CClientMainDlg::OnSeatReservedAnswer(WPARAM wParam, LPARAM lParam) {
    // The seat comes back in the low word, the button in the high word and the table id in lParam.
    // If IDYES is 6, a wParam of 0x00060003 is a yes for seat 3.
    const int seat = LoWord(wParam);
    const int answer = HiWord(wParam);
    const auto tableId = static_cast<std::uint32_t>(lParam);
    // Any other outcome of the question sends nothing and leaves the kept connection alone.
    if (answer != IDYES && answer != IDNO)
        return;
    // Looked up again, because the table may have been opened while the question was on screen.
    if (answer == IDYES && TakeSeatInOpenTable(tableId, seat))
        return;
    CGameConnection* connection = m_waitListKeeper.FindConnection(tableId);
    if (!connection)
        return;
    const bool yes = answer == IDYES;
    // Yes selects the table with the password stored for it; no sends JoinWaitList with "join"
    // false, which takes the player off the list.
    auto request = connection->CreateMessage(yes ? SelectTable : JoinWaitList);
    request->SetInt("tableId", static_cast<int>(tableId));
    if (yes) {
        request->SetString("password", ClientDataModel.GetTablePassword(static_cast<int>(tableId)));
    } else {
        request->SetBool("join", false);
        request->SetString("password", "");
    }
    SendGameRequest(connection, std::move(request));
    // Released only after a no, and after the send that uses the connection. After a yes it must
    // stay kept: OpenTableWindow looks it up when GoToTable arrives and releases it then.
    if (!yes)
        m_waitListKeeper.Release(tableId);
}

void CClientMainDlg::SendGameRequest(CGameConnection* connection,
                                     std::unique_ptr<Poker::CMessage> request) {
    // Busy state and pending request belong to the lobby's own game connection. A request on a
    // kept connection is sent untracked, so it does not disable the lobby or overwrite the request
    // being waited for.
    if (connection != m_gameConnection) {
        connection->Send(std::move(request));
        return;
    }
    BeginBusy();
    m_gamePendingRequest = std::move(request);
    connection->Send(m_gamePendingRequest->Clone());
}
