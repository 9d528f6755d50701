#pragma once

#include "protocol/BaseSeat.h"

#include <string>

namespace Poker {

// A seat as the game server sends it to a client. An empty seat travels as
// the single byte 1; any other seat as 0 and its fields.
class CClientSeat : public CBaseSeat {
public:
    int playerId = 0; // 0 when nobody sits there
    std::string nick;
    int avatar = -2; // -2 none, -1 the player's own picture, 0 and up a skin avatar

    void Save(std::ostream& os) const override;
    // Any flag byte but 0 resets the seat to its defaults and reads no more.
    void Load(std::istream& is) override;
    std::uint32_t Size() const override;
    std::string ToString() const override;

    bool IsOccupied() const override { return playerId != 0; }
    // Nobody seated and nothing on the seat: no flags, chips, bet or cards.
    bool IsEmpty() const;

    template <class Self, class Visit> static void WireFields(Self& self, Visit& visit) {
        CBaseSeat::WireFields(self, visit);
        visit(TheSerializer<int>, self.playerId);
        visit(TheSerializer<std::string>, self.nick);
        visit(TheAsSerializer<int, char>, self.avatar);
    }
};

} // namespace Poker
