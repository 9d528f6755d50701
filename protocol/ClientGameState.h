#pragma once

#include "protocol/ClientSeat.h"
#include "protocol/Constants.h"
#include "protocol/Desk.h"
#include "protocol/Serializable.h"

#include <set>
#include <string>
#include <vector>

namespace Poker {

// The hand in play at a table as the game server describes it to a client.
class CClientGameState : public ISerializable {
public:
    static constexpr const char* RecordTypeName = "CClientGameState";

    int tableState = 0;
    std::vector<CClientSeat> seats; // by seat index
    CDesk desk;
    std::vector<int> sidePots;      // cents
    std::set<int> availableActions; // PlayerAction codes
    int dealerIdx = NoIndex;
    int activeIdx = NoIndex;
    int clientIdx = NoIndex; // NoIndex when the client does not sit here
    int gameId = 0;
    int tableId = 0;
    int tournId = 0;
    int tournLevel = 0;
    int roundN = 0;
    int callFunds = 0; // cents, as the four below
    int minRaiseFunds = 0;
    int maxRaiseFunds = 0;
    int stepFunds = 0;
    bool breaked = false; // the table is paused
    int breakedSec = -1;  // seconds until the pause ends; -1 no end
    unsigned secPerMove = 0;
    unsigned secRemains = 0;
    bool losing = false;
    std::string highCName;
    std::string lowCName;

    // More than 255 seats, side pots or actions throw std::length_error.
    void Save(std::ostream& os) const override;
    // Seats that stay are loaded in place; pots and actions are refilled.
    void Load(std::istream& is) override;
    std::uint32_t Size() const override;
    std::string ToString() const override;

    bool IsActionAvailable(int action) const { return availableActions.count(action) != 0; }
    // The seat at clientIdx; std::out_of_range when there is none.
    const CClientSeat& ClientSeat() const { return seats.at(static_cast<unsigned>(clientIdx)); }
    CClientSeat& ClientSeat() { return seats.at(static_cast<unsigned>(clientIdx)); }
    unsigned OccupiedSeatCount() const;
    // The largest bet at the table, never below 0.
    int MaxBet() const;
    // Every seat dealt in holds exactly one card.
    bool EachPlayingSeatHasOneCard() const;

    // The field list in wire order (defined beside Save and Load).
    template <class Self, class Visit> static void WireFields(Self& self, Visit& visit);
};

} // namespace Poker
