#pragma once

#include "protocol/TournamentInfo.h"

#include <string>

namespace Poker {

// A tournament with the schedule and structure the tournament lobby shows.
class CTournamentInfoEx : public CWireRecord<CTournamentInfoEx, CTournamentInfo> {
public:
    static constexpr const char* RecordTypeName = "CTournamentInfoEx";

    int level = 0;
    std::string lastEvent;
    int seatingTime = 90;
    int levelTime = 300;
    int playingTime = 1800;
    int breakTime = 240;
    int regularPeriod = 0;
    int minPlayers = 2;
    int startFunds = 100000;
    int tableSize = 6;
    std::string registrationDate;

    CTournamentInfoEx() = default;
    // The base fields of `info`; the added fields keep their defaults.
    explicit CTournamentInfoEx(const CTournamentInfo& info) : CWireRecord(info) {}

    std::string DetailsText() const override;

    // The base fields, then the added ones in an order of their own.
    template <class Self, class Visit> static void WireFields(Self& self, Visit& visit) {
        CTournamentInfo::WireFields(self, visit);
        visit(TheAsSerializer<int, unsigned char>, self.level);
        visit(TheSerializer<std::string>, self.lastEvent);
        visit(TheSerializer<int>, self.seatingTime);
        visit(TheSerializer<int>, self.playingTime);
        visit(TheSerializer<int>, self.breakTime);
        visit(TheSerializer<int>, self.levelTime);
        visit(TheSerializer<int>, self.regularPeriod);
        visit(TheSerializer<int>, self.minPlayers);
        visit(TheSerializer<int>, self.startFunds);
        visit(TheSerializer<int>, self.tableSize);
        visit(TheSerializer<std::string>, self.registrationDate);
    }
};

} // namespace Poker
