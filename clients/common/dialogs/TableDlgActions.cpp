// The player's actions at the table: the action buttons and "Play".
#include "clients/common/dialogs/TableDlg.h"
#include "net/GameConnection.h"
#include "platform/ui/WindowHelpers.h"
#include "protocol/Enumerations.h"
#include "protocol/MessageFactory.h"
#include "protocol/Money.h"
#include "protocol/TextConverter.h"

#include <QString>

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

} // namespace

void CTableDlg::RefreshTurn(const Poker::CClientGameState* state) {
    if (!state)
        state = ShownState();
    UpdateImBackButton(state);
    bool done = state && SitOutIfChecked(*state);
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
    for (CGraphicActionButtonControl& button : m_actionButtons)
        if (button.Widget() && !button.Widget()->isHidden())
            button.ShowWindow(false);
}

void CTableDlg::UpdateActionButtons(const Poker::CClientGameState& state) {
    bool anyGiven = false;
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
        }
        chosen->SetAction(action);
        if (chosen->GetCapitalize())
            caption = QString::fromStdString(caption).toUpper().toStdString();
        chosen->SetText(caption);
        chosen->ShowWindow(true);
        chosen->EnableControl(true);
        anyGiven = true;
    }
    if (!anyGiven)
        return;
    for (CGraphicActionButtonControl& button : m_actionButtons)
        if (!button.Widget() || button.Widget()->isHidden())
            button.SetAction(0);
}

void CTableDlg::OnActionCommand(int id, int) {
    // The keyboard's play commands are not bound yet.
    if (id < TableIds::Action1 || id > TableIds::Action4)
        return;
    OnActionButton(m_actionButtons[static_cast<std::size_t>(id - TableIds::Action1)]);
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
        // The table may have closed or the turn passed while the box was open.
        if (answer != Platform::IDYES || !IsOpen() || !IsMyTurn())
            return;
    }
    const Poker::CClientGameState& state = *ShownState();
    if (!state.IsActionAvailable(action))
        return;
    int funds = 0;
    // At fixed limit the server knows the amount; elsewhere, without an
    // amount entry, the least amount offered is played.
    if ((action == Code(PlayerAction::Bet) || action == Code(PlayerAction::Raise)) &&
        Table().potType != static_cast<int>(PotType::Fixed))
        funds = OpeningAmount(state, action);
    KillTimer(TableIds::ActionClockTimer);
    HideBetControls();
    UpdateSeatedControls();
    auto play = MakeMessage(TableMessage::Play);
    play->SetInt("tableId", Table().id);
    play->SetInt("action", action);
    play->SetInt("funds", funds);
    SendPending(std::move(play));
}
