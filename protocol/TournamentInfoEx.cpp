/*
 * Extends the base tournament text with the schedule and structure fields.
 */
#include "protocol/TournamentInfoEx.h"

#include "protocol/RecordText.h"

namespace Poker {

// The base text comes first. isRegular is not a field of its own but a bit of the inherited
// options, and std::to_string keeps the sign of a negative startFunds.
std::string CTournamentInfoEx::DetailsText() const {
    return CTournamentInfo::DetailsText() + ", level=" + UnsignedText(level) +
           ", lastEvent=" + lastEvent + ", seatingTime=" + UnsignedText(seatingTime) +
           ", playingTime=" + UnsignedText(playingTime) + ", breakTime=" + UnsignedText(breakTime) +
           ", levelTime=" + UnsignedText(levelTime) +
           ", isRegular=" + ((options & RegularOption) ? "1" : "0") +
           ", regularPeriod=" + UnsignedText(regularPeriod) +
           ", minPlayers=" + UnsignedText(minPlayers) +
           ", startFunds=" + std::to_string(startFunds) + ", tableSize=" + UnsignedText(tableSize) +
           ", registrationDate=" + registrationDate;
}

} // namespace Poker
