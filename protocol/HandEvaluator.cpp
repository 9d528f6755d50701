#include "protocol/HandEvaluator.h"

#include "protocol/Card.h"

#include <algorithm>
#include <bit>
#include <stdexcept>

// The search looks at the same selections as a depth-first walk over the cards sorted
// highest first, taking cards in increasing place order within the own and board limits,
// and it keeps the same winner. Each selection is reduced to one number whose order is
// the order of CHandRank::Compare within the search's direction:
//
//   bits 28..31  category (a low category offset by 4)
//   bits 24..27  rank + 1 of the card that decides first (full house: the three; pair: the pair)
//   bits 20..23  rank + 1 of the card that decides next (the second pair, the full house's pair)
//   bits  0..19  rank + 1 of the five places, highest first, where kickers decide
//
// Below that number sits the selection's bit mask. A selection listed earlier by the walk
// holds the highest card place that two equal selections differ in, and that card has the
// higher bit, so the largest (number, mask) is the walk's first best hand.

namespace {

using Poker::AceRank;

constexpr int LowCategoryOffset = 4;

// One selection, highest card first; absent places have rank -1.
struct Selection {
    std::array<int, 5> rank{-1, -1, -1, -1, -1};
    std::array<int, 5> suit{};
};

// What the pairs of a hand make of it, by which neighbouring places share a rank.
struct PairShape {
    std::int8_t category;
    std::int8_t lead;   // the place whose rank decides first, or -1
    std::int8_t second; // the place whose rank decides next, or -1
    bool kickers;       // whether the five ranks decide after them
};

// same: bit i set when places i and i + 1 both hold cards of one rank.
constexpr PairShape MakePairShape(unsigned same) {
    auto joined = [same](int from, int to) { // places from..to all share one rank
        for (int i = from; i < to; ++i)
            if (!(same >> i & 1))
                return false;
        return true;
    };
    int first = -1, second = -1;
    for (int i = 3; i >= 0; --i)
        if (same >> i & 1)
            first = i;
    for (int j = 3; first >= 0 && j >= first + 2; --j)
        if (same >> j & 1)
            second = j;
    int middle = 0; // cards that have the rank of the third card
    for (int k = 0; k < 5; ++k)
        middle += k < 2 ? joined(k, 2) : joined(2, k);
    if (middle == 4)
        return {CHandRank::FourOfAKind, 1, -1, true};
    if (middle == 3 && second >= 0)
        return {CHandRank::FullHouse, 2, static_cast<std::int8_t>(joined(0, 2) ? 3 : 0), false};
    if (middle == 3)
        return {CHandRank::ThreeOfAKind, 2, -1, true};
    if (second >= 0)
        return {CHandRank::TwoPair, static_cast<std::int8_t>(first),
                static_cast<std::int8_t>(second), true};
    if (first >= 0)
        return {CHandRank::OnePair, static_cast<std::int8_t>(first), -1, true};
    return {CHandRank::HighCard, -1, -1, true};
}

constexpr std::array<PairShape, 16> PairShapes = [] {
    std::array<PairShape, 16> shapes{};
    for (unsigned same = 0; same < shapes.size(); ++same)
        shapes[same] = MakePairShape(same);
    return shapes;
}();

constexpr std::uint32_t Nibble(int rank) { return static_cast<std::uint32_t>(rank + 1); }

std::uint32_t Category(int category) { return static_cast<std::uint32_t>(category) << 28; }

std::uint32_t Kickers(const std::array<int, 5>& rank) {
    return Nibble(rank[0]) << 16 | Nibble(rank[1]) << 12 | Nibble(rank[2]) << 8 |
           Nibble(rank[3]) << 4 | Nibble(rank[4]);
}

unsigned SameRankBits(const std::array<int, 5>& rank) {
    unsigned same = 0;
    for (unsigned i = 0; i < 4; ++i)
        same |= static_cast<unsigned>(rank[i] >= 0 && rank[i] == rank[i + 1]) << i;
    return same;
}

bool IsFlush(const Selection& s) {
    return s.rank[4] >= 0 && s.suit[0] == s.suit[1] && s.suit[0] == s.suit[2] &&
           s.suit[0] == s.suit[3] && s.suit[0] == s.suit[4];
}

// Five distinct ranks in a run, or the wheel: an ace over 5 4 3 2.
bool IsStraight(const std::array<int, 5>& rank, unsigned same) {
    return same == 0 && rank[4] >= 0 &&
           (rank[0] - rank[4] == 4 || (rank[0] == AceRank && rank[1] == 3));
}

std::uint32_t HighKey(const Selection& s) {
    const auto& r = s.rank;
    unsigned same = SameRankBits(r);
    const PairShape& shape = PairShapes[same];
    if (shape.category < CHandRank::FullHouse) {
        bool flush = IsFlush(s);
        if (IsStraight(r, same)) {
            int top = r[0] == AceRank && r[4] == 0 ? r[1] : r[0];
            int category = !flush                                 ? CHandRank::Straight
                           : r[0] == AceRank && r[1] == AceRank - 1 ? CHandRank::RoyalFlush
                                                                    : CHandRank::StraightFlush;
            return Category(category) | Nibble(top) << 24;
        }
        if (flush)
            return Category(CHandRank::Flush) | Kickers(r);
    }
    std::uint32_t key = Category(shape.category);
    if (shape.lead >= 0)
        key |= Nibble(r[shape.lead]) << 24;
    if (shape.second >= 0)
        key |= Nibble(r[shape.second]) << 20;
    if (shape.kickers)
        key |= Kickers(r);
    return key;
}

// Eight or better: no pair, and the highest card, an ace counting lowest, is 5 to 8.
std::uint32_t LowKey(const Selection& s) {
    const auto& r = s.rank;
    bool aceFirst = r[0] == AceRank;
    int top = aceFirst ? r[1] : r[0];
    if (SameRankBits(r) != 0 || top < 3 || top > 6)
        return Category(CHandRank::NoLow + LowCategoryOffset) | Kickers(r);
    std::uint32_t values = aceFirst ? Kickers({r[1], r[2], r[3], r[4], -1}) : Kickers(r);
    return Category(top - 7 + LowCategoryOffset) | values;
}

// Calls visit with every mask of `size` bits among the low `count` bits.
template <class Visit>
void ForEachCombination(unsigned count, unsigned size, Visit visit) {
    if (size == 0) {
        visit(0u);
        return;
    }
    const std::uint32_t end = 1u << count;
    for (std::uint32_t mask = (1u << size) - 1; mask < end;) {
        visit(mask);
        std::uint32_t low = mask & (~mask + 1);
        std::uint32_t ripple = mask + low;
        mask = ripple | (((mask ^ ripple) >> 2) >> std::countr_zero(low));
    }
}

unsigned HighestBit(std::uint32_t mask) { return static_cast<unsigned>(std::bit_width(mask)) - 1; }

} // namespace

void CHandEvaluator::SetCards(const std::vector<int>& own, const std::vector<int>& board,
                              unsigned maxOwn, unsigned maxBoard) {
    auto valid = [](int card) { return card >= Poker::NoCard && card < Poker::DeckSize; };
    if (own.size() + board.size() > MaxCards || !std::all_of(own.begin(), own.end(), valid) ||
        !std::all_of(board.begin(), board.end(), valid))
        throw std::invalid_argument("ERROR: invalid cards sets for evaluate.");
    m_maxOwn = maxOwn;
    m_maxBoard = maxBoard;
    m_count = 0;
    m_entries.fill({});
    Load(own, Own);
    Load(board, Board);
    m_ownCount = static_cast<unsigned>(own.size());
    m_boardCount = static_cast<unsigned>(board.size());
    Sort();
    Index();
}

void CHandEvaluator::Load(const std::vector<int>& cards, Tag tag) {
    for (int card : cards)
        m_entries[m_count++] = {card, tag};
}

// A selection sort that swaps the first of the largest remaining cards into each place:
// which of two equal cards comes first decides which of them the search keeps.
void CHandEvaluator::Sort() {
    for (unsigned place = 0; place < m_count; ++place) {
        unsigned largest = place;
        for (unsigned i = place + 1; i < m_count; ++i)
            if (m_entries[i].card > m_entries[largest].card)
                largest = i;
        std::swap(m_entries[place], m_entries[largest]);
    }
}

void CHandEvaluator::Index() {
    m_ownBits = m_boardBits = 0;
    for (unsigned place = 0; place < m_count; ++place) {
        unsigned bit = m_count - 1 - place;
        const Entry& entry = m_entries[place];
        m_rankByBit[bit] = static_cast<std::int8_t>(Poker::CardRank(entry.card));
        m_suitByBit[bit] = static_cast<std::int8_t>(Poker::CardSuit(entry.card));
        (entry.tag == Own ? m_ownBits : m_boardBits) |= 1u << bit;
    }
}

template <bool High>
CHandRank CHandEvaluator::Search() const {
    const unsigned ownLimit = std::min(m_maxOwn, m_ownCount);
    const unsigned boardLimit = std::min(m_maxBoard, m_boardCount);
    // A selection takes cards until it has five or no further card is allowed.
    const unsigned size = std::min(5u, ownLimit + boardLimit);
    const bool capped = ownLimit < m_ownCount || boardLimit < m_boardCount;

    std::uint64_t best = 0;
    bool found = false;
    ForEachCombination(m_count, size, [&](std::uint32_t mask) {
        if (capped && (static_cast<unsigned>(std::popcount(mask & m_ownBits)) > ownLimit ||
                       static_cast<unsigned>(std::popcount(mask & m_boardBits)) > boardLimit))
            return;
        Selection s;
        for (unsigned place = 0, rest = mask; rest != 0; ++place) {
            unsigned bit = HighestBit(rest);
            s.rank[place] = m_rankByBit[bit];
            s.suit[place] = m_suitByBit[bit];
            rest &= ~(1u << bit);
        }
        std::uint32_t key = High ? HighKey(s) : ~LowKey(s);
        std::uint64_t value = static_cast<std::uint64_t>(key) << MaxCards | mask;
        if (!found || value > best) {
            best = value;
            found = true;
        }
    });

    CHandRank hand;
    if (!found)
        return hand;
    std::uint32_t key = static_cast<std::uint32_t>(best >> MaxCards);
    key = High ? key : ~key;
    hand.category = static_cast<std::int32_t>(key >> 28) - (High ? 0 : LowCategoryOffset);
    auto mask = static_cast<std::uint32_t>(best & ((1u << MaxCards) - 1));
    for (unsigned place = 0; mask != 0; ++place) {
        unsigned bit = HighestBit(mask);
        hand.cards[place] = m_entries[m_count - 1 - bit].card;
        mask &= ~(1u << bit);
    }
    return hand;
}

CHandRank CHandEvaluator::BestHighHand() const { return Search<true>(); }

CHandRank CHandEvaluator::BestLowHand() const { return Search<false>(); }
