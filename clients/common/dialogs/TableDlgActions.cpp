// The player's actions at the table: the action buttons and "Play".
#include "clients/common/dialogs/TableDlg.h"
#include "net/GameConnection.h"
#include "platform/ui/WindowHelpers.h"
#include "protocol/Enumerations.h"
#include "protocol/MessageFactory.h"
#include "protocol/Money.h"
#include "protocol/TextConverter.h"

#include <algorithm>

namespace {

constexpr const char* FoldForFreeQuestion =
    "Checking is free but you've pressed the Fold button.\nDo you really want to fold?";

int Code(PlayerAction action) { return static_cast<int>(action); }

// The amount a bet, raise, blind or ante starts from: the least the server
// takes, never above what the player may put in.
int OpeningAmount(const Poker::CClientGameState& state, int action) {
    const int amount = action == Code(PlayerAction::Raise) ? state.minRaiseFunds
                                                                  : state.stepFunds;
    return std::min(amount, state.maxRaiseFunds);
}

bool IsBetOrRaise(int action) {
    return action == Code(PlayerAction::Bet) || action == Code(PlayerAction::Raise);
}

// The actions whose amount the entry shows: ante, the blinds, bet and raise.
bool IsAmountAction(int action) {
    return action == Code(PlayerAction::Ante) || action == Code(PlayerAction::SmallBlind) ||
           action == Code(PlayerAction::BigBlind) || IsBetOrRaise(action);
}

// A key names check or call, the small or the big blind: whichever of the
// pair is offered.
int SubstituteAction(const Poker::CClientGameState& state, int action) {
    static const std::pair<PlayerAction, PlayerAction> pairs[] = {
        {PlayerAction::Check, PlayerAction::Call},
        {PlayerAction::Call, PlayerAction::Check},
        {PlayerAction::SmallBlind, PlayerAction::BigBlind},
        {PlayerAction::BigBlind, PlayerAction::SmallBlind},
    };
    for (const auto& [asked, other] : pairs)
        if (action == Code(asked) && !state.IsActionAvailable(action) &&
            state.IsActionAvailable(Code(other)))
            return Code(other);
    return action;
}

} // namespace

void CTableDlg::RefreshTurn(const Poker::CClientGameState* state) {
    if (!state)
        state = ShownState();
    UpdateImBackButton(state);
    // A "Play" awaiting its reply has used this turn: no second action goes
    // out and no buttons come up until it is answered.
    bool done = IsRequestPending(TableMessage::Play) || (state && SitOutIfChecked(*state));
    if (!done && IsMyTurn())
        done = RunPreselectedAction(*state);
    UpdateSeatedControls();
    if (!done && IsMyTurn())
        UpdateActionButtons(*state);
    else
        HideBetControls();
    UpdateControlsEnabled();
}

void CTableDlg::HideBetControls() {
    if (m_cashEdit && !m_cashEdit->isHidden())
        m_cashEdit->hide();
    // Hiding a graphic control repaints the parent under its box and offsets.
    for (CGraphicControlWindowBase* control : std::initializer_list<CGraphicControlWindowBase*>{
             &m_cashLabel, &m_cashSlider, &m_actionButtons[0], &m_actionButtons[1],
             &m_actionButtons[2], &m_actionButtons[3]})
        if (control->IsShown())
            control->ShowWindow(false);
}

void CTableDlg::UpdateActionButtons(const Poker::CClientGameState& state) {
    bool anyGiven = false;
    bool sliderSetUp = false;
    // std::set keeps the codes in ascending order, so the buttons fill in
    // the same order on every turn.
    for (const int action : state.availableActions) {
        auto chosen = std::find_if(m_actionButtons.begin(), m_actionButtons.end(),
                                   [&](const CGraphicActionButtonControl& button) {
                                       return button.HasAction(action);
                                   });
        if (chosen == m_actionButtons.end())
            continue;
        std::string caption = ThePlayerActionConverter.GetByValue(action).text;
        if (action == Code(PlayerAction::Call)) {
            const int amount = std::min(state.callFunds, state.maxRaiseFunds);
            if (amount >= state.maxRaiseFunds)
                caption = m_graphics->GetAllInText().text;
            else
                caption += " " + FormatMoney(amount, Table().mt);
        } else if (action == Code(PlayerAction::BringIn)) {
            caption +=
                " " + FormatMoney(std::min(state.stepFunds, state.maxRaiseFunds), Table().mt);
        } else if (IsAmountAction(action)) {
            sliderSetUp = SetUpAmountEntry(state, action);
        }
        chosen->SetAction(action);
        chosen->SetCaption(caption);
        chosen->ShowWindow(true);
        // Above any hint that shares their place: the player must reach them.
        if (QWidget* widget = chosen->Widget())
            widget->raise();
        chosen->EnableControl(true);
        anyGiven = true;
    }
    if (sliderSetUp && m_cashEdit && !(m_chatEdit.Widget() && m_chatEdit.Widget()->hasFocus())) {
        m_cashEdit->setFocus();
        m_cashEdit->selectAll();
    }
    if (!anyGiven)
        return;
    for (CGraphicActionButtonControl& button : m_actionButtons)
        if (!button.IsShown())
            button.SetAction(0);
}

void CTableDlg::OnActionCommand(int id, int) {
    if (id >= TableIds::Action1 && id <= TableIds::Action4) {
        OnActionButton(m_actionButtons[static_cast<std::size_t>(id - TableIds::Action1)]);
        return;
    }
    const Poker::CClientGameState* shown = ShownState();
    if (!shown || !IsMyTurn() || IsBusy())
        return;
    PerformAction(SubstituteAction(*shown, id - TableIds::FirstPlayCommand + 1), true);
}

void CTableDlg::OnActionButton(CGraphicActionButtonControl& button) {
    const int action = button.GetAction();
    if (action == 0)
        UpdateSeatedControls();
    else
        PerformAction(action, true);
}

void CTableDlg::PerformAction(int action, bool ask) {
    if (!IsMyTurn())
        return;
    if (action == Code(PlayerAction::Fold) && ask &&
        ShownState()->IsActionAvailable(Code(PlayerAction::Check))) {
        Platform::BringWindowToFront(*this);
        const int answer = MessageBox(FoldForFreeQuestion, GetTableCaption(),
                                      Platform::MB_YESNO | Platform::MB_ICONQUESTION);
        // The table may have closed or the turn passed while the box was open,
        // and the queue may have freed the state shown before it.
        if (answer != Platform::IDYES || !IsOpen() || !IsMyTurn())
            return;
    }
    const Poker::CClientGameState& state = *ShownState();
    if (state.IsActionAvailable(action)) {
        int funds = 0;
        if (IsBetOrRaise(action) && Table().potType != static_cast<int>(PotType::Fixed)) {
            // Without an amount entry the least amount offered is played.
            if (!IsCashEditShown())
                funds = OpeningAmount(state, action);
            else if (!ReadTypedFunds(state, funds))
                return;
        }
        KillTimer(TableIds::ActionClockTimer);
        UpdateSeatedControls();
        auto play = MakeMessage(TableMessage::Play);
        play->SetInt("tableId", Table().id);
        play->SetInt("action", action);
        play->SetInt("funds", funds);
        SendPending(std::move(play));
    }
    Platform::SetWindowFlashing(*this, false);
}
