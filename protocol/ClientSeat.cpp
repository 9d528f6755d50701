/*
 * Writes a seat behind a leading flag byte, so that an empty one costs a single byte. IsEmpty
 * picks the form in both Save and Size, which keeps the announced size equal to the bytes written.
 */
#include "protocol/ClientSeat.h"

#include "protocol/RecordText.h"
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

std::uint32_t CClientSeat::Size() const {
    return 1 + (IsEmpty() ? 0 : WireFieldsSize(*this));
}

std::string CClientSeat::ToString() const {
    if (IsEmpty())
        return "---";
    return CBaseSeat::ToString() + " playerId=" + UnsignedText(playerId) + " nick='" + nick + "'" +
           " gnd=" + ((flags & FemaleFlag) ? 'F' : 'M') + " avatar=" + std::to_string(avatar);
}

bool CClientSeat::IsEmpty() const {
    // A seat without a player but with a flag set, such as HeldSeatFlag, isn't empty and travels
    // in full.
    return !IsOccupied() && flags == 0 && bet == 0 && cash == 0 && cards.empty();
}

} // namespace Poker
