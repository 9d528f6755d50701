#include "protocol/ClientSeat.h"

#include "protocol/RecordWire.h"

namespace Poker {

void CClientSeat::Save(std::ostream& os) const {
    const bool empty = IsEmpty();
    TheSerializer<bool>.Save(os, empty);
    if (!empty)
        SaveWireFields(*this, os);
}

void CClientSeat::Load(std::istream& is) {
    char emptyFlag = 0;
    TheSerializer<char>.Load(is, emptyFlag);
    if (emptyFlag == 0)
        LoadWireFields(*this, is);
    else
        *this = CClientSeat();
}

std::uint32_t CClientSeat::Size() const { return 1 + (IsEmpty() ? 0 : WireFieldsSize(*this)); }

bool CClientSeat::IsEmpty() const {
    return !IsOccupied() && flags == 0 && bet == 0 && cash == 0 && cards.empty();
}

} // namespace Poker
