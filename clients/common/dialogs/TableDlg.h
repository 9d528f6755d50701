#pragma once

#include "clients/common/dialogs/Animator.h"
#include "clients/common/dialogs/TableBackground.h"
#include "clients/common/dialogs/TableIds.h"
#include "clients/common/dialogs/TournamentLevelInfo.h"
#include "net/DavEventSinkWnd.h"
#include "net/PkConnectionEventSinkWindow.h"
#include "protocol/ChatMessageInfo.h"
#include "protocol/TableInfo.h"
#include "skin/controls/EditControl.h"
#include "skin/controls/ImgLabelControl.h"
#include "skin/controls/LabelControl.h"
#include "skin/dialogs/BasicChildWindow.h"
#include "skin/dialogs/PendingCommand.h"
#include "skin/dialogs/PokerDlgT.h"
#include "skin/dialogs/PokerWaitingDlg.h"
#include "skin/graphic/GraphicActionButtonControl.h"
#include "skin/graphic/GraphicButtonControl.h"
#include "skin/graphic/GraphicCheckboxControl.h"
#include "skin/graphic/GraphicControlOwner.h"
#include "skin/graphic/GraphicEditControl.h"
#include "skin/graphic/GraphicScrollBarControl.h"
#include "skin/graphic/GraphicSliderControl.h"
#include "skin/graphic/GraphicTextControl.h"
#include "skin/richedit/GraphicRichEdit.h"

#include <array>
#include <memory>
#include <optional>
#include <string>

class CBasicLobby;
class CTournamentLobbyDlg;
class CSeatAvatars;
class CGameConnection;

// Shared by every table window: cleared by the first window to hear of a
// connection error, set again by the next connect, so that only one table
// comes to the front when a game server goes away.
extern bool TableConnectedFlag;

// The window of one open table: it draws the table from its game-state
// queue, follows the table's game server as one sink (cookie 2) of the
// shared connection it was given, and leaves the table when it closes. A
// lobby creates it, files it under the table id and deletes it at its next
// idle time once the window has gone (CBasicLobby::DeferDestroy).
// User-interface thread only; the connection thread reaches it through the
// sink's queue.
class CTableDlg : public CPokerDlgT<CTableDlg, TableIds::Dialog>,
                  public CAnimatorT<CTableDlg>,
                  public CPkConnectionEventSinkWindow<CTableDlg>,
                  public CBasicChildWindow,
                  public CDavEventSinkWnd,
                  public CGraphicControlOwner,
                  public CPokerWaitingDlg<CTableDlg> {
public:
    // Reads the skin's table screen and controls; skin and res.xml errors
    // reach the caller. Create then makes the window, without a parent.
    CTableDlg(const Poker::CTableInfo& table, CBasicLobby* owner, CGameConnection* connection,
              unsigned tournamentId = 0);
    ~CTableDlg() override;

    // CBasicChildWindow
    CFakeDlg* GetFakeDlg() override { return this; }
    QWidget* GetChildWindow() override { return this; }
    void Destroy() override { delete this; }
    void Login(const std::string& login, const std::string& password) override;
    void Logout() override;
    void BeginLoginWait() override { BeginBusy(); }
    bool IsSeated() override { return CGameData::IsSeated(); }
    CGameConnection* GetConnection() override { return m_connection; }
    void EndLoginWait(bool keep) override;
    bool SetDisplayBetAmounts(bool on) override;
    bool SetMuckLosingHand(bool on) override;

    // Closing: the leave question when seated (not for code -1), "LeaveTable",
    // the sink detached, the owner told; nothing once the window has gone.
    void EndDialog(int code) override;
    // Closes without a question.
    void Close();

    // CPokerDlgT hooks.
    void OnInitDialog(Platform::LPARAM);
    const CTableGraphics* GetScreenGraphics() const { return m_graphics.get(); }
    // Caption and labels, each set only when its text changed.
    bool OnIdle() override;
    void OnEraseBkgnd(Controls::CPainterContext& dc);
    bool OnDialogKey(int key);

    // CGraphicControlOwner: the composed table under a control.
    void PaintBackground(const QPoint& src, const QPoint& dst, int cx, int cy,
                         Controls::CPainterContext& dc) override;

    // The sink's handler of one queued connection event.
    void OnConnectionEvent(CPkConnectionEvent& event);

    // Animator hooks.
    CTableGraphics& TableGraphics() { return *m_graphics; }
    CTableDrawing& TableDrawing() { return *m_drawing; }
    CSkinResources& Skin();
    void RedrawTable();
    void InvalidateRect(const QRect& rect) { update(rect); }
    void OnHandEnded(const Poker::CClientGameState& state);
    void OnHandStarted(const Poker::CClientGameState& state);
    void ReclaimHeldSeat(const Poker::CClientGameState& state);
    void UpdatePreselectionBoxes();
    void UpdateSeatAvatars(const Poker::CClientGameState* before,
                           const Poker::CClientGameState& newest);
    void OnShownStateChanged();
    // The turn's controls for the state (the shown one when none is given):
    // a chosen action goes out, else the action buttons come up.
    void RefreshTurn(const Poker::CClientGameState* state = nullptr);
    void UpdateSeatTexts();
    void SetSeatActionText(int seat, unsigned action);

    // Seat taking. TakeSeat is the lobby's too, for a reserved seat: a seat
    // held for the player is taken back with no chips, any other through the
    // buy-in dialog; an index the table does not have is ignored.
    void TakeSeat(int seat);
    bool CanChooseSeat() const override;
    bool CanAddChips() const;
    // The seat of the shown state under the client point, or NoIndex.
    int SeatFromPoint(const QPoint& point) const;
    bool SitOutIfChecked(const Poker::CClientGameState& state);
    bool IsBuyInPending() const { return BuyInPending; }
    bool IsHandCursorShown() const { return m_handCursorShown; }

    // "Table name - Game type", the caption of the table's questions.
    std::string GetTableCaption() const;
    void ShowTableNotice(const std::string& text);
    void HideTableNotice() { m_notice.reset(); }
    const Platform::CTrackingToolTip* Notice() const { return m_notice.get(); }
    void UpdateControlsEnabled();

    // Holds the request for reply matching (the previous one goes), marks
    // the window busy and sends a clone; the seat and action handlers hold
    // their requests through it.
    void SendPending(std::unique_ptr<Poker::CMessage> request);
    const Poker::CMessage* GetPendingRequest() const { return m_pendingRequest.get(); }
    bool IsRequestPending(int typeId) const {
        return m_pendingRequest && m_pendingRequest->TypeId() == typeId;
    }
    const PendingCommand* GetPendingCommand() const { return m_pendingCommand.get(); }
    // A click kept while the lobby runs its login; posted again after it.
    void SetPendingCommand(const PendingCommand& command);
    bool GetShowChatTime() const { return m_showChatTime; }

    // The controls, for the tests.
    CGraphicEditControl& ChatEdit() { return m_chatEdit; }
    CGraphicRichEdit& ChatWindow() { return m_chatWindow; }
    CGraphicCheckboxControl& CheckBox(int id);
    // btnaction1..btnaction4 by index 0..3.
    CGraphicActionButtonControl& ActionButton(std::size_t index) { return m_actionButtons.at(index); }
    CGraphicTextControl& CurrentHandLabel() { return m_lblCurHand; }
    CGraphicTextControl& PreviousHandLabel() { return m_lblPrevHand; }
    Controls::CImgLabelControl* HighHint() { return m_highHint.get(); }
    Controls::CImgLabelControl* LowHint() { return m_lowHint.get(); }
    Controls::CImgLabelControl* SitDownHint() { return m_sitDownHint.get(); }

    // Actions chosen in advance with the pre-selection boxes.
    bool IsCallPreselected();
    bool IsRaisePreselected();
    // Chat, caption and clocks: what the tests read.
    // The info label of that index (the six level-clock labels, game_type,
    // room_name, stakes), when it exists.
    Controls::CLabelControl* InfoLabel(std::size_t index) const;
    const CTournamentLevelInfo& LevelInfo() const { return m_levelInfo; }
    // The "ShowChatTime" setting, read from "Client.ini" at construction.
    void SetShowChatTime(bool on) { m_showChatTime = on; }
    // Seat texts and the right-click menu.
    // The upper-cased text of a player action; empty for none (0).
    static std::string ActionDisplayText(unsigned action);
    // Menu 1651 at the screen point; its choice comes back as a command.
    void OnContextMenu(const QPoint& screenPoint);
    // The bet controls and the keyboard.
    // Accelerators go first; a letter typed elsewhere in the window goes to
    // the chat edit, a digit starts a new amount in the amount entry.
    bool PreTranslateMessage(const Platform::CKeyMessage& message) override;
    // Null when the entry could not be made.
    Controls::CEditControl* CashEdit() { return m_cashEdit.get(); }
    CGraphicSliderControl& CashSlider() { return m_cashSlider; }
    CGraphicTextControl& CashLabel() { return m_cashLabel; }

protected:
    bool ProcessWindowMessage(Platform::UINT message, Platform::WPARAM wParam,
                              Platform::LPARAM lParam, Platform::LRESULT& result) override;
    void OnFinalMessage() override;
    void paintEvent(QPaintEvent* event) override;
    // Keeps the notice and the pause tip centred over the table.
    void moveEvent(QMoveEvent* event) override;
    // The seat cursor and the seat click of seat taking go here.
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void OnAvatarDownloaded(const CDavRequestState& entry) override;

private:
    using CommandHandler = void (CTableDlg::*)(int id, int code);
    using MessageHandler = void (CTableDlg::*)(const Poker::CMessage& message);
    struct CommandRoute {
        int first, last;
        bool anyCode; // else only notification code 0
        CommandHandler handler;
    };
    struct MessageRoute {
        int typeId;
        MessageHandler handler;
    };
    static const CommandRoute CommandRoutes[];
    static const MessageRoute MessageRoutes[];

    // Runs a handler; an exception is shown with the handler's line and the
    // window goes on.
    template <class F> void Guarded(int line, F&& body) {
        try {
            body();
        } catch (const std::exception& error) {
            ReportHandlerError(error.what(), line);
        } catch (...) {
            ReportHandlerError("unknown unhandled exception", line);
        }
    }
    void ReportHandlerError(const std::string& text, int line);
    // True while the window exists and still has its connection: what a
    // handler checks after a modal box, inside which the table may have closed.
    bool IsOpen() const { return IsWindow() && m_connection; }

    void BindSkinControls();
    void ReadTableGraphics();
    void InitDialogItems();
    void InitChatPane();
    void InitHints();
    void InitInfoLabels();
    void CenterOnOwner();
    void LoadAccelerators();
    bool OnCommand(int id, int code);

    // Timers, scroll bars, buttons and commands.
    void OnTimer(std::uintptr_t id);
    void OnHScroll(Platform::WPARAM wParam, Platform::LPARAM lParam);
    void OnVScroll(Platform::WPARAM wParam, Platform::LPARAM lParam);
    void OnLobbyButton(int id, int code);
    void OnActionCommand(int id, int code);
    // A button without an action only refreshes the seated controls.
    void OnActionButton(CGraphicActionButtonControl& button);
    // Sends "Play" for an action of the shown state; asks first when the
    // player folds although checking is free and ask is set.
    void PerformAction(int action, bool ask);
    void UpdateActionButtons(const Poker::CClientGameState& state);
    // Hides the amount entry, its label, the slider and the action buttons.
    void HideBetControls();
    void OnSendChat(int id, int code);
    void OnGoToAwayCommand(int id, int code);
    void OnImBack(int id, int code);
    void OnSitOutClicked(int id, int code);
    void OnPreselectionBox(int id, int code);
    void OnAddChips(int id, int code);
    void OnOptionCommand(int id, int code);
    void OnChat(const Poker::CMessage& message);
    void OnTournamentState(const Poker::CMessage& message);
    void UpdateSeatedControls();
    void UpdateImBackButton(const Poker::CClientGameState* state);
    void RequestBalance();
    // The away request; the actions send it.
    void GoToAway();

    // Server messages and connection events.
    void OnConnected();
    void OnConnectionError();
    void OnTableDisconnected();
    void DispatchServerMessage(const Poker::CMessage& message);
    void OnResult(const Poker::CMessage& message);
    void OnGameState(const Poker::CMessage& message);
    void OnGoToTable(const Poker::CMessage& message);
    void OnTableEvent(const Poker::CMessage& message);
    void OnTableClosed(const Poker::CMessage& message);
    void OnServerDown(const Poker::CMessage& message);
    void OnNotifyFromServer(const Poker::CMessage& message);
    // "The table has been closed." unless a notice is open, then Close.
    void CloseAsTableClosed();
    void ShowClosingNotice(const std::function<void()>& show);
    void DestroySitDownHint() { m_sitDownHint.reset(); }
    std::unique_ptr<Poker::CMessage> MakeMessage(int typeId);
    // Login or Logout under the connection's lock: held when none is pending.
    void SendLoginRequest(std::unique_ptr<Poker::CMessage> request);
    bool IsLoggedIn() const;

    // Seat taking.
    bool OnLButtonDown(Platform::WPARAM wParam, Platform::LPARAM lParam);
    void OnSeatMouseMove(const QPoint& point);
    // A free seat, or one held for the logged-in player: the hand cursor.
    bool IsOfferedSeat(const Poker::CClientSeat& seat) const;
    // An offered seat that a click takes: free ones only at cash tables.
    bool IsClickableSeat(const Poker::CClientSeat& seat) const;
    bool IsTableSeat(int seat) const;
    void SendSitDown(int seat, int cash, const std::string& password);
    void RefuseAddChips();
    std::unique_ptr<CSeatAvatars> m_avatars;

    // Avatar downloads still running for this window.
    int m_avatarDownloads = 0;
    std::unique_ptr<PendingCommand> m_pendingCommand;
    bool AutoPostBlinds = false;
    bool m_handCursorShown = false;
    CGraphicTextControl m_lblCurHand;
    CGraphicTextControl m_lblPrevHand;
    int m_previousHandId = 0;
    int m_currentHandId = 0;
    std::string m_text;
    CGraphicButtonControl m_btnLeave;
    CGraphicButtonControl m_btnGoTo;
    CGraphicButtonControl m_btnBack;
    CGraphicScrollBarControl m_chatScroll;
    CGraphicRichEdit m_chatWindow;
    CGraphicEditControl m_chatEdit;
    CGraphicTextControl m_cashLabel;
    CGraphicSliderControl m_cashSlider;
    std::array<CGraphicActionButtonControl, 4> m_actionButtons;
    // chksitout, chkante, chkblind, chkmuck, then the six pre-selection boxes.
    std::array<CGraphicCheckboxControl, 10> m_checkBoxes;
    std::unique_ptr<CTblBackground> m_background;
    std::unique_ptr<Controls::CImgLabelControl> m_highHint;
    std::unique_ptr<Controls::CImgLabelControl> m_lowHint;
    std::unique_ptr<Controls::CImgLabelControl> m_sitDownHint;
    std::unique_ptr<Controls::CEditControl> m_cashEdit;
    // next_blind_title, next_blind, level_time_title, level_time,
    // break_time_title, break_time, game_type, room_name, stakes.
    std::array<std::unique_ptr<Controls::CLabelControl>, 9> m_infoLabels;
    std::unique_ptr<Platform::CTrackingToolTip> m_notice;
    CGameConnection* m_connection; // not owned; the window is one of its sinks
    bool AutoPostAnte = false;
    bool m_noticeShowing = false;
    // Set at construction and never cleared: a notice of type 5 or 6 ends
    // with the table closing.
    bool m_closeAfterNotice = true;
    int PreselectedCallAmount = 0;
    int PreselectedRaiseAmount = 0;
    bool m_showChatTime = false;
    // Set by a disconnect: the next GameState refreshes the turn.
    bool m_turnRefreshDue = false;
    std::unique_ptr<Poker::CMessage> m_pendingRequest;
    bool BuyInPending = false;
    CTournamentLevelInfo m_levelInfo;
    std::unique_ptr<CTableGraphics> m_graphics;
    std::unique_ptr<CTableDrawing> m_drawing;

    // Pre-selected actions, the away state and the shown-state refresh.
    enum class Preselection;
    struct PreselectionRule;
    static const PreselectionRule PreselectionRules[];
    bool IsPreselected(Preselection choice, const Poker::CClientGameState& state);
    bool IsChecked(int id);
    // Sends the action the boxes or the options chose for the state; true
    // when one went out.
    bool RunPreselectedAction(const Poker::CClientGameState& state);
    void ClearPreselections();
    void ShowPreselectionBoxes(bool show);
    void CaptionPreselectionBoxes(const Poker::CClientGameState& state);
    bool IsPreselectionShown(const Poker::CClientGameState& state) const;
    void UncheckStalePreselections(const Poker::CClientGameState& state);
    void ShowImBackButton();
    void HideImBackButton();
    void OfferAddChips();
    // Chat, caption and clocks (TableDlgChat.cpp, TableDlgClocks.cpp).
    void AppendChatLine(const Poker::CChatMessageInfo& line, QColor normal);
    // The caption; stakes gets the stakes text of a cash table.
    std::string ComposeCaption(std::string& stakes) const;
    void UpdateInfoLabels(const std::string& stakes);
    // The owner when it is the lobby of this table's tournament.
    const CTournamentLobbyDlg* TournamentLobby() const;
    void OnActionClockTick();
    void OnLevelClockTick();
    void StartLevelClock();
    void UpdateLevelClock();
    void StopLevelClock();
    std::optional<QColor> m_chatTextColor; // the pane's own colour, read once
    // Seat texts and the right-click menu.
    void contextMenuEvent(QContextMenuEvent* event) override;
    void UpdateSeatText(const Poker::CClientGameState& state, int seat);
    void UpdateSeatStatus(const Poker::CClientGameState& state, int seat);
    void UpdateCombinationHints(const Poker::CClientGameState& state);
    // The seat under the point is the player's own and shows a skin avatar.
    bool CanChangeAvatarAt(const QPoint& point) const;
    void SendAvatarChanged();
    // The bet controls and the keyboard.
    static constexpr int CashEditLimit = 10; // characters the player may type
    void SetCashText(std::int64_t cents);
    bool IsCashEditShown() const;
    // The slider and the entry for an amount action; true when the slider
    // was set up.
    bool SetUpAmountEntry(const Poker::CClientGameState& state, int action);
    // The typed amount of a bet or raise in funds; false after the player
    // was shown why it cannot be played.
    bool ReadTypedFunds(const Poker::CClientGameState& state, int& funds);
    void RefuseTypedAmount(const std::string& text);
    bool RouteTypedKey(const Platform::CKeyMessage& message);
    // Keeps the edits from taking the table's accelerator keys for their own
    // shortcuts (Ctrl+C, Ctrl+A).
    bool eventFilter(QObject* watched, QEvent* event) override;
    // The edits' filter; no default button for Enter.
    void InitKeyboard();
};
