#pragma once

#include "protocol/RecordWire.h"
#include "protocol/Serializable.h"

#include <cstdint>
#include <istream>
#include <ostream>

namespace Poker {

// Gives a record Save, Load and Size from its one field list,
// Derived::WireFields. Base is ISerializable or the record it extends.
template <class Derived, class Base = ISerializable> class CWireRecord : public Base {
public:
    CWireRecord() = default;
    explicit CWireRecord(const Base& base) : Base(base) {}

    void Save(std::ostream& os) const override {
        SaveWireFields(static_cast<const Derived&>(*this), os);
    }
    void Load(std::istream& is) override { LoadWireFields(static_cast<Derived&>(*this), is); }
    std::uint32_t Size() const override {
        return WireFieldsSize(static_cast<const Derived&>(*this));
    }
};

} // namespace Poker
