#pragma once

#include "protocol/ByteCountedList.h"
#include "protocol/Serializer.h"
#include "protocol/WireRecord.h"

#include <string>
#include <vector>

namespace Poker {

// One player's part in a finished hand.
class CParticipationInfo : public CWireRecord<CParticipationInfo> {
public:
    static constexpr const char* ListTypeName = "CParticipationInfo";

    int plId = 0;
    int bet = 0;
    int pot = 0;
    std::vector<int> cards;
    bool isOut = false;
    int outRnd = 0;
    bool isWin = false;
    int rake = 0; // thousandths

    std::string ToString() const override;

    // The wire order differs from the declared order; the cards come last.
    template <class Self, class Visit> static void WireFields(Self& self, Visit& visit) {
        visit(TheSerializer<int>, self.plId);
        visit(TheSerializer<int>, self.bet);
        visit(TheSerializer<int>, self.pot);
        visit(TheSerializer<bool>, self.isOut);
        visit(TheSerializer<bool>, self.isWin);
        visit(TheAsSerializer<int, unsigned char>, self.outRnd);
        visit(TheSerializer<int>, self.rake);
        visit(TheSignedCountCardListSerializer, self.cards);
    }
};

} // namespace Poker
