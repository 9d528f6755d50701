#pragma once

#include "protocol/HandRank.h"

#include <array>
#include <cstdint>
#include <vector>

// Finds the best high hand and the best eight-or-better low hand of at most five cards
// that a seat makes of its own cards and the board, using at most maxOwn own and maxBoard
// board cards (hold'em 2 and 5, omaha 2 and 3, stud 7 and 0). Among equal hands the
// selection that comes first in the ordered search over the sorted cards wins, so that
// the cards marked on the table stay the same from one evaluation to the next.
//
// The caller creates one evaluator for an evaluation on its own thread; the searches
// allocate nothing.
class CHandEvaluator {
public:
    static constexpr unsigned MaxCards = 12;

    // Throws std::invalid_argument, and keeps what was loaded before, for more than
    // MaxCards cards in all or a card value outside NoCard..51.
    void SetCards(const std::vector<int>& own, const std::vector<int>& board, unsigned maxOwn,
                  unsigned maxBoard);

    CHandRank BestHighHand() const;
    CHandRank BestLowHand() const;

private:
    enum Tag : std::int32_t { Empty = 0, Own = 1, Board = 2 };
    struct Entry {
        std::int32_t card = -1;
        std::int32_t tag = Empty;
    };

    void Load(const std::vector<int>& cards, Tag tag);
    void Sort();
    void Index();
    template <bool High> CHandRank Search() const;

    unsigned m_count = 0;
    unsigned m_maxOwn = 0;
    unsigned m_maxBoard = 0;
    unsigned m_ownCount = 0;
    unsigned m_boardCount = 0;
    // Highest card value first once loaded; places from m_count on are empty.
    std::array<Entry, MaxCards> m_entries{};

    // The sorted entries as the search reads them, with one place more that holds no card:
    // rank (-1 for NoCard), suit as one bit of four (none for NoCard), and whether the card
    // is an own card.
    std::array<std::int8_t, MaxCards + 1> m_rank{};
    std::array<std::uint8_t, MaxCards + 1> m_suitBit{};
    std::array<std::uint8_t, MaxCards + 1> m_isOwn{};
};
