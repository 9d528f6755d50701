#pragma once

#include <cstdint>
#include <random>
#include <vector>

namespace TestServer {

// The cards of each hand: the listed decks first, one per hand (a short list
// is completed by the missing cards in order), then seeded shuffles.
class CDeck {
public:
    CDeck(std::vector<std::vector<int>> listed, std::uint32_t seed);

    // All 52 cards in dealing order.
    std::vector<int> NextHand();

private:
    std::vector<std::vector<int>> m_listed;
    std::size_t m_next = 0;
    std::mt19937 m_random;
};

} // namespace TestServer
