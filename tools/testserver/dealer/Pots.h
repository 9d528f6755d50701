#pragma once

#include "tools/testserver/dealer/DealerSeat.h"

#include <vector>

namespace TestServer {

struct SPot {
    int amount = 0;
    std::vector<int> eligible; // seat indices that can win it
};

// Splits what the seats put in over the hand into the main pot and the side
// pots that players all in for less cannot win.
class CPots {
public:
    static std::vector<SPot> Split(const DealerSeats& seats);
};

} // namespace TestServer
