#pragma once

#include "protocol/TableInfoPermanent.h"
#include "protocol/TableInfoState.h"

#include <string>

namespace Poker {

// A whole table record: the id once, the permanent part, the changing part.
class CTableInfo : public CTableInfoPermanent, public CTableInfoState {
public:
    static constexpr const char* RecordTypeName = "CTableInfo";
    static constexpr const char* ListTypeName = "CTablesInfo";

    void Save(std::ostream& os) const override { SaveWireFields(*this, os); }
    void Load(std::istream& is) override { LoadWireFields(*this, is); }
    std::uint32_t Size() const override { return WireFieldsSize(*this); }
    std::string ToString() const override { return BaseText() + PermanentText() + StateText(); }

    template <class Self, class Visit> static void WireFields(Self& self, Visit& visit) {
        CTableInfoBase::WireFields(self, visit);
        PermanentFields(self, visit);
        StateFields(self, visit);
    }
};

} // namespace Poker

// The name, with " [private]" for a table that needs a password.
inline std::string GetTableDisplayName(const Poker::CTableInfo& table) {
    if (table.options & Poker::CTableInfo::ProtectOption)
        return table.name + " [private]";
    return table.name;
}
