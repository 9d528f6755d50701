#include "protocol/ClientGameState.h"

#include "protocol/ByteCountedList.h"
#include "protocol/RecordWire.h"

#include <algorithm>

namespace Poker {

namespace {

inline constexpr CByteCountedList<std::vector<CClientSeat>, CSerializer<ISerializable>,
                                  ListLoad::Resize>
    SeatList{TheSerializer<ISerializable>, ByteCount::Unsigned, "seats"};
inline constexpr CByteCountedList<std::vector<int>, CSerializer<int>, ListLoad::Refill> SidePotList{
    TheSerializer<int>, ByteCount::Unsigned, "side pots"};
inline constexpr CByteCountedList<std::set<int>, CAsSerializer<int, char>, ListLoad::Refill>
    ActionSet{TheAsSerializer<int, char>, ByteCount::Unsigned, "actions"};

} // namespace

template <class Self, class Visit> void CClientGameState::WireFields(Self& self, Visit& visit) {
    visit(TheAsSerializer<int, char>, self.tableState);
    visit(SeatList, self.seats);
    visit(TheSerializer<ISerializable>, self.desk);
    visit(SidePotList, self.sidePots);
    visit(ActionSet, self.availableActions);
    visit(TheAsSerializer<int, unsigned char>, self.dealerIdx);
    visit(TheAsSerializer<int, unsigned char>, self.activeIdx);
    visit(TheAsSerializer<int, unsigned char>, self.clientIdx);
    visit(TheSerializer<int>, self.gameId);
    visit(TheSerializer<int>, self.tableId);
    visit(TheSerializer<int>, self.tournId);
    visit(TheAsSerializer<int, unsigned char>, self.tournLevel);
    visit(TheAsSerializer<int, unsigned char>, self.roundN);
    visit(TheSerializer<int>, self.callFunds);
    visit(TheSerializer<int>, self.minRaiseFunds);
    visit(TheSerializer<int>, self.maxRaiseFunds);
    visit(TheSerializer<int>, self.stepFunds);
    visit(TheSerializer<bool>, self.breaked);
    visit(TheAsSerializer<int, short>, self.breakedSec);
    visit(TheAsSerializer<unsigned, unsigned short>, self.secPerMove);
    visit(TheAsSerializer<unsigned, unsigned short>, self.secRemains);
    visit(TheSerializer<bool>, self.losing);
    visit(TheSerializer<std::string>, self.highCName);
    visit(TheSerializer<std::string>, self.lowCName);
}

void CClientGameState::Save(std::ostream& os) const { SaveWireFields(*this, os); }

void CClientGameState::Load(std::istream& is) { LoadWireFields(*this, is); }

std::uint32_t CClientGameState::Size() const { return WireFieldsSize(*this); }

unsigned CClientGameState::OccupiedSeatCount() const {
    return static_cast<unsigned>(
        std::count_if(seats.begin(), seats.end(), [](const CClientSeat& s) { return s.IsOccupied(); }));
}

int CClientGameState::MaxBet() const {
    int maxBet = 0;
    for (const auto& seat : seats)
        maxBet = std::max(maxBet, seat.bet);
    return maxBet;
}

bool CClientGameState::EachPlayingSeatHasOneCard() const {
    return std::all_of(seats.begin(), seats.end(), [](const CClientSeat& s) {
        return !(s.flags & CBaseSeat::DealtInFlag) || s.cards.size() == 1;
    });
}

} // namespace Poker
