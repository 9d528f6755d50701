#pragma once

#include "net/PkConnectionEventSinkWindow.h"
#include "protocol/PlayerInTournamentInfo.h"
#include "protocol/TableInfo.h"
#include "protocol/TournamentInfoEx.h"
#include "skin/ToursLobbyGraphics.h"
#include "skin/controls/ButtonControl.h"
#include "skin/controls/ControlsBackground.h"
#include "skin/controls/ImgLabelControl.h"
#include "skin/dialogs/BasicChildWindow.h"
#include "skin/dialogs/BasicLobby.h"
#include "skin/dialogs/PendingCommand.h"
#include "skin/dialogs/PokerDlgT.h"
#include "skin/dialogs/PokerWaitingDlg.h"
#include "skin/graphic/GraphicListViewControl.h"
#include "skin/graphic/GraphicListViewControlOwner.h"
#include "skin/graphic/GraphicTextControl.h"

#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class CGameConnection;

namespace Poker {
class CClientGameState;
class CMessage;
} // namespace Poker

// One row of the players at the selected table.
struct TournamentDetailsRow {
    std::string player;
    std::string cash;
};

// Makes the window of one of the tournament's tables over the tournament
// server's connection, owned by the tournament lobby (its CBasicLobby), and
// creates its dialog without a parent; null when the dialog could not be
// created (nothing is left of it then). The program installs the table
// window's own maker.
using TournamentTableFactory =
    std::function<CBasicChildWindow*(const Poker::CTableInfo& table, CBasicLobby& owner,
                                     CGameConnection* connection, int tournamentId)>;
// Runs the cashier modally over the lobby connection with the last
// "UserDetails" (null for none); the program installs the cashier.
using TournamentCashierRunner = std::function<void(QWidget& parent, CGameConnection& lobby,
                                                   const Poker::CMessage* userDetails)>;

// The window of one tournament: its particulars, its tables, the players at
// a selected table and the players or results of the whole tournament; the
// player registers or unregisters, confirms the start and goes to a table
// here. Towards the main lobby it is a child window filed under the
// tournament id; towards the tournament's table windows it is their lobby.
// It talks to the lobby server over the main lobby's connection (cookie 1)
// and to the tournament's game server (cookie 2), whose address the lobby
// server hands out.
//
// Modeless and top-level. Once its window is destroyed the object queues
// itself at its owner, whose idle time deletes it (Destroy).
class CTournamentLobbyDlg : public CPokerDlgT<CTournamentLobbyDlg, 1701>,
                            public CPokerWaitingDlg<CTournamentLobbyDlg>,
                            public CBasicLobby,
                            public CBasicChildWindow,
                            public CGraphicListViewControlOwner,
                            public CPkConnectionEventSinkWindow<CTournamentLobbyDlg> {
public:
    static constexpr int LobbyCookie = 1;
    static constexpr int ServerCookie = 2;
    static constexpr int LabelCount = 11;
    static constexpr int ButtonCount = 6;

    // Binds the skin and reads the screen graphics (a skin error ends the
    // construction). clientIni empty: "Client.ini" next to the program.
    CTournamentLobbyDlg(const Poker::CTournamentInfo& tournament, CBasicLobby* owner,
                        CGameConnection* lobbyConnection, const Poker::CMessage* userDetails,
                        bool startConfirmed, bool confirmWhenConnected,
                        std::filesystem::path clientIni = {});
    ~CTournamentLobbyDlg() override;

    static const CDialogResource& Resource();
    static void SetTableFactory(TournamentTableFactory factory);
    static void SetCashierRunner(TournamentCashierRunner runner);

    // CPokerDlgT's hooks.
    void OnInitDialog(Platform::LPARAM);
    const CToursLobbyGraphics* GetScreenGraphics() const { return m_graphics.get(); }
    bool OnIdle() override;
    void OnEraseBkgnd(Controls::CPainterContext& dc);
    void EndDialog(int code) override;

    // CBasicLobby, towards the table windows.
    bool ShowLogin() override;
    QWidget* GetLobbyWindow() override { return this; }

    // CBasicChildWindow, towards the main lobby.
    CFakeDlg* GetFakeDlg() override { return this; }
    QWidget* GetChildWindow() override { return this; }
    void Destroy() override;
    void Login(const std::string& login, const std::string& password) override;
    void Logout() override;
    void BeginLoginWait() override;
    bool IsSeated() override;
    CGameConnection* GetConnection() override { return m_serverConnection; }
    void EndLoginWait(bool lobbySide) override;
    bool SetAnimation(bool on) override;
    bool SetSound(bool on) override;
    bool SetDisplayBetAmounts(bool on) override;
    bool SetMuckLosingHand(bool on) override;

    // CGraphicListViewControlOwner.
    void PaintBackground(const QPoint& src, const QPoint& dst, int cx, int cy,
                         Controls::CPainterContext& dc) override;
    void OnListViewSort(CGraphicListViewControl* list, bool update) override;

    // The connection threads' side: "GoToTable" and "TournamentSeatedDown"
    // are handed over synchronously, so the table window they open is
    // attached before the connection reads on; the rest is posted.
    void OnMessage(CGameConnection* connection, const Poker::CMessage& message) override;
    // The user-interface thread's side of every queued event.
    void OnConnectionEvent(CPkConnectionEvent& event);

    // The lists and views (the handlers of the servers' answers use them).
    void SetTables(std::vector<Poker::CTableInfo> tables);
    void SetPlayers(std::vector<Poker::CPlayerInTournamentInfo> players);
    void OnTableState(const Poker::CMessage& tableState);
    void UpdateTablePlayers(const Poker::CClientGameState& state);
    void OnTableClosed(const Poker::CMessage& message);
    void OnPlayerTables(const Poker::CMessage& message);
    void UpdateRegistered();
    void UpdateInfoText();
    void UpdateCounters();
    void ClearCounters();
    void ShowStateView();
    void OnStateChanged(int oldState, int newState);
    void UpdateControls();

    // Requests.
    void RequestTournamentInfo();
    void RequestTableState(int tableId);
    void RequestPlayerTables(int playerId, bool openAfter);

    // The player's commands.
    void OnRegistrationCommand(int id, int code);
    void GoToSelectedTable();
    void OnCashier();
    void OnLobbyButton();

    void OnTimer(int id);
    void OnActivate(bool active);

    // What the table windows, the main lobby and the tests read.
    const Poker::CTournamentInfoEx& GetTournament() const { return m_tournament; }
    int GetTournamentId() const { return m_tournament.id; }
    CGameConnection* GetLobbyConnection() const { return m_lobbyConnection; }
    const Poker::CMessage* GetLobbyPendingRequest() const { return m_lobbyPendingRequest.get(); }
    const Poker::CMessage* GetServerPendingRequest() const { return m_serverPendingRequest.get(); }
    bool HasLobbyPendingCommand() const { return m_lobbyPendingCommand != nullptr; }
    bool HasServerPendingCommand() const { return m_serverPendingCommand != nullptr; }
    bool IsRegistered() const { return m_registered; }
    bool IsStartConfirmed() const { return m_startConfirmed; }
    bool GetConfirmWhenConnected() const { return m_confirmWhenConnected; }
    int GetCurrentTableId() const { return m_currentTableId; }
    bool IsCurrentTableOpen() const { return m_currentTableOpen; }
    const std::vector<Poker::CTableInfo>& GetTables() const { return m_tables; }
    const std::vector<Poker::CPlayerInTournamentInfo>& GetPlayers() const { return m_players; }
    const std::vector<TournamentDetailsRow>& GetDetails() const { return m_details; }
    unsigned GetRefreshInterval() const { return m_refreshInterval; }
    CGraphicListViewControl& TablesList() { return m_tablesList; }
    CGraphicListViewControl& DetailsList() { return m_detailsList; }
    CGraphicListViewControl& ResultsList() { return m_resultsList; }
    // By dialog id (11704 .. 11706, 11718, 11719, 40106).
    Controls::CButtonControl* Button(int id);
    Controls::CImgLabelControl& CaptionImage() { return m_caption; }
    // By dialog id (11707 .. 11717).
    CGraphicTextControl* Label(int id);
    // The caption (false) or value (true) labels of the state view of index.
    std::vector<CGraphicTextControl>& ViewLabels(std::size_t view, bool values) {
        return values ? m_viewValues[view] : m_viewCaptions[view];
    }

protected:
    bool ProcessWindowMessage(Platform::UINT message, Platform::WPARAM wParam,
                              Platform::LPARAM lParam, Platform::LRESULT& result) override;
    void OnFinalMessage() override;
    void changeEvent(QEvent* event) override;

private:
    void BindSkin();
    void LoadFormResources();
    void CreateViewLabels();
    void ConnectLists();
    void SetResultsColumns();
    void ReadClientIni();

    void OnLobbyEvent(CPkConnectionEvent& event);
    void OnServerEvent(CPkConnectionEvent& event);
    void OnLobbyMessage(const Poker::CMessage& message);
    void OnServerMessage(const Poker::CMessage& message);
    void OnLobbyResult(const Poker::CMessage& result);
    void OnGameServerResult(const Poker::CMessage& result);
    void OnLobbyTournamentInfo(const Poker::CMessage& message);
    void OnTournamentServer(const Poker::CMessage& message);
    void OnTournamentInvite(const Poker::CMessage& message);
    void OnTournamentStarted(const Poker::CMessage& message);
    void OnTournamentClosed(const Poker::CMessage& message);
    void OnServerDisconnected();
    void OnGameState(const Poker::CMessage& message);
    void OnTournamentSeatedDown(const Poker::CMessage& message);
    void OnGoToTable(const Poker::CMessage& message);
    void ShowGameServerNotice(const Poker::CMessage& notice);
    void ConfirmWhenReady();
    // Replaces the record by a record of this tournament and refreshes what
    // shows it.
    void ReplaceRecord(const Poker::CTournamentInfoEx& record);
    bool IsOurs(const Poker::CTournamentInfo& record) const { return record.id == m_tournament.id; }
    // Takes the tournament server at that address: busy until it is
    // connected, or the information asked for at once when it already is.
    void UseTournamentServer(const std::string& ip, int port);
    void DropGameServer(bool detach);
    void DropLobbyServer(bool detach);
    void EmptyTables();
    void EmptyDetails();

    bool LobbyConnected() const;
    bool LobbyLoggedIn() const;
    bool ServerConnected() const;
    bool ServerLoggedIn() const;
    void SendLobbyRequest(std::unique_ptr<Poker::CMessage> request);
    void SendServerRequest(std::unique_ptr<Poker::CMessage> request);
    std::unique_ptr<Poker::CMessage> TournamentRequest(CGameConnection& connection,
                                                       int typeId) const;
    void KeepCommand(std::unique_ptr<PendingCommand>& slot, int id, int code);
    static void Replay(std::unique_ptr<PendingCommand>& slot);
    // A question (Yes/No, question icon) with the window in front; true
    // for Yes only while the window is still open.
    bool Ask(const std::string& text, const char* caption);
    // Whether the window survived a modal loop with the connection it is
    // about to use.
    bool StillUsable(CGameConnection* connection, bool lobby) const;

    CBasicChildWindow* FindChild(int tableId) const;
    void OpenTableWindow(const Poker::CTableInfo& table);
    void ForEachChild(const std::function<void(CBasicChildWindow&)>& call);

    int SelectedTableRow() const;
    int SelectedPlayerRow() const;
    std::string TablesCellText(int row, int column) const;
    std::string DetailsCellText(int row, int column) const;
    std::string ResultsCellText(int row, int column) const;
    void OnTablesSelectionChanged();
    void OnResultsSelectionChanged();

    std::filesystem::path m_clientIni;
    std::unique_ptr<PendingCommand> m_lobbyPendingCommand;
    std::unique_ptr<PendingCommand> m_serverPendingCommand;
    Controls::CControlsBackground m_buttonBackground;
    // go to table, register, unregister, take seat, cashier, lobby.
    std::array<Controls::CButtonControl, ButtonCount> m_buttons;
    Controls::CImgLabelControl m_caption;
    CGraphicListViewControl m_tablesList;
    CGraphicListViewControl m_detailsList;
    CGraphicListViewControl m_resultsList;
    std::array<CGraphicTextControl, LabelCount> m_labels;
    // By the views of StateViewLayouts. Their lengths are fixed before any
    // label is attached to its window: a copy carries the description only.
    std::array<std::vector<CGraphicTextControl>, 6> m_viewCaptions;
    std::array<std::vector<CGraphicTextControl>, 6> m_viewValues;

    Poker::CTournamentInfoEx m_tournament;
    CGameConnection* m_lobbyConnection = nullptr;  // not owned
    CGameConnection* m_serverConnection = nullptr; // not owned; null until named
    std::unique_ptr<Poker::CMessage> m_lobbyPendingRequest;
    std::unique_ptr<Poker::CMessage> m_serverPendingRequest;
    // "GetPlayerTables" has its own slot: its reply must not displace the
    // request the busy flag waits for.
    std::uint32_t m_playerTablesRequestId = 0;
    std::unique_ptr<Poker::CMessage> m_userDetails;
    bool m_registered = false;
    bool m_confirmWhenConnected = false;
    bool m_startConfirmed = false;
    int m_currentTableId = -1;
    bool m_currentTableOpen = false;
    bool m_openAfterPlayerTables = false;
    // Set while the window itself selects a tables row.
    bool m_selectingTable = false;
    std::vector<TournamentDetailsRow> m_details;
    std::vector<Poker::CPlayerInTournamentInfo> m_players;
    bool m_playersReceived = false;
    std::vector<Poker::CTableInfo> m_tables;
    unsigned m_refreshInterval = 30000;
    std::uint32_t m_lastInfoRequest = 0;
    std::unique_ptr<CToursLobbyGraphics> m_graphics;
};
