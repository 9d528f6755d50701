// The table window between its turns: the actions chosen in advance, the
// refresh of each new shown state, going away and coming back, the offer
// to add chips and the seat held for the player.
#include "clients/common/dialogs/TableDlg.h"
#include "net/ClientDataModel.h"
#include "net/GameConnection.h"
#include "platform/core/WindowMessaging.h"
#include "platform/ui/WindowHelpers.h"
#include "protocol/Enumerations.h"
#include "protocol/MessageFactory.h"
#include "protocol/Money.h"

#include <QCheckBox>

namespace {

constexpr unsigned ActionClockMs = 250;

// The six boxes that choose the next action, in the order of their captions.
constexpr int PreselectionBoxIds[] = {TableIds::CheckFold,    TableIds::Fold,
                                      TableIds::CheckCallAny, TableIds::CheckCall,
                                      TableIds::BetRaiseAny,  TableIds::BetRaise};

int Code(PlayerAction action) {
    return static_cast<int>(action);
}

bool HasOwnSeat(const Poker::CClientGameState& state) {
    return state.clientIdx >= 0 && static_cast<std::size_t>(state.clientIdx) < state.seats.size();
}

// The call and the raise-to amount the boxes offer: a seat under the step
// rule that has matched the largest bet must put in one more step.
struct OpenAmounts {
    int toCall;
    int raiseTo;
};

OpenAmounts AmountsToOpen(const Poker::CClientGameState& state) {
    const Poker::CClientSeat& own = state.ClientSeat();
    const int maxBet = state.MaxBet();
    OpenAmounts amounts{maxBet - own.bet, state.stepFunds + maxBet - own.bet};
    if (own.bet == maxBet && (own.flags & Poker::CBaseSeat::ExtraStepFlag)) {
        amounts.toCall += state.stepFunds;
        amounts.raiseTo += state.stepFunds;
    }
    return amounts;
}

} // namespace

// --- the pre-selection boxes -------------------------------------------------

enum class CTableDlg::Preselection {
    Raise,
    Call,
    CallOrCheckFold,
    Fold,
    CheckFold,
    Ante,
    Hide,
    MuckLosing,
    Blinds
};

struct CTableDlg::PreselectionRule {
    Preselection choice;
    PlayerAction action;
    // The chosen options stay for the next hand; a box choice is used up.
    bool keepBoxes;
};

// The first rule whose choice is made and whose action is offered plays.
const CTableDlg::PreselectionRule CTableDlg::PreselectionRules[] = {
    {Preselection::Raise, PlayerAction::Raise, false},
    {Preselection::Raise, PlayerAction::Bet, false},
    {Preselection::Call, PlayerAction::Call, false},
    {Preselection::CallOrCheckFold, PlayerAction::Check, false},
    {Preselection::Fold, PlayerAction::Fold, false},
    {Preselection::CheckFold, PlayerAction::Check, false},
    {Preselection::CheckFold, PlayerAction::Fold, false},
    {Preselection::Ante, PlayerAction::Ante, false},
    {Preselection::Hide, PlayerAction::HideWinning, true},
    {Preselection::MuckLosing, PlayerAction::Muck, true},
    {Preselection::Blinds, PlayerAction::SmallBlind, true},
    {Preselection::Blinds, PlayerAction::BigBlind, true},
    {Preselection::Blinds, PlayerAction::Ante, true},
    {Preselection::Blinds, PlayerAction::BringIn, true},
};

bool CTableDlg::IsChecked(int id) {
    const QCheckBox* box = CheckBox(id).Window();
    return box && box->isChecked();
}

bool CTableDlg::IsCallPreselected() {
    return IsChecked(TableIds::CheckCall) || IsChecked(TableIds::CheckCallAny);
}

bool CTableDlg::IsRaisePreselected() {
    return IsChecked(TableIds::BetRaise) || IsChecked(TableIds::BetRaiseAny);
}

bool CTableDlg::IsPreselected(Preselection choice, const Poker::CClientGameState& state) {
    switch (choice) {
    case Preselection::Raise:
        return IsRaisePreselected();
    case Preselection::Call:
        return IsCallPreselected();
    case Preselection::CallOrCheckFold:
        return IsCallPreselected() || IsChecked(TableIds::CheckFold);
    case Preselection::Fold:
        return IsChecked(TableIds::Fold);
    case Preselection::CheckFold:
        return IsChecked(TableIds::CheckFold);
    case Preselection::Ante:
        return AutoPostAnte;
    case Preselection::Hide:
        return GetMuckLosingHand();
    case Preselection::MuckLosing:
        return GetMuckLosingHand() && state.losing;
    case Preselection::Blinds:
        return AutoPostBlinds;
    }
    return false;
}

bool CTableDlg::RunPreselectedAction(const Poker::CClientGameState& state) {
    for (const PreselectionRule& rule : PreselectionRules) {
        const int action = Code(rule.action);
        if (!state.IsActionAvailable(action) || !IsPreselected(rule.choice, state))
            continue;
        PerformAction(action, rule.keepBoxes);
        if (!rule.keepBoxes)
            ClearPreselections();
        // A move that did not go out (a refused amount, a turn gone) leaves
        // the player his buttons.
        return IsRequestPending(TableMessage::Play);
    }
    return false;
}

void CTableDlg::ClearPreselections() {
    for (const int id : PreselectionBoxIds)
        if (QCheckBox* box = CheckBox(id).Window())
            box->setChecked(false);
}

void CTableDlg::ShowPreselectionBoxes(bool show) {
    for (const int id : PreselectionBoxIds)
        CheckBox(id).ShowWindow(show);
}

// Boxes only for a seat with cards and chips in a betting round of a
// running hand.
bool CTableDlg::IsPreselectionShown(const Poker::CClientGameState& state) const {
    if (state.roundN == 0 || !HasOwnSeat(state) || state.tableState != 1)
        return false;
    const Poker::CClientSeat& own = state.ClientSeat();
    return (own.flags & Poker::CBaseSeat::DealtInFlag) && own.cash > 0 &&
           !state.EachPlayingSeatHasOneCard();
}

// A call or raise chosen for a smaller amount is no choice for a larger one.
void CTableDlg::UncheckStalePreselections(const Poker::CClientGameState& state) {
    const std::pair<int, bool> stale[] = {
        {TableIds::CheckCall, PreselectedCallAmount < state.callFunds},
        {TableIds::BetRaise, PreselectedRaiseAmount < state.minRaiseFunds},
    };
    for (const auto& [id, isStale] : stale)
        if (QCheckBox* box = CheckBox(id).Window(); box && box->isChecked() && isStale)
            box->setChecked(false);
}

void CTableDlg::CaptionPreselectionBoxes(const Poker::CClientGameState& state) {
    const int money = Table().mt;
    const OpenAmounts amounts = AmountsToOpen(state);
    const bool unopened =
        state.MaxBet() <= 0 && !(state.ClientSeat().flags & Poker::CBaseSeat::ExtraStepFlag);
    std::string call = "Check";
    std::string raise = "Bet" + FormatMoney(state.minRaiseFunds, money);
    if (!unopened) {
        if (amounts.toCall != 0)
            call = "Call " + FormatMoney(amounts.toCall, money);
        raise = "Raise " + FormatMoney(amounts.raiseTo, money);
    }
    const std::pair<int, std::string> captions[] = {
        {TableIds::CheckFold, "Check/Fold"},
        {TableIds::Fold, "Fold"},
        {TableIds::CheckCallAny, "Check/Call Any"},
        {TableIds::BetRaiseAny, "Raise Any"},
        {TableIds::CheckCall, call},
        {TableIds::BetRaise, raise},
    };
    for (const auto& [id, caption] : captions)
        CheckBox(id).SetWindowText(caption.c_str());
}

void CTableDlg::UpdatePreselectionBoxes() {
    const Poker::CClientGameState* newest = LastGameState();
    const bool shown = CheckBox(TableIds::CheckFold).IsShown();
    if (!newest || !IsPreselectionShown(*newest)) {
        if (shown)
            ShowPreselectionBoxes(false);
        return;
    }
    UncheckStalePreselections(*newest);
    const bool away = newest->ClientSeat().flags & Poker::CBaseSeat::SittingOutFlag;
    if (newest->activeIdx == newest->clientIdx || away) {
        if (shown)
            ShowPreselectionBoxes(false);
        return;
    }
    CaptionPreselectionBoxes(*newest);
    ShowPreselectionBoxes(true);
}

void CTableDlg::OnPreselectionBox(int id, int) {
    if (id == TableIds::FoldToAnyBet)
        return; // kept by the dialog, without a control of the skin
    const bool checked = IsChecked(id);
    switch (id) {
    case TableIds::AutoAnte:
        AutoPostAnte = checked;
        return;
    case TableIds::AutoBlind:
        AutoPostBlinds = checked;
        return;
    case TableIds::MuckLosing:
        SetMuckLosingHand(!GetMuckLosingHand());
        return;
    default:
        break;
    }
    if (!checked)
        return;
    // At most one action is chosen in advance.
    ClearPreselections();
    if (QCheckBox* box = CheckBox(id).Window())
        box->setChecked(true);
    const Poker::CClientGameState* shown = ShownState();
    if (!shown || !HasOwnSeat(*shown))
        return;
    const Poker::CClientSeat& own = shown->ClientSeat();
    const int extra = own.bet == shown->MaxBet() && (own.flags & Poker::CBaseSeat::ExtraStepFlag)
                          ? shown->stepFunds
                          : 0;
    switch (id) {
    case TableIds::CheckCall:
        PreselectedCallAmount = shown->callFunds + extra;
        break;
    case TableIds::BetRaise:
        PreselectedRaiseAmount = shown->minRaiseFunds + extra;
        break;
    case TableIds::CheckCallAny:
        PreselectedCallAmount = -1;
        break;
    case TableIds::BetRaiseAny:
        PreselectedRaiseAmount = -1;
        break;
    default:
        break;
    }
}

// --- the shown-state refresh -------------------------------------------------

void CTableDlg::OnShownStateChanged() {
    KillTimer(TableIds::ActionClockTimer);
    if (ClockLeft() > 0)
        SetTimer(TableIds::ActionClockTimer, ActionClockMs);
    const Poker::CClientGameState& shown = *ShownState();
    Platform::SetWindowFlashing(*this, shown.clientIdx == shown.activeIdx &&
                                           !shown.availableActions.empty());
    UpdateHandRanks();
    UpdateSeatTexts();
    if (shown.roundN != m_bettingRoundMark && BettingRoundChanged())
        ClearPreselections();
    OfferAddChips();
}

// The offer counts as made once posted: a second state before the dialog
// opens must not post another, which would open inside the first.
void CTableDlg::OfferAddChips() {
    const Poker::CClientGameState* newest = LastGameState();
    if (!newest || !HasOwnSeat(*newest))
        return;
    const Poker::CClientSeat& own = newest->ClientSeat();
    const long long chips = static_cast<long long>(own.cash) + own.bet;
    if (CanAddChips() && chips < 1 && !BuyInPending && newest->tableState == 0) {
        BuyInPending = true;
        Platform::PostMessage(CWindowCore::Handle(), Platform::WM_COMMAND,
                              Platform::MakeWParam(TableIds::AddChips, 0));
    } else if (chips >= 1) {
        BuyInPending = false;
    }
}

// --- away and back -----------------------------------------------------------

void CTableDlg::UpdateImBackButton(const Poker::CClientGameState* state) {
    const bool connected = m_connection && m_connection->IsConnected();
    if (!state || !HasOwnSeat(*state) || !connected ||
        !(state->ClientSeat().flags & Poker::CBaseSeat::SittingOutFlag) ||
        IsRequestPending(TableMessage::ReturnFromAway)) {
        HideImBackButton();
        return;
    }
    if (!m_btnBack.IsShown())
        ShowImBackButton();
}

// Once per absence: the questions of the turn are over and an action still
// awaiting its reply will get none.
void CTableDlg::ShowImBackButton() {
    EndMessageBoxes(Platform::IDCANCEL);
    UpdateSeatedControls();
    m_btnBack.ShowWindow(true);
    if (GetSound())
        Skin().PlaySkinSound(TableSound::Away, 0);
    if (IsRequestPending(TableMessage::Play)) {
        m_pendingRequest.reset();
        EndBusy();
    }
}

void CTableDlg::HideImBackButton() {
    if (m_btnBack.IsShown())
        m_btnBack.ShowWindow(false);
}

void CTableDlg::GoToAway() {
    if (!CGameData::IsSeated() || IsRequestPending(TableMessage::GoToAway))
        return;
    KillTimer(TableIds::ActionClockTimer);
    UpdateSeatedControls();
    auto request = MakeMessage(TableMessage::GoToAway);
    request->SetInt("tableId", Table().id);
    SendPending(std::move(request));
}

void CTableDlg::OnGoToAwayCommand(int, int) {
    GoToAway();
}

// --- the seat held for the player ----------------------------------------------

// Taken back at once, with no chips: the seat and its money are still the
// player's.
void CTableDlg::ReclaimHeldSeat(const Poker::CClientGameState& state) {
    const int player = ClientDataModel.PlayerId();
    if (!m_connection || !m_connection->IsConnected() || player == 0)
        return;
    for (std::size_t seat = 0; seat < state.seats.size(); ++seat) {
        const Poker::CClientSeat& held = state.seats[seat];
        if (held.playerId != player || !(held.flags & Poker::CBaseSeat::HeldSeatFlag))
            continue;
        DestroySitDownHint();
        auto request = MakeMessage(TableMessage::SitDown);
        request->SetInt("tableId", Table().id);
        request->SetInt("seatIdx", static_cast<int>(seat));
        request->SetInt("cash", 0);
        request->SetString("password", ClientDataModel.GetTablePassword(Table().id));
        m_connection->Send(std::move(request));
        return;
    }
}
