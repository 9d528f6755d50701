/*
 * Builds the changing part of a table dump, also used by CTableInfo; amounts are formatted without
 * a money type, which CTableInfoState does not hold.
 */
#include "protocol/TableInfoState.h"

#include "protocol/Money.h"
#include "protocol/RecordText.h"

namespace Poker {

std::string CTableInfoState::StateText() const {
    return ", players=" + UnsignedText(players) + ", cash=" + FormatMoney(minCash) + "-" +
           FormatMoney(maxCash) + ", chDisabled=" + TheSerializer<bool>.Print(chDisabled) +
           ", paused=" + TheSerializer<bool>.Print(paused) +
           ", H/hr=" + UnsignedText(handsPerHour) + ", avgPot=" + FormatMoney(avgPot);
}

} // namespace Poker
