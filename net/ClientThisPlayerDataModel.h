#pragma once

#include "protocol/PlayerInfo.h"

#include <string>

namespace Poker {
class CMessage;
}

// The logged-in player: a player record, whose id is 0 while nobody is
// logged in, and the player's club, which takes no part in the record's wire
// form or dump.
class CClientThisPlayerDataModel : public Poker::CPlayerInfo {
public:
    // Copies the player's fields of a "UserDetails" message by name.
    void LoadUserDetails(const Poker::CMessage& message);
    void ResetPlayerId() { id = 0; }
    int PlayerId() const { return id; }
    void SetPlayerId(int playerId) { id = playerId; }

    std::string club;
};
