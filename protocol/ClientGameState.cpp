/*
 * Moves a whole table state to and from its binary form, dumps it as text and answers a few
 * questions about the seats. Save, Load and Size all go through the one field list in WireFields,
 * so a field added there reaches all three, while ToString names its fields separately and must be
 * extended by hand. Seats and desk bring their own wire forms, and the three lists each start with
 * a one-byte count.
 */
#include "protocol/ClientGameState.h"

#include "protocol/ByteCountedList.h"
#include "protocol/Money.h"
#include "protocol/RecordText.h"
#include "protocol/RecordWire.h"
#include "protocol/TextConverter.h"

#include <algorithm>

namespace Poker {

namespace {

// Seats kept by the resize hold their old values until their own Load overwrites them or, for an
// empty seat, resets them.
inline constexpr CByteCountedList<std::vector<CClientSeat>, CSerializer<ISerializable>,
                                  ListLoad::Resize>
    SeatList{TheSerializer<ISerializable>, ByteCount::Unsigned, "seats"};
inline constexpr CByteCountedList<std::vector<int>, CSerializer<int>, ListLoad::Refill> SidePotList{
    TheSerializer<int>, ByteCount::Unsigned, "side pots"};
// A set can't be resized and its elements are const, so it has to be refilled by insertion; a
// repeated code collapses into one entry.
inline constexpr CByteCountedList<std::set<int>, CAsSerializer<int, char>, ListLoad::Refill>
    ActionSet{TheAsSerializer<int, char>, ByteCount::Unsigned, "actions"};

} // namespace

// The order of the visits is the wire format: swapping two lines or changing a width breaks
// exchange with the server. Being a template defined in this file, it can be instantiated
// implicitly only here.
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
    // A signed form, because -1 stands for a pause without an end.
    visit(TheAsSerializer<int, short>, self.breakedSec);
    visit(TheAsSerializer<unsigned, unsigned short>, self.secPerMove);
    visit(TheAsSerializer<unsigned, unsigned short>, self.secRemains);
    visit(TheSerializer<bool>, self.losing);
    visit(TheSerializer<std::string>, self.highCName);
    visit(TheSerializer<std::string>, self.lowCName);
}

void CClientGameState::Save(std::ostream& os) const {
    SaveWireFields(*this, os);
}

void CClientGameState::Load(std::istream& is) {
    LoadWireFields(*this, is);
}

std::uint32_t CClientGameState::Size() const {
    return WireFieldsSize(*this);
}

std::string CClientGameState::ToString() const {
    std::string text = "CClientGameState( tableState=" + std::to_string(tableState);
    for (std::size_t i = 0; i < seats.size(); ++i)
        text += "\n    (" + std::to_string(i) + ") " + seats[i].ToString();
    text += "\n" + desk.ToString();
    text += "\nSide pots [ ";
    for (int pot : sidePots)
        text += FormatMoney(pot) + " ";
    text += "]\nAvailable[";
    // The set yields the codes in ascending order, whatever order they arrived in.
    for (int action : availableActions)
        text += ThePlayerActionConverter.GetByValue(action).key + " ";
    text += "] )";
    text += "\ndealerIdx=" + UnsignedText(dealerIdx) + "   activeIdx=" + UnsignedText(activeIdx) +
            "   clientIdx=" + UnsignedText(clientIdx);
    text += "\ngameId=" + UnsignedText(gameId) + "   tableId=" + UnsignedText(tableId) +
            "   tournId=" + UnsignedText(tournId);
    text += "\ntournLevel=" + UnsignedText(tournLevel) + "   roundN=" + UnsignedText(roundN);
    text +=
        "\ncallFunds=" + FormatMoney(callFunds) + "   minRaiseFunds=" + FormatMoney(minRaiseFunds) +
        "   maxRaiseFunds=" + FormatMoney(maxRaiseFunds) + "   stepFunds=" + FormatMoney(stepFunds);
    text += "\nbreaked=" + std::to_string(int{breaked}) +
            "   breakedSec=" + std::to_string(breakedSec) +
            "   secPerMove=" + std::to_string(secPerMove) +
            "   secRemains=" + std::to_string(secRemains);
    text += "\nlosing=" + std::to_string(int{losing}) + " highCName=" + highCName +
            " lowCName=" + lowCName;
    return text;
}

// Counts seats with a player id; a seat that only carries flags or chips is left out, though it
// isn't empty on the wire.
unsigned CClientGameState::OccupiedSeatCount() const {
    return static_cast<unsigned>(std::count_if(
        seats.begin(), seats.end(), [](const CClientSeat& s) { return s.IsOccupied(); }));
}

// Starting from 0 gives 0 for a table without seats or bets.
int CClientGameState::MaxBet() const {
    int maxBet = 0;
    for (const auto& seat : seats)
        maxBet = std::max(maxBet, seat.bet);
    return maxBet;
}

// Seats not dealt in are skipped whatever cards they hold, so the result is also true when nobody
// is dealt in.
bool CClientGameState::EachPlayingSeatHasOneCard() const {
    return std::all_of(seats.begin(), seats.end(), [](const CClientSeat& s) {
        return !(s.flags & CBaseSeat::DealtInFlag) || s.cards.size() == 1;
    });
}

} // namespace Poker
