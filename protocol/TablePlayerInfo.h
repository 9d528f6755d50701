/*
 * Holds one seated or waiting player and lists the record's fields in wire order.
 */
#pragma once

#include "protocol/Serializer.h"
#include "protocol/WireRecord.h"

#include <string>

namespace Poker {

// A player at a table or on its wait list.
class CTablePlayerInfo : public CWireRecord<CTablePlayerInfo> {
public:
    static constexpr const char* ListTypeName = "CTablePlayerInfo";

    int playerId = 0;
    std::string PlayerNick;
    std::string PlayerCity;
    int cash = 0; // cents

    std::string ToString() const override;

    // Save, load and size share this order. With both texts empty the fields take 12 bytes: 4 + 2
    // + 2 + 4.
    template <class Self, class Visit> static void WireFields(Self& self, Visit& visit) {
        visit(TheSerializer<int>, self.playerId);
        visit(TheSerializer<std::string>, self.PlayerNick);
        visit(TheSerializer<std::string>, self.PlayerCity);
        visit(TheSerializer<int>, self.cash);
    }
};

} // namespace Poker
