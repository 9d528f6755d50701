#pragma once

#include "tools/testserver/dealer/BettingRound.h"

#include <map>
#include <string>
#include <utility>
#include <vector>

namespace TestServer {

// What the scripted opponents do: the moves listed for a hand and seat, in
// turn ("fold", "check", "call", "bet N", "raise N" with N the cents put in,
// "allin"); once they run out, or when one is not legal now, a check when it
// is free and a call otherwise.
class COpponentScript {
public:
    // Throws std::runtime_error for a move it cannot read.
    void Add(int hand, int seat, const std::vector<std::string>& moves);
    SMove Next(int hand, int seat, const SChoice& choice);

private:
    using Key = std::pair<int, int>;
    std::map<Key, std::vector<SMove>> m_moves;
    std::map<Key, std::size_t> m_used;
};

} // namespace TestServer
