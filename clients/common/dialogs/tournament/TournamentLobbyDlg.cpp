/*
 * Runs the window of one tournament, whose record, tables and players are fed by two connections:
 * the lobby's and that of the server hosting the tournament. Connection events are routed by
 * cookie and pointer to handlers that replace the data and then refresh lists, labels and buttons.
 * A tracked request sits in its connection's pending slot until a reply clears it and the waiting
 * or busy flag. A command that needs a login is kept and posted again afterwards. Timers drive the
 * periodic refresh and the delayed detail requests, and open table windows are children that must
 * close before the lobby does.
 */
#include "clients/common/dialogs/tournament/TournamentLobbyDlg.h"

#include "clients/common/dialogs/boxes/PasswordDlg.h"
#include "clients/common/dialogs/tournament/PlayerInTournamentLess.h"
#include "clients/common/dialogs/tournament/TournamentLobbyIds.h"
#include "clients/common/dialogs/tournament/TournamentLobbyTexts.h"
#include "clients/common/dialogs/tournament/TournamentLobbyUIState.h"
#include "clients/common/dialogs/tournament/TournamentStateView.h"
#include "net/ClientConfig.h"
#include "net/ClientDataModel.h"
#include "net/CriticalSectionLock.h"
#include "net/GameConnection.h"
#include "net/SessionValues.h"
#include "platform/core/IniFile.h"
#include "platform/core/WaitCursorScope.h"
#include "platform/ui/ListView.h"
#include "platform/ui/SystemClock.h"
#include "platform/ui/WindowHelpers.h"
#include "protocol/ClientGameState.h"
#include "protocol/Message.h"
#include "protocol/Money.h"
#include "protocol/TablePlayerInfo.h"
#include "skin/controls/TryLoadControl.h"
#include "skin/graphic/ControlSkinReader.h"
#include "skin/res/ResProvider.h"

#include <QApplication>
#include <QEvent>
#include <QItemSelectionModel>
#include <QPointer>
#include <algorithm>

using namespace Platform;
namespace Msg = TournamentMessage;

namespace {

constexpr const char* Screen = "tournamentlobbyscreen";
constexpr unsigned DetailsDelay = 500;
constexpr unsigned ClockInterval = 1000;
// Window titles are compared over this many characters, so a difference further on doesn't cause
// the title to be set again.
constexpr int TitleCompareLength = 1024;

// The function-local static is built on first use, so the factory can be set at any point of
// start-up. Until one is set it is empty, and OpenTableWindow then opens nothing.
TournamentTableFactory& TableFactory() {
    static TournamentTableFactory factory;
    return factory;
}
TournamentCashierRunner& CashierRunner() {
    static TournamentCashierRunner runner;
    return runner;
}

// The buttons in the members' order, with their res.xml nodes.
struct ButtonEntry {
    int id;
    const char* node;
};
// Position i here is position i in m_buttons, and ButtonIndex below names the same positions. A
// button moved in one place has to move in the other, or the wrong control gets hidden or enabled.
constexpr std::array<ButtonEntry, CTournamentLobbyDlg::ButtonCount> Buttons{{
    {IDC_TOURN_GOTO, "/tournlobby/form/btn_goto"},
    {IDC_TOURN_REGISTER, "/tournlobby/form/btn_register"},
    {IDC_TOURN_UNREGISTER, "/tournlobby/form/btn_unregister"},
    {IDC_TOURN_TAKE_SEAT, "/tournlobby/form/btn_takeseat"},
    {ID_TOURN_CASHIER, "/tournlobby/form/btn_cashier"},
    {IDC_TOURN_LOBBY, "/tournlobby/form/btn_lobby"},
}};
enum ButtonIndex { GoToButton, RegisterButton, UnregisterButton, TakeSeatButton, CashierButton };

// The labels in the members' order, with their skin names.
struct LabelEntry {
    int id;
    const char* skin;
};
// Positions matter, because other methods write m_labels by number: 0 is the info text, 2 the
// results title, 3, 5 and 7 the counters and 9 the clock. A row inserted before any of them would
// send those texts to the wrong labels.
constexpr std::array<LabelEntry, CTournamentLobbyDlg::LabelCount> Labels{{
    {IDC_TOURN_INFO, "lblinfo"},
    {IDC_TOURN_CAP_RESULTS, "lblcapresults"},
    {IDC_TOURN_RESULTS_TITLE, "lblresultstitle"},
    {IDC_TOURN_TABLES, "lbltables"},
    {IDC_TOURN_CAP_TABLES, "lblcaptables"},
    {IDC_TOURN_ONLINE, "lblonline"},
    {IDC_TOURN_CAP_ONLINE, "lblcaponline"},
    {IDC_TOURN_SEATED, "lblseated"},
    {IDC_TOURN_CAP_SEATED, "lblcapseated"},
    {IDC_TOURN_TIME, "lbltime"},
    {IDC_TOURN_CAP_TIME, "lblcaptime"},
}};

const std::vector<CListColumn> TablesColumns{{100, "#ID", LVCFMT_RIGHT},
                                             {100, "Plrs", LVCFMT_RIGHT},
                                             {110, "Max. Cash", LVCFMT_RIGHT},
                                             {110, "Min. Cash", LVCFMT_RIGHT}};
const std::vector<CListColumn> DetailsColumns{{150, "Player", LVCFMT_LEFT},
                                              {80, "Cash", LVCFMT_RIGHT}};
// ResultsCellText tells this layout from the next by its column count of three, so adding or
// removing a column here changes what the cells show.
const std::vector<CListColumn> RunningResultsColumns{
    {120, "Player", LVCFMT_LEFT}, {80, "Chips", LVCFMT_RIGHT}, {50, "Rank", LVCFMT_CENTER}};
const std::vector<CListColumn> ResultsColumns{{180, "Player", LVCFMT_LEFT},
                                              {70, "Rank", LVCFMT_CENTER}};

// The answer picks the columns of the results list and decides whether a registration command
// means confirming the start on the tournament's server.
bool IsRunning(int state) {
    return state == 'S' || state == 'R';
}

// The list's elements are pairs, of which only the second part is kept. The result is a vector of
// its own, which handlers can move into a member and keep after the message is gone.
template <class T> std::vector<T> ListOf(const Poker::CMessage& message, const char* name) {
    std::vector<T> out;
    for (const auto& element : message.List<T>(name).Elements())
        out.push_back(element.second);
    return out;
}

// Shows the button of index alone, enabled or not; the other two of the
// group are hidden and disabled.
void ShowOneOf(bool enabled, std::size_t index,
               const std::array<Controls::CButtonControl*, 3>& buttons) {
    // With index 1 and enabled false, button 1 is visible but disabled, while 0 and 2 are hidden
    // and disabled. Each setter is called on a real change only, because UpdateControls comes
    // through here on every idle pass.
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        Controls::CButtonControl& button = *buttons[i];
        const bool shown = i == index;
        if (button.isEnabled() != (shown && enabled))
            button.setEnabled(shown && enabled);
        if (button.isVisible() != shown)
            button.setVisible(shown);
    }
}

} // namespace

// Built once and shared by all lobby windows. The item ids are those in Labels, which OnInitDialog
// uses to attach each label control to its item.
const CDialogResource& CTournamentLobbyDlg::Resource() {
    // Placeholders the skin places and fills.
    static const CDialogResource resource{
        1701,
        532,
        369,
        "Tournament Lobby",
        {
            {IDC_TOURN_INFO, DialogItemKind::Static, 10, 10, 200, 20, "Info"},
            {IDC_TOURN_CAP_RESULTS, DialogItemKind::Static, 10, 40, 80, 10, "Results"},
            {IDC_TOURN_RESULTS_TITLE, DialogItemKind::Static, 10, 52, 200, 10, "Title"},
            {IDC_TOURN_TABLES, DialogItemKind::Static, 320, 18, 40, 10, "10"},
            {IDC_TOURN_CAP_TABLES, DialogItemKind::Static, 320, 6, 40, 10, "Tables"},
            {IDC_TOURN_ONLINE, DialogItemKind::Static, 366, 18, 40, 10, "234"},
            {IDC_TOURN_CAP_ONLINE, DialogItemKind::Static, 366, 6, 40, 10, "Players"},
            {IDC_TOURN_SEATED, DialogItemKind::Static, 412, 18, 40, 10, "123"},
            {IDC_TOURN_CAP_SEATED, DialogItemKind::Static, 412, 6, 40, 10, "Seated"},
            {IDC_TOURN_TIME, DialogItemKind::Static, 458, 18, 60, 10, "15:48:02"},
            {IDC_TOURN_CAP_TIME, DialogItemKind::Static, 458, 6, 60, 10, "Time"},
        }};
    return resource;
}

// Replaces the factory for every tournament lobby in the process, the open ones included, since
// they look it up each time they open a table.
void CTournamentLobbyDlg::SetTableFactory(TournamentTableFactory factory) {
    TableFactory() = std::move(factory);
}

void CTournamentLobbyDlg::SetCashierRunner(TournamentCashierRunner runner) {
    CashierRunner() = std::move(runner);
}

// The record is copied and the user details are cloned, so the caller may drop both. The lobby
// connection is only stored; events are asked for in OnInitDialog, once there is a window to
// receive them. The last request time starts at now, so the first activation doesn't count as
// overdue.
CTournamentLobbyDlg::CTournamentLobbyDlg(const Poker::CTournamentInfo& tournament,
                                         CBasicLobby* owner, CGameConnection* lobbyConnection,
                                         const Poker::CMessage* userDetails, bool startConfirmed,
                                         bool confirmWhenConnected, std::filesystem::path clientIni)
    : CPokerDlgT(Resource()), CBasicChildWindow(owner), m_clientIni(std::move(clientIni)),
      m_tournament(tournament), m_lobbyConnection(lobbyConnection),
      m_userDetails(userDetails ? userDetails->Clone() : nullptr),
      m_confirmWhenConnected(confirmWhenConnected), m_startConfirmed(startConfirmed),
      m_lastInfoRequest(Clock().TickCount()) {
    // The list widgets must exist with their ids before OnInitDialog, which finds them by id to
    // attach the skinned controls. The dialog is their parent and owns them.
    for (int id : {IDC_TOURN_TABLES_LIST, IDC_TOURN_DETAILS_LIST, IDC_TOURN_RESULTS_LIST}) {
        auto* list = new CListView(this);
        SetControlId(*list, id);
    }
    BindSkin();
    m_graphics = TheSkinResources.ReadTournamentLobbyScreen();
}

CTournamentLobbyDlg::~CTournamentLobbyDlg() {
    // The window and the windows it owns go before the rows they show.
    DestroyWindow();
    DetachAll();
}

// Reads the skin into the control objects while they have no windows yet; OnInitDialog attaches or
// creates those afterwards. The view label vectors get their final length here, and
// CreateViewLabels relies on it.
void CTournamentLobbyDlg::BindSkin() {
    ReadListViewSkin(TheSkinResources, Screen, true, "lsttables", m_tablesList, this);
    ReadListViewSkin(TheSkinResources, Screen, true, "lstdetails", m_detailsList, this);
    ReadListViewSkin(TheSkinResources, Screen, true, "lstresults", m_resultsList, this);
    // A second click on the same column sorts the same way again.
    m_resultsList.SetSortable(true);
    m_resultsList.SetNoToggle(true);
    for (std::size_t i = 0; i < Labels.size(); ++i)
        ReadControlSkin(TheSkinResources, Screen, true, Labels[i].skin, m_labels[i], this);
    for (std::size_t v = 0; v < StateViewLayouts.size(); ++v) {
        const auto length = static_cast<std::size_t>(StateViewLayouts[v].length);
        m_viewCaptions[v].resize(length);
        m_viewValues[v].resize(length);
        for (std::size_t i = 0; i < length; ++i) {
            // Skin names count from one and end in the layout's letter. With a letter x, the first
            // pair of labels would read "lblcap1x" and "lblinfo1x".
            const std::string suffix = std::to_string(i + 1) + StateViewLayouts[v].letter;
            ReadControlSkin(TheSkinResources, Screen, true, "lblcap" + suffix, m_viewCaptions[v][i],
                            this);
            ReadControlSkin(TheSkinResources, Screen, true, "lblinfo" + suffix, m_viewValues[v][i],
                            this);
        }
    }
}

// The order matters: controls are attached first, then given pictures, columns and callbacks, and
// only then are connections attached and requests sent. Replies write to lists and labels, so
// these must be ready before any can arrive.
void CTournamentLobbyDlg::OnInitDialog(LPARAM) {
    InitPokerDialog();
    if (CBasicLobby* owner = GetOwnerLobby())
        if (QWidget* lobby = owner->GetLobbyWindow()) {
            const QPoint centre = lobby->frameGeometry().center();
            // Centres the dialog on the lobby window by taking half its own size off the lobby's
            // centre. A lobby centred at (600, 400) puts an 800 by 600 dialog at (200, 100).
            move(centre - QPoint(width() / 2, height() / 2));
        }
    m_tablesList.SubclassWindow(*this, IDC_TOURN_TABLES_LIST);
    m_detailsList.SubclassWindow(*this, IDC_TOURN_DETAILS_LIST);
    m_resultsList.SubclassWindow(*this, IDC_TOURN_RESULTS_LIST);
    for (std::size_t i = 0; i < Buttons.size(); ++i)
        m_buttons[i].Create(this, Buttons[i].id, &m_buttonBackground);
    // The resource has no item for the caption, so a plain widget is made and given the caption's
    // id before the control is attached to it.
    auto* captionItem = new QWidget(this);
    captionItem->hide();
    SetControlId(*captionItem, IDC_TOURN_CAPTION);
    m_caption.SubclassWindow(*captionItem, &m_buttonBackground);
    for (std::size_t i = 0; i < Labels.size(); ++i)
        m_labels[i].SubclassWindow(*this, Labels[i].id);
    LoadFormResources();
    // Unregister and Take seat stay hidden until UpdateControls picks one of the three. Without a
    // lobby connection UpdateControls returns at once, so this choice then remains.
    m_buttons[UnregisterButton].hide();
    m_buttons[TakeSeatButton].hide();
    CreateViewLabels();
    SetListViewColumns(*m_tablesList.Window(), TablesColumns);
    SetListViewColumns(*m_detailsList.Window(), DetailsColumns);
    SetResultsColumns();
    ConnectLists();
    UpdateInfoText();
    // The event window is named before Attach, so that the connection's first event already has a
    // window to go to.
    SetEventWindow(CWindowCore::Handle());
    if (m_lobbyConnection)
        Attach(m_lobbyConnection, LobbyCookie);
    // This sets m_refreshInterval, so it must come before the refresh timer is started with it.
    ReadClientIni();
    SetTimer(IDT_TOURNAMENT_REFRESH, m_refreshInterval);
    RequestTournamentInfo();
    if (m_lobbyConnection) {
        BeginWaiting();
        // Asks where the tournament is hosted; the TournamentServer reply leads to
        // UseTournamentServer. Unlike the information request above it occupies the pending slot,
        // so the window counts as waiting until the answer comes.
        SendLobbyRequest(TournamentRequest(*m_lobbyConnection, Msg::GetTournamentServer));
    }
    m_labels[2].SetLabelText(TournamentDisplayName(m_tournament).c_str());
    SetTimer(IDT_TOURNAMENT_CLOCK, ClockInterval);
}

// The buttons and the caption were created with a pointer to the background, so this one picture
// serves them all. A missing background node throws and stops the dialog's set-up.
void CTournamentLobbyDlg::LoadFormResources() {
    Res::CResNode* background = TheResProvider.GetNode("/tournlobby/form/background");
    if (!background)
        throw std::runtime_error("res.xml: /tournlobby/form/background not found");
    m_buttonBackground.Picture().LoadPng(
        TheResProvider.ResolvePath(background->Files().First().src));
    for (std::size_t i = 0; i < Buttons.size(); ++i)
        TryLoadControl(TheResProvider, Buttons[i].node, m_buttons[i]);
    // Any other tournament type loads no caption picture.
    if (m_tournament.ttype == 'G')
        TryLoadControl(TheResProvider, "/tournlobby/form/img_caption_sitngo", m_caption);
    else if (m_tournament.ttype == 'S')
        TryLoadControl(TheResProvider, "/tournlobby/form/img_caption_tournament", m_caption);
}

// The labels get the id 0 because nobody looks them up by id: ShowStateView reaches them by view
// and position.
void CTournamentLobbyDlg::CreateViewLabels() {
    for (std::size_t v = 0; v < StateViewLayouts.size(); ++v)
        for (std::size_t i = 0; i < m_viewCaptions[v].size(); ++i) {
            m_viewCaptions[v][i].Create(*this, 0);
            m_viewValues[v][i].Create(*this, 0);
        }
}

// The lists hold no texts of their own. They call back for each cell, and the answers come from
// m_tables, m_details and m_players at that moment. A change to those vectors therefore needs a
// matching item count or a redraw to show.
void CTournamentLobbyDlg::ConnectLists() {
    CListView& tables = *m_tablesList.Window();
    tables.Model().SetCellText([this](int row, int column) { return TablesCellText(row, column); });
    // A table whose window is open is drawn in blue. OpenTableWindow redraws the list so that the
    // colour appears at once.
    tables.Model().SetRowColor([this](int row) -> std::optional<QColor> {
        if (row < 0 || row >= static_cast<int>(m_tables.size()) ||
            !FindChild(m_tables[static_cast<std::size_t>(row)].id))
            return std::nullopt;
        return QColor(0, 0, 255);
    });
    connect(tables.selectionModel(), &QItemSelectionModel::selectionChanged, this,
            [this] { OnTablesSelectionChanged(); });
    connect(&tables, &QAbstractItemView::doubleClicked, this, [this] { GoToSelectedTable(); });
    m_detailsList.Window()->Model().SetCellText(
        [this](int row, int column) { return DetailsCellText(row, column); });
    CListView& results = *m_resultsList.Window();
    results.Model().SetCellText(
        [this](int row, int column) { return ResultsCellText(row, column); });
    connect(results.selectionModel(), &QItemSelectionModel::selectionChanged, this,
            [this] { OnResultsSelectionChanged(); });
    connect(&results, &QAbstractItemView::doubleClicked, this, [this] {
        const int row = SelectedPlayerRow();
        if (row < 0)
            return;
        RequestPlayerTables(m_players[static_cast<std::size_t>(row)].id, true);
        // The first click of the double click selected the row and may have started this timer. If
        // it fired, its request would replace the remembered id and the open-afterwards choice,
        // and the reply that should open the table would be ignored.
        KillTimer(IDT_TOURNAMENT_PLAYER_TABLES);
    });
}

// Picks by the state in m_tournament, so the record must be replaced before this is called.
void CTournamentLobbyDlg::SetResultsColumns() {
    SetListViewColumns(*m_resultsList.Window(),
                       IsRunning(m_tournament.state) ? RunningResultsColumns : ResultsColumns);
}

void CTournamentLobbyDlg::ReadClientIni() {
    // An empty path means Client.ini beside the program; a given path replaces it.
    const CIniFile ini =
        m_clientIni.empty() ? CIniFile::NextToProgram("Client.ini") : CIniFile(m_clientIni);
    unsigned seconds = 30;
    try {
        // The setting is in seconds and the timer in milliseconds, so "45" becomes 45000. Text
        // that is no number makes stoul throw, and the interval falls back to 30 seconds.
        seconds = static_cast<unsigned>(
            std::stoul(ini.GetString("Settings", "TournamentTablesUpdateInterval", "30")));
    } catch (const std::exception&) {
        seconds = 30;
    }
    m_refreshInterval = seconds * 1000u;
}

// ---- window messages ----

bool CTournamentLobbyDlg::ProcessWindowMessage(UINT message, WPARAM wParam, LPARAM lParam,
                                               LRESULT& result) {
    switch (message) {
    case WM_TIMER:
        OnTimer(static_cast<int>(wParam));
        result = 0;
        return true;
    case WM_CONNECTION_EVENT:
        result = OnQueuedEvent(wParam, lParam);
        return true;
    case WM_COMMAND: {
        // Kept commands come back through here as well: Replay posts a message built by
        // MakeCommandMsg, with the id in the low word and the notification code in the high word,
        // just like a real click.
        const int id = LoWord(wParam);
        const int code = HiWord(wParam);
        result = 0;
        switch (id) {
        case IDC_TOURN_GOTO:
            // Notifications other than a click do nothing but still count as handled, so the base
            // class doesn't see them.
            if (code == BN_CLICKED)
                GoToSelectedTable();
            return true;
        case ID_TOURN_CASHIER:
            OnCashier();
            return true;
        case IDC_TOURN_LOBBY:
            if (code == BN_CLICKED)
                OnLobbyButton();
            return true;
        case IDC_TOURN_REGISTER:
        case IDC_TOURN_UNREGISTER:
        case IDC_TOURN_TAKE_SEAT:
            if (code == BN_CLICKED)
                OnRegistrationCommand(id, code);
            return true;
        default:
            break;
        }
        break;
    }
    default:
        break;
    }
    return CPokerDlgT::ProcessWindowMessage(message, wParam, lParam, result);
}

void CTournamentLobbyDlg::changeEvent(QEvent* event) {
    // Qt reports gaining and losing activation with the same event, so the current state is passed
    // on and OnActivate acts on gaining only.
    if (event->type() == QEvent::ActivationChange)
        OnActivate(isActiveWindow());
    CPokerDlgT::changeEvent(event);
}

// The screen picture comes from the skin and may be absent, in which case the base class paints
// the background.
void CTournamentLobbyDlg::OnEraseBkgnd(Controls::CPainterContext& dc) {
    if (m_graphics)
        m_graphics->Draw(dc);
    else
        CPokerDlgT::OnEraseBkgnd(dc);
}

// Paints the piece of the screen picture that lies behind a control. DrawFragment takes the
// destination before the source, the reverse of the parameters here.
void CTournamentLobbyDlg::PaintBackground(const QPoint& src, const QPoint& dst, int cx, int cy,
                                          Controls::CPainterContext& dc) {
    if (m_graphics)
        m_graphics->DrawFragment(dst.x(), dst.y(), src.x(), src.y(), cx, cy, dc);
}

// Buttons and title are recomputed on idle passes, so a handler only has to set its flags and
// needn't touch the controls itself.
bool CTournamentLobbyDlg::OnIdle() {
    DestroyPendingChildren();
    UpdateControls();
    return false;
}

// Gathers the state into a plain input record, lets ComputeTournamentLobbyUIState decide, and
// applies the result only where a control differs. Without a lobby connection everything is left
// as it was.
void CTournamentLobbyDlg::UpdateControls() {
    if (!m_lobbyConnection)
        return;
    TournamentLobbyUIInput input;
    input.state = m_tournament.state;
    input.lobbyConnected = LobbyConnected();
    input.serverConnected = ServerConnected();
    input.waiting = IsWaiting();
    input.busy = IsBusy();
    input.tableSelected = SelectedTableRow() >= 0;
    input.registered = m_registered;
    input.isPrivate = (m_tournament.options & Poker::CTournamentInfo::PrivateOption) != 0;
    input.playersReceived = m_playersReceived;
    input.startConfirmed = m_startConfirmed;
    const TournamentLobbyUIState state = ComputeTournamentLobbyUIState(input);
    const auto enable = [](Controls::CButtonControl& button, bool on) {
        if (button.isEnabled() != on)
            button.setEnabled(on);
    };
    enable(m_buttons[CashierButton], state.cashierEnabled);
    enable(m_buttons[GoToButton], state.goToEnabled);
    // One of the three buttons is shown in place of the others. When none is chosen, the visible
    // one stays and only Register is disabled.
    if (state.showOne)
        ShowOneOf(
            state.shownEnabled, static_cast<std::size_t>(state.shown),
            {&m_buttons[RegisterButton], &m_buttons[UnregisterButton], &m_buttons[TakeSeatButton]});
    else
        enable(m_buttons[RegisterButton], false);
    const bool loggedIn = LobbyLoggedIn();
    const std::string login = loggedIn ? GetCurrentLogin() : std::string();
    const QString title =
        QString::fromStdString(TournamentLobbyTitle(m_tournament, loggedIn, login));
    // Setting the title only on a difference keeps the idle passes from updating the window over
    // and over.
    if (windowTitle().left(TitleCompareLength) != title.left(TitleCompareLength))
        setWindowTitle(title);
}

Controls::CButtonControl* CTournamentLobbyDlg::Button(int id) {
    for (std::size_t i = 0; i < Buttons.size(); ++i)
        if (Buttons[i].id == id)
            return &m_buttons[i];
    return nullptr;
}

CGraphicTextControl* CTournamentLobbyDlg::Label(int id) {
    for (std::size_t i = 0; i < Labels.size(); ++i)
        if (Labels[i].id == id)
            return &m_labels[i];
    return nullptr;
}

// ---- closing ----

void CTournamentLobbyDlg::EndDialog(int code) {
    // Tables close first, and each one that closes must take its entry out of m_children, or the
    // loop would never end. With two tables, 2 to 1 goes on, while 1 to 1 means a refusal and
    // returns before any connection is dropped.
    while (!m_children.empty()) {
        const std::size_t before = m_children.size();
        m_children.begin()->second->GetFakeDlg()->EndDialog(code);
        if (m_children.size() >= before)
            return; // the table kept its player: the lobby stays open
    }
    KillTimer(IDT_TOURNAMENT_REFRESH);
    // Dropping the game server empties the lists through their windows, so both drops must come
    // before DestroyWindow.
    DropGameServer(true);
    DropLobbyServer(true);
    if (CBasicLobby* owner = GetOwnerLobby())
        owner->RemoveChildId(static_cast<std::uint32_t>(m_tournament.id));
    DestroyWindow();
}

void CTournamentLobbyDlg::OnFinalMessage() {
    // The message loop holds this object as a filter and an idle handler; both must go before the
    // object does, or the loop would call into freed memory.
    if (auto* loop = CMessageLoop::Current()) {
        loop->RemoveMessageFilter(this);
        loop->RemoveIdleHandler(this);
    }
    if (CBasicLobby* owner = GetOwnerLobby())
        owner->DeferDestroy(this);
}

// Deletes the object itself, so the dialog must have been made with new and nobody may use it
// afterwards.
void CTournamentLobbyDlg::Destroy() {
    DestroyPendingChildren();
    delete this;
}

// ---- the main lobby's side ----

bool CTournamentLobbyDlg::ShowLogin() {
    // Without an owner nobody can show a login dialog, and the answer is false, which callers
    // treat as a refused login.
    CBasicLobby* owner = GetOwnerLobby();
    return owner && owner->ShowLogin();
}

// Logs in on the tournament's server and then passes the same login on to the open tables. The
// early return comes before Lock(true), so each lock is matched by the Lock(false) at the end.
void CTournamentLobbyDlg::Login(const std::string& login, const std::string& password) {
    if (!m_serverConnection)
        return;
    CGameConnection& connection = *m_serverConnection;
    connection.Lock(true);
    if (!connection.Session().IsLoggedIn()) {
        // A connection already waiting for a reply gets no second login message; only the busy
        // flag is set.
        if (connection.IsWaitingForReply()) {
            BeginBusy();
        } else {
            auto message = connection.CreateMessage(Msg::Login);
            message->SetString("login", login);
            message->SetString("password", password);
            {
                // The last session's authorisation is shared by the whole client, so it is read
                // under its lock.
                CCriticalSectionLock lock(&SessionValuesLock);
                message->SetString("oldAuth", ClientConfig.lastSessionAuth);
            }
            // The pending slot holds one request. If it is taken, the login is sent beside it,
            // because replacing the stored request would make its reply unrecognisable and leave
            // its outcome unhandled.
            if (!m_serverPendingRequest) {
                BeginBusy();
                SendServerRequest(std::move(message));
            } else {
                connection.Send(std::move(message));
            }
        }
    }
    ForEachChild([&](CBasicChildWindow& child) { child.Login(login, password); });
    connection.Lock(false);
}

// Does nothing unless the server session is logged in. As in Login, the message takes the pending
// slot only when that is free.
void CTournamentLobbyDlg::Logout() {
    if (!m_serverConnection || !m_serverConnection->Session().IsLoggedIn())
        return;
    CGameConnection& connection = *m_serverConnection;
    connection.Lock(true);
    if (!connection.IsWaitingForReply()) {
        auto message = connection.CreateMessage(Msg::Logout);
        if (!m_serverPendingRequest) {
            BeginBusy();
            SendServerRequest(std::move(message));
        } else {
            connection.Send(std::move(message));
        }
    }
    connection.Lock(false);
}

// Marks each connection present as occupied for the time of a login, and the tables with it.
// EndLoginWait is the counterpart.
void CTournamentLobbyDlg::BeginLoginWait() {
    if (m_lobbyConnection)
        BeginWaiting();
    if (m_serverConnection)
        BeginBusy();
    ForEachChild([](CBasicChildWindow& child) { child.BeginLoginWait(); });
}

// Forgets the command kept for one side, the lobby's for true and the game server's for false, so
// that it won't be posted later. Both flags are examined either way, since BeginLoginWait may have
// set both.
void CTournamentLobbyDlg::EndLoginWait(bool lobbySide) {
    (lobbySide ? m_lobbyPendingCommand : m_serverPendingCommand).reset();
    // The flags BeginLoginWait set end with the wait, unless a request of
    // their connection still awaits its answer.
    if (!m_lobbyPendingRequest)
        EndWaiting();
    if (!m_serverPendingRequest)
        EndBusy();
    ForEachChild([lobbySide](CBasicChildWindow& child) { child.EndLoginWait(lobbySide); });
}

// True as soon as one open table reports a seated player; with no tables open it is false.
bool CTournamentLobbyDlg::IsSeated() {
    bool seated = false;
    ForEachChild([&seated](CBasicChildWindow& child) { seated = seated || child.IsSeated(); });
    return seated;
}

// This and the three setters below hand the choice to the open tables and then to the base class.
// Tables opened later get the values of the matching getters in OpenTableWindow.
bool CTournamentLobbyDlg::SetAnimation(bool on) {
    ForEachChild([on](CBasicChildWindow& child) { child.SetAnimation(on); });
    return CBasicChildWindow::SetAnimation(on);
}

bool CTournamentLobbyDlg::SetSound(bool on) {
    ForEachChild([on](CBasicChildWindow& child) { child.SetSound(on); });
    return CBasicChildWindow::SetSound(on);
}

bool CTournamentLobbyDlg::SetDisplayBetAmounts(bool on) {
    ForEachChild([on](CBasicChildWindow& child) { child.SetDisplayBetAmounts(on); });
    return CBasicChildWindow::SetDisplayBetAmounts(on);
}

bool CTournamentLobbyDlg::SetMuckLosingHand(bool on) {
    ForEachChild([on](CBasicChildWindow& child) { child.SetMuckLosingHand(on); });
    return CBasicChildWindow::SetMuckLosingHand(on);
}

void CTournamentLobbyDlg::ForEachChild(const std::function<void(CBasicChildWindow&)>& call) {
    // A copy: a call may close a table, which takes its id out.
    const auto children = m_children;
    for (const auto& [id, child] : children)
        call(*child);
}

// Null means that no window is open for this table. The map's keys are unsigned, so the id is
// converted here in the same way as when it is stored.
CBasicChildWindow* CTournamentLobbyDlg::FindChild(int tableId) const {
    const auto it = m_children.find(static_cast<std::uint32_t>(tableId));
    return it == m_children.end() ? nullptr : it->second;
}

// ---- connections ----

bool CTournamentLobbyDlg::LobbyConnected() const {
    return m_lobbyConnection && m_lobbyConnection->IsConnected();
}

bool CTournamentLobbyDlg::LobbyLoggedIn() const {
    return LobbyConnected() && m_lobbyConnection->Session().IsLoggedIn();
}

bool CTournamentLobbyDlg::ServerConnected() const {
    return m_serverConnection && m_serverConnection->IsConnected();
}

// Unlike LobbyLoggedIn this doesn't check that the connection is up, so a caller that is about to
// send asks ServerConnected as well.
bool CTournamentLobbyDlg::ServerLoggedIn() const {
    return m_serverConnection && m_serverConnection->Session().IsLoggedIn();
}

std::unique_ptr<Poker::CMessage> CTournamentLobbyDlg::TournamentRequest(CGameConnection& connection,
                                                                        int typeId) const {
    auto request = connection.CreateMessage(typeId);
    request->SetInt("tournamentId", m_tournament.id);
    return request;
}

// The original stays in the slot so that the reply can be matched with IsReplyTo, and a clone is
// sent because Send takes ownership. A second call replaces the first request, whose reply is then
// taken as foreign.
void CTournamentLobbyDlg::SendLobbyRequest(std::unique_ptr<Poker::CMessage> request) {
    m_lobbyPendingRequest = std::move(request);
    m_lobbyConnection->Send(m_lobbyPendingRequest->Clone());
}

void CTournamentLobbyDlg::SendServerRequest(std::unique_ptr<Poker::CMessage> request) {
    m_serverPendingRequest = std::move(request);
    m_serverConnection->Send(m_serverPendingRequest->Clone());
}

// Callers make sure there is no server connection at this point. Both branches lead to a request
// for the tournament's information: at once, or from OnServerEvent when the connection comes up,
// with the busy flag covering the time between.
void CTournamentLobbyDlg::UseTournamentServer(const std::string& ip, int port) {
    m_serverConnection =
        CGameConnection::GetOrCreate(ip, static_cast<std::uint16_t>(port), this, ServerCookie);
    // A shared connection that is up already sends no connected event.
    if (m_serverConnection->IsConnected())
        RequestTournamentInfo();
    else
        BeginBusy();
}

// Comes in two strengths. Without detach it only forgets the outstanding requests and ends the
// busy state, which also serves as the normal clean-up after a reply. With detach it also stops
// the refresh, empties the table lists and lets go of the connection.
void CTournamentLobbyDlg::DropGameServer(bool detach) {
    if (!m_serverConnection)
        return;
    EndBusy();
    m_serverPendingCommand.reset();
    m_serverPendingRequest.reset();
    // Zero means that no player-tables request is outstanding, so a late answer to an old one is
    // ignored.
    m_playerTablesRequestId = 0;
    if (!detach)
        return;
    KillTimer(IDT_TOURNAMENT_REFRESH);
    EmptyDetails();
    EmptyTables();
    Detach(m_serverConnection);
    m_serverConnection = nullptr;
}

// The lobby's counterpart of DropGameServer; it leaves the lists alone. After a detach
// UpdateControls has no lobby connection and changes nothing more.
void CTournamentLobbyDlg::DropLobbyServer(bool detach) {
    if (!m_lobbyConnection)
        return;
    EndWaiting();
    m_lobbyPendingCommand.reset();
    m_lobbyPendingRequest.reset();
    if (!detach)
        return;
    KillTimer(IDT_TOURNAMENT_REFRESH);
    Detach(m_lobbyConnection);
    m_lobbyConnection = nullptr;
}

void CTournamentLobbyDlg::EmptyTables() {
    // The list's count goes to zero before the rows are cleared, so the list never believes in
    // rows that are already gone.
    m_tablesList.Window()->SetItemCount(0);
    m_tables.clear();
}

void CTournamentLobbyDlg::EmptyDetails() {
    m_detailsList.Window()->SetItemCount(0);
    m_details.clear();
}

void CTournamentLobbyDlg::OnMessage(CGameConnection* connection, const Poker::CMessage& message) {
    const int type = message.TypeId();
    if (type == Msg::GoToTable || type == Msg::TournamentSeatedDown)
        SendMessageEvent(connection, message);
    else
        CPkConnectionEventSinkWindow::OnMessage(connection, message);
}

void CTournamentLobbyDlg::OnConnectionEvent(CPkConnectionEvent& event) {
    // Cookie and pointer must both match, so an event still queued from a connection that was
    // replaced or dropped is ignored. The null check keeps an event without a connection from
    // matching an absent one.
    if (event.cookie == LobbyCookie && event.connection == m_lobbyConnection && m_lobbyConnection)
        OnLobbyEvent(event);
    else if (event.cookie == ServerCookie && event.connection == m_serverConnection &&
             m_serverConnection)
        OnServerEvent(event);
    // Runs even when the event was ignored. If the handler closed the dialog, the lobby connection
    // is null by now and this returns at once.
    UpdateControls();
}

void CTournamentLobbyDlg::OnLobbyEvent(CPkConnectionEvent& event) {
    if (event.kind == ConnectionEventKind::Disconnected) {
        // Nothing answers what was asked before the drop.
        DropLobbyServer(false);
        return;
    }
    if (event.kind == ConnectionEventKind::Message && event.message)
        OnLobbyMessage(*event.message);
}

void CTournamentLobbyDlg::OnLobbyMessage(const Poker::CMessage& message) {
    switch (message.TypeId()) {
    case Msg::Result:
        OnLobbyResult(message);
        return;
    case Msg::TournamentClosed:
        OnTournamentClosed(message);
        return;
    case Msg::TournamentInvite:
        OnTournamentInvite(message);
        return;
    case Msg::TournamentStarted:
        OnTournamentStarted(message);
        return;
    case Msg::TournamentServer:
        // Only the answer to the stored request clears the slot. A server announcement that comes
        // unasked is still used, but leaves a registration in progress waiting for its own reply.
        if (m_lobbyPendingRequest && message.IsReplyTo(m_lobbyPendingRequest.get()))
            DropLobbyServer(false);
        OnTournamentServer(message);
        return;
    case Msg::LobbyTournamentInfo:
        OnLobbyTournamentInfo(message);
        return;
    case Msg::ServerDown:
        // Losing the lobby's server closes the whole window, while the same message from the game
        // server only drops that connection.
        EndDialog(-1);
        return;
    default:
        return;
    }
}

void CTournamentLobbyDlg::OnServerEvent(CPkConnectionEvent& event) {
    switch (event.kind) {
    case ConnectionEventKind::Connected:
        // The wait for the connection ends; a request sent meanwhile keeps it.
        if (!m_serverPendingRequest)
            EndBusy();
        // The first connection and each later reconnection pass through here, so the lists that a
        // disconnect emptied are filled again.
        RequestTournamentInfo();
        return;
    case ConnectionEventKind::Disconnected:
        OnServerDisconnected();
        return;
    case ConnectionEventKind::Message:
        if (!event.message)
            return;
        OnServerMessage(*event.message);
        if (m_serverConnection)
            ConfirmWhenReady();
        UpdateCounters();
        return;
    default:
        return;
    }
}

void CTournamentLobbyDlg::OnServerDisconnected() {
    // The connection stays: it reconnects by itself, and its connected event
    // asks for the information again.
    KillTimer(IDT_TOURNAMENT_REFRESH);
    // Lists and counters are blanked because they would otherwise show the tables as they were
    // before the drop. The tournament record itself is kept.
    EmptyTables();
    EmptyDetails();
    DropGameServer(false);
    ClearCounters();
}

void CTournamentLobbyDlg::OnServerMessage(const Poker::CMessage& message) {
    switch (message.TypeId()) {
    case Msg::Result:
        OnGameServerResult(message);
        return;
    case Msg::GameState:
        OnGameState(message);
        return;
    case Msg::TableState:
        OnTableState(message);
        return;
    case Msg::TournamentSeatedDown:
        OnTournamentSeatedDown(message);
        return;
    case Msg::NotifyFromServer:
        ShowGameServerNotice(message);
        return;
    case Msg::GoToTable:
        OnGoToTable(message);
        return;
    case Msg::LobbyTournamentInfo:
        OnLobbyTournamentInfo(message);
        return;
    case Msg::TableClosed:
        OnTableClosed(message);
        return;
    case Msg::ServerDown:
        DropGameServer(true);
        return;
    case Msg::PlayerTables:
        OnPlayerTables(message);
        return;
    default:
        return;
    }
}

void CTournamentLobbyDlg::ConfirmWhenReady() {
    // Tried after each server message, since connection, login and the end of other requests can
    // come in any order. An invitation accepted before all that has left m_confirmWhenConnected
    // set, along with m_startConfirmed, which spares the player a second question.
    if (!IsBusy() && m_confirmWhenConnected && ServerConnected() && ServerLoggedIn())
        OnRegistrationCommand(IDC_TOURN_REGISTER, BN_CLICKED);
}

// ---- replies ----

void CTournamentLobbyDlg::Replay(std::unique_ptr<PendingCommand>& slot) {
    // The command is posted, not run directly, so it starts after the current reply has been dealt
    // with and the flags are settled. An empty slot is simply left empty.
    if (slot)
        PostMessage(slot->window, slot->message, slot->wParam, slot->lParam);
    slot.reset();
}

void CTournamentLobbyDlg::OnLobbyResult(const Poker::CMessage& result) {
    // The code does two jobs: codes 2 to 5 settle a kept command or the registration, and after
    // that the reply is matched with the pending request.
    const int code = result.GetInt("resultCode");
    if (code >= 2 && code <= 5) {
        // Code 2 runs the command that was waiting for the login, code 3 forgets it. Registration
        // is recomputed for all four codes, because it depends on who is logged in.
        if (code == 2)
            Replay(m_lobbyPendingCommand);
        else if (code == 3)
            m_lobbyPendingCommand.reset();
        UpdateRegistered();
    }
    if (!m_lobbyPendingRequest) {
        EndWaiting();
        return;
    }
    // A result for some other request must not end the wait for the pending one.
    if (!result.IsReplyTo(m_lobbyPendingRequest.get()))
        return;
    const int type = m_lobbyPendingRequest->TypeId();
    if (code == 0 && (type == Msg::RegisterInTournament || type == Msg::UnregisterInTournament)) {
        // The flag is set from the request itself, so the buttons are right before the refreshed
        // player list arrives. An accepted unregister gives false.
        m_registered = type == Msg::RegisterInTournament;
        RequestTournamentInfo();
        BringWindowToFront(*this);
    } else if (code == 1 || code == 4) {
        m_lobbyPendingCommand.reset();
        // A failed search for the tournament's server brings up no message; other failed requests
        // show the server's text.
        if (type != Msg::GetTournamentServer) {
            BringWindowToFront(*this);
            MessageBox(result.GetString("text"), "Lobby Server", MB_ICONERROR);
        }
    }
    EndWaiting();
    m_lobbyPendingRequest.reset();
}

void CTournamentLobbyDlg::OnGameServerResult(const Poker::CMessage& result) {
    const int code = result.GetInt("resultCode");
    // The replay has to come before the calls of DropGameServer below, which empty this slot.
    if (code == 2)
        Replay(m_serverPendingCommand);
    else if (code == 3)
        m_serverPendingCommand.reset();
    // A Result can also answer the player-tables request, in which case no list will follow and
    // its id is forgotten.
    if (m_playerTablesRequestId != 0 && result.IsReplyTo(m_playerTablesRequestId))
        m_playerTablesRequestId = 0;
    if (!m_serverPendingRequest) {
        EndBusy();
        return;
    }
    if (!result.IsReplyTo(m_serverPendingRequest.get()))
        return;
    // Read now, because DropGameServer resets the request before the end of this method.
    const bool confirm = m_serverPendingRequest->TypeId() == Msg::TournamentConfirm;
    if (code == 0 && confirm) {
        m_confirmWhenConnected = false;
        BringWindowToFront(*this);
    } else if (code == 1 || code == 4) {
        m_serverPendingCommand.reset();
        // A rejected confirmation takes both flags back, so the next attempt asks the player again
        // and ConfirmWhenReady doesn't repeat it by itself.
        if (confirm) {
            m_startConfirmed = false;
            m_confirmWhenConnected = false;
        }
        // The box below runs a loop of its own: the request is done first.
        DropGameServer(false);
        BringWindowToFront(*this);
        MessageBox(result.GetString("text"), "Game Server", 0);
        return;
    }
    // The reply completes the request: slot and busy flag are cleared while the connection stays
    // attached.
    DropGameServer(false);
}

// ---- the tournament record ----

void CTournamentLobbyDlg::ReplaceRecord(const Poker::CTournamentInfoEx& record) {
    // The old state is saved before the record is overwritten, and OnStateChanged runs after it,
    // because the results columns are chosen from the new state. The texts and the registration
    // follow, as they read the new record too.
    const int oldState = m_tournament.state;
    m_tournament = record;
    OnStateChanged(oldState, m_tournament.state);
    UpdateInfoText();
    ShowStateView();
    UpdateRegistered();
}

// The full update, with players and tables as well as the record. It is the reply to
// RequestTournamentInfo and is handled alike from either connection.
void CTournamentLobbyDlg::OnLobbyTournamentInfo(const Poker::CMessage& message) {
    const auto& info = message.Record<Poker::CTournamentInfoEx>("info");
    if (!IsOurs(info))
        return;
    const int oldState = m_tournament.state;
    m_tournament = info;
    // Columns come before players, since SetPlayers sorts by the column layout. The texts come
    // last, because they are computed from the new lists and from the entrants count that
    // SetPlayers writes.
    OnStateChanged(oldState, m_tournament.state);
    SetPlayers(ListOf<Poker::CPlayerInTournamentInfo>(message, "players"));
    SetTables(ListOf<Poker::CTableInfo>(message, "tables"));
    UpdateInfoText();
    ShowStateView();
    UpdateRegistered();
}

void CTournamentLobbyDlg::OnTournamentClosed(const Poker::CMessage& message) {
    const auto& info = message.Record<Poker::CTournamentInfoEx>("info");
    if (!IsOurs(info))
        return;
    // The server is dropped first, so the information request at the end no longer finds a
    // connected tournament server.
    DropGameServer(true);
    m_startConfirmed = false;
    m_confirmWhenConnected = false;
    ReplaceRecord(info);
    RequestTournamentInfo();
}

void CTournamentLobbyDlg::OnTournamentStarted(const Poker::CMessage& message) {
    const auto& info = message.Record<Poker::CTournamentInfoEx>("info");
    if (!IsOurs(info))
        return;
    // The old server goes with its tables before the record is replaced, so the labels written by
    // ReplaceRecord don't count tables of the previous connection.
    DropGameServer(true);
    ReplaceRecord(info);
    UseTournamentServer(message.GetString("ip"), message.GetInt("port"));
}

void CTournamentLobbyDlg::OnTournamentServer(const Poker::CMessage& message) {
    if (message.GetInt("tournamentId") != m_tournament.id)
        return;
    DropGameServer(true);
    const std::string ip = message.GetString("ip");
    // An empty address means there is no server to connect to; the window then stays without one.
    if (ip.empty())
        return;
    UseTournamentServer(ip, message.GetInt("port"));
}

void CTournamentLobbyDlg::OnTournamentInvite(const Poker::CMessage& message) {
    // The record, address and port are copied up front, because the question below runs a message
    // loop of its own before they are used again.
    const Poker::CTournamentInfoEx info = message.Record<Poker::CTournamentInfoEx>("info");
    if (!IsOurs(info))
        return;
    const std::string ip = message.GetString("ip");
    const int port = message.GetInt("port");
    ReplaceRecord(info);
    const bool yes = Ask(InvitationQuestion(info), "Tournament Start Confirmation");
    if (!IsWindow())
        return;
    if (yes) {
        // Set before the command runs, so that OnRegistrationCommand doesn't ask the same question
        // again.
        m_startConfirmed = true;
        if (ServerConnected()) {
            // Clears an older request out of the slot, since the confirmation is about to take it.
            DropGameServer(false);
            m_confirmWhenConnected = false;
            OnRegistrationCommand(IDC_TOURN_REGISTER, BN_CLICKED);
        } else {
            m_confirmWhenConnected = true;
        }
    }
    // The connection is made after a "no" as well, so the window can still show the running
    // tournament. The window is checked again because the command above may have shown a login
    // dialog.
    if (!m_serverConnection && IsWindow())
        UseTournamentServer(ip, port);
}

// ---- registration, start and tables ----

bool CTournamentLobbyDlg::Ask(const std::string& text, const char* caption) {
    // False stands for "no" and also for a window that was closed while the box was open, so after
    // false a caller can't assume that the window still exists.
    BringWindowToFront(*this);
    const int answer = MessageBox(text, caption, MB_YESNO | MB_ICONQUESTION);
    return answer == IDYES && IsWindow();
}

// For use after a modal box or dialog, whose message loop may have closed the window or changed
// the connection. The saved pointer is only compared with the current member here, never followed.
bool CTournamentLobbyDlg::StillUsable(CGameConnection* connection, bool lobby) const {
    return IsWindow() && connection &&
           connection == (lobby ? m_lobbyConnection : m_serverConnection);
}

// Stores the click as a complete window message so that Replay can post it unchanged. A newer
// command replaces the one kept before it.
void CTournamentLobbyDlg::KeepCommand(std::unique_ptr<PendingCommand>& slot, int id, int code) {
    auto command = std::make_unique<PendingCommand>();
    MakeCommandMsg(*command, CWindowCore::Handle(), static_cast<std::uint16_t>(code),
                   static_cast<std::uint16_t>(id), 0);
    slot = std::move(command);
}

// The state decides what a click means: in 'G' it registers or unregisters through the lobby, in a
// running tournament it confirms the start on its server, otherwise it does nothing. The id
// doesn't choose between registering and unregistering; m_registered does, and the id is only kept
// for a replay.
void CTournamentLobbyDlg::OnRegistrationCommand(int id, int code) {
    if (m_tournament.state == 'G') {
        CGameConnection* lobby = m_lobbyConnection;
        if (!lobby)
            return;
        if (!lobby->Session().IsLoggedIn()) {
            // The click is kept and comes back when OnLobbyResult sees code 2.
            if (ShowLogin() && IsWindow())
                KeepCommand(m_lobbyPendingCommand, id, code);
            return;
        }
        // Saved before the question, so the request matches what the player was asked even if an
        // update changes m_registered while the box is open.
        const bool registered = m_registered;
        if (!Ask(RegistrationQuestion(m_tournament, registered), "Tournament Registration") ||
            !StillUsable(lobby, true))
            return;
        BeginWaiting();
        SendLobbyRequest(TournamentRequest(*lobby, registered ? Msg::UnregisterInTournament
                                                              : Msg::RegisterInTournament));
        return;
    }
    if (!IsRunning(m_tournament.state) || !m_serverConnection)
        return;
    CGameConnection* server = m_serverConnection;
    if (!server->Session().IsLoggedIn()) {
        // Read before the login dialog, which may let updates in. Only a player who was registered
        // at that moment has the click repeated after the login.
        const bool registered = m_registered;
        if (ShowLogin() && registered && IsWindow())
            KeepCommand(m_serverPendingCommand, id, code);
        return;
    }
    // The question is skipped once the start has been confirmed, by an invitation or by an earlier
    // click.
    if (!m_startConfirmed && (!Ask(StartQuestion(m_tournament), "Tournament Start Confirmation") ||
                              !StillUsable(server, false)))
        return;
    m_startConfirmed = true;
    BeginBusy();
    SendServerRequest(TournamentRequest(*server, Msg::TournamentConfirm));
}

void CTournamentLobbyDlg::GoToSelectedTable() {
    const int row = SelectedTableRow();
    if (row < 0)
        return;
    // A copy, because the password dialog below lets messages in, and one of them may replace
    // m_tables.
    const Poker::CTableInfo table = m_tables[static_cast<std::size_t>(row)];
    // A table that is already open is brought to the front, without a password or a request.
    if (CBasicChildWindow* child = FindChild(table.id)) {
        BringWindowToFront(*child->GetChildWindow());
        return;
    }
    CGameConnection* server = m_serverConnection;
    if (!server)
        return;
    std::string password;
    if (table.options & Poker::CTableInfo::ProtectOption) {
        CPasswordDlg dialog;
        if (dialog.DoModal(this) != IDOK || !StillUsable(server, false))
            return;
        password = dialog.GetPassword();
    }
    // The busy state lasts until OnGoToTable opens the window or a Result reports failure.
    BeginBusy();
    auto request = server->CreateMessage(Msg::SelectTable);
    request->SetInt("tableId", table.id);
    request->SetString("password", password);
    SendServerRequest(std::move(request));
}

void CTournamentLobbyDlg::OpenTableWindow(const Poker::CTableInfo& table) {
    const TournamentTableFactory& factory = TableFactory();
    CBasicChildWindow* child =
        factory ? factory(table, *this, m_serverConnection, m_tournament.id) : nullptr;
    // No factory or no window leaves m_children without an entry, which is how OnGoToTable notices
    // that nothing was opened.
    if (!child)
        return;
    // The window is entered before it is shown, so the redraw below finds it and colours its row.
    m_children[static_cast<std::uint32_t>(table.id)] = child;
    child->SetAnimation(GetAnimation());
    child->SetSound(GetSound());
    child->SetDisplayBetAmounts(GetDisplayBetAmounts());
    child->SetMuckLosingHand(GetMuckLosingHand());
    child->GetChildWindow()->show();
    m_tablesList.Window()->Redraw();
}

void CTournamentLobbyDlg::OnTournamentSeatedDown(const Poker::CMessage& message) {
    if (message.GetInt("tournamentId") != m_tournament.id)
        return;
    CWaitCursorScope wait;
    // A player moved from table 5 to table 8 has the window of 5 closed before that of 8 opens.
    // Only a window opened by an earlier seating is closed, which m_currentTableOpen records.
    if (m_currentTableOpen)
        if (CBasicChildWindow* current = FindChild(m_currentTableId))
            current->GetFakeDlg()->EndDialog(-1); // -1 asks nothing
    const Poker::CTableInfo table = message.Record<Poker::CTableInfo>("info");
    m_currentTableId = table.id;
    if (CBasicChildWindow* child = FindChild(table.id)) {
        BringWindowToFront(*child->GetChildWindow());
        // This window was already open and wasn't opened by the seating, so the next move must
        // leave it alone.
        m_currentTableOpen = false;
        return;
    }
    m_currentTableOpen = true;
    OpenTableWindow(table);
}

void CTournamentLobbyDlg::OnGoToTable(const Poker::CMessage& message) {
    const Poker::CTableInfo table = message.Record<Poker::CTableInfo>("info");
    if (table.tour != m_tournament.id)
        return;
    if (CBasicChildWindow* child = FindChild(table.id)) {
        BringWindowToFront(*child->GetChildWindow());
    } else {
        OpenTableWindow(table);
        if (!FindChild(table.id))
            return;
    }
    // The request to open the table is done, so slot and busy flag are cleared. The connection
    // stays attached, as the table window was given it too.
    DropGameServer(false);
}

void CTournamentLobbyDlg::ShowGameServerNotice(const Poker::CMessage& notice) {
    const std::string text = notice.GetString("message");
    if (text.empty())
        return;
    BringWindowToFront(*this);
    MessageBox(text, "Game Server", MB_ICONINFORMATION);
}

void CTournamentLobbyDlg::OnCashier() {
    CGameConnection* lobby = m_lobbyConnection;
    if (!lobby)
        return;
    if (lobby->Session().IsLoggedIn()) {
        if (const TournamentCashierRunner& runner = CashierRunner()) {
            // The cashier opens over whichever window is active, or over this one if the program
            // has none.
            QWidget* active = QApplication::activeWindow();
            runner(active ? *active : static_cast<QWidget&>(*this), *lobby, m_userDetails.get());
        }
        return;
    }
    if (ShowLogin() && IsWindow())
        KeepCommand(m_lobbyPendingCommand, ID_TOURN_CASHIER, BN_CLICKED);
}

void CTournamentLobbyDlg::OnLobbyButton() {
    if (CBasicLobby* owner = GetOwnerLobby())
        if (QWidget* lobby = owner->GetLobbyWindow())
            BringWindowToFront(*lobby);
}

// ---- game states ----

void CTournamentLobbyDlg::OnGameState(const Poker::CMessage& message) {
    if (m_tables.empty())
        return;
    // Taken before UpdateTablePlayers, which recomputes the number of seated players from all
    // tables.
    const int seatedBefore = m_tournament.players;
    UpdateTablePlayers(message.Record<Poker::CClientGameState>("gameState"));
    const auto inPlay = std::count_if(m_players.begin(), m_players.end(),
                                      [](const auto& player) { return player.place == -1; });
    // A place of -1 marks a player without a final rank. If 17 were seated but 18 in the list have
    // no rank, the list is out of date and is requested anew. Clearing it also limits the
    // requests: with an empty list the next game state doesn't ask again before the answer
    // arrives.
    if (seatedBefore != inPlay && !m_players.empty()) {
        RequestTournamentInfo();
        m_players.clear();
        m_resultsList.Window()->SetItemCount(0);
        return;
    }
    // When the count falls from 18 to 17 with this message, only the texts change. The next game
    // state then compares 17 with the list's 18 and starts the refresh above.
    if (m_tournament.players != seatedBefore) {
        UpdateInfoText();
        ShowStateView();
    }
}

// ---- lists ----

int CTournamentLobbyDlg::SelectedTableRow() const {
    // The list's row is checked against m_tables because the two can differ for a moment while the
    // rows are being replaced. The result is a valid index or -1, also when the list has no
    // window.
    const int row = m_tablesList.Window() ? m_tablesList.Window()->SelectedRow() : -1;
    return row >= 0 && row < static_cast<int>(m_tables.size()) ? row : -1;
}

int CTournamentLobbyDlg::SelectedPlayerRow() const {
    const int row = m_resultsList.Window() ? m_resultsList.Window()->SelectedRow() : -1;
    return row >= 0 && row < static_cast<int>(m_players.size()) ? row : -1;
}

// The selection is kept by row number. With row 4 selected and only three tables in the new list
// it moves to row 2, and an empty list leaves -1.
void CTournamentLobbyDlg::SetTables(std::vector<Poker::CTableInfo> tables) {
    int index = SelectedTableRow();
    const int selectedId = index >= 0 ? m_tables[static_cast<std::size_t>(index)].id : -1;
    m_tables = std::move(tables);
    if (index >= static_cast<int>(m_tables.size()))
        index = static_cast<int>(m_tables.size()) - 1;
    CListView& list = *m_tablesList.Window();
    // While this is set, OnTablesSelectionChanged ignores the changes made here, which would
    // otherwise empty the details and restart the timer in mid-update.
    m_selectingTable = true;
    list.SetItemCount(static_cast<int>(m_tables.size()));
    if (index < 0) {
        list.SelectRow(-1);
        m_selectingTable = false;
        KillTimer(IDT_TOURNAMENT_DETAILS);
        EmptyDetails();
        return;
    }
    list.SelectRow(index);
    m_selectingTable = false;
    const Poker::CTableInfo& table = m_tables[static_cast<std::size_t>(index)];
    // Details of the same table stay visible until fresh ones arrive, which avoids a blank list at
    // each refresh. They go at once if the row now holds another table or if nobody sits there.
    if (table.id != selectedId || table.players == 0)
        EmptyDetails();
    SetTimer(IDT_TOURNAMENT_DETAILS, DetailsDelay);
}

void CTournamentLobbyDlg::SetPlayers(std::vector<Poker::CPlayerInTournamentInfo> players) {
    m_playersReceived = true;
    m_resultsList.Window()->SetItemCount(static_cast<int>(players.size()));
    m_players = std::move(players);
    // Puts the new rows in the order the user last chose. With no sort column set it returns
    // early, and the server's order stays.
    OnListViewSort(&m_resultsList, true);
    // The length of the list just received overrides the entrants count of the record.
    m_tournament.entrants = static_cast<int>(m_players.size());
}

void CTournamentLobbyDlg::OnTableState(const Poker::CMessage& tableState) {
    const int row = SelectedTableRow();
    // The request was sent for the table selected then. If the selection has moved on since, the
    // answer is dropped, so the details always belong to the selected row.
    if (row < 0 || tableState.GetInt("tableId") != m_tables[static_cast<std::size_t>(row)].id)
        return;
    m_details.clear();
    // Seats without a nick are empty and get no row. Cash is formatted here, once, so the list
    // only has to hand out finished text.
    for (const auto& seat : tableState.List<Poker::CTablePlayerInfo>("seats").Elements())
        if (!seat.second.PlayerNick.empty())
            m_details.push_back(
                {seat.second.PlayerNick, FormatMoney(seat.second.cash, m_tournament.moneyType)});
    m_detailsList.Window()->SetItemCount(static_cast<int>(m_details.size()));
    m_detailsList.Window()->Redraw();
}

void CTournamentLobbyDlg::UpdateTablePlayers(const Poker::CClientGameState& state) {
    const auto it = std::find_if(m_tables.begin(), m_tables.end(),
                                 [&state](const auto& table) { return table.id == state.tableId; });
    if (it != m_tables.end()) {
        // A state for a table not in the list skips this block, and only the total below is
        // recomputed.
        it->players = static_cast<int>(state.OccupiedSeatCount());
        const int row = static_cast<int>(it - m_tables.begin());
        if (row == SelectedTableRow()) {
            // Updates the cash of players already shown, matched by nick. No rows are added or
            // removed here; that is left to OnTableState.
            for (auto& detail : m_details)
                for (const auto& seat : state.seats)
                    if (seat.nick == detail.player)
                        detail.cash = FormatMoney(seat.cash, m_tournament.moneyType);
            m_detailsList.Window()->Redraw();
        }
        m_tablesList.Window()->Model().RowsChanged(row, row);
    }
    // The tournament's seated players are those of all its tables, not the
    // count of the one table that changed.
    m_tournament.players = SeatedPlayers(m_tables);
}

void CTournamentLobbyDlg::OnTableClosed(const Poker::CMessage& message) {
    const int closedId = message.GetInt("tableId");
    const auto it = std::find_if(m_tables.begin(), m_tables.end(),
                                 [closedId](const auto& table) { return table.id == closedId; });
    if (it == m_tables.end())
        return;
    // The selected table's id is noted before the erase, which shifts the rows behind the closed
    // table.
    const int selectedRow = SelectedTableRow();
    const int selectedId =
        selectedRow >= 0 ? m_tables[static_cast<std::size_t>(selectedRow)].id : -1;
    m_tables.erase(it);
    CListView& list = *m_tablesList.Window();
    m_selectingTable = true;
    list.SetItemCount(static_cast<int>(m_tables.size()));
    // With row 2 of three tables selected, closing any of them leaves two, so row 1 is selected.
    // No selection stays -1, and closing the last table also gives -1.
    const int index = std::min(selectedRow, static_cast<int>(m_tables.size()) - 1);
    list.SelectRow(index);
    m_selectingTable = false;
    // Nothing was selected, so there are no details to renew. In the other cases the selected row
    // may now hold a different table, and the details are emptied and requested again after the
    // delay.
    if (selectedId != closedId && SelectedTableRow() < 0)
        return;
    EmptyDetails();
    if (SelectedTableRow() >= 0)
        SetTimer(IDT_TOURNAMENT_DETAILS, DetailsDelay);
    else
        KillTimer(IDT_TOURNAMENT_DETAILS);
}

void CTournamentLobbyDlg::OnPlayerTables(const Poker::CMessage& message) {
    // Only the latest request counts; the answer to an earlier click no longer matches the stored
    // id.
    if (m_playerTablesRequestId == 0 || !message.IsReplyTo(m_playerTablesRequestId))
        return;
    m_playerTablesRequestId = 0;
    const auto& tables = message.List<Poker::CTableInfo>("tables").Elements();
    if (tables.empty())
        return;
    const int wanted = tables.front().second.id;
    for (std::size_t row = 0; row < m_tables.size(); ++row) {
        if (m_tables[row].id != wanted)
            continue;
        // Selecting the row also starts the delayed request for the table's details, through the
        // selection signal. Only a double click goes on to open the table.
        m_tablesList.Window()->SelectRow(static_cast<int>(row));
        if (m_openAfterPlayerTables)
            GoToSelectedTable();
        break;
    }
}

// Derived from the player list, not stored by the server's word: the current login is looked for
// among the nicks, ignoring case. It has to run again whenever the list, the record or the login
// changes. Without a login the answer is false.
void CTournamentLobbyDlg::UpdateRegistered() {
    m_registered = false;
    if (!m_lobbyConnection || !m_lobbyConnection->Session().IsLoggedIn())
        return;
    const std::string login = GetCurrentLogin();
    m_registered = std::any_of(m_players.begin(), m_players.end(), [&login](const auto& player) {
        return SameNameIgnoringCase(login, player.nick);
    });
}

void CTournamentLobbyDlg::UpdateInfoText() {
    m_labels[0].SetLabelText(TournamentLobbyInfoText(m_tournament).c_str());
    UpdateCounters();
}

void CTournamentLobbyDlg::UpdateCounters() {
    m_labels[3].SetLabelText(std::to_string(m_tables.size()).c_str());
    m_labels[5].SetLabelText(std::to_string(m_tournament.entrants).c_str());
    m_labels[7].SetLabelText(std::to_string(m_tournament.players).c_str());
}

// Blank texts, not zeros, so a lost connection doesn't look like a tournament without tables.
void CTournamentLobbyDlg::ClearCounters() {
    for (std::size_t index : {3u, 5u, 7u})
        m_labels[index].SetLabelText("");
}

void CTournamentLobbyDlg::ShowStateView() {
    const int view = StateViewIndex(m_tournament.state);
    // A state without a view leaves the previous labels as they are.
    if (view < 0)
        return;
    const auto values = StateViewValues(m_tournament, m_tables, m_players);
    auto& labels = m_viewValues[static_cast<std::size_t>(view)];
    // The shorter of the two lists sets the limit, and a missing value leaves the label's earlier
    // text in place.
    for (std::size_t i = 0; i < labels.size() && i < values.size(); ++i)
        if (values[i])
            labels[i].SetLabelText(values[i]->c_str());
    const auto show = [](std::vector<CGraphicTextControl>& group, bool on) {
        for (auto& label : group)
            if (label.Widget() && label.Widget()->isVisible() != on)
                label.ShowWindow(on);
    };
    // Shows the captions and values of the current view and hides those of all others. Only labels
    // whose visibility differs are touched.
    for (std::size_t v = 0; v < StateViewLayouts.size(); ++v) {
        show(m_viewCaptions[v], static_cast<int>(v) == view);
        show(m_viewValues[v], static_cast<int>(v) == view);
    }
}

void CTournamentLobbyDlg::OnStateChanged(int oldState, int newState) {
    // Only a step into or out of the running states changes the columns: 'G' to 'S' does, 'S' to
    // 'R' doesn't.
    if (IsRunning(oldState) == IsRunning(newState) || !m_resultsList.Window())
        return;
    // The sort is cleared because a column number changes its meaning with the layout: column 1 is
    // the rank in the two-column list and the chips in the three-column one.
    m_resultsList.SetSort(-1, true);
    CListView& list = *m_resultsList.Window();
    const int count = list.ItemCount();
    // The list has no rows while its columns are exchanged, and gets the same number back
    // afterwards.
    list.SetItemCount(0);
    SetResultsColumns();
    list.SetItemCount(count);
}

// Sorts m_players itself, as the list reads its rows straight from there. The selected player is
// remembered by id, because the row number means somebody else after the sort.
void CTournamentLobbyDlg::OnListViewSort(CGraphicListViewControl* list, bool update) {
    if (list != &m_resultsList || list->GetSortColumn() < 0)
        return;
    const int row = SelectedPlayerRow();
    const int selectedId = row >= 0 ? m_players[static_cast<std::size_t>(row)].id : -1;
    const PlayerSortMode mode =
        SortModeForColumn(list->GetSortColumn(), list->Window()->Model().columnCount());
    // The stable sort keeps players with equal keys in their former order, so a click on another
    // column refines the last order instead of shuffling ties.
    std::stable_sort(m_players.begin(), m_players.end(), CPlayerInTournamentLess(mode));
    if (!update)
        return;
    if (row >= 0)
        for (std::size_t i = 0; i < m_players.size(); ++i)
            if (m_players[i].id == selectedId) {
                list->Window()->SelectRow(static_cast<int>(i));
                break;
            }
    list->Window()->Redraw();
}

std::string CTournamentLobbyDlg::TablesCellText(int row, int column) const {
    if (row < 0 || row >= static_cast<int>(m_tables.size()))
        return {};
    const Poker::CTableInfo& table = m_tables[static_cast<std::size_t>(row)];
    switch (column) {
    case 0:
        return std::to_string(table.id);
    case 1:
        // Seven players at a table of nine read "7/9".
        return std::to_string(table.players) + "/" + std::to_string(table.seats);
    case 2:
        return FormatMoney(table.maxCash, m_tournament.moneyType);
    case 3:
        return FormatMoney(table.minCash, m_tournament.moneyType);
    default:
        return {};
    }
}

std::string CTournamentLobbyDlg::DetailsCellText(int row, int column) const {
    if (row < 0 || row >= static_cast<int>(m_details.size()))
        return {};
    const TournamentDetailsRow& detail = m_details[static_cast<std::size_t>(row)];
    return column == 0 ? detail.player : column == 1 ? detail.cash : std::string();
}

std::string CTournamentLobbyDlg::ResultsCellText(int row, int column) const {
    if (row < 0 || row >= static_cast<int>(m_players.size()))
        return {};
    const Poker::CPlayerInTournamentInfo& player = m_players[static_cast<std::size_t>(row)];
    // The column count tells the layouts apart: column 1 holds the chips in the three-column list
    // and the rank in the two-column one.
    const bool threeColumns = m_resultsList.Window()->Model().columnCount() == 3;
    // A negative place means there is no rank yet, and the cell stays empty.
    const std::string rank = player.place >= 0 ? RankText(player.place, player.placeTo) : "";
    switch (column) {
    case 0:
        return player.nick;
    case 1:
        return threeColumns ? FormatMoney(player.cash, m_tournament.moneyType) : rank;
    case 2:
        return rank;
    default:
        return {};
    }
}

void CTournamentLobbyDlg::OnTablesSelectionChanged() {
    // SetTables and OnTableClosed change the selection themselves and deal with the details on
    // their own.
    if (m_selectingTable)
        return;
    EmptyDetails();
    if (SelectedTableRow() >= 0)
        SetTimer(IDT_TOURNAMENT_DETAILS, DetailsDelay);
}

void CTournamentLobbyDlg::OnResultsSelectionChanged() {
    // Looks up the player's tables after the same delay; the timer's request only selects a table
    // and doesn't open it.
    if (SelectedPlayerRow() >= 0)
        SetTimer(IDT_TOURNAMENT_PLAYER_TABLES, DetailsDelay);
}

// ---- requests and timers ----

void CTournamentLobbyDlg::RequestTournamentInfo() {
    // The time is noted even if no connection is available, so a failed attempt also postpones the
    // catch-up in OnActivate.
    m_lastInfoRequest = Clock().TickCount();
    CGameConnection* connection = nullptr;
    switch (ChooseInfoRoute(m_tournament.state, ServerConnected(), LobbyConnected())) {
    case InfoRoute::TournamentServer:
        connection = m_serverConnection;
        break;
    case InfoRoute::Lobby:
        connection = m_lobbyConnection;
        break;
    case InfoRoute::None:
        return;
    }
    // Not put in a pending slot, so a refresh neither blocks the buttons nor disturbs a request in
    // progress. The reply is recognised by its type alone.
    connection->Send(TournamentRequest(*connection, Msg::GetLobbyTournamentInfo));
}

void CTournamentLobbyDlg::RequestTableState(int tableId) {
    if (!ServerConnected())
        return;
    auto request = m_serverConnection->CreateMessage(Msg::GetTableState);
    request->SetInt("tableId", tableId);
    m_serverConnection->Send(std::move(request));
}

void CTournamentLobbyDlg::RequestPlayerTables(int playerId, bool openAfter) {
    if (!ServerConnected())
        return;
    auto request = m_serverConnection->CreateMessage(Msg::GetPlayerTables);
    request->SetInt("playerId", playerId);
    // The id must be read before Send, as the message is moved away there. It replaces the id of
    // an earlier request, whose answer is then ignored.
    m_playerTablesRequestId = request->MessageId();
    m_openAfterPlayerTables = openAfter;
    m_serverConnection->Send(std::move(request));
}

void CTournamentLobbyDlg::OnTimer(int id) {
    const bool foreground = isActiveWindow();
    switch (id) {
    case IDT_TOURNAMENT_REFRESH:
        // A window in the background sends no refresh; OnActivate makes up for it when the user
        // returns.
        if (!foreground)
            return;
        RequestTournamentInfo();
        SetTimer(IDT_TOURNAMENT_REFRESH, m_refreshInterval);
        return;
    case IDT_TOURNAMENT_DETAILS: {
        const int row = SelectedTableRow();
        // In the background the timer keeps running, so the request goes out on the first tick
        // after the window is active again.
        if (!foreground || row < 0)
            return;
        RequestTableState(m_tables[static_cast<std::size_t>(row)].id);
        // Stopping the timer once the request is sent makes it a one-time delay.
        KillTimer(IDT_TOURNAMENT_DETAILS);
        return;
    }
    case IDT_TOURNAMENT_PLAYER_TABLES: {
        const int row = SelectedPlayerRow();
        if (!foreground || row < 0)
            return;
        RequestPlayerTables(m_players[static_cast<std::size_t>(row)].id, false);
        KillTimer(IDT_TOURNAMENT_PLAYER_TABLES);
        return;
    }
    case IDT_TOURNAMENT_CLOCK:
        // The clock is updated in the background as well, since it sends nothing.
        m_labels[9].SetLabelText(ClientDataModel.GetServerTimeText().c_str());
        return;
    default:
        return;
    }
}

void CTournamentLobbyDlg::OnActivate(bool active) {
    // With an interval of 30000 and the last request at 100000, returning at 125000 sends nothing,
    // while returning at 131000 asks at once. Quick switching between windows therefore causes no
    // extra requests.
    if (active && Clock().TickCount() - m_lastInfoRequest > m_refreshInterval)
        RequestTournamentInfo();
}
