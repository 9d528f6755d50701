// The texts of the table picture: the stakes, the bet and pot totals, each
// seat's nick, money, status and bet, and the combination hints.
#include "clients/common/dialogs/TableDlg.h"
#include "protocol/Enumerations.h"
#include "protocol/Money.h"
#include "protocol/TextConverter.h"
#include "protocol/TournamentTables.h"

#include <QString>
#include <algorithm>

namespace {

using Seat = Poker::CClientSeat;

constexpr const char* SittingOutText = "Sitting out";
constexpr const char* DisconnectedText = "*Disconnected*";

// The actions whose mark stays on a seat until the animator's timer clears
// it; blinds of the next hand and the waits show nothing.
bool IsShownMark(unsigned action) {
    using PA = PlayerAction;
    for (const PA shown : {PA::Fold, PA::Check, PA::Call, PA::SmallBlind, PA::BigBlind, PA::Bet,
                           PA::Raise, PA::Muck, PA::HideWinning})
        if (action == static_cast<unsigned>(shown))
            return true;
    return false;
}

// The money line of an occupied seat and its colour.
CTableCaption MoneyCaption(const CTableGraphics& graphics, const Seat& seat, int moneyType) {
    if (seat.flags & Seat::AutoPlayFlag)
        return graphics.GetAutoPlayText();
    if (seat.cash != 0)
        return {graphics.GetMoneyColor(), FormatMoney(seat.cash, moneyType)};
    if (seat.flags & Seat::DealtInFlag)
        return graphics.GetAllInText();
    return graphics.GetNoCashText();
}

} // namespace

std::string CTableDlg::ActionDisplayText(unsigned action) {
    if (action == 0)
        return {};
    const std::string& text = ThePlayerActionConverter.GetByValue(static_cast<int>(action)).text;
    return QString::fromStdString(text).toUpper().toStdString();
}

void CTableDlg::SetSeatActionText(int seat, unsigned action) {
    m_graphics->SetSeatStatusText(seat, ActionDisplayText(action));
}

void CTableDlg::UpdateSeatTexts() {
    const Poker::CClientGameState* shown = ShownState();
    if (!shown)
        return;
    const Poker::CClientGameState& state = *shown;
    const std::int64_t low = TournamentId() != 0
                                 ? TournamentLevelLowBet(static_cast<unsigned>(state.tournLevel))
                                 : Table().baseStake;
    m_graphics->SetStakes(low, 2 * low, Table().mt);
    std::int64_t bets = 0;
    if (state.tableState == 1)
        for (const Seat& seat : state.seats)
            bets += std::max(seat.bet, 0);
    m_graphics->SetBetValue(bets, Table().mt);
    m_graphics->SetPotValue(state.desk.pot + bets, Table().mt);
    for (std::size_t seat = 0; seat < state.seats.size(); ++seat)
        UpdateSeatText(state, static_cast<int>(seat));
    UpdateCombinationHints(state);
}

// Texts longer than their boxes are cut by the drawing with an ellipsis.
void CTableDlg::UpdateSeatText(const Poker::CClientGameState& state, int seat) {
    const Seat& record = state.seats.at(static_cast<std::size_t>(seat));
    const bool own = seat == state.clientIdx;
    m_graphics->SetSeatNickText(seat, record.IsOccupied() ? record.nick : std::string());
    std::string money;
    if (record.IsOccupied()) {
        const CGraphicSeat& place = m_graphics->GetSeat(seat);
        m_graphics->SetSeatMoneyRect(seat,
                                     own ? place.GetOwnMoneyTextRect() : place.GetMoneyTextRect());
        m_graphics->SetSeatMoneyFont(seat, own ? m_graphics->GetOwnMoneyFont()
                                               : m_graphics->GetMoneyFont());
        const CTableCaption caption = MoneyCaption(*m_graphics, record, Table().mt);
        money = caption.text;
        m_graphics->SetSeatMoneyColor(seat, caption.color);
    } else {
        m_marks.at(static_cast<std::size_t>(seat)) = {};
    }
    m_graphics->SetSeatMoneyText(seat, money);
    if (!own)
        UpdateSeatStatus(state, seat);
    const bool betShown = record.IsOccupied() && record.bet > 0;
    m_graphics->SetSeatBetText(seat, betShown ? FormatMoney(record.bet, Table().mt) : "");
}

void CTableDlg::UpdateSeatStatus(const Poker::CClientGameState& state, int seat) {
    const Seat& record = state.seats.at(static_cast<std::size_t>(seat));
    if (record.flags & Seat::HeldSeatFlag) {
        m_graphics->SetSeatStatusText(seat,
                                      TournamentId() != 0 ? SittingOutText : DisconnectedText);
    } else if (record.flags & Seat::SittingOutFlag) {
        m_graphics->SetSeatStatusText(seat, SittingOutText);
    } else {
        const unsigned action = m_marks.at(static_cast<std::size_t>(seat)).action;
        SetSeatActionText(seat, IsShownMark(action) && seat != state.activeIdx ? action : 0);
    }
}

// A client index that is neither a seat nor "no seat" is the server's
// error: the bounds-tested access throws and the handler reports it.
void CTableDlg::UpdateCombinationHints(const Poker::CClientGameState& state) {
    const bool holdsCards = state.clientIdx != static_cast<int>(NoIndex) &&
                            (state.ClientSeat().flags & Seat::DealtInFlag);
    if (m_highHint)
        m_highHint->SetText(holdsCards ? "High: " + state.highCName : std::string());
    if (m_lowHint)
        m_lowHint->SetText(holdsCards ? "Low: " + state.lowCName : std::string());
}
