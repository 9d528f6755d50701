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
// Five to seven distinct cards that may all be used (hold'em, stud), and omaha's two own
// and three board cards, are evaluated on bit masks of the cards; every other card set
// goes through the search over every allowed selection. Both give the same results.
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

    // The same results by the search over every allowed selection, whatever the cards: the
    // reference the bit-mask evaluation is measured and checked against.
    CHandRank SearchHighHand() const;
    CHandRank SearchLowHand() const;

private:
    enum Tag : std::int32_t { Empty = 0, Own = 1, Board = 2 };
    struct Entry {
        std::int32_t card = -1;
        std::int32_t tag = Empty;
    };
    // How SetCards found the cards can be evaluated.
    enum class Path : std::uint8_t {
        Search,      // anything else
        AnyFive,     // five to seven distinct cards, every five of them allowed
        TwoAndThree, // distinct cards, exactly two of 2..4 own and three of 3..5 board used
    };
    struct SortedCards;

    bool Load(const std::vector<int>& cards, Tag tag);
    Path ChoosePath(bool distinct) const;
    SortedCards Sorted() const;
    template <bool High> CHandRank Search() const;

    unsigned m_count = 0;
    unsigned m_maxOwn = 0;
    unsigned m_maxBoard = 0;
    unsigned m_ownCount = 0;
    unsigned m_boardCount = 0;
    Path m_path = Path::Search;
    // In the order loaded: the own cards, then the board cards; places from m_count on are
    // not used.
    std::array<Entry, MaxCards> m_entries{};

    // Filled for every card set, read on the bit-mask paths only: bit c set for each card
    // c held; for each suit s the ranks held, bit 16 s + r for rank r; and how many cards
    // of each suit, in bits 8 s to 8 s + 7.
    std::uint64_t m_ownCards = 0;
    std::uint64_t m_boardCards = 0;
    std::uint64_t m_suitRanks = 0;
    std::uint32_t m_suitCounts = 0;
};
