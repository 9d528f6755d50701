#pragma once

#include "protocol/Serializer.h"
#include "protocol/WireRecord.h"

#include <string>

namespace Poker {

// One player's standing in a tournament.
class CPlayerInTournamentInfo : public CWireRecord<CPlayerInTournamentInfo> {
public:
    static constexpr const char* RecordTypeName = "CPlayerInTournamentInfo";
    static constexpr const char* ListTypeName = "CPlayersInTournamentInfo";

    int refId = 0; // travels before the player id; the dump leaves it out
    int id = 0;
    std::string nick;
    int outLevel = -1; // -1 while in play
    int cash = 0;      // cents
    int place = -1;    // -1 none yet
    int placeTo = -1;  // last place of a shared range; -1 none
    bool participated = false;

    std::string ToString() const override;

    template <class Self, class Visit> static void WireFields(Self& self, Visit& visit) {
        visit(TheSerializer<int>, self.refId);
        visit(TheSerializer<int>, self.id);
        visit(TheSerializer<std::string>, self.nick);
        visit(TheAsSerializer<int, char>, self.outLevel);
        visit(TheSerializer<int>, self.cash);
        visit(TheAsSerializer<int, short>, self.place);
        visit(TheAsSerializer<int, short>, self.placeTo);
        visit(TheSerializer<bool>, self.participated);
    }
};

} // namespace Poker
