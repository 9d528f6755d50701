/*
 * Runs the poker lobby window: skinned controls, the list of cash tables or tournaments for the
 * chosen tab, and the details of the selected row. The lobby connection is asked for a game server
 * or a tournament list, the game connection for tables and table state. The lists pull each cell's
 * text through an index over the rows, so rows, index, sort order and selection have to change
 * together. Timers drive the refresh, the delayed details, the clock and the retries, while OnIdle
 * derives the enabled controls from the current state.
 */
#include "clients/common/dialogs/ClientMainDlg.h"

#include "clients/common/dialogs/LobbyIds.h"
#include "clients/common/dialogs/LobbyListTexts.h"
#include "clients/common/dialogs/LobbyMenu.h"
#include "clients/common/dialogs/LobbySortOrder.h"
#include "clients/common/dialogs/LobbyUIState.h"
#include "clients/common/dialogs/LoginDlgSkinable.h"
#include "clients/common/dialogs/MainDlg.h"
#include "clients/common/dialogs/TableDetails.h"
#include "clients/common/dialogs/TableDlgMaker.h"
#include "clients/common/dialogs/TournamentRowLess.h"
#include "idlehook/Restmon.h"
#include "net/ClientConfig.h"
#include "net/ClientDataModel.h"
#include "net/GameConnection.h"
#include "net/SessionValues.h"
#include "platform/core/ClientHelpers.h"
#include "platform/core/IniFile.h"
#include "platform/ui/RegistryKey.h"
#include "platform/ui/SystemClock.h"
#include "platform/ui/WindowHelpers.h"
#include "protocol/Message.h"
#include "protocol/MessageFactory.h"
#include "protocol/Money.h"
#include "skin/controls/TryLoadControl.h"
#include "skin/graphic/ControlSkinReader.h"
#include "skin/res/ResProvider.h"

#include <QAction>
#include <QEvent>
#include <QItemSelectionModel>
#include <QMenuBar>
#include <QPainter>
#include <QStatusBar>
#include <algorithm>

using namespace Platform;

namespace {

constexpr const char* LobbyScreen = "lobbyscreen";
constexpr std::uint32_t LobbyCookie = 1;
constexpr int MessageGetTablesList = 15;
constexpr int MessageGetTableState = 14;
constexpr int MessageGetGameServer = 35;
constexpr int MessageGetTournamentsList = 44;
constexpr int MessageSelectTable = 9;
// Milliseconds a cash table stays selected before its state is requested. A further selection
// change starts the wait again, so moving quickly through the list sends one request at the end
// and not one per row.
constexpr unsigned TableDetailsDelay = 500;
constexpr unsigned ClockInterval = 1000;
// Counted in ticks of the status clock, so 10 ticks of 1000 ms make about ten seconds between
// attempts.
constexpr int GameServerRetryTicks = 10;

// res.xml nodes of the game-type tabs in tab order, the money tabs and the
// form buttons.
constexpr std::array<const char*, CClientMainDlg::GameTypeTabCount> GameTabNodes{
    "/mainlobby/gtype_tabs/holdem",   "/mainlobby/gtype_tabs/omaha",
    "/mainlobby/gtype_tabs/omaha_hl", "/mainlobby/gtype_tabs/7stud",
    "/mainlobby/gtype_tabs/stud_hl",  "/mainlobby/gtype_tabs/tournament",
    "/mainlobby/gtype_tabs/sit_n_go"};
constexpr std::array<const char*, 3> MoneyTabNodes{"/mainlobby/mtype_tabs/play_money",
                                                   "/mainlobby/mtype_tabs/trip_chips",
                                                   "/mainlobby/mtype_tabs/all"};
constexpr std::array<const char*, 4> FormButtonNodes{
    "/mainlobby/form/btn_goto", "/mainlobby/form/btn_waitlist", "/mainlobby/form/btn_cashier",
    "/mainlobby/form/btn_login"};
constexpr std::array<int, 4> FormButtonIds{IDC_OPEN_SELECTED, IDC_WAIT_LIST, ID_CASHIER, ID_LOGIN};

// Skin names and dialog ids of the counters, in the members' order.
struct CounterSkin {
    const char* skin;
    int id;
};
constexpr std::array<CounterSkin, 8> CounterSkins{{{"lbltables", IDC_TABLES},
                                                   {"lblcaptables", IDC_CAP_TABLES},
                                                   {"lblonline", IDC_ONLINE},
                                                   {"lblcaponline", IDC_CAP_ONLINE},
                                                   {"lblseated", IDC_SEATED},
                                                   {"lblcapseated", IDC_CAP_SEATED},
                                                   {"lblcaptime", IDC_CAP_TIME},
                                                   {"lbltime", IDC_TIME}}};
// Positions in CounterSkins of the labels whose text is set at run time; the numbers left out
// belong to the captions. A change in the order of that table has to be repeated here.
enum CounterIndex { CounterTables = 0, CounterOnline = 2, CounterSeated = 4, CounterTime = 7 };

// The registry options and their menu commands.
struct OptionEntry {
    const char* name;
    int command;
};
// Entry i belongs to m_options[i], which ReadOptions fills and GetOption and UpdateLobbyUI read by
// the same position.
constexpr std::array<OptionEntry, 4> OptionEntries{{{"Animation", ID_ANIMATION},
                                                    {"Sound", ID_SOUND},
                                                    {"DisplayBetAmounts", ID_DISPLAY_BET_AMOUNTS},
                                                    {"MuckLosingHand", ID_MUCK_LOSING_HAND}}};

// Column sets of the tab kinds; the numbers are weights of the list's width.
const std::vector<CListColumn> CashDetailsColumns{
    {100, "Player", LVCFMT_LEFT}, {100, "City", LVCFMT_LEFT}, {60, "Cash", LVCFMT_RIGHT}};
const std::vector<CListColumn> TournamentDetailsColumns{{150, "Details", LVCFMT_LEFT},
                                                        {120, "", LVCFMT_LEFT}};
// A column's position is the number that TablesCellText passes on as `column`. The Money column
// has weight 0 but still holds position 2, so Plrs stays column 3.
const std::vector<CListColumn> CashColumns{
    {165, "Table", LVCFMT_LEFT}, {65, "Stakes", LVCFMT_CENTER}, {0, "Money", LVCFMT_CENTER},
    {35, "Plrs", LVCFMT_CENTER}, {28, "Pot", LVCFMT_CENTER},    {45, "Speed", LVCFMT_CENTER},
    {34, "H/hr", LVCFMT_CENTER}, {53, "Avg.Pot", LVCFMT_CENTER}};
const std::vector<CListColumn> ScheduledColumns{
    {125, "Tournament", LVCFMT_LEFT}, {50, "State", LVCFMT_LEFT},  {95, "Start", LVCFMT_CENTER},
    {70, "Game Type", LVCFMT_CENTER}, {40, "Plrs", LVCFMT_CENTER}, {45, "Buy-In", LVCFMT_CENTER}};
const std::vector<CListColumn> SitAndGoColumns{{190, "Tournament", LVCFMT_LEFT},
                                               {80, "State", LVCFMT_LEFT},
                                               {70, "Game Type", LVCFMT_CENTER},
                                               {40, "Plrs", LVCFMT_CENTER},
                                               {45, "Buy-In", LVCFMT_CENTER}};

std::unique_ptr<Poker::CMessage> NewMessage(CGameConnection& connection, int typeId) {
    return connection.CreateMessage(typeId);
}

} // namespace

// The resource is built on the first call and shared afterwards, so the returned reference stays
// valid. Both check boxes have the same rectangle because they take turns: one belongs to the cash
// tabs, the other to the tournament tabs.
const CDialogResource& CClientMainDlg::Resource() {
    // Placeholders the skin places and fills.
    static const CDialogResource resource{
        801,
        532,
        360,
        "Poker Lobby",
        {
            {IDC_TABLE_NAME, DialogItemKind::Static, 360, 90, 150, 10, "Name"},
            {IDC_TABLE_INFO, DialogItemKind::Static, 360, 104, 150, 10, "Info"},
            {IDC_TABLES, DialogItemKind::Static, 320, 18, 40, 10, "10"},
            {IDC_CAP_TABLES, DialogItemKind::Static, 320, 6, 40, 10, "Tables"},
            {IDC_ONLINE, DialogItemKind::Static, 366, 18, 40, 10, "234"},
            {IDC_CAP_ONLINE, DialogItemKind::Static, 366, 6, 40, 10, "Online"},
            {IDC_SEATED, DialogItemKind::Static, 412, 18, 40, 10, "123"},
            {IDC_CAP_SEATED, DialogItemKind::Static, 412, 6, 40, 10, "Seated"},
            {IDC_TIME, DialogItemKind::Static, 458, 18, 60, 10, "15:48:02"},
            {IDC_CAP_TIME, DialogItemKind::Static, 458, 6, 60, 10, "Time"},
            {IDC_HIDE_FULL, DialogItemKind::CheckBox, 370, 70, 140, 12, "Hide full tables"},
            {IDC_SHOW_REGISTERING, DialogItemKind::CheckBox, 370, 70, 140, 12, "Registering only"},
        }};
    return resource;
}

// m_lastRefresh starts at the current tick, so activating the window soon after the start does not
// count as an overdue refresh. The controls get their windows and places later, in OnInitDialog.
CClientMainDlg::CClientMainDlg(LobbySettingsSource settings)
    : CPokerDlgT(Resource()), m_settings(std::move(settings)), m_lastRefresh(Clock().TickCount()) {
    RestmonInit(); // the idle time is a nicety: without it the lobby works the same
    MakeClientArea();
    ReadControlSkins();
    m_lobbyGraphics = TheSkinResources.ReadLobbyScreen();
    m_tableWindowMaker = std::make_unique<CTableDlgMaker>();
}

// The global lobby pointer is cleared only while it still names this object, so another lobby
// registered in the meantime keeps its place. RestmonTerm pairs with RestmonInit in the
// constructor.
CClientMainDlg::~CClientMainDlg() {
    if (IMainLobby::Get() == this)
        IMainLobby::Set(nullptr);
    // The runner reaches this lobby's connection.
    CLoginDlgSkinable::SetSignUpRunner({});
    // The window and the windows it owns go before the rows they show.
    DestroyWindow();
    DetachAll();
    m_lastUserDetails.reset();
    m_lobbyGraphics.reset();
    RestmonTerm();
}

// The resource's controls move into the client area under the menu bar; the
// list views and the status bar, which the resource lacks, are made there.
void CClientMainDlg::MakeClientArea() {
    m_client = new QWidget(this);
    m_client->installEventFilter(this);
    // The new client widget is itself a direct child of the dialog by now, hence the test in the
    // loop. The children are collected in a list beforehand, so moving them to another parent does
    // not disturb the iteration.
    const QList<QWidget*> items = findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
    for (QWidget* item : items) {
        if (item == m_client)
            continue;
        // Qt hides a widget when its parent changes, so the state is read before and restored
        // after. isHidden is asked because isVisible would be false for all of them while the
        // dialog itself is not shown. The registering check starts hidden, as the first tab is a
        // cash tab.
        const bool visible = !item->isHidden();
        item->setParent(m_client);
        item->setVisible(visible && ControlId(*item) != IDC_SHOW_REGISTERING);
    }
    for (int id : {IDC_TABLES_LIST, IDC_DETAILS_LIST}) {
        auto* list = new CListView(m_client);
        SetControlId(*list, id);
    }
    auto* statusBar = new QStatusBar(m_client);
    statusBar->setSizeGripEnabled(false);
    SetControlId(*statusBar, IDC_STATUS_BAR);
    m_menuBar = MakeLobbyMenuBar(*this, *this, m_menuActions);
}

// Loads the skin data into the control objects; LoadLayout ties them to real widgets afterwards.
// The status bar's box read here later gives PlaceStatusBar its height.
void CClientMainDlg::ReadControlSkins() {
    const auto read = [this](const char* name, CGraphicControl& control) {
        ReadControlSkin(TheSkinResources, LobbyScreen, true, name, control, this);
    };
    read("chkhidefull", m_hideFull);
    read("chkshowreg", m_registeringOnly);
    ReadListViewSkin(TheSkinResources, LobbyScreen, true, "lsttables", m_tablesList, this);
    ReadListViewSkin(TheSkinResources, LobbyScreen, true, "lstdetails", m_detailsList, this);
    read("lbltablename", m_nameLabel);
    read("lbltableinfo", m_infoLabel);
    for (std::size_t i = 0; i < m_counters.size(); ++i)
        read(CounterSkins[i].skin, m_counters[i]);
    ReadStatusBarSkin(TheSkinResources, LobbyScreen, true, "statusbar", m_statusBar, this);
    m_tablesList.SetSortable(true);
}

// Adds the menu bar's height to that of the status bar: a bar of 20 pixels under a menu of 24
// gives 44. Without a menu bar the status bar counts alone.
int CClientMainDlg::GetStatusBarHeight() const {
    return m_statusBar.GetBox().height() + (m_menuBar ? m_menuBar->sizeHint().height() : 0);
}

// The order matters. The client area gets its size before LoadLayout, because PlaceStatusBar
// measures from its height; the ini file is read before the connection needs its address and port;
// and the current tab is set up last, because it sends its first request only when a lobby
// connection exists.
void CClientMainDlg::OnInitDialog(LPARAM) {
    InitPokerDialog();
    const int menuHeight = m_menuBar->sizeHint().height();
    m_menuBar->setGeometry(0, 0, width(), menuHeight);
    m_client->setGeometry(0, menuHeight, width(), height() - menuHeight);
    setFixedSize(size());
    CreateButtons();
    LoadLayout();
    ReadOptions();
    ReadClientIni();
    m_statusBar.SetText1("Connecting...");
    // The event window is named before the connection is requested, so that the connection's
    // events have a window to arrive at as WM_CONNECTION_EVENT.
    SetEventWindow(CWindowCore::Handle());
    m_lobbyConnection =
        CGameConnection::GetOrCreate(m_lobbyAddress, m_lobbyPort, this, LobbyCookie);
    // The lambda holds a bare pointer to this lobby, which is why the destructor replaces the
    // runner with an empty one.
    CLoginDlgSkinable::SetSignUpRunner(
        [this](std::string& login, std::string& password) { return RunSignUp(login, password); });
    SetUpCurrentTab();
    SetTimer(IDT_STATUS_CLOCK, ClockInterval);
}

void CClientMainDlg::CreateButtons() {
    // Ids are handed out consecutively from the first tab's id. ProcessWindowMessage recognises
    // the tabs by that range, so the order of the ids must match the order of the tabs.
    for (int i = 0; i < GameTypeTabCount; ++i)
        m_gameTabs[static_cast<std::size_t>(i)].Create(m_client, IDC_FIRST_GAME_TAB + i,
                                                       &m_controlsBackground, true);
    m_gameTabGroup.Add({&m_gameTabs[0], &m_gameTabs[1], &m_gameTabs[2], &m_gameTabs[3],
                        &m_gameTabs[4], &m_gameTabs[5], &m_gameTabs[6]});
    m_gameTabGroup.Select(m_gameTabs[0]);
    // Tabs start disabled. UpdateLobbyUI enables both groups once ComputeLobbyUIState reports it
    // under LobbyTabGroupsId.
    m_gameTabGroup.EnableAll(false);
    for (int i = 0; i < 3; ++i)
        m_moneyTabs[static_cast<std::size_t>(i)].Create(m_client, IDC_PLAY_MONEY_TAB + i,
                                                        &m_controlsBackground, true);
    m_moneyTabGroup.Add({&m_moneyTabs[0], &m_moneyTabs[1], &m_moneyTabs[2]});
    m_moneyTabGroup.Select(m_moneyTabs[0]);
    m_moneyTabGroup.EnableAll(false);
    for (std::size_t i = 0; i < m_formButtons.size(); ++i)
        m_formButtons[i].Create(m_client, FormButtonIds[i], &m_controlsBackground);
}

void CClientMainDlg::LoadLayout() {
    // The background picture is required, and its absence ends the set-up with an exception. Tabs
    // and form buttons were created with a pointer to m_controlsBackground, so filling it here
    // reaches them all.
    Res::CResNode* background = TheResProvider.GetNode("/mainlobby/form/background");
    if (!background)
        throw std::runtime_error("res.xml: /mainlobby/form/background not found");
    m_controlsBackground.Picture().LoadPng(
        TheResProvider.ResolvePath(background->Files().First().src));
    for (std::size_t i = 0; i < m_gameTabs.size(); ++i)
        TryLoadControl(TheResProvider, GameTabNodes[i], m_gameTabs[i]);
    for (std::size_t i = 0; i < m_moneyTabs.size(); ++i)
        TryLoadControl(TheResProvider, MoneyTabNodes[i], m_moneyTabs[i]);
    for (std::size_t i = 0; i < m_formButtons.size(); ++i)
        TryLoadControl(TheResProvider, FormButtonNodes[i], m_formButtons[i]);

    // From here on each control object works on the widget with the given id. This has to come
    // before ConnectLists and PlaceStatusBar, which use the lists' windows and the status bar.
    m_hideFull.SubclassWindow(*m_client, IDC_HIDE_FULL);
    m_registeringOnly.SubclassWindow(*m_client, IDC_SHOW_REGISTERING);
    m_tablesList.SubclassWindow(*m_client, IDC_TABLES_LIST);
    m_detailsList.SubclassWindow(*m_client, IDC_DETAILS_LIST);
    m_nameLabel.SubclassWindow(*m_client, IDC_TABLE_NAME);
    m_infoLabel.SubclassWindow(*m_client, IDC_TABLE_INFO);
    for (std::size_t i = 0; i < m_counters.size(); ++i)
        m_counters[i].SubclassWindow(*m_client, CounterSkins[i].id);
    ConnectLists();
    m_statusBar.SubclassWindow(*m_client, IDC_STATUS_BAR);
    PlaceStatusBar();
}

void CClientMainDlg::PlaceStatusBar() {
    const int height = m_statusBar.GetBox().height();
    // The bar sits on the client area's lower edge: a client height of 500 and a bar height of 20
    // put its top at 480.
    m_statusBar.SetWindowPos(QRect(0, m_client->height() - height, m_client->width(), height));
    m_statusBar.UpdateParts();
}

// The lists get callbacks in place of data, so a change to the rows shows once the item count is
// set or the list is redrawn. The selection signal is tied to the present selection model; giving
// the view another model would bring a new selection model without this connection.
void CClientMainDlg::ConnectLists() {
    CListView& tables = *m_tablesList.Window();
    tables.Model().SetCellText([this](int row, int column) { return TablesCellText(row, column); });
    tables.Model().SetRowColor([this](int row) { return TablesRowColor(row); });
    connect(tables.selectionModel(), &QItemSelectionModel::selectionChanged, this,
            [this] { OnTablesSelectionChanged(); });
    connect(&tables, &QAbstractItemView::doubleClicked, this, [this] { OpenSelectedEntry(); });
    m_detailsList.Window()->Model().SetCellText(
        [this](int row, int column) { return DetailsCellText(row, column); });
}

// If the key can't be opened or created, the options keep the values they had.
void CClientMainDlg::ReadOptions() {
    CRegistryKey key;
    if (key.Create(OrbellePokerKey) != ERROR_SUCCESS)
        return;
    for (std::size_t i = 0; i < OptionEntries.size(); ++i) {
        DWORD value = 0;
        // A value of another type reads as nothing and leaves the option.
        if (key.QueryDWORDValue(OptionEntries[i].name, value) == ERROR_SUCCESS)
            m_options[i] = value != 0;
    }
}

void CClientMainDlg::ReadClientIni() {
    // A path in the settings wins; an empty one means the Client.ini beside the program.
    const CIniFile ini = m_settings.clientIni.empty() ? CIniFile::NextToProgram("Client.ini")
                                                      : CIniFile(m_settings.clientIni);
    // Reads seconds and returns milliseconds, so "45" becomes 45000. A missing key reads as an
    // empty string, on which stoul throws, and so does text that doesn't start with a number; both
    // end in the fallback.
    const auto seconds = [&ini](const char* key, unsigned fallback) {
        try {
            return static_cast<unsigned>(std::stoul(ini.GetString("Settings", key, ""))) * 1000u;
        } catch (const std::exception&) {
            return fallback * 1000u;
        }
    };
    m_tablesInterval = seconds("TablesListUpdateInterval", 30);
    m_tournamentsInterval = seconds("TournamentsListUpdateInterval", 600);
    // The address is cut to 511 characters; without an entry the lobby is looked for on this
    // machine.
    m_lobbyAddress = ini.GetString("Connection", "LobbyAddress", "localhost").substr(0, 511);
    try {
        const unsigned long port =
            std::stoul(ini.GetString("Connection", "LobbyClientPort", "24655"));
        // A number that doesn't fit 16 bits, such as 70000, gives the default port, and so does
        // text that stoul can't read.
        m_lobbyPort = port <= 0xFFFF ? static_cast<std::uint16_t>(port) : 24655;
    } catch (const std::exception&) {
        m_lobbyPort = 24655;
    }
}

bool CClientMainDlg::GetOption(int commandId) const {
    for (std::size_t i = 0; i < OptionEntries.size(); ++i)
        if (OptionEntries[i].command == commandId)
            return m_options[i];
    return false;
}

// Returns null for an id without a menu entry. That is an ordinary case, since UpdateLobbyUI
// passes ids that may belong to a button alone.
QAction* CClientMainDlg::MenuAction(int id) const {
    const auto it = m_menuActions.find(id);
    return it == m_menuActions.end() ? nullptr : it->second;
}

// Returns true when the message was dealt with here, with `result` set; the rest goes on to the
// base class. For WM_COMMAND the tab ranges and filter checks are tried first, then
// OnLobbyCommand, whose false lets the base class see the command.
bool CClientMainDlg::ProcessWindowMessage(UINT message, WPARAM wParam, LPARAM lParam,
                                          LRESULT& result) {
    switch (message) {
    case WM_TIMER:
        OnTimer(static_cast<int>(wParam));
        result = 0;
        return true;
    case WM_CONNECTION_EVENT:
        result = OnQueuedEvent(wParam, lParam);
        return true;
    case WM_TIMER_QUESTION_ANSWER:
        OnSeatReservedAnswer(wParam, lParam);
        result = 1;
        return true;
    case WM_COMMAND: {
        const int id = LoWord(wParam);
        const int code = HiWord(wParam);
        result = 0;
        if (id >= IDC_FIRST_GAME_TAB && id <= IDC_SIT_N_GO_TAB) {
            OnGameTypeTab(id);
            return true;
        }
        if (id >= IDC_PLAY_MONEY_TAB && id <= IDC_ALL_MONEY_TAB) {
            OnMoneyTypeTab(id);
            return true;
        }
        // Code 0 is the click notification of a button, so other notifications of the check boxes
        // do not filter the list again.
        if ((id == IDC_HIDE_FULL || id == IDC_SHOW_REGISTERING) && code == 0) {
            OnFilterCheck();
            return true;
        }
        // Taken as handled without doing anything, so neither OnLobbyCommand nor the base class
        // sees it.
        if (id == IDC_NOTHING && code == 0)
            return true;
        if (OnLobbyCommand(id, code))
            return true;
        break;
    }
    default:
        break;
    }
    return CPokerDlgT::ProcessWindowMessage(message, wParam, lParam, result);
}

void CClientMainDlg::changeEvent(QEvent* event) {
    if (event->type() == QEvent::ActivationChange)
        OnActivate(isActiveWindow());
    CPokerDlgT::changeEvent(event);
}

void CClientMainDlg::OnEraseBkgnd(Controls::CPainterContext&) {
    // The client area paints the skin; the menu bar paints itself.
}

// Paints the lobby picture in place of the client widget's own painting; returning true keeps the
// widget from handling the event as well. QPainter may be opened on m_client here because its
// paint event is in progress. Without the graphics the event takes its usual way.
bool CClientMainDlg::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_client && event->type() == QEvent::Paint && m_lobbyGraphics) {
        QPainter painter(m_client);
        Controls::CPainterContext dc(painter);
        m_lobbyGraphics->DrawAt(0, 0, dc);
        return true;
    }
    return CPokerDlgT::eventFilter(watched, event);
}

// Draws the piece of the lobby picture that starts at `src` to `dst`, so a control can show the
// background lying behind it. DrawFragment takes the destination first, the reverse of this
// method's parameters.
void CClientMainDlg::PaintBackground(const QPoint& src, const QPoint& dst, int cx, int cy,
                                     Controls::CPainterContext& dc) {
    if (m_lobbyGraphics)
        m_lobbyGraphics->DrawFragment(dst.x(), dst.y(), src.x(), src.y(), cx, cy, dc);
}

// ---- tabs and requests ----

void CClientMainDlg::SetUpCurrentTab() {
    // State of the old tab goes before the new one is set. Emptying the tables list can end a
    // selection and so run OnTablesSelectionChanged, which on a tournament tab gives the details
    // list four rows; hence the details list and the labels are cleared after it.
    KillTimer(IDT_TABLE_DETAILS);
    KillTimer(IDT_LIST_REFRESH);
    m_tablesList.Window()->SetItemCount(0);
    m_detailsList.Window()->SetItemCount(0);
    m_nameLabel.SetLabelText(nullptr);
    m_infoLabel.SetLabelText(nullptr);
    m_tableRows.Clear();
    m_tournamentRows.Clear();
    m_tableDetails.clear();
    DropGameConnection();
    const int oldTab = m_currentTab;
    // The old index is kept for the comparison below. A group without a selection may report a
    // negative index, which counts as the first tab.
    m_currentTab = std::max(0, m_gameTabGroup.GetSelectedIndex());
    // Going from one cash tab to another, say 0 to 1, keeps the columns, the sort order and the
    // visible check box. A negative old index means no tab was set up yet, so the columns are
    // made.
    const bool bothCash = oldTab >= 0 && oldTab < CashTabCount && IsCashTab();
    if (!bothCash)
        SetUpTabColumns(oldTab);
    if (m_lobbyConnection) {
        m_statusBar.SetState2(0);
        BeginWaiting();
        RequestGameServer();
    }
}

// Called when the kind of list may have changed; m_currentTab already holds the new tab, while
// `oldTab` tells which check box was showing.
void CClientMainDlg::SetUpTabColumns(int oldTab) {
    CListView& details = *m_detailsList.Window();
    details.SetItemCount(0);
    if (IsCashTab()) {
        SetListViewColumns(details, CashDetailsColumns);
        // On the first set-up nothing has to be swapped, because MakeClientArea already left the
        // hide-full check showing and the other hidden.
        if (oldTab >= FirstTournamentTab) {
            ShowFilterCheck(m_hideFull, true);
            ShowFilterCheck(m_registeringOnly, false);
        }
    } else {
        SetListViewColumns(details, TournamentDetailsColumns);
        ShowFilterCheck(m_hideFull, false);
        ShowFilterCheck(m_registeringOnly, true);
        // SetUpCurrentTab has stopped this timer, so the tournament tabs start it again with their
        // own interval.
        SetTimer(IDT_LIST_REFRESH, m_tournamentsInterval);
    }
    // Column numbers mean something else in another column set, so the old sort column is dropped;
    // -1 makes SortCurrentList leave the order alone.
    m_tablesList.SetSort(-1, true);
    const auto& columns = IsCashTab()                   ? CashColumns
                          : m_currentTab == SitAndGoTab ? SitAndGoColumns
                                                        : ScheduledColumns;
    SetListViewColumns(*m_tablesList.Window(), columns);
}

void CClientMainDlg::ShowFilterCheck(CGraphicCheckboxControl& check, bool show) {
    check.ShowWindow(show);
    // The client area is repainted under the check box, so that the lobby picture fills the place
    // of a hidden one.
    m_client->update(check.GetBox());
}

void CClientMainDlg::DropGameConnection() {
    if (!m_gameConnection)
        return;
    // The busy state, the pending command and the pending request all wait for an answer from this
    // connection, so they end with it. The pointer is cleared after Detach has used it.
    EndBusy();
    m_gamePendingCommand.reset();
    m_gamePendingRequest.reset();
    Detach(m_gameConnection);
    m_gameConnection = nullptr;
}

// Needs a lobby connection, which both callers test first. The sit-and-go tab asks for type 'G',
// the other tournament tab for 'S'.
std::unique_ptr<Poker::CMessage> CClientMainDlg::MakeTournamentsListRequest() const {
    auto request = NewMessage(*m_lobbyConnection, MessageGetTournamentsList);
    request->SetInt("tournamentType", m_currentTab == SitAndGoTab ? 'G' : 'S');
    return request;
}

void CClientMainDlg::RequestGameServer() {
    if (!m_lobbyConnection)
        return;
    // Tournament tabs need no game server for their list: the lobby connection is asked for it
    // directly. A cash tab asks for the server of its game type instead.
    if (!IsCashTab()) {
        m_statusBar.SetText2("");
        SendLobbyRequest(MakeTournamentsListRequest());
        return;
    }
    m_statusBar.SetText2("Getting game server parameters...");
    auto request = NewMessage(*m_lobbyConnection, MessageGetGameServer);
    request->SetInt("gameType", TabIndexToGameType(m_currentTab));
    SendLobbyRequest(std::move(request));
}

// The original is kept as the pending request and a clone is sent, since Send takes ownership of
// its argument. An earlier pending request is overwritten, so timed callers ask
// CanReplaceLobbyRequest first.
void CClientMainDlg::SendLobbyRequest(std::unique_ptr<Poker::CMessage> request) {
    m_lobbyPendingRequest = std::move(request);
    m_lobbyConnection->Send(m_lobbyPendingRequest->Clone());
}

// Only the two requests that timers can repeat may be overwritten. Any other pending request holds
// back the timed refresh and the retry, which would otherwise make the lobby forget what it is
// waiting for.
bool CClientMainDlg::CanReplaceLobbyRequest() const {
    if (!m_lobbyPendingRequest)
        return true;
    const int type = m_lobbyPendingRequest->TypeId();
    return type == MessageGetGameServer || type == MessageGetTournamentsList;
}

void CClientMainDlg::OnGameTypeTab(int id) {
    // A click on the selected tab does nothing; going on would clear the lists and drop the game
    // connection for no change.
    if (id == m_gameTabGroup.GetSelectedId())
        return;
    m_gameTabGroup.SelectById(id);
    SetUpCurrentTab();
}

void CClientMainDlg::OnMoneyTypeTab(int id) {
    if (id == m_moneyTabGroup.GetSelectedId())
        return;
    // The money tabs choose among rows already held, so changing one filters again and sends no
    // request.
    m_moneyTabGroup.SelectById(id);
    ApplyFilters();
}

void CClientMainDlg::OnFilterCheck() {
    ApplyFilters();
}

// ---- timers, activation, idle ----

void CClientMainDlg::OnTimer(int id) {
    switch (id) {
    case IDT_TABLE_DETAILS: {
        // The timer is meant to fire once per selection, so it is stopped first. Selection, tab
        // and connection are tested again because they may have changed during the delay.
        KillTimer(IDT_TABLE_DETAILS);
        const int row = m_tablesList.Window()->SelectedRow();
        if (row < 0 || !m_gameConnection || !IsCashTab() ||
            row >= static_cast<int>(m_tableRows.index.size()))
            return;
        auto request = NewMessage(*m_gameConnection.load(), MessageGetTableState);
        request->SetInt("tableId", m_tableRows.Displayed(static_cast<std::size_t>(row)).id);
        m_gameConnection.load()->Send(std::move(request));
        return;
    }
    case IDT_LIST_REFRESH: {
        // Both lists are refreshed only while the window is active. OnActivate makes up for a
        // missed refresh of the tables, and storing the tick here keeps it from asking again too
        // early.
        const bool foreground = isActiveWindow();
        if (m_gameConnection && m_gameConnection.load()->IsConnected() && foreground) {
            m_lastRefresh = Clock().TickCount();
            m_gameConnection.load()->Send(
                NewMessage(*m_gameConnection.load(), MessageGetTablesList));
        }
        if (!IsCashTab() && foreground && m_lobbyConnection && CanReplaceLobbyRequest())
            SendLobbyRequest(MakeTournamentsListRequest());
        return;
    }
    case IDT_STATUS_CLOCK:
        m_counters[CounterTime].SetLabelText(ClientDataModel.GetServerTimeText().c_str());
        OnGameServerRetryTick();
        return;
    case IDT_EXIT_WAIT:
        OnExitWait();
        return;
    default:
        return;
    }
}

// Asks again for a game server, or on a tournament tab for the list, while the lobby is connected
// and the game server is not. The counter returns to 0 and is raised to 1 in the same call, so the
// next attempt follows exactly 10 ticks later. It restarts even when no request could be sent.
void CClientMainDlg::OnGameServerRetryTick() {
    if (m_gameServerRetryTick >= GameServerRetryTicks) {
        const bool gameUp = m_gameConnection && m_gameConnection.load()->IsConnected();
        if (m_lobbyConnection && m_lobbyConnection->IsConnected() && !gameUp &&
            CanReplaceLobbyRequest())
            RequestGameServer();
        m_gameServerRetryTick = 0;
    }
    ++m_gameServerRetryTick;
}

void CClientMainDlg::OnActivate(bool active) {
    if (!active || !m_gameConnection || !m_gameConnection.load()->IsConnected())
        return;
    const std::uint32_t now = Clock().TickCount();
    // The unsigned difference stays right when the 32-bit tick count wraps: a last refresh at
    // 4294967291 and a present tick of 5 give 10. A list no older than the interval is left as it
    // is.
    if (now - m_lastRefresh <= m_tablesInterval)
        return;
    m_lastRefresh = now;
    m_gameConnection.load()->Send(NewMessage(*m_gameConnection.load(), MessageGetTablesList));
}

// Handlers change just the underlying state; the idle pass then turns it into enabled controls,
// menu checks and the title, so they need not update these themselves.
bool CClientMainDlg::OnIdle() {
    DestroyPendingChildren();
    UpdateLobbyUI();
    return false;
}

void CClientMainDlg::UpdateLobbyUI() {
    if (!m_lobbyConnection)
        return;
    // Gathers the facts into a plain structure and leaves the decisions to ComputeLobbyUIState;
    // what follows merely applies its answer.
    LobbyUIInput input;
    input.connected = m_lobbyConnection->IsConnected();
    input.loggedIn = m_lobbyConnection->Session().IsLoggedIn();
    input.gameReady = m_gameConnection && m_gameConnection.load()->IsConnected();
    input.waiting = IsWaiting();
    input.busy = IsBusy();
    input.cashTab = IsCashTab();
    const int row = m_tablesList.Window()->SelectedRow();
    input.rowSelected = row >= 0;
    if (IsCashTab() && row >= 0 && row < static_cast<int>(m_tableRows.index.size())) {
        const Poker::CTableInfo& table = m_tableRows.Displayed(static_cast<std::size_t>(row));
        // A table with 9 players at 9 seats counts as full. The flag is set only for a cash row
        // that lies within the index.
        input.selectedTableFull = table.players == table.seats;
    }
    input.clientTitle = ClientConfig.ClientTitle;
    input.login = CurrentLogin;
    const LobbyUIState state = ComputeLobbyUIState(input);
    for (const auto& [id, enabled] : state.enabled) {
        // This id stands for both tab groups at once and has no menu action or button of its own.
        if (id == LobbyTabGroupsId) {
            m_gameTabGroup.EnableAll(enabled);
            m_moneyTabGroup.EnableAll(enabled);
            continue;
        }
        if (QAction* action = MenuAction(id))
            action->setEnabled(enabled);
        // One id can have both a menu action and a form button, so both are looked up. As this
        // runs on idle, a button is touched only when its state differs, and the same goes for the
        // title below.
        for (std::size_t i = 0; i < m_formButtons.size(); ++i)
            if (FormButtonIds[i] == id && m_formButtons[i].isEnabled() != enabled)
                m_formButtons[i].setEnabled(enabled);
    }
    for (std::size_t i = 0; i < OptionEntries.size(); ++i)
        if (QAction* action = MenuAction(OptionEntries[i].command))
            action->setChecked(m_options[i]);
    const QString title = QString::fromStdString(state.title);
    if (windowTitle() != title)
        setWindowTitle(title);
}

// ---- lists ----

LobbyListFilter CClientMainDlg::GetListFilter() const {
    LobbyListFilter filter;
    // The first money tab filters on 'P', the second on 'R'. The third, or no selection, turns the
    // money test off, and the letter set there has no part in it.
    switch (m_moneyTabGroup.GetSelectedIndex()) {
    case 0:
        filter.byMoney = true;
        filter.money = 'P';
        break;
    case 1:
        filter.byMoney = true;
        filter.money = 'R';
        break;
    default:
        filter.byMoney = false;
        filter.money = 'P';
        break;
    }
    const QCheckBox* hideFull = m_hideFull.Window();
    const QCheckBox* registering = m_registeringOnly.Window();
    // A check box without a window yet counts as not checked.
    filter.hideFull = hideFull && hideFull->isChecked();
    filter.registeringOnly = registering && registering->isChecked();
    return filter;
}

// Counts the rows in the index, which are those the filter let through: 40 tables of which 12 pass
// give 12.
int CClientMainDlg::CurrentListSize() const {
    return static_cast<int>(IsCashTab() ? m_tableRows.index.size() : m_tournamentRows.index.size());
}

void CClientMainDlg::ApplyFilters() {
    // The selection goes first, because a row number could stand for another entry under the new
    // filter. The details and labels are reset through the selection signal.
    m_tablesList.Window()->SelectRow(-1);
    const LobbyListFilter filter = GetListFilter();
    if (IsCashTab())
        SetTableListFilter(m_tableRows, filter);
    else
        SetTournamentListFilter(m_tournamentRows, filter);
    m_tablesList.Window()->SetItemCount(CurrentListSize());
    OnListViewSort(&m_tablesList, true);
    ShowLobbyCounters();
}

void CClientMainDlg::SetTableRows(std::vector<Poker::CTableInfo> rows) {
    int id = 0;
    // The selected id has to be read before the rows are replaced, since it is looked up through
    // the old index.
    const bool selected = SelectedId(id);
    m_tableRows.rows = std::move(rows);
    // The filter in force is applied to the new rows, then the sort order, and only then is the
    // list told its size, so it shows finished rows.
    RebuildTableListIndex(m_tableRows, m_tableRows.filter);
    SortCurrentList();
    // The count drops the old selection only where its row went; the row is
    // found again by id.
    m_tablesList.Window()->SetItemCount(CurrentListSize());
    Reselect(selected ? id : -1);
}

// Takes the same steps as SetTableRows: remember the id, replace the rows, rebuild the index,
// sort, set the count, select again.
void CClientMainDlg::SetTournamentRows(std::vector<Poker::CTournamentInfo> rows) {
    int id = 0;
    const bool selected = SelectedId(id);
    m_tournamentRows.rows = std::move(rows);
    RebuildTournamentListIndex(m_tournamentRows, m_tournamentRows.filter);
    SortCurrentList();
    m_tablesList.Window()->SetItemCount(CurrentListSize());
    Reselect(selected ? id : -1);
}

// Gives the id of the selected entry, which outlives a sort or an update where the row number does
// not. On false `id` is left untouched.
bool CClientMainDlg::SelectedId(int& id) const {
    const int row = m_tablesList.Window()->SelectedRow();
    if (row < 0)
        return false;
    const auto d = static_cast<std::size_t>(row);
    if (IsCashTab()) {
        if (d >= m_tableRows.index.size())
            return false;
        id = m_tableRows.Displayed(d).id;
    } else {
        if (d >= m_tournamentRows.index.size())
            return false;
        id = m_tournamentRows.Displayed(d).id;
    }
    return true;
}

// A negative id clears the selection. The row is set only if it differs, because a selection
// change on a cash tab would clear the table details and start their delay anew.
void CClientMainDlg::Reselect(int id) {
    const int row = id < 0        ? -1
                    : IsCashTab() ? FindTableListRow(m_tableRows, id)
                                  : FindTournamentListRow(m_tournamentRows, id);
    CListView& list = *m_tablesList.Window();
    if (row != list.SelectedRow())
        list.SelectRow(row);
}

void CClientMainDlg::SortCurrentList() {
    if (m_tablesList.GetSortColumn() < 0)
        return;
    // The tournament comparison receives two rows and nothing else, so the column and direction
    // reach it through this global, which has to be set before sorting.
    TheLobbySortOrder = {m_tablesList.GetSortColumn(), m_tablesList.IsAscending()};
    if (IsCashTab())
        SortTableList(m_tableRows);
    else
        std::sort(m_tournamentRows.index.begin(), m_tournamentRows.index.end(),
                  [this](unsigned a, unsigned b) {
                      // Sorting moves positions in the index while the rows stay put: rows B, A
                      // with index 0, 1 end as index 1, 0 when ordered by name.
                      return TournamentRowLess(m_tournamentRows.rows[a], m_tournamentRows.rows[b]);
                  });
}

void CClientMainDlg::OnListViewSort(CGraphicListViewControl* list, bool reselect) {
    if (!list || list->GetSortColumn() < 0)
        return;
    int id = 0;
    // The sort moves entries under the selected row number, so the id is taken before and its row
    // found again after. Without `reselect` the number stays and may show another entry. The
    // redraw fetches the cell texts in their new order.
    const bool selected = SelectedId(id);
    SortCurrentList();
    if (reselect && selected)
        Reselect(id);
    list->Window()->Redraw();
}

std::string CClientMainDlg::TablesCellText(int row, int column) const {
    // The view may ask for a row that a shorter index no longer has; it gets empty text.
    if (row < 0 || row >= CurrentListSize())
        return {};
    const auto d = static_cast<std::size_t>(row);
    if (IsCashTab())
        return TableItemText(m_tableRows.Displayed(d), column);
    return TournamentItemText(m_tournamentRows.Displayed(d), column);
}

std::optional<QColor> CClientMainDlg::TablesRowColor(int row) const {
    if (row < 0 || row >= CurrentListSize())
        return std::nullopt;
    const auto d = static_cast<std::size_t>(row);
    const int id = IsCashTab() ? m_tableRows.Displayed(d).id : m_tournamentRows.Displayed(d).id;
    // Rows whose id is found among the lobby's children are drawn in blue; the others keep the
    // list's usual colour.
    if (GetChildren().count(static_cast<std::uint32_t>(id)))
        return QColor(0, 0, 255);
    return std::nullopt;
}

std::string CClientMainDlg::DetailsCellText(int row, int column) const {
    // On a tournament tab the rows are lines about the one selected tournament, so the text
    // depends on the selection in the other list. On a cash tab they are the entries of
    // m_tableDetails.
    if (!IsCashTab()) {
        const int selected = m_tablesList.Window()->SelectedRow();
        if (selected < 0 || selected >= static_cast<int>(m_tournamentRows.index.size()))
            return {};
        return TournamentDetailsText(m_tournamentRows.Displayed(static_cast<std::size_t>(selected)),
                                     row, column);
    }
    if (row < 0 || row >= static_cast<int>(m_tableDetails.size()))
        return {};
    const TableDetailsRow& details = m_tableDetails[static_cast<std::size_t>(row)];
    switch (column) {
    case 0:
        return CutToListBuffer(details.player);
    case 1:
        return CutToListBuffer(details.city);
    case 2:
        return details.cash;
    default:
        return {};
    }
}

void CClientMainDlg::OnTablesSelectionChanged() {
    const int row = m_tablesList.Window()->SelectedRow();
    const bool selected = row >= 0 && row < CurrentListSize();
    // With no selection the row is -1 and this becomes a huge number, so `d` may be used only
    // where `selected` holds.
    const auto d = static_cast<std::size_t>(row);
    if (!IsCashTab()) {
        // The four lines remain even without a selection, where DetailsCellText returns empty
        // text. As the count may not change between two tournaments, the redraw is needed to fetch
        // the new text.
        m_detailsList.Window()->SetItemCount(4);
        m_detailsList.Window()->Redraw();
        const auto* tournament = selected ? &m_tournamentRows.Displayed(d) : nullptr;
        m_nameLabel.SetLabelText(tournament ? GetTournamentDisplayName(*tournament).c_str()
                                            : nullptr);
        m_infoLabel.SetLabelText(tournament ? TournamentInfoText(*tournament).c_str() : nullptr);
        return;
    }
    // The old table's players vanish at once and a request still waiting for its delay is
    // cancelled; name and info come from the row itself, while the players follow after the delay.
    KillTimer(IDT_TABLE_DETAILS);
    m_detailsList.Window()->SetItemCount(0);
    m_tableDetails.clear();
    m_onWaitList = false;
    if (!selected) {
        m_nameLabel.SetLabelText(nullptr);
        m_infoLabel.SetLabelText(nullptr);
        return;
    }
    const Poker::CTableInfo& table = m_tableRows.Displayed(d);
    m_nameLabel.SetLabelText(GetTableDisplayName(table).c_str());
    m_infoLabel.SetLabelText(TableInfoText(table).c_str());
    SetTimer(IDT_TABLE_DETAILS, TableDetailsDelay);
}

void CClientMainDlg::ShowTableDetails(const Poker::CMessage& tableState) {
    m_onWaitList = false;
    const int row = m_tablesList.Window()->SelectedRow();
    if (!IsCashTab() || row < 0 || row >= CurrentListSize())
        return;
    const Poker::CTableInfo& table = m_tableRows.Displayed(static_cast<std::size_t>(row));
    // The answer may arrive after the user has moved on, so a state for another table than the
    // selected one is dropped.
    if (tableState.GetInt("tableId") != table.id)
        return;
    std::string nick;
    const bool known = m_lastUserDetails != nullptr;
    if (known)
        nick = m_lastUserDetails->GetString("nickName");
    // A null nickname tells MakeTableDetails that the user isn't known, which differs from a known
    // user with an empty name.
    TableDetails details = MakeTableDetails(tableState, table.mt, known ? &nick : nullptr);
    m_tableDetails = std::move(details.rows);
    m_onWaitList = details.onWaitList;
    // A seat offer for this table must reach the lobby even after it has
    // moved to another game server.
    if (m_onWaitList)
        m_waitListKeeper.Keep(static_cast<std::uint32_t>(table.id), m_gameConnection);
    m_detailsList.Window()->SetItemCount(static_cast<int>(m_tableDetails.size()));
    // Two tables can have the same number of detail rows, so the count alone would not show that
    // the texts have changed.
    m_detailsList.Window()->Redraw();
}

void CClientMainDlg::ShowLobbyCounters() {
    const CServerStats& stats = ClientDataModel.serverStats;
    m_counters[CounterTables].SetLabelText(std::to_string(stats.activeTables).c_str());
    m_counters[CounterOnline].SetLabelText(std::to_string(stats.sessions).c_str());
    m_counters[CounterSeated].SetLabelText(std::to_string(stats.activePlayers).c_str());
}

void CClientMainDlg::ClearLobbyCounters() {
    // The time is left out: it comes from the clock timer and not from the server statistics.
    for (CounterIndex index : {CounterTables, CounterOnline, CounterSeated})
        m_counters[index].SetLabelText(nullptr);
    m_nameLabel.SetLabelText(nullptr);
    m_infoLabel.SetLabelText(nullptr);
}

// Takes ownership and replaces the earlier details; ShowTableDetails reads the nickname from them.
void CClientMainDlg::SetLastUserDetails(std::unique_ptr<Poker::CMessage> details) {
    m_lastUserDetails = std::move(details);
}

// ---- server notices and results ----

void CClientMainDlg::ShowServerNotice(const Poker::CMessage& notice, bool fromLobby) {
    // This comes before the test for empty text, so a lobby notice with code 4 drops the user's
    // details even when it has nothing to show.
    if (fromLobby && notice.GetInt("resultCode") == 4)
        m_lastUserDetails.reset();
    const std::string text = notice.GetString("message");
    if (text.empty())
        return;
    BringWindowToFront(*this);
    MessageBox(text, fromLobby ? "Lobby Server" : "Game Server", MB_ICONINFORMATION);
}

// Settles two separate things: a pending command, which is a window message held back until the
// server answers, and a pending request, which keeps the lobby busy. The command is handled for
// codes 1 to 4 whether or not the result answers the request.
void CClientMainDlg::OnGameServerResult(const Poker::CMessage& result) {
    const int code = result.GetInt("resultCode");
    if (code >= 1 && code <= 4) {
        // Code 2 lets the held command run by posting it again, so it is handled after this method
        // has returned. Codes 1, 3 and 4 discard it.
        if (code == 2 && m_gamePendingCommand)
            PostMessage(m_gamePendingCommand->window, m_gamePendingCommand->message,
                        m_gamePendingCommand->wParam, m_gamePendingCommand->lParam);
        m_gamePendingCommand.reset();
    }
    if (!m_gamePendingRequest) {
        EndBusy();
        return;
    }
    // A result for some other message leaves the request pending and the lobby busy.
    if (!result.IsReplyTo(m_gamePendingRequest.get()))
        return;
    if (code == 1 || code == 4) {
        const Poker::CMessage& request = *m_gamePendingRequest;
        // When a table was asked for with a password and the answer is code 1 or 4, the stored
        // password is emptied, so the one that failed is not kept for the next attempt.
        if (request.TypeId() == MessageSelectTable && !request.GetString("password").empty())
            ClientDataModel.SetTablePassword(request.GetInt("tableId"), "");
        BringWindowToFront(*this);
        MessageBox(result.GetString("text"), "Game Server", MB_ICONERROR);
    }
    EndBusy();
    // `request` refers to this object, so it is released only after its last use.
    m_gamePendingRequest.reset();
}
