/*
 * Holds the fixed settings of a table and puts them on the wire after the shared table id.
 * WireFields sends the id and then PermanentFields; CTableInfo calls PermanentFields itself, so a
 * full record carries the id once.
 */
#pragma once

#include "protocol/TableInfoBase.h"

#include <string>

namespace Poker {

// What a table is: game, stakes, money, speed, seats, name and options.
class CTableInfoPermanent : public virtual CTableInfoBase {
public:
    // Bits of `options`.
    static constexpr int ProtectOption = 1; // private: joining needs the password
    static constexpr int PermanentOption = 2;
    static constexpr int BalanceOption = 4;

    int tour = 0;
    int type = 'H'; // GameType letter
    std::string name = "Unnamed table";
    int baseStake = 0; // cents
    int potType = 'F'; // PotType letter
    int mt = 'P';      // MoneyType letter
    int speed = 5;     // GameSpeed code
    int seats = 6;
    int options = 0;

    // The helper templates take the static type of *this, so these overrides are needed to reach
    // this class's WireFields; the inherited ones would handle the id alone.
    void Save(std::ostream& os) const override { SaveWireFields(*this, os); }
    void Load(std::istream& is) override { LoadWireFields(*this, is); }
    std::uint32_t Size() const override { return WireFieldsSize(*this); }
    std::string ToString() const override { return BaseText() + PermanentText(); }

    template <class Self, class Visit> static void WireFields(Self& self, Visit& visit) {
        CTableInfoBase::WireFields(self, visit);
        PermanentFields(self, visit);
    }

protected:
    // A default record takes 29 bytes here, 15 of them for the name: a two-byte count and 13
    // characters.
    template <class Self, class Visit> static void PermanentFields(Self& self, Visit& visit) {
        visit(TheSerializer<int>, self.tour);
        visit(TheAsSerializer<int, char>, self.type);
        visit(TheSerializer<std::string>, self.name);
        visit(TheSerializer<int>, self.baseStake);
        visit(TheAsSerializer<int, char>, self.potType);
        visit(TheAsSerializer<int, char>, self.mt);
        // Sent unsigned: 200 comes back as 200, where a char would give -56.
        visit(TheAsSerializer<int, unsigned char>, self.speed);
        visit(TheAsSerializer<int, unsigned char>, self.seats);
        visit(TheAsSerializer<int, unsigned char>, self.options);
    }
    std::string PermanentText() const;
};

} // namespace Poker
