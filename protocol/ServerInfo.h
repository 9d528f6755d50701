/*
 * Holds one game server's data and lists its wire fields once, for the visitors that save, load
 * and measure a record.
 */
#pragma once

#include "protocol/Serializer.h"
#include "protocol/WireRecord.h"

#include <string>

namespace Poker {

// A game server.
class CServerInfo : public CWireRecord<CServerInfo> {
public:
    static constexpr const char* RecordTypeName = "CServerInfo";

    int id = 0;
    std::string slot;
    std::string address;
    int type = 'H';           // GameType letter of the games it runs
    bool rerminating = false; // the server is terminating
    int upTime = 0;
    unsigned short tourns = 0;
    unsigned short tables = 0;

    std::string ToString() const override;

    // The order of the visits is the wire format, so moving one breaks the exchange with the other
    // side. With both texts empty the fields take 18 bytes: 4 + 2 + 2 + 1 + 1 + 4 + 2 + 2.
    template <class Self, class Visit> static void WireFields(Self& self, Visit& visit) {
        visit(TheSerializer<int>, self.id);
        visit(TheSerializer<std::string>, self.slot);
        visit(TheSerializer<std::string>, self.address);
        visit(TheAsSerializer<int, char>, self.type);
        visit(TheSerializer<bool>, self.rerminating);
        visit(TheSerializer<int>, self.upTime);
        visit(TheSerializer<unsigned short>, self.tourns);
        visit(TheSerializer<unsigned short>, self.tables);
    }
};

} // namespace Poker
