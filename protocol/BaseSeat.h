#pragma once

#include "protocol/ByteCountedList.h"
#include "protocol/Serializer.h"
#include "protocol/WireRecord.h"

#include <string>
#include <vector>

namespace Poker {

// One seat at a table: its state bits, the chips in front of it, its current
// bet and its cards.
class CBaseSeat : public CWireRecord<CBaseSeat> {
public:
    // Bits of `flags` that the client reads; the others travel untouched.
    static constexpr unsigned SittingOutFlag = 0x1; // away from the table
    static constexpr unsigned DealtInFlag = 0x2;    // has cards in the running hand
    // Own seat only: the pre-selected call and raise amounts take one more
    // raise step when the own bet already equals the highest bet.
    static constexpr unsigned ExtraStepFlag = 0x4;
    static constexpr unsigned AutoPlayFlag = 0x8; // the server plays for the player
    static constexpr unsigned FemaleFlag = 0x40;
    static constexpr unsigned HeldSeatFlag = 0x100;      // kept for an absent player
    static constexpr unsigned AvatarChangedFlag = 0x400; // fetch the player's picture again

    unsigned flags = 0;     // 16 bits on the wire
    int cash = 0;           // cents
    int bet = 0;            // cents
    std::vector<int> cards; // -1 for a card face down

    std::string ToString() const override;
    virtual bool IsOccupied() const = 0;

    // Dealt in, with at least one card and none of them face down.
    bool HasKnownCards() const;

    // Chip moves of the animation. PutToBet moves the amount, but nothing
    // below 0 and nothing beyond the cash, from the cash to the bet.
    void PutToBet(int amount);
    // The bet has gone to the pot.
    void ClearBet() { bet = 0; }
    // The bet comes back to the cash.
    void ReturnBet();

    template <class Self, class Visit> static void WireFields(Self& self, Visit& visit) {
        visit(TheAsSerializer<unsigned, unsigned short>, self.flags);
        visit(TheSerializer<int>, self.cash);
        visit(TheSerializer<int>, self.bet);
        visit(TheCardListSerializer, self.cards);
    }
};

} // namespace Poker
