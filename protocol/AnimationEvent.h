#pragma once

#include "protocol/Constants.h"
#include "protocol/Serializer.h"
#include "protocol/WireRecord.h"

#include <string>

namespace Poker {

// One step of the animation that leads from the previous game state to the
// one that carries it.
class CAnimationEvent : public CWireRecord<CAnimationEvent> {
public:
    static constexpr const char* ListTypeName = "CAnimationEvent";

    int type = 0; // AnimationType code
    int seatIdx = NoIndex;
    int action = 0; // player action code, or a pot index for the pot steps
    int funds = 0;  // cents

    std::string ToString() const override;

    // The wire order differs from the declared order: the seat comes last.
    template <class Self, class Visit> static void WireFields(Self& self, Visit& visit) {
        visit(TheAsSerializer<int, char>, self.type);
        visit(TheAsSerializer<int, char>, self.action);
        visit(TheSerializer<int>, self.funds);
        visit(TheAsSerializer<int, unsigned char>, self.seatIdx);
    }
};

} // namespace Poker
