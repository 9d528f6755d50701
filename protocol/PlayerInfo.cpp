/*
 * Prints a player record on one line; gender is a character code, and the cast shows it as a
 * letter, 77 as M.
 */
#include "protocol/PlayerInfo.h"

#include "protocol/RecordText.h"

namespace Poker {

std::string CPlayerInfo::ToString() const {
    return "CPlayerInfo( id=" + UnsignedText(id) + ", name=" + name + ", nick=" + nick +
           ", city=" + city + ", chatDisabled=" + TheSerializer<bool>.Print(chatDisabled) +
           ", blocked=" + TheSerializer<bool>.Print(blocked) + ", upTime=" + UnsignedText(upTime) +
           ", gender=" + static_cast<char>(gender) + ", avatar=" + std::to_string(avatar) + " )";
}

} // namespace Poker
