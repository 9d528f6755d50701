#pragma once

#include "protocol/Serializer.h"
#include "protocol/WireRecord.h"

#include <string>

namespace Poker {

// An event at a table; the table window acts on kinds 1 to 6.
class CTableEvent : public CWireRecord<CTableEvent> {
public:
    static constexpr const char* RecordTypeName = "CTableEvent";

    int tableId = 0;
    int eventType = 0;
    std::string text;

    std::string ToString() const override;

    template <class Self, class Visit> static void WireFields(Self& self, Visit& visit) {
        visit(TheSerializer<int>, self.tableId);
        visit(TheAsSerializer<int, char>, self.eventType);
        visit(TheSerializer<std::string>, self.text);
    }
};

} // namespace Poker
