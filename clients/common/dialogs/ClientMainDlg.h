#pragma once

#include "clients/common/dialogs/TableDetailsRow.h"
#include "clients/common/dialogs/TableRowList.h"
#include "clients/common/dialogs/TableWindowMaker.h"
#include "clients/common/dialogs/TournamentRowList.h"
#include "net/PkConnectionEventSinkWindow.h"
#include "net/WaitListConnectionKeeper.h"
#include "skin/LobbyGraphics.h"
#include "skin/controls/ButtonControl.h"
#include "skin/controls/ButtonGroup.h"
#include "skin/controls/ControlsBackground.h"
#include "skin/dialogs/BasicLobby.h"
#include "skin/dialogs/MainLobby.h"
#include "skin/dialogs/PendingCommand.h"
#include "skin/dialogs/PokerDlgT.h"
#include "skin/dialogs/PokerWaitingDlg.h"
#include "skin/graphic/GraphicCheckboxControl.h"
#include "skin/graphic/GraphicListViewControl.h"
#include "skin/graphic/GraphicListViewControlOwner.h"
#include "skin/graphic/GraphicStatusBarControl.h"
#include "skin/graphic/GraphicTextControl.h"

#include <array>
#include <atomic>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class CGameConnection;
class QAction;
class QMenuBar;

namespace Poker {
class CMessage;
}

// Where the lobby finds what it reads at start: "Client.ini" (intervals and
// the lobby server's address) and the connection's name for the host when
// "Client.ini" has none.
struct LobbySettingsSource {
    std::filesystem::path clientIni; // empty: the file next to the program
};

// The main lobby: the one modeless, fixed-size window of the program, whose
// closing ends it. For the selected tab it lists the cash tables of one
// game type or the tournaments of one kind, filtered by money type and a
// check box and sorted by a clicked column, with the selected entry's
// details, the server's counters and clock, and a status bar for the lobby
// and game servers. It owns the lobby-server connection (cookie 1) and the
// current game-server connection (cookie 2).
//
// The menu bar stands above the skinned client area, a child widget of the
// window, so that every skin coordinate is a client coordinate.
class CClientMainDlg : public CPokerDlgT<CClientMainDlg, 801>,
                       public CPokerWaitingDlg<CClientMainDlg>,
                       public CBasicLobby,
                       public IMainLobby,
                       public CGraphicListViewControlOwner,
                       public CPkConnectionEventSinkWindow<CClientMainDlg> {
public:
    static constexpr int CashTabCount = 5;
    static constexpr int GameTypeTabCount = 7;
    static constexpr int FirstTournamentTab = CashTabCount;
    static constexpr int SitAndGoTab = 6;

    // Reads the skin (an exception ends the construction); the window is made
    // by Create.
    explicit CClientMainDlg(LobbySettingsSource settings = {});
    ~CClientMainDlg() override;

    static const CDialogResource& Resource();

    // CPokerDlgT's hooks.
    void OnInitDialog(Platform::LPARAM);
    const CLobbyGraphics* GetScreenGraphics() const { return m_lobbyGraphics.get(); }
    int GetStatusBarHeight() const;
    bool OnIdle() override;
    void OnEraseBkgnd(Controls::CPainterContext& dc);

    // CBasicLobby. True when the player pressed Login and a login went out.
    bool ShowLogin() override;
    QWidget* GetLobbyWindow() override { return this; }

    // CGraphicListViewControlOwner.
    void PaintBackground(const QPoint& src, const QPoint& dst, int cx, int cy,
                         Controls::CPainterContext& dc) override;
    void OnListViewSort(CGraphicListViewControl* list, bool reselect) override;

    // Events of the lobby and game connections, queued for this thread; what
    // the servers send is handled by the connection handlers built on this.
    virtual void OnConnectionEvent(CPkConnectionEvent& event);
    // On a connection's thread: "GoToTable" is handed over synchronously, so
    // that its table window is attached before the connection reads on;
    // everything else is posted.
    void OnMessage(CGameConnection* connection, const Poker::CMessage& message) override;
    // On a kept connection's thread: queues the message as an event of the
    // current game connection.
    void ForwardKeptMessage(CGameConnection* connection, const Poker::CMessage& message,
                            int cookie);

    // The game server's table windows and seat offers
    // (ClientMainDlgGameServer.cpp).
    void OnGoToTable(const Poker::CMessage& message);
    void RegisterChildWindow(CBasicChildWindow* child, std::uint32_t id);
    void OnSeatReserved(const Poker::CMessage& message);
    void OnSeatReservedAnswer(Platform::WPARAM wParam, Platform::LPARAM lParam);
    void SetTableWindowMaker(std::unique_ptr<ITableWindowMaker> maker) {
        m_tableWindowMaker = std::move(maker);
    }
    CWaitListConnectionKeeper& WaitListKeeper() { return m_waitListKeeper; }

    // The login on the lobby server, carried over to the game server and the
    // child windows once it succeeds (ClientMainDlgLobbyServer.cpp).
    void SendLogin(std::string login, std::string password);
    void LoginGameServers();
    void LogoutGameServers(bool wait);
    void OnLogout();

    // The player's commands and the close (ClientMainDlgCommands.cpp).
    void OpenSelectedEntry();
    // Opens the tournament's lobby window and files it under the tournament
    // id; an accepted invitation opens it with the start confirmed.
    void OpenTournamentLobby(const Poker::CTournamentInfo& tournament, bool startConfirmed,
                             bool confirmWhenConnected);
    void OnJoinWaitList();
    void OnOption(int id);
    void OnLogin();
    void OnDeposit();
    bool GetPrivateTablePassword(int tableId, std::string& password);
    bool OnDialogKey(int key);
    // Closes the children lowest id first (one refusing keeps everything
    // open), lets the connections go and ends the program once they are gone
    // or 5000 ms have passed.
    void EndDialog(int code) override;
    const PendingCommand* GetLobbyPendingCommand() const { return m_lobbyPendingCommand.get(); }
    const Poker::CMessage* GetGamePendingRequest() const { return m_gamePendingRequest.get(); }
    // Opens a "Client.ini" site page in the browser; tests replace it.
    using SitePageOpener = std::function<void(const std::string& key)>;
    void SetSitePageOpener(SitePageOpener opener) { m_sitePageOpener = std::move(opener); }

    void SetUpCurrentTab();
    void RequestGameServer();
    void OnGameTypeTab(int id);
    void OnMoneyTypeTab(int id);
    void OnFilterCheck();
    void OnTimer(int id);
    void OnActivate(bool active);
    void UpdateLobbyUI();

    // The lists (their servers' handlers fill them through these).
    LobbyListFilter GetListFilter() const;
    void ApplyFilters();
    // Replaces the rows of the current tab's kind, keeping the selected entry
    // by id where it is still shown.
    void SetTableRows(std::vector<Poker::CTableInfo> rows);
    void SetTournamentRows(std::vector<Poker::CTournamentInfo> rows);
    void ShowLobbyCounters();
    void ClearLobbyCounters();
    void ShowTableDetails(const Poker::CMessage& tableState);
    void ShowServerNotice(const Poker::CMessage& notice, bool fromLobby);
    void OnGameServerResult(const Poker::CMessage& result);

    // The lobby pending request := request (the one before is deleted); a
    // clone goes out on the lobby connection.
    void SendLobbyRequest(std::unique_ptr<Poker::CMessage> request);

    // The newest "UserDetails", null before the first; the lobby keeps it.
    void SetLastUserDetails(std::unique_ptr<Poker::CMessage> details);
    const Poker::CMessage* GetLastUserDetails() const override { return m_lastUserDetails.get(); }

    // State the other windows and the tests read.
    int GetCurrentTab() const { return m_currentTab; }
    bool IsCashTab() const { return m_currentTab >= 0 && m_currentTab < CashTabCount; }
    const TableRowList& GetTableRows() const { return m_tableRows; }
    const TournamentRowList& GetTournamentRows() const { return m_tournamentRows; }
    const std::vector<TableDetailsRow>& GetTableDetails() const { return m_tableDetails; }
    bool IsOnWaitList() const { return m_onWaitList; }
    CGameConnection* GetLobbyConnection() const override { return m_lobbyConnection; }
    CGameConnection* GetGameConnection() const { return m_gameConnection; }
    const Poker::CMessage* GetLobbyPendingRequest() const { return m_lobbyPendingRequest.get(); }
    CGraphicListViewControl& TablesList() { return m_tablesList; }
    CGraphicListViewControl& DetailsList() { return m_detailsList; }
    CGraphicStatusBarControl& StatusBar() { return m_statusBar; }
    const CGraphicTextControl& NameLabel() const { return m_nameLabel; }
    const CGraphicTextControl& InfoLabel() const { return m_infoLabel; }
    CGraphicCheckboxControl& HideFullCheck() { return m_hideFull; }
    CGraphicCheckboxControl& RegisteringCheck() { return m_registeringOnly; }
    Controls::CButtonControl& GameTab(int index) {
        return m_gameTabs[static_cast<std::size_t>(index)];
    }
    Controls::CButtonControl& MoneyTab(int index) {
        return m_moneyTabs[static_cast<std::size_t>(index)];
    }
    Controls::CButtonControl& FormButton(int index) {
        return m_formButtons[static_cast<std::size_t>(index)];
    }
    QAction* MenuAction(int id) const;
    QWidget& ClientArea() const { return *m_client; }
    bool GetOption(int commandId) const;
    unsigned GetTablesInterval() const { return m_tablesInterval; }
    unsigned GetTournamentsInterval() const { return m_tournamentsInterval; }
    const std::string& GetLobbyAddress() const { return m_lobbyAddress; }
    std::uint16_t GetLobbyPort() const { return m_lobbyPort; }

protected:
    bool ProcessWindowMessage(Platform::UINT message, Platform::WPARAM wParam,
                              Platform::LPARAM lParam, Platform::LRESULT& result) override;
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ReadControlSkins();
    void LoadLayout();
    void MakeClientArea();
    void CreateButtons();
    void PlaceStatusBar();
    void ReadOptions();
    void ReadClientIni();
    void ConnectLists();
    void SetUpTabColumns(int oldTab);
    void ShowFilterCheck(CGraphicCheckboxControl& check, bool show);
    std::unique_ptr<Poker::CMessage> MakeTournamentsListRequest() const;
    // Refreshes may take the pending slot only from another refresh: a
    // request still awaiting its reply keeps it.
    bool CanReplaceLobbyRequest() const;
    void DropGameConnection();
    // The id of the selected display row (table or tournament); none: false.
    bool SelectedId(int& id) const;
    void Reselect(int id);
    void SortCurrentList();
    int CurrentListSize() const;
    std::string TablesCellText(int row, int column) const;
    std::string DetailsCellText(int row, int column) const;
    std::optional<QColor> TablesRowColor(int row) const;
    void OnTablesSelectionChanged();
    void OnGameServerRetryTick();

    // ClientMainDlgLobbyServer.cpp
    void OnLobbyServerEvent(CPkConnectionEvent& event);
    void OnLobbyMessage(const Poker::CMessage& message);
    void OnLobbyResult(const Poker::CMessage& result);
    void OnLobbyRequestAnswered(const Poker::CMessage& result);
    void OnGameServerInfo(const Poker::CMessage& message);
    void OnTournamentsList(const Poker::CMessage& message);
    void OnLobbyTournamentInfo(const Poker::CMessage& message);
    void OnTournamentInvite(const Poker::CMessage& message);
    void OnGameReport(const Poker::CMessage& message);
    void OnServerDown();
    void ForgetLobbyRequest();
    void ShowLobbyBox(const std::string& text, unsigned type);
    void SaveSessionAuth() const;
    template <class F> void ForEachChild(F&& f) const {
        for (const auto& [id, child] : m_children)
            f(*child);
    }

    // ClientMainDlgGameServer.cpp
    void OnGameServerEvent(CPkConnectionEvent& event);
    void OnGameServerConnected();
    void OnGameServerDisconnected();
    void OnGameServerMessage(const Poker::CMessage& message);
    void OnTablesList(const Poker::CMessage& message);
    void OnGameState(const Poker::CMessage& message);
    void OnTableClosed(const Poker::CMessage& message);
    void OnGameServerDown();
    void OpenTableWindow(const Poker::CMessage& message);
    // Sends on connection; only a request on the current game connection is
    // held for its reply and marks the lobby busy, since the replies of
    // other connections never reach the lobby.
    void SendGameRequest(CGameConnection* connection, std::unique_ptr<Poker::CMessage> request);
    bool TakeSeatInOpenTable(std::uint32_t tableId, int seatIndex);
    void EmptyTableDetails();
    // ClientMainDlgAccount.cpp
    // The login dialog's sign-up link: true with the new account's name and
    // password once the server accepted it.
    bool RunSignUp(std::string& login, std::string& password);
    // Logs in with the new account once the server accepted it.
    void OnNewAccount();
    // The password, address and e-mail changes (their command ids); the
    // request goes out as the lobby's pending request.
    void OnAccountChange(int id);
    void OnCashier();
    // Needs the game connection; the list is asked for again after a table
    // was created.
    void OnCreateTable();

    // ClientMainDlgHistory.cpp
    void OnGameHistory();
    void OnAbout();

    // ClientMainDlgCommands.cpp
    bool OnLobbyCommand(int id, int code);
    // A command that needs a login: false, and the command kept in slot for
    // after the login, when the player is not logged in.
    bool LoggedInOrLogin(int id, std::unique_ptr<PendingCommand>& slot);
    bool SelectedRow(int& row) const;
    void OnExitWait();
    void FinishClose();

    LobbySettingsSource m_settings;

    QWidget* m_client = nullptr;   // the skinned area under the menu bar
    QMenuBar* m_menuBar = nullptr; // a child of the window
    std::map<int, QAction*> m_menuActions;

    CGraphicTextControl m_nameLabel;
    CGraphicTextControl m_infoLabel;
    CGraphicListViewControl m_tablesList;
    CGraphicListViewControl m_detailsList;
    CGraphicCheckboxControl m_hideFull;
    CGraphicCheckboxControl m_registeringOnly;
    // lbltables, lblcaptables, lblonline, lblcaponline, lblseated,
    // lblcapseated, lblcaptime, lbltime.
    std::array<CGraphicTextControl, 8> m_counters;
    CGraphicStatusBarControl m_statusBar;
    Controls::CControlsBackground m_controlsBackground;
    std::array<Controls::CButtonControl, GameTypeTabCount> m_gameTabs;
    Controls::CButtonGroup m_gameTabGroup;
    std::array<Controls::CButtonControl, 3> m_moneyTabs;
    Controls::CButtonGroup m_moneyTabGroup;
    // open, wait list, cashier, login.
    std::array<Controls::CButtonControl, 4> m_formButtons;

    // Animation, Sound, DisplayBetAmounts, MuckLosingHand.
    std::array<bool, 4> m_options{true, true, true, false};

    unsigned m_tablesInterval = 30000;
    unsigned m_tournamentsInterval = 600000;
    std::string m_lobbyAddress;
    std::uint16_t m_lobbyPort = 24655;
    std::uint32_t m_closeTime = 0;
    std::uint32_t m_lastRefresh = 0;
    int m_gameServerRetryTick = 0;
    int m_currentTab = -1;

    CGameConnection* m_lobbyConnection = nullptr;
    // Written on this thread only; the wait-list keeper reads it on
    // connection threads.
    std::atomic<CGameConnection*> m_gameConnection{nullptr};
    std::unique_ptr<Poker::CMessage> m_lastUserDetails;
    std::unique_ptr<Poker::CMessage> m_lobbyPendingRequest;
    std::unique_ptr<Poker::CMessage> m_gamePendingRequest;
    std::unique_ptr<PendingCommand> m_lobbyPendingCommand;
    std::unique_ptr<PendingCommand> m_gamePendingCommand;

    std::vector<TableDetailsRow> m_tableDetails;
    bool m_onWaitList = false;
    TableRowList m_tableRows;
    TournamentRowList m_tournamentRows;
    std::unique_ptr<CLobbyGraphics> m_lobbyGraphics;
    SitePageOpener m_sitePageOpener;
    std::unique_ptr<ITableWindowMaker> m_tableWindowMaker;
    // Last: it leaves its connections before the rest of the lobby goes.
    CWaitListConnectionKeeper m_waitListKeeper{
        m_gameConnection, [this](CGameConnection* connection, const Poker::CMessage& message,
                                 int cookie) { ForwardKeptMessage(connection, message, cookie); }};
};
