/*
 * Turns the "seats" and "waitList" of a table message into rows of ready text, with the cash
 * already formatted as money.
 */
#include "clients/common/dialogs/TableDetails.h"

#include "protocol/Message.h"
#include "protocol/Money.h"
#include "protocol/TablePlayerInfo.h"

namespace {

void AppendPlayers(TableDetails& details, const Poker::CVecHolder<Poker::CTablePlayerInfo>& players,
                   int moneyType) {
    // Each element becomes a row, whatever its set flag says.
    for (const auto& [set, player] : players.Elements())
        details.rows.push_back(
            {player.PlayerNick, player.PlayerCity, FormatMoney(player.cash, moneyType)});
}

} // namespace

TableDetails MakeTableDetails(const Poker::CMessage& tableState, int moneyType,
                              const std::string* ownNick) {
    TableDetails details;
    AppendPlayers(details, tableState.List<Poker::CTablePlayerInfo>("seats"), moneyType);
    const auto& waitList = tableState.List<Poker::CTablePlayerInfo>("waitList");
    if (waitList.Elements().empty())
        return details;
    // The empty row and the heading count as rows, so with two seated players the first waiting
    // one is at index 4.
    details.rows.push_back({});
    details.rows.push_back({"WAIT LIST", {}, {}});
    AppendPlayers(details, waitList, moneyType);
    if (ownNick)
        for (const auto& [set, player] : waitList.Elements())
            details.onWaitList = details.onWaitList || player.PlayerNick == *ownNick;
    return details;
}
