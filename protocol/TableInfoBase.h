#pragma once

#include "protocol/RecordWire.h"
#include "protocol/Serializable.h"
#include "protocol/Serializer.h"

#include <cstdint>
#include <string>

namespace Poker {

// The table id that the permanent and the changing part of a table record
// share (a virtual base, so a full record holds one id).
class CTableInfoBase : public ISerializable {
public:
    int id = 0;

    void Save(std::ostream& os) const override { SaveWireFields(*this, os); }
    void Load(std::istream& is) override { LoadWireFields(*this, is); }
    std::uint32_t Size() const override { return WireFieldsSize(*this); }
    std::string ToString() const override { return BaseText(); }

    template <class Self, class Visit> static void WireFields(Self& self, Visit& visit) {
        visit(TheSerializer<int>, self.id);
    }

protected:
    // "Table[", the id right-aligned in six places, "]".
    std::string BaseText() const;
};

} // namespace Poker
