/*
 * Renders a finished hand as one line of text, the two times printed just as the record holds
 * them.
 */
#include "protocol/GameInfo.h"

#include "protocol/Money.h"
#include "protocol/RecordText.h"

namespace Poker {

std::string CGameInfo::ToString() const {
    return "CGameInfo( id=" + UnsignedText(id) + ", tabId=" + UnsignedText(tabId) +
           ", rake=" + FormatMoney(rake) + ", " + CardsToText(cards) + ", [" + startTime + " - " +
           endTime + "] )";
}

} // namespace Poker
