#pragma once

#include "protocol/ByteCountedList.h"
#include "protocol/Serializer.h"
#include "protocol/WireRecord.h"

#include <string>
#include <vector>

namespace Poker {

// The board: community cards, the main pot and the rake.
class CDesk : public CWireRecord<CDesk> {
public:
    std::vector<int> cards;
    int pot = 0;  // cents
    int rake = 0; // cents

    CDesk() { cards.reserve(5); }

    std::string ToString() const override;

    template <class Self, class Visit> static void WireFields(Self& self, Visit& visit) {
        visit(TheCardListSerializer, self.cards);
        visit(TheSerializer<int>, self.pot);
        visit(TheSerializer<int>, self.rake);
    }
};

} // namespace Poker
