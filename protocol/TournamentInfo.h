#pragma once

#include "protocol/Serializer.h"
#include "protocol/WireRecord.h"

#include <string>

namespace Poker {

// A tournament as the lobby lists it.
class CTournamentInfo : public CWireRecord<CTournamentInfo> {
public:
    static constexpr const char* ListTypeName = "CTournamentsInfo";

    // Bits of `options`.
    static constexpr int BreakOption = 1; // "br" when set, "pl" when clear
    static constexpr int PrivateOption = 2;
    static constexpr int RegularOption = 4; // isRegular

    int id = 0;
    std::string name;
    int ttype = 'S'; // TournamentType letter
    int state = 'A'; // TournamentState letter
    std::string start;
    int buyIn = 0;     // cents; what each entrant adds to the prize pool
    int entryFee = -1; // cents; shown only from 1 up
    int entrants = 0;
    int players = 0;
    int gtype = 'H';     // GameType letter
    int moneyType = 'P'; // MoneyType letter
    int ptype = 'F';     // PotType letter
    int speed = 5;       // GameSpeed code
    int maxPl = 0;
    int options = 0;

    std::string ToString() const override;
    virtual std::string DetailsText() const;

    // The prize in cents of each player who shares the places first to last
    // (0 is the winner); 0 when first is past last. The pool is taken in
    // 64 bits, so a large field of large buy-ins does not wrap it.
    int PrizeForPlaces(int first, int last) const;

    // The wire order differs from the declared order.
    template <class Self, class Visit> static void WireFields(Self& self, Visit& visit) {
        visit(TheSerializer<int>, self.id);
        visit(TheSerializer<std::string>, self.name);
        visit(TheAsSerializer<int, char>, self.state);
        visit(TheSerializer<std::string>, self.start);
        visit(TheSerializer<int>, self.buyIn);
        visit(TheSerializer<int>, self.entryFee);
        visit(TheSerializer<int>, self.entrants);
        visit(TheSerializer<int>, self.players);
        visit(TheAsSerializer<int, char>, self.gtype);
        visit(TheAsSerializer<int, char>, self.moneyType);
        visit(TheAsSerializer<int, unsigned char>, self.speed);
        visit(TheAsSerializer<int, char>, self.ptype);
        visit(TheAsSerializer<int, char>, self.ttype);
        visit(TheSerializer<int>, self.maxPl);
        visit(TheAsSerializer<int, char>, self.options);
    }
};

} // namespace Poker
