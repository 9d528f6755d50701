// The table window's seat taking: the seat cursor and click, the buy-in,
// adding chips, coming back, sitting out, the controls of a seated player
// and the seats' pictures.
#include "clients/common/dialogs/TableDlg.h"
#include "clients/common/dialogs/seat/SeatAvatars.h"
#include "clients/common/dialogs/seat/SeatCashDlg.h"
#include "net/ClientDataModel.h"
#include "net/GameConnection.h"
#include "platform/ui/MessageBox.h"
#include "protocol/ClientGameState.h"
#include "protocol/Constants.h"
#include "skin/dialogs/BasicLobby.h"

#include <QMouseEvent>

namespace {

constexpr int ReturnFromAway = 17;
constexpr int NoSeat = static_cast<int>(NoIndex);
constexpr char DuringHandText[] = "You may not get money out of your account during a hand.";

// A tournament table never passes here, even with empty seats: a nonzero id fails the first test.
// Only IsClickableSeat uses this, for seats that are not held.
bool IsCashFree(const Poker::CClientSeat& seat, unsigned tournamentId) {
    return tournamentId == 0 && !seat.IsOccupied();
}

// The bet counts as well as the cash, so a player with cash 0 and a bet of 40 still has chips.
bool HasChips(const Poker::CClientSeat& seat) {
    return seat.cash + seat.bet > 0;
}

} // namespace

// --- the seat cursor and the click ------------------------------------------

bool CTableDlg::CanChooseSeat() const {
    // The hover and the click both pass through this test, and both dereference ShownState()
    // afterwards without testing it, so the null test here must stay.
    return ShownState() && !IsSeatedInShownState() && !IsAnimating() && !IsBusy();
}

// Another player's held seat is neither offered nor taken: only the player
// it is held for may take it back.
bool CTableDlg::IsOfferedSeat(const Poker::CClientSeat& seat) const {
    // ReclaimHeldSeat also treats player id 0 as no player. Without the nonzero test, a held seat
    // carrying id 0 would match a client whose own id is 0.
    if (seat.flags & Poker::CBaseSeat::HeldSeatFlag)
        return seat.playerId != 0 && seat.playerId == ClientDataModel.PlayerId();
    return !seat.IsOccupied();
}

// The tournament rule applies only to seats that are not held, so a player can take back his own
// held seat at a tournament table too.
bool CTableDlg::IsClickableSeat(const Poker::CClientSeat& seat) const {
    if (seat.flags & Poker::CBaseSeat::HeldSeatFlag)
        return IsOfferedSeat(seat);
    return IsCashFree(seat, TournamentId());
}

int CTableDlg::SeatFromPoint(const QPoint& point) const {
    const Poker::CClientGameState* shown = ShownState();
    if (!shown)
        return NoSeat;
    // The state and the picture may disagree on the number of seats. The smaller count keeps the
    // index valid for both: with 10 seats in the state and 6 in the picture, only 0 to 5 are
    // tried. Callers use the result on the shown state's seats without a further range test.
    const int count =
        std::min<int>(static_cast<int>(shown->seats.size()), m_graphics->GetSeatCount());
    for (int seat = 0; seat < count; ++seat)
        if (m_graphics->GetSeat(seat).HitTest(point.x(), point.y()))
            return seat;
    return NoSeat;
}

void CTableDlg::mouseMoveEvent(QMouseEvent* event) {
    // A move with a button or modifier key held leaves the cursor as it is. The base class gets
    // the event in either case.
    if (event->buttons() == Qt::NoButton && event->modifiers() == Qt::NoModifier)
        Guarded(__LINE__, [&] { OnSeatMouseMove(event->position().toPoint()); });
    CPokerDlgT::mouseMoveEvent(event);
}

// While the mark is set the hand stays, whatever the controls beneath ask for.
void CTableDlg::OnSeatMouseMove(const QPoint& point) {
    bool offered = false;
    if (CanChooseSeat()) {
        const int seat = SeatFromPoint(point);
        offered =
            seat != NoSeat && IsOfferedSeat(ShownState()->seats[static_cast<std::size_t>(seat)]);
    }
    // The cursor is touched only when the answer changes. Once CanChooseSeat turns false, the next
    // plain move arrives here with offered false and takes the hand away.
    if (offered == m_handCursorShown)
        return;
    m_handCursorShown = offered;
    if (offered)
        setCursor(Qt::PointingHandCursor);
    else
        unsetCursor();
}

void CTableDlg::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && event->buttons() == Qt::LeftButton) {
        const QPoint point = event->position().toPoint();
        // The point is packed as a window message carries it, x in the low 16 bits and y in the
        // high ones, so one handler serves both live and posted clicks. For x 300 and y 200 that
        // is 200 * 65536 + 300 = 13107500.
        const auto lParam = static_cast<Platform::LPARAM>(Platform::MakeWParam(
            static_cast<std::uint16_t>(point.x()), static_cast<std::uint16_t>(point.y())));
        bool handled = false;
        Guarded(__LINE__, [&] { handled = OnLButtonDown(Platform::MK_LBUTTON, lParam); });
        if (handled)
            return;
    }
    CPokerDlgT::mousePressEvent(event);
}

// Also the click posted again after the login it waited for.
bool CTableDlg::OnLButtonDown(Platform::WPARAM wParam, Platform::LPARAM lParam) {
    // This has to be tested on every call, because a click posted again after the login may find
    // the player seated or the table busy. False tells mousePressEvent to pass the press to the
    // base class.
    if (!CanChooseSeat())
        return false;
    // The cast to a signed 16-bit value restores negative coordinates: -5 was packed as 65531 and
    // comes back as -5.
    const QPoint point(
        static_cast<std::int16_t>(Platform::LoWord(static_cast<std::uintptr_t>(lParam))),
        static_cast<std::int16_t>(Platform::HiWord(static_cast<std::uintptr_t>(lParam))));
    const int seat = SeatFromPoint(point);
    if (seat == NoSeat || !IsClickableSeat(ShownState()->seats[static_cast<std::size_t>(seat)]))
        return false;
    if (IsLoggedIn()) {
        TakeSeat(seat);
        return true;
    }
    // IsOpen() is asked last because the window may have closed while the login was up. The click
    // is stored with its original parameters and counts as handled even if the login fails.
    if (CBasicLobby* owner = GetOwnerLobby(); owner && owner->ShowLogin() && IsOpen())
        SetPendingCommand({CWindowCore::Handle(), Platform::WM_LBUTTONDOWN, wParam, lParam});
    return true;
}

// --- sitting down and adding chips -------------------------------------------

bool CTableDlg::IsTableSeat(int seat) const {
    if (seat < 0 || seat >= m_graphics->GetSeatCount())
        return false;
    // The newest state is tested, not the shown one, because TakeSeat indexes the newest state's
    // seats. Before any state has arrived, the picture's count alone decides.
    const Poker::CClientGameState* newest = LastGameState();
    return !newest || static_cast<std::size_t>(seat) < newest->seats.size();
}

void CTableDlg::TakeSeat(int seat) {
    if (!IsTableSeat(seat) || !m_connection)
        return;
    const Poker::CClientGameState* newest = LastGameState();
    // A held seat skips the buy-in dialog and asks for no new cash, as ReclaimHeldSeat does.
    if (newest &&
        newest->seats[static_cast<std::size_t>(seat)].flags & Poker::CBaseSeat::HeldSeatFlag) {
        SendSitDown(seat, 0, "");
        return;
    }
    // While this is set, OfferAddChips posts no command that would open a second dialog inside
    // this one.
    BuyInPending = true;
    CSeatCashDlg dialog(Table());
    QWidget* active = Platform::GetActiveWindowWidget();
    const int answer = dialog.RunModal(active ? active : this);
    BuyInPending = false;
    // "ServerDown" or "TableClosed" may have closed the table meanwhile.
    if (answer == Platform::IDOK && IsOpen())
        SendSitDown(seat, dialog.GetCash(), dialog.GetPassword());
}

void CTableDlg::SendSitDown(int seat, int cash, const std::string& password) {
    auto request = MakeMessage(TableMessage::SitDown);
    request->SetInt("tableId", Table().id);
    request->SetInt("seatIdx", seat);
    request->SetInt("cash", cash);
    request->SetString("password", password);
    SendPending(std::move(request));
}

void CTableDlg::RequestBalance() {
    CSeatCashDlg::RequestBalance();
}

bool CTableDlg::CanAddChips() const {
    if (!CGameData::IsSeated() || IsBusy())
        return false;
    // The dereference relies on IsSeated() having passed just above.
    const Poker::CClientGameState& newest = *LastGameState();
    if (newest.tournId != 0)
        return false;
    if (newest.tableState == 0 || newest.tableState == 2)
        return true;
    // In the remaining table states a player without cards may still add chips. One dealt in may
    // do so only at pot type 'F' with cash left, so a player who is all in is refused.
    const Poker::CClientSeat& own = newest.ClientSeat();
    if (!(own.flags & Poker::CBaseSeat::DealtInFlag))
        return true;
    return Table().potType == 'F' && own.cash != 0;
}

void CTableDlg::RefuseAddChips() {
    MessageBox(DuringHandText, GetTableCaption(), Platform::MB_ICONERROR);
}

void CTableDlg::OnAddChips(int, int) {
    if (!CanAddChips())
        return RefuseAddChips();
    BuyInPending = true;
    CSeatCashDlg dialog(Table());
    const int answer = dialog.RunModal(this);
    if (!IsOpen())
        return;
    // With chips left the mark is cleared. Without them it stays set, and OfferAddChips clears it
    // once the seat has at least 1 chip again.
    if (answer != Platform::IDOK) {
        // A player who declined with no chips is not asked again.
        if (CGameData::IsSeated() && HasChips(LastGameState()->ClientSeat()))
            BuyInPending = false;
        return;
    }
    // A hand may have started while the dialog was open.
    if (!CanAddChips()) {
        BuyInPending = false;
        return RefuseAddChips();
    }
    // The seat index comes from the shown state if the player is seated there, otherwise from the
    // newest one, on which CanAddChips has just passed.
    const Poker::CClientGameState* seated = IsSeatedInShownState() ? ShownState() : LastGameState();
    SendSitDown(seated->clientIdx, dialog.GetCash(), dialog.GetPassword());
}

// --- away and back -----------------------------------------------------------

void CTableDlg::OnImBack(int, int) {
    // UpdateImBackButton keeps the button hidden while the return request is pending.
    m_btnBack.ShowWindow(false);
    RedrawTable();
    auto request = MakeMessage(ReturnFromAway);
    request->SetInt("tableId", Table().id);
    SendPending(std::move(request));
}

void CTableDlg::OnSitOutClicked(int, int) {
    if (const Poker::CClientGameState* shown = ShownState())
        SitOutIfChecked(*shown);
}

// A box ticked during a hand takes effect when the hand is over.
bool CTableDlg::SitOutIfChecked(const Poker::CClientGameState& state) {
    const QCheckBox* box = CheckBox(TableIds::SitOut).Window();
    if (!box || !box->isChecked())
        return false;
    // The range test comes first so that ClientSeat() is not read for a client without a seat.
    const bool seated =
        state.clientIdx >= 0 && static_cast<std::size_t>(state.clientIdx) < state.seats.size();
    if ((seated && !(state.ClientSeat().flags & Poker::CBaseSeat::DealtInFlag)) ||
        state.tableState == 0) {
        GoToAway();
        return true;
    }
    return false;
}

// The state is not queued yet: the refresh sees the hand as over.
void CTableDlg::OnHandEnded(const Poker::CClientGameState& state) {
    const QCheckBox* box = CheckBox(TableIds::SitOut).Window();
    if (box && box->isChecked())
        RefreshTurn(&state);
}

// --- the controls of a seated player -----------------------------------------

void CTableDlg::UpdateSeatedControls() {
    bool actionShown = false;
    for (auto& button : m_actionButtons)
        actionShown = actionShown || button.IsShown();
    if (actionShown) {
        if (QWidget* edit = m_chatEdit.Widget(); edit && edit->isEnabled())
            edit->setFocus();
        HideBetControls();
    }
    const Poker::CClientGameState* shown = ShownState();
    // The shown state is dereferenced only after IsSeatedInShownState() has passed.
    const bool present =
        IsSeatedInShownState() && !(shown->ClientSeat().flags & Poker::CBaseSeat::SittingOutFlag);
    const bool cash = TournamentId() == 0;
    // Types 'S' and 'T' get the ante box in place of the blinds box. At a tournament table neither
    // is shown.
    const bool stud = Table().type == 'S' || Table().type == 'T';
    const std::pair<int, bool> wanted[] = {
        {TableIds::SitOut, present},
        {TableIds::AutoBlind, present && cash && !stud},
        {TableIds::MuckLosing, present},
        {TableIds::AutoAnte, present && cash && stud},
    };
    for (const auto& [id, show] : wanted) {
        CGraphicCheckboxControl& box = CheckBox(id);
        QCheckBox* window = box.Window();
        // The box is skipped if it is already as wanted: hidden and not wanted, or not hidden and
        // wanted. In Qt, isHidden() reports the widget's own setting, so a parent that is not yet
        // shown does not confuse the test.
        if (!window || window->isHidden() != show)
            continue;
        box.ShowWindow(show);
        // A tick left on the hidden box would make SitOutIfChecked send the player away again
        // after his return.
        if (!show && id == TableIds::SitOut)
            window->setChecked(false);
    }
}

// --- the seats' pictures -----------------------------------------------------

void CTableDlg::UpdateSeatAvatars(const Poker::CClientGameState* before,
                                  const Poker::CClientGameState& newest) {
    if (!m_avatars)
        m_avatars = std::make_unique<CSeatAvatars>(*m_graphics, Skin());
    const CSeatAvatars::Outcome outcome = m_avatars->Update(before, newest, CWindowCore::Handle());
    // One update can start several downloads, so the count is added to the running total.
    m_avatarDownloads += outcome.downloads;
    if (outcome.redraw && !IsAnimating())
        RedrawTable();
}

void CTableDlg::OnAvatarDownloaded(const CDavRequestState& entry) {
    // OnDownloaded runs before the animation test, so a picture that arrives during an animation
    // is still handed over and only the redraw is skipped.
    if (m_avatars && m_avatars->OnDownloaded(entry, LastGameState()) && !IsAnimating())
        RedrawTable();
}
