/*
 * Renders a player entry as one line; cash of 1500 cents prints as "[int] 1500", not as money.
 */
#include "protocol/TablePlayerInfo.h"

#include "protocol/RecordText.h"

namespace Poker {

std::string CTablePlayerInfo::ToString() const {
    return "CTablePlayerInfo( playerId=" + UnsignedText(playerId) + ", PlayerNick=" + PlayerNick +
           ", PlayerCity=" + PlayerCity + ", cash=" + TheSerializer<int>.Print(cash) + " )";
}

} // namespace Poker
