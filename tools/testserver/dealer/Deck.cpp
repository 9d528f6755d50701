/*
 * Yields one full card order per hand: the listed decks in turn, then shuffles from one generator
 * whose state carries over between hands.
 */
#include "tools/testserver/dealer/Deck.h"

#include "protocol/Card.h"

#include <algorithm>
#include <numeric>

namespace TestServer {

CDeck::CDeck(std::vector<std::vector<int>> listed, std::uint32_t seed)
    : m_listed(std::move(listed)), m_random(seed) {}

std::vector<int> CDeck::NextHand() {
    std::vector<int> all(Poker::DeckSize);
    std::iota(all.begin(), all.end(), 0);
    if (m_next >= m_listed.size()) {
        std::shuffle(all.begin(), all.end(), m_random);
        return all;
    }
    // A list of 5, 2 is dealt as 5, 2, 0, 1, 3, 4, 6 and so on.
    std::vector<int> cards = m_listed[m_next++];
    for (int card : all)
        if (std::find(cards.begin(), cards.end(), card) == cards.end())
            cards.push_back(card);
    return cards;
}

} // namespace TestServer
