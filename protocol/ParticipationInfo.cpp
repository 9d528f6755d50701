/*
 * Prints a participation record on one line, with the rake converted from thousandths.
 */
#include "protocol/ParticipationInfo.h"

#include "protocol/RecordText.h"

#include <sstream>

namespace Poker {

std::string CParticipationInfo::ToString() const {
    // A stream drops trailing zeros, so a rake of 1500 reads 1.5, where std::to_string would give
    // 1.500000.
    std::ostringstream rakeText;
    rakeText << rake * 0.001;
    return "CParticipationInfo( plId=" + UnsignedText(plId) + ", bet=" + std::to_string(bet) +
           ", pot=" + std::to_string(pot) + ", isOut=" + TheSerializer<bool>.Print(isOut) +
           ", outRnd=" + UnsignedText(outRnd) + ", rake=" + rakeText.str() +
           ", isWin=" + TheSerializer<bool>.Print(isWin) + ", " + CardsToText(cards) + " )";
}

} // namespace Poker
