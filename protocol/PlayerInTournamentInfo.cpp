/*
 * Prints a tournament player's record on one line; cash goes through FormatMoney without a money
 * type, so 1234 cents read 12.34 with no currency pattern.
 */
#include "protocol/PlayerInTournamentInfo.h"

#include "protocol/Money.h"
#include "protocol/RecordText.h"

namespace Poker {

std::string CPlayerInTournamentInfo::ToString() const {
    return "CPlayerInTournamentInfo( id=" + UnsignedText(id) + ", nick=" + nick +
           ", outLevel=" + std::to_string(outLevel) + ", cash=" + FormatMoney(cash) +
           ", place=" + std::to_string(place) + ", placeTo=" + std::to_string(placeTo) +
           ", participated=" + (participated ? "1" : "0") + " )";
}

} // namespace Poker
