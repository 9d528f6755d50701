/*
 * Runs a poker table window from opening to closing. The constructor makes the items, reads the
 * skin and draws the first frame; OnInitDialog then ties the controls to their widgets and
 * attaches to the connection near its end. ProcessWindowMessage routes timers, scrolls, clicks,
 * commands and connection events to the handlers. Painting copies the finished frame from
 * m_drawing and lays the sprites over it, so a changed look needs RedrawTable. EndDialog leaves
 * the table and detaches before it destroys the window, and OnFinalMessage hands the object to the
 * lobby.
 */
#include "clients/common/dialogs/TableDlg.h"

#include "clients/common/dialogs/TableCaption.h"
#include "clients/common/dialogs/seat/SeatAvatars.h"
#include "net/GameConnection.h"
#include "platform/core/IniFile.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/MessageLoop.h"
#include "platform/ui/WindowHelpers.h"
#include "protocol/GameRules.h"
#include "protocol/MessageFactory.h"
#include "skin/controls/TryLoadControl.h"
#include "skin/dialogs/BasicLobby.h"
#include "skin/graphic/ControlSkinReader.h"
#include "skin/graphic/ScrollNotification.h"
#include "skin/res/ResProvider.h"

#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QScrollBar>
#include <QSlider>

bool TableConnectedFlag = true;

namespace {

constexpr const char* ProductTitle = "Orbelle Poker";
constexpr const char* SourceFile = "clients/common/dialogs/TableDlg";
constexpr const char* LeaveQuestion = "Are you sure you want to leave the table?";
// Read-only, multi-line, auto-vertical-scroll, keep selection, no scroll
// bar hiding: the chat pane's rich-edit style.
constexpr std::uint32_t ChatPaneStyle = 0xA844;
constexpr int ChatEditLimit = 127;

// The check boxes in member order.
constexpr std::array<int, 10> CheckBoxIds = {
    TableIds::SitOut,      TableIds::AutoAnte, TableIds::AutoBlind,    TableIds::MuckLosing,
    TableIds::CheckFold,   TableIds::Fold,     TableIds::CheckCallAny, TableIds::CheckCall,
    TableIds::BetRaiseAny, TableIds::BetRaise};
// Entry i is the skin tag of the box whose id is CheckBoxIds[i], and m_checkBoxes follows the same
// order: index 3 is MuckLosing with "chkmuck". A new box needs its place in all three.
constexpr std::array<const char*, 10> CheckBoxTags = {
    "chksitout", "chkante",         "chkblind",     "chkmuck",        "chkcheckfold",
    "chkfold",   "chkcheckcallany", "chkcheckcall", "chkbetraiseany", "chkbetraise"};

// Resource 1601 (290 x 191 dialog units). The scroll bar and the track bar
// are made by the window, which knows their kinds.
CDialogResource TableResource() {
    using K = DialogItemKind;
    CDialogResource resource{TableIds::Dialog, 290, 191, "Table", {}};
    const struct {
        int id;
        K kind;
        const char* text;
    } items[] = {
        {TableIds::SitOut, K::CheckBox, "Sit out next hand"},
        {TableIds::AutoAnte, K::CheckBox, "Auto Ante"},
        {TableIds::AutoBlind, K::CheckBox, "Auto Blind"},
        {TableIds::MuckLosing, K::CheckBox, "Muck Losing"},
        {TableIds::FoldToAnyBet, K::CheckBox, "Fold to any bet"},
        {TableIds::CheckCall, K::CheckBox, "Check/Call"},
        {TableIds::CheckFold, K::CheckBox, "Check/Fold"},
        {TableIds::BetRaise, K::CheckBox, "Bet/Raise"},
        {TableIds::CheckCallAny, K::CheckBox, "Check/Call Any"},
        {TableIds::BetRaiseAny, K::CheckBox, "Bet/Raise Any"},
        {TableIds::Fold, K::CheckBox, "Fold"},
        {TableIds::ChatEdit, K::Edit, ""},
        {TableIds::Action1, K::PushButton, "Check"},
        {TableIds::Action1 + 1, K::PushButton, "Bet"},
        {TableIds::Action1 + 2, K::PushButton, "Fold"},
        {TableIds::Action4, K::PushButton, "Sit Out"},
        {TableIds::Leave, K::PushButton, "Close"},
        {TableIds::GoToLobby, K::PushButton, "Lobby"},
        {TableIds::ImBack, K::PushButton, "I'm Back"},
        {TableIds::CurrentHand, K::Static, "CurHand"},
        {TableIds::PreviousHand, K::Static, "PrevHand"},
        {TableIds::HighHint, K::Static, "High combination"},
        {TableIds::LowHint, K::Static, "Low combination"},
        {TableIds::SitDownHint, K::Static, "Left click on an available seat to sit down"},
    };
    // The items are 10 high but only 7 apart, so neighbours overlap until something else places
    // them. The 24 items run from y 4 to y 165; a 25th would stand at 172, and the one after it
    // would start again at 4.
    int y = 4;
    for (const auto& item : items) {
        resource.items.push_back({item.id, item.kind, 4, y, 60, 10, item.text});
        y = y >= 170 ? 4 : y + 7;
    }
    return resource;
}

// The constructor hides every item not named here, so the others stay out of sight until some code
// shows them, as OnHandStarted does with the hand labels.
bool IsInitiallyVisible(int id) {
    switch (id) {
    case TableIds::Leave:
    case TableIds::GoToLobby:
    case TableIds::ChatScroll:
    case TableIds::ChatEdit:
    case TableIds::HighHint:
    case TableIds::LowHint:
        return true;
    default:
        return false;
    }
}

// A missing entry counts as "0". std::stoi reads a leading number, so "1 yes" switches the time
// on, while "yes" throws and leaves it off.
bool ReadShowChatTime() {
    const std::string value =
        CIniFile::NextToProgram("Client.ini").GetString("Settings", "ShowChatTime", "0");
    try {
        return std::stoi(value) != 0;
    } catch (const std::exception&) {
        return false;
    }
}

} // namespace

CTableDlg::CTableDlg(const Poker::CTableInfo& table, CBasicLobby* owner,
                     CGameConnection* connection, unsigned tournamentId)
    : CPokerDlgT(TableResource()), CAnimatorT(table, table.type, tournamentId),
      CBasicChildWindow(owner), m_connection(connection) {
    // The scroll bar and the slider are made before the loop below, so that it sets their
    // visibility too: the chat scroll bar shows and the cash slider starts hidden.
    auto* scrollBar = new QScrollBar(Qt::Vertical, this);
    Platform::SetControlId(*scrollBar, TableIds::ChatScroll);
    auto* slider = new QSlider(Qt::Horizontal, this);
    Platform::SetControlId(*slider, TableIds::CashSlider);
    for (QWidget* item : findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        item->setVisible(IsInitiallyVisible(Platform::ControlId(*item)));
    // The skin and the graphics are ready before OnInitDialog, which relies on the boxes and tags
    // of the controls and on m_graphics.
    BindSkinControls();
    ReadTableGraphics();
    m_showChatTime = ReadShowChatTime();
}

CTableDlg::~CTableDlg() {
    // The sink leaves before the controls and the store go: no connection
    // thread may queue into a half-destroyed window.
    DetachAll();
    DestroyWindow();
}

// Reads the skin of each control by its tag. A margin of 0 means that SetMargin is not called, and
// actionButton is set just for the action buttons, which need a second read for their additional
// skin data. No widget is attached yet; InitChatPane and InitDialogItems do that later.
void CTableDlg::BindSkinControls() {
    struct Binding {
        const char* tag;
        CGraphicControl* control;
        int margin;
        CGraphicActionButtonControl* actionButton;
    };
    std::vector<Binding> bindings = {
        {"btnleave", &m_btnLeave, 2, nullptr},     {"btngoto", &m_btnGoTo, 2, nullptr},
        {"btnback", &m_btnBack, 2, nullptr},       {"chatscroll", &m_chatScroll, 0, nullptr},
        {"chatwindow", &m_chatWindow, 0, nullptr}, {"chatedit", &m_chatEdit, 0, nullptr},
        {"cashlabel", &m_cashLabel, 0, nullptr},   {"cashslider", &m_cashSlider, 0, nullptr},
    };
    static const char* const actionTags[] = {"btnaction1", "btnaction2", "btnaction3",
                                             "btnaction4"};
    // m_actionButtons may not hold more entries than there are tags in actionTags.
    for (std::size_t i = 0; i < m_actionButtons.size(); ++i)
        bindings.push_back({actionTags[i], &m_actionButtons[i], 3, &m_actionButtons[i]});
    for (std::size_t i = 0; i < m_checkBoxes.size(); ++i)
        bindings.push_back({CheckBoxTags[i], &m_checkBoxes[i], 0, nullptr});
    bindings.push_back({"lblcurhand", &m_lblCurHand, 0, nullptr});
    bindings.push_back({"lblprevhand", &m_lblPrevHand, 0, nullptr});

    for (const Binding& binding : bindings) {
        ReadControlSkin(TheSkinResources, "tablescreen", true, binding.tag, *binding.control, this);
        if (binding.margin)
            binding.control->SetMargin(binding.margin);
        if (binding.actionButton)
            TheSkinResources.ReadActionButtonSkin(binding.tag, *binding.actionButton);
    }
}

// Loads the table's graphics for its number of seats and adjusts them to the game and the player's
// settings. The adjustments have to come before the first Frame call, which draws the static layer
// from them.
void CTableDlg::ReadTableGraphics() {
    m_graphics = TheSkinResources.ReadTableScreen(this, Table().seats);
    CTableGraphics::LoadResTableGraphics(TheResProvider, "table/tablegraphics", *m_graphics);
    m_graphics->SetDisplayBetAmounts(GetDisplayBetAmounts());
    // The mark stays on just where the graphics ask for it and the table's mt is 'P'; for any
    // other value it is switched off.
    if (m_graphics->GetMarkCombination() && Table().mt != 'P')
        m_graphics->SetMarkCombination(false);
    if (GameLetter() == 'S' || GameLetter() == 'T') {
        m_graphics->SetDivideHidden(false);
        m_graphics->SetStudLayout(true);
    }
    m_drawing = std::make_unique<CTableDrawing>(*m_graphics, *this);
    // The seat overlay is drawn once, into the static layer; a window keeps
    // the full-size picture no longer than that.
    m_drawing->Frame();
    m_graphics->SeatLayout().Free();
}

// The order matters: InitHints makes the m_background that InitInfoLabels uses, and the connection
// is attached after the controls exist, as its events may arrive from then on. An exception from
// any step shows its text and closes the window again.
void CTableDlg::OnInitDialog(Platform::LPARAM) {
    try {
        InitPokerDialog();
        InitChatPane();
        InitDialogItems();
        InitHints();
        // At a tournament table the sit-down hint is dropped altogether; elsewhere it has to be
        // shown here, as its item starts hidden.
        if (TournamentId() != 0)
            m_sitDownHint.reset();
        else if (m_sitDownHint)
            m_sitDownHint->show();
        InitInfoLabels();
        setMouseTracking(true); // the seat cursor follows the pointer
        CenterOnOwner();
        LoadAccelerators();
        // The handle is set before Attach, so that the first connection event already has a window
        // to go to.
        SetEventWindow(CWindowCore::Handle());
        if (m_connection)
            Attach(m_connection, TableIds::ConnectionCookie);
        UpdateControlsEnabled();
    } catch (const std::exception& error) {
        Platform::MessageBox(nullptr, error.what(), ProductTitle, Platform::MB_ICONERROR);
        // Code -1 closes without the leave question, but a connected table still sends LeaveTable.
        EndDialog(-1);
    }
}

// The scroll bar is tied to its widget first, because the chat window takes it in Create. A failed
// Create throws, which makes OnInitDialog close the table.
void CTableDlg::InitChatPane() {
    m_chatScroll.SubclassWindow(*this, TableIds::ChatScroll);
    if (!m_chatWindow.Create(*this, ChatPaneStyle, &m_chatScroll, 0))
        throw std::runtime_error("Cannot create the chat control:\nan unknown error occurred.");
    m_lblCurHand.SubclassWindow(*this, TableIds::CurrentHand);
    m_lblPrevHand.SubclassWindow(*this, TableIds::PreviousHand);
    // The chat window is created later than the bar, and Qt puts newer children on top, so without
    // this it could cover the bar.
    if (QWidget* bar = m_chatScroll.Widget())
        m_chatWindow.stackUnder(bar);
    m_chatWindow.EnableAutoUrlDetect(true);
}

// Ties the controls, whose skins are already read, to the widgets made from the resource. A
// control whose widget is missing is passed over where its window is used directly, hence the null
// checks.
void CTableDlg::InitDialogItems() {
    m_btnLeave.SubclassWindow(*this, TableIds::Leave);
    m_btnGoTo.SubclassWindow(*this, TableIds::GoToLobby);
    m_btnBack.SubclassWindow(*this, TableIds::ImBack);
    m_chatEdit.SubclassWindow(*this, TableIds::ChatEdit);
    if (QLineEdit* edit = m_chatEdit.Window())
        edit->setMaxLength(ChatEditLimit);
    auto* cashLabel = new QLabel(this);
    cashLabel->hide();
    m_cashLabel.SubclassWindow(cashLabel);
    // The track bar is the window's own item: as long as the skin's box, so
    // that a slider drawn on the skin's channel alone spans all of it.
    const int sliderLength = m_cashSlider.GetBox().width();
    // The resize comes before the slider is subclassed. Only the length follows the skin; the
    // height stays, and a box without width leaves the slider as it was.
    if (QWidget* item = Platform::FindControl(*this, TableIds::CashSlider);
        item && sliderLength > 0)
        item->resize(sliderLength, item->height());
    m_cashSlider.SubclassWindow(*this, TableIds::CashSlider);
    if (QSlider* slider = m_cashSlider.Window())
        ForwardScrollActions(*slider);
    // The ids run on from Action1, so Action4, which the resource gives the fourth button, must
    // equal Action1 + 3.
    for (std::size_t i = 0; i < m_actionButtons.size(); ++i)
        m_actionButtons[i].SubclassWindow(*this, TableIds::Action1 + static_cast<int>(i));
    for (std::size_t i = 0; i < m_checkBoxes.size(); ++i)
        m_checkBoxes[i].SubclassWindow(*this, CheckBoxIds[i]);
    // A negative tag hides the control. The leave and lobby buttons and the chat edit need this,
    // as the constructor left them visible.
    for (CGraphicControlWindowBase* control : std::initializer_list<CGraphicControlWindowBase*>{
             &m_btnLeave, &m_btnGoTo, &m_btnBack, &m_chatEdit, &m_cashSlider})
        if (control->GetTag() < 0)
            control->ShowWindow(false);
}

// Makes the hint labels over the table picture. They are given a plain pointer to m_background, so
// it must be made first and must not be replaced while they live.
void CTableDlg::InitHints() {
    m_background = std::make_unique<CTblBackground>(*m_graphics);
    const auto makeHint = [this](int id, const char* path) {
        auto hint = std::make_unique<Controls::CImgLabelControl>();
        QWidget* item = Platform::FindControl(*this, id);
        // No hint is made when the item is absent or cannot be subclassed, so the members may be
        // null and users have to test them.
        if (!item || !hint->SubclassWindow(*item, m_background.get()))
            return std::unique_ptr<Controls::CImgLabelControl>();
        TryLoadControl(TheResProvider, path, *hint);
        return hint;
    };
    m_highHint = makeHint(TableIds::HighHint, "/table/combination_hint/high");
    // The low hint needs both a working high hint and a game with low hands. Otherwise its item is
    // deleted, since it is one of those visible from the start and would show its plain text;
    // deleting null does nothing.
    if (m_highHint && CGameRules(GameLetter(), Table().baseStake, Table().potType).hasLowHand)
        m_lowHint = makeHint(TableIds::LowHint, "/table/combination_hint/low");
    else
        delete Platform::FindControl(*this, TableIds::LowHint);
    m_sitDownHint = makeHint(TableIds::SitDownHint, "/table/form/hint_sitdown");
}

// Makes nine labels, the first six being three pairs of title and value, and the cash edit between
// the sixth and the seventh. The entries of paths, ids and m_infoLabels belong together by index.
void CTableDlg::InitInfoLabels() {
    static const char* const paths[] = {"/table/controls/next_blind_title",
                                        "/table/controls/next_blind",
                                        "/table/controls/level_time_title",
                                        "/table/controls/level_time",
                                        "/table/controls/break_time_title",
                                        "/table/controls/break_time",
                                        "/table/controls/game_type",
                                        "/table/controls/room_name",
                                        "/table/controls/stakes"};
    // The six clock labels share one id, so they can be told apart only by their index in
    // m_infoLabels.
    static const int ids[] = {
        TableIds::LevelClockLabel, TableIds::LevelClockLabel, TableIds::LevelClockLabel,
        TableIds::LevelClockLabel, TableIds::LevelClockLabel, TableIds::LevelClockLabel,
        TableIds::GameTypeLabel,   TableIds::RoomNameLabel,   TableIds::StakesLabel};
    constexpr std::size_t LevelClockLabels = 6;
    // Optional decoration: what fails stays absent and the table opens.
    try {
        // The first exception ends the loop: one at index 7 leaves entries 7 and 8 null while 0 to
        // 6 stay usable, so readers of m_infoLabels must allow for null.
        for (std::size_t i = 0; i < m_infoLabels.size(); ++i) {
            if (i == LevelClockLabels) {
                m_cashEdit = std::make_unique<Controls::CEditControl>();
                m_cashEdit->Create(this, TableIds::CashEdit, m_background.get(), true);
                m_cashEdit->setMaxLength(CashEditLimit);
                TryLoadControl(TheResProvider, "/table/controls/cash_edit", *m_cashEdit);
                m_cashEdit->hide();
            }
            auto label = std::make_unique<Controls::CLabelControl>();
            label->Create(this, ids[i], m_background.get());
            TryLoadControl(TheResProvider, paths[i], *label);
            // This holds for indexes 0, 2 and 4, the titles.
            if (i < LevelClockLabels && i % 2 == 0)
                label->hide(); // the titles show with their clocks
            m_infoLabels[i] = std::move(label);
        }
    } catch (const std::exception&) {
    }
}

// Works with frame rectangles, as move() places a window by its frame, title bar included. Without
// a lobby window the table stays where it is.
void CTableDlg::CenterOnOwner() {
    CBasicLobby* owner = GetOwnerLobby();
    QWidget* lobby = owner ? owner->GetLobbyWindow() : nullptr;
    if (!lobby)
        return;
    // A 600 x 400 frame over a lobby centred at about (500, 400) gets its corner near (200, 200).
    QRect frame = frameGeometry();
    frame.moveCenter(lobby->frameGeometry().center());
    move(frame.topLeft());
}

void CTableDlg::LoadAccelerators() {
    static const struct {
        char letter;
        std::uint16_t command;
    } keys[] = {{'A', 41604}, {'B', 41608}, {'C', 41603}, {'C', 41602}, {'F', 41601},
                {'H', 41615}, {'I', 41605}, {'L', 41607}, {'L', 41606}, {'M', 41611},
                {'R', 41609}, {'S', 41610}, {'W', 41612}, {'O', 41613}};
    std::vector<Platform::CAccelerator> table;
    // Qt's key codes for A to Z equal the ASCII codes of the capitals, so the letters in the list
    // must be upper case.
    for (const auto& key : keys)
        table.push_back({QKeySequence(Qt::CTRL | static_cast<Qt::Key>(key.letter)), key.command});
    SetAccelerators(table);
    InitKeyboard();
}

CSkinResources& CTableDlg::Skin() {
    return TheSkinResources;
}

// Draw renews the stored frame and update() asks Qt for a repaint; calling update() alone would
// show the old frame again.
void CTableDlg::RedrawTable() {
    m_drawing->Draw();
    update();
}

void CTableDlg::OnEraseBkgnd(Controls::CPainterContext& dc) {
    const QImage& frame = m_drawing->Frame();
    m_drawing->CopyFrame({0, 0}, {0, 0}, frame.width(), frame.height(), dc.Painter());
}

// Copies just the damaged part. The frame has the window's own coordinates, so source and target
// corner are the same; the sprites come last to lie on top of the table.
void CTableDlg::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    const QRect rect = event->rect();
    m_drawing->CopyFrame(rect.topLeft(), rect.topLeft(), rect.width(), rect.height(), painter);
    PaintSprites(painter);
}

// Gives a control the piece of the frame beneath it. The sprites are not part of the frame, so
// they never appear in this copy.
void CTableDlg::PaintBackground(const QPoint& src, const QPoint& dst, int cx, int cy,
                                Controls::CPainterContext& dc) {
    m_drawing->CopyFrame(src, dst, cx, cy, dc.Painter());
}

// The notice and the pause tip are centred anew after each move, so that they keep their place
// over the table.
void CTableDlg::moveEvent(QMoveEvent* event) {
    CPokerDlgT::moveEvent(event);
    if (m_notice)
        m_notice->CenterOn(*this);
    CenterPauseTip();
}

// Between calls m_previousHandId holds the hand now shown. After hand 7, hand 8 writes "Hand# 8"
// and "Prev. Hand# 7" and then stores 8; 0 means there was no earlier hand.
void CTableDlg::OnHandStarted(const Poker::CClientGameState& state) {
    if (!m_lblCurHand.Widget())
        return;
    m_lblCurHand.ShowWindow(true);
    // Several states can belong to one hand. Without this test the second state of hand 8 would
    // name 8 as the previous hand too.
    if (state.gameId == m_currentHandId)
        return;
    m_currentHandId = state.gameId;
    m_lblCurHand.SetWindowText(("Hand# " + std::to_string(m_currentHandId)).c_str());
    if (m_previousHandId != 0) {
        m_lblPrevHand.ShowWindow(true);
        m_lblPrevHand.SetWindowText(("Prev. Hand# " + std::to_string(m_previousHandId)).c_str());
    }
    m_previousHandId = m_currentHandId;
}

// Finds a box by its place in CheckBoxIds and throws for any other id, FoldToAnyBet among them,
// since that box has no entry there.
CGraphicCheckboxControl& CTableDlg::CheckBox(int id) {
    for (std::size_t i = 0; i < CheckBoxIds.size(); ++i)
        if (CheckBoxIds[i] == id)
            return m_checkBoxes[i];
    throw std::out_of_range("no check box " + std::to_string(id));
}

std::string CTableDlg::GetTableCaption() const {
    return TableCaption(Table());
}

// --- the message map -------------------------------------------------------

const CTableDlg::CommandRoute CTableDlg::CommandRoutes[] = {
    {TableIds::GoToLobby, TableIds::GoToLobby, false, &CTableDlg::OnLobbyButton},
    {TableIds::FirstPlayCommand, TableIds::LastPlayCommand, true, &CTableDlg::OnActionCommand},
    {TableIds::Action1, TableIds::Action4, false, &CTableDlg::OnActionCommand},
    {TableIds::SendChat, TableIds::SendChat, false, &CTableDlg::OnSendChat},
    {TableIds::PlayDefault, TableIds::PlayDefault, false, &CTableDlg::OnGoToAwayCommand},
    {TableIds::ImBack, TableIds::ImBack, false, &CTableDlg::OnImBack},
    {TableIds::SitOut, TableIds::SitOut, false, &CTableDlg::OnSitOutClicked},
    {TableIds::FoldToAnyBet, TableIds::FoldToAnyBet, false, &CTableDlg::OnPreselectionBox},
    {TableIds::AutoAnte, TableIds::AutoAnte, false, &CTableDlg::OnPreselectionBox},
    {TableIds::AutoBlind, TableIds::MuckLosing, false, &CTableDlg::OnPreselectionBox},
    {TableIds::CheckFold, TableIds::BetRaise, false, &CTableDlg::OnPreselectionBox},
    {TableIds::CheckCallAny, TableIds::BetRaiseAny, false, &CTableDlg::OnPreselectionBox},
    {TableIds::Fold, TableIds::Fold, false, &CTableDlg::OnPreselectionBox},
    {TableIds::AddChips, TableIds::AddChips, true, &CTableDlg::OnAddChips},
    {40104, 40105, true, &CTableDlg::OnOptionCommand},
    {40113, 40114, true, &CTableDlg::OnOptionCommand},
    {TableIds::ToggleAutoBlinds, TableIds::ToggleAutoBlinds, true, &CTableDlg::OnOptionCommand},
    {41672, 41672, true, &CTableDlg::OnOptionCommand},
};

// Takes the first route whose inclusive range holds the id. By the Windows convention code 0 is a
// click or a menu choice and 1 an accelerator, so a route without anyCode takes only the former.
// An id with no fitting route returns false and is offered to the base class.
bool CTableDlg::OnCommand(int id, int code) {
    for (const CommandRoute& route : CommandRoutes) {
        if (id < route.first || id > route.last || (!route.anyCode && code != 0))
            continue;
        Guarded(__LINE__, [&] { (this->*route.handler)(id, code); });
        return true;
    }
    return false;
}

// Works in three stages: the window's own messages, then the base class, then the connection and
// download events if the base class did not take them. A click or command that is not handled in
// the first stage falls through to the base class.
bool CTableDlg::ProcessWindowMessage(Platform::UINT message, Platform::WPARAM wParam,
                                     Platform::LPARAM lParam, Platform::LRESULT& result) {
    switch (message) {
    case Platform::WM_TIMER:
        Guarded(__LINE__, [&] { OnTimer(static_cast<std::uintptr_t>(wParam)); });
        result = 0;
        return true;
    case WM_HSCROLL:
        Guarded(__LINE__, [&] { OnHScroll(wParam, lParam); });
        result = 0;
        return true;
    case WM_VSCROLL:
        Guarded(__LINE__, [&] { OnVScroll(wParam, lParam); });
        result = 0;
        return true;
    case Platform::WM_LBUTTONDOWN:
        if (OnLButtonDown(wParam, lParam)) {
            result = 0;
            return true;
        }
        break;
    case Platform::WM_COMMAND:
        if (OnCommand(Platform::LoWord(wParam), Platform::HiWord(wParam))) {
            result = 0;
            return true;
        }
        break;
    default:
        break;
    }
    if (CPokerDlgT::ProcessWindowMessage(message, wParam, lParam, result))
        return true;
    switch (message) {
    case Platform::WM_CONNECTION_EVENT:
        result = OnQueuedEvent(wParam, lParam);
        return true;
    case Platform::WM_DAV_REQUEST_DONE:
        // Counted down before the handler runs, so that the handler sees the number of downloads
        // still open without this one.
        --m_avatarDownloads;
        OnDavRequestDone(wParam, lParam);
        result = 1;
        return true;
    default:
        return false;
    }
}

// The two clocks belong to this window; any other timer id is passed to the animator, with the
// animation and the sound it works on.
void CTableDlg::OnTimer(std::uintptr_t id) {
    switch (id) {
    case TableIds::ActionClockTimer:
        OnActionClockTick();
        break;
    case TableIds::LevelClockTimer:
        OnLevelClockTick();
        break;
    default:
        CAnimatorT::OnTimer(id, GetAnimation(), GetSound());
        break;
    }
}

void CTableDlg::OnLobbyButton(int, int) {
    CBasicLobby* owner = GetOwnerLobby();
    if (QWidget* lobby = owner ? owner->GetLobbyWindow() : nullptr)
        Platform::BringWindowToFront(*lobby);
}

// Adds the place to the error text, for example "bad amount file:clients/common/dialogs/TableDlg
// line:962".
void CTableDlg::ReportHandlerError(const std::string& text, int line) {
    MessageBox(text + " file:" + SourceFile + " line:" + std::to_string(line), "", Platform::MB_OK);
}

// --- the lobby's interface -------------------------------------------------

void CTableDlg::EndLoginWait(bool keep) {
    // With keep the stored command survives the wait, so it can still be used; the busy state ends
    // in both cases.
    if (!keep)
        m_pendingCommand.reset();
    EndBusy();
}

// The base class stores the setting and the graphics get it for drawing, so both calls are needed.
// During an animation no redraw is made here, and the change shows when the table is next drawn.
bool CTableDlg::SetDisplayBetAmounts(bool on) {
    CBasicChildWindow::SetDisplayBetAmounts(on);
    m_graphics->SetDisplayBetAmounts(on);
    if (!IsAnimating())
        RedrawTable();
    return on;
}

bool CTableDlg::SetMuckLosingHand(bool on) {
    CBasicChildWindow::SetMuckLosingHand(on);
    // setChecked() emits toggled() but not clicked(), so code that listens for clicks does not run
    // when the box is set from here.
    if (QCheckBox* box = CheckBox(TableIds::MuckLosing).Window())
        box->setChecked(on);
    return on;
}

// Holds a single command: a new one replaces the one before. EndLoginWait(false) and EndDialog
// discard it.
void CTableDlg::SetPendingCommand(const PendingCommand& command) {
    m_pendingCommand = std::make_unique<PendingCommand>(command);
}

// --- closing ---------------------------------------------------------------

void CTableDlg::EndDialog(int code) {
    if (!IsWindow())
        return;
    // A table that has no connection skips the question and the leave message, and goes straight
    // to the clean-up below.
    if (m_connection) {
        // Only a seated player is asked, and never with code -1, which Close and a failed start
        // use.
        if (code != -1 && CGameData::IsSeated()) {
            Platform::BringWindowToFront(*this);
            const int answer = MessageBox(LeaveQuestion, GetTableCaption(),
                                          Platform::MB_YESNO | Platform::MB_ICONQUESTION);
            if (answer != Platform::IDYES || !IsOpen())
                return; // kept, or closed while the question was open
        }
        KillTimer(TableIds::ActionClockTimer);
        StopAnimation();
        // Sent before the detach and before the pointer is cleared, because MakeMessage takes the
        // session from m_connection.
        if (m_connection->IsConnected()) {
            auto leave = MakeMessage(TableMessage::LeaveTable);
            leave->SetInt("tableId", Table().id);
            m_connection->Send(std::move(leave));
        }
        EndBusy();
        m_pendingCommand.reset();
        m_pendingRequest.reset();
        Detach(m_connection);
        m_connection = nullptr;
    }
    // The lobby drops the table's id while the window still exists; the object itself is handed
    // over later, in OnFinalMessage.
    if (CBasicLobby* owner = GetOwnerLobby())
        owner->RemoveChildId(static_cast<std::uint32_t>(Table().id));
    DestroyWindow();
}

// Closes without asking the player. The animation is stopped here as well because EndDialog does
// so only for a table with a connection, and the queue is emptied before the window goes.
void CTableDlg::Close() {
    if (!IsWindow())
        return;
    StopAnimation();
    ClearQueue();
    EndDialog(-1);
}

void CTableDlg::OnFinalMessage() {
    // The loop was given this object by pointer, so it has to forget it as filter and idle handler
    // before the object is destroyed.
    if (auto* loop = Platform::CMessageLoop::Current()) {
        loop->RemoveMessageFilter(this);
        loop->RemoveIdleHandler(this);
    }
    HideTableNotice();
    // Destruction is left to the lobby for later, as this method still runs on the object.
    if (CBasicLobby* owner = GetOwnerLobby())
        owner->DeferDestroy(this);
}

// Needs a connection, since it dereferences m_connection; after EndDialog has cleared the pointer
// it must not be called.
std::unique_ptr<Poker::CMessage> CTableDlg::MakeMessage(int typeId) {
    return TheMessageFactory.CreateMessage(&m_connection->Session(), typeId);
}
