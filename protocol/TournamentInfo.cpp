/*
 * Builds the one-line text of a listed tournament and computes prizes in cents from the shares
 * WinShare gives.
 */
#include "protocol/TournamentInfo.h"

#include "protocol/RecordText.h"
#include "protocol/TournamentTables.h"

#include <algorithm>
#include <climits>
#include <cstdint>

namespace Poker {

// DetailsText is virtual, so the fields a derived record adds also appear here, inside the same
// CTournamentInfo wrapper.
std::string CTournamentInfo::ToString() const {
    return "CTournamentInfo( " + DetailsText() + " )";
}

std::string CTournamentInfo::DetailsText() const {
    std::string text =
        "id=" + UnsignedText(id) + ", name=" + name + ", state=" + static_cast<char>(state) +
        ", players=" + UnsignedText(players) + "/" + UnsignedText(entrants) +
        ((options & BreakOption) ? ", br " : ", pl ") + ", ttype=" + static_cast<char>(ttype) +
        ", gtype=" + static_cast<char>(gtype) + ", ptype=" + static_cast<char>(ptype) +
        ", maxPl=" + UnsignedText(maxPl) + ", start=" + start;
    if (options & PrivateOption)
        text += ", [private] ";
    return text;
}

// Averages the truncated shares of the places: buyIn 1000 and 10 entrants make a pool of 10000, so
// places 1 to 2 give (3000 + 2000) / 2 = 2500.
int CTournamentInfo::PrizeForPlaces(int first, int last) const {
    if (first > last)
        return 0;
    const auto pool = static_cast<double>(static_cast<std::int64_t>(buyIn) * entrants);
    std::int64_t sum = 0;
    // The 64-bit counter can step past a last of INT_MAX without overflowing.
    for (std::int64_t place = first; place <= last; ++place)
        sum += static_cast<std::int64_t>(WinShare(static_cast<int>(place), entrants) * pool);
    const std::int64_t prize = sum / (static_cast<std::int64_t>(last) - first + 1);
    return static_cast<int>(std::clamp<std::int64_t>(prize, INT_MIN, INT_MAX));
}

} // namespace Poker
