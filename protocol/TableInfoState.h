#pragma once

#include "protocol/TableInfoBase.h"

#include <string>

namespace Poker {

// What changes at a table: players, buy-in range, pace, pot, chat and pause.
// Alone it is the element of the table-state updates.
class CTableInfoState : public virtual CTableInfoBase {
public:
    static constexpr const char* ListTypeName = "CTableInfoState";

    int players = 0;
    int minCash = 0; // cents
    int maxCash = 0; // cents; negative means no maximum
    bool chDisabled = false;
    bool paused = false;
    int handsPerHour = 0;
    int avgPot = 0; // cents

    void Save(std::ostream& os) const override { SaveWireFields(*this, os); }
    void Load(std::istream& is) override { LoadWireFields(*this, is); }
    std::uint32_t Size() const override { return WireFieldsSize(*this); }
    std::string ToString() const override { return BaseText() + StateText(); }

    template <class Self, class Visit> static void WireFields(Self& self, Visit& visit) {
        CTableInfoBase::WireFields(self, visit);
        StateFields(self, visit);
    }

protected:
    template <class Self, class Visit> static void StateFields(Self& self, Visit& visit) {
        visit(TheAsSerializer<int, unsigned char>, self.players);
        visit(TheSerializer<int>, self.minCash);
        visit(TheSerializer<int>, self.maxCash);
        visit(TheSerializer<bool>, self.chDisabled);
        visit(TheSerializer<bool>, self.paused);
        visit(TheAsSerializer<int, unsigned char>, self.handsPerHour);
        visit(TheSerializer<int>, self.avgPot);
    }
    std::string StateText() const;
};

} // namespace Poker
