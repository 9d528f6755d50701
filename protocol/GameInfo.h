/*
 * Holds the record of a finished hand and lists its fields once, in WireFields, for whatever
 * visitor is passed in.
 */
#pragma once

#include "protocol/ByteCountedList.h"
#include "protocol/Serializer.h"
#include "protocol/WireRecord.h"

#include <string>
#include <vector>

namespace Poker {

// A finished hand.
class CGameInfo : public CWireRecord<CGameInfo> {
public:
    static constexpr const char* RecordTypeName = "CGameInfo";

    int id = 0;
    int tabId = 0; // the table's id
    std::string startTime;
    std::string endTime;
    int rake = 0; // cents
    std::vector<int> cards;

    std::string ToString() const override;

    // Self is deduced, so one list serves const and mutable records alike. The cards use the
    // signed-count serializer, where CDesk uses TheCardListSerializer.
    template <class Self, class Visit> static void WireFields(Self& self, Visit& visit) {
        visit(TheSerializer<int>, self.id);
        visit(TheSerializer<int>, self.tabId);
        visit(TheSerializer<std::string>, self.startTime);
        visit(TheSerializer<std::string>, self.endTime);
        visit(TheSerializer<int>, self.rake);
        visit(TheSignedCountCardListSerializer, self.cards);
    }
};

} // namespace Poker
