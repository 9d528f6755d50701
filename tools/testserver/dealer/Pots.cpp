/*
 * Cuts the stakes of a hand into layers, one per distinct stake of a live seat, and names for each
 * layer the live seats that paid it in full.
 */
#include "tools/testserver/dealer/Pots.h"

#include <algorithm>
#include <set>

namespace TestServer {

std::vector<SPot> CPots::Split(const DealerSeats& seats) {
    std::set<int> levels;
    for (const auto& seat : seats)
        if (seat.Live() && seat.committed > 0)
            levels.insert(seat.committed);
    std::vector<SPot> pots;
    int below = 0, allocated = 0, total = 0;
    for (const auto& seat : seats)
        total += seat.committed;
    for (int level : levels) {
        SPot pot;
        for (int i = 0; i < static_cast<int>(seats.size()); ++i) {
            const auto& seat = seats[static_cast<unsigned>(i)];
            // With live stakes of 50, 100 and 100, level 50 takes 50 from each seat, 150 in all;
            // level 100 takes 0, 50 and 50.
            pot.amount += std::clamp(seat.committed, below, level) - below;
            if (seat.Live() && seat.committed >= level)
                pot.eligible.push_back(i);
        }
        allocated += pot.amount;
        below = level;
        pots.push_back(std::move(pot));
    }
    // Chips of folded seats above every live seat's stake belong to the last pot.
    if (!pots.empty())
        pots.back().amount += total - allocated;
    return pots;
}

} // namespace TestServer
