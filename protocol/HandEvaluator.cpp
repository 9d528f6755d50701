#include "protocol/HandEvaluator.h"

#include "protocol/Card.h"

#include <algorithm>
#include <bit>
#include <stdexcept>

// The hands the search looks at are those of a depth-first walk over the cards sorted
// highest first: each selection takes cards in increasing place order within the own and
// board limits until it has five or may take no further card; the first selection of the
// best hands wins. Those are the selections of min(5, usable own + usable board) places,
// and the search scans them from a fixed table, each reduced to one number:
//
//   bits 44..47  category (a low category offset by 4)
//   bits 40..43  rank + 1 of the card that decides first (full house: the three; pair: the pair)
//   bits 36..39  rank + 1 of the card that decides next (the second pair, the full house's pair)
//   bits 16..35  rank + 1 of the five places, highest first, where kickers decide
//   bits  0..11  the walk's order: bit 11 - p for each place p taken
//
// The upper part orders hands as CHandRank::Compare does. Of two selections the walk meets
// first the one that holds the highest card the two do not share, and that card's bit is
// the higher one: of equal hands, the largest number is the one the walk meets first.

namespace {

using Poker::AceRank;

constexpr int LowCategoryOffset = 4;
constexpr unsigned HandSize = 5;
constexpr unsigned Places = CHandEvaluator::MaxCards;
constexpr std::uint8_t NoCardPlace = Places; // the extra place that holds no card

// What the pairs of a hand make of it, by which neighbouring places share a rank: the
// category, and which nibbles of the five ranks (see Kickers) decide in which order.
struct PairShape {
    std::uint32_t base;        // the category's bits
    std::uint32_t leadShift;   // the nibble of the rank that decides first ...
    std::uint32_t leadMask;    // ... 0 when none does
    std::uint32_t secondShift; // the nibble of the rank that decides next ...
    std::uint32_t secondMask;  // ... 0 when none does
    std::uint32_t kickers;     // the five ranks then decide, or 0
};

constexpr std::uint32_t Category(int category) {
    return static_cast<std::uint32_t>(category) << 28;
}

constexpr std::uint32_t AllKickers = 0xFFFFF;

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
    auto shape = [](int category, int lead, int second, std::uint32_t kickers) {
        auto shift = [](int place) { return place < 0 ? 0u : 4u * (4 - place); };
        return PairShape{Category(category),     shift(lead), lead < 0 ? 0u : 0xFu, shift(second),
                         second < 0 ? 0u : 0xFu, kickers};
    };
    if (middle == 4)
        return shape(CHandRank::FourOfAKind, 1, -1, AllKickers);
    if (middle == 3 && second >= 0)
        return shape(CHandRank::FullHouse, 2, joined(0, 2) ? 3 : 0, 0);
    if (middle == 3)
        return shape(CHandRank::ThreeOfAKind, 2, -1, AllKickers);
    if (second >= 0)
        return shape(CHandRank::TwoPair, first, second, AllKickers);
    if (first >= 0)
        return shape(CHandRank::OnePair, first, -1, AllKickers);
    return shape(CHandRank::HighCard, -1, -1, AllKickers);
}

constexpr std::array<PairShape, 16> PairShapes = [] {
    std::array<PairShape, 16> shapes{};
    for (unsigned same = 0; same < shapes.size(); ++same)
        shapes[same] = MakePairShape(same);
    return shapes;
}();

// One selection: the places it takes, highest card first, NoCardPlace where it has fewer
// than five; and its rank in the walk's order.
struct Combination {
    std::array<std::uint8_t, HandSize> place;
    std::uint16_t order;
};

constexpr unsigned Binomial(unsigned n, unsigned k) {
    unsigned result = 1;
    for (unsigned i = 1; i <= k; ++i)
        result = result * (n - k + i) / i;
    return k > n ? 0 : result;
}

// Every selection of K of the twelve places, in increasing order of their highest place:
// the selections among the first n places are the first Binomial(n, K) entries.
template <unsigned K> constexpr std::array<Combination, Binomial(Places, K)> MakeCombinations() {
    std::array<Combination, Binomial(Places, K)> table{};
    std::uint32_t mask = (1u << K) - 1;
    for (auto& c : table) {
        c.place.fill(NoCardPlace);
        unsigned taken = 0;
        for (unsigned p = 0; p < Places; ++p)
            if (mask >> p & 1) {
                c.place[taken++] = static_cast<std::uint8_t>(p);
                c.order = static_cast<std::uint16_t>(c.order | 1u << (Places - 1 - p));
            }
        if (K == 0)
            break;
        // The next larger mask with K bits.
        std::uint32_t low = mask & (~mask + 1), ripple = mask + low;
        mask = ripple | (((mask ^ ripple) >> 2) / low);
    }
    return table;
}

template <unsigned K> constexpr auto Combinations = MakeCombinations<K>();

constexpr std::uint32_t Nibble(int rank) {
    return static_cast<std::uint32_t>(rank + 1);
}

// One selection's five places, highest card first; absent places have rank -1.
struct Hand {
    int r0, r1, r2, r3, r4;
    bool suited;        // five cards of one suit
    unsigned same;      // bit i: places i and i + 1 hold cards of one rank
    std::uint32_t kick; // rank + 1 of each place, a nibble each, the first place highest
};

[[gnu::always_inline]] inline std::uint32_t HighKey(const Hand& h) {
    const PairShape& shape = PairShapes[h.same];
    std::uint32_t key = shape.base | ((h.kick >> shape.leadShift) & shape.leadMask) << 24 |
                        ((h.kick >> shape.secondShift) & shape.secondMask) << 20 |
                        (h.kick & shape.kickers);
    // Five distinct ranks in a run, or the wheel: an ace over 5 4 3 2.
    bool straight =
        h.same == 0 && h.r4 >= 0 && (h.r0 - h.r4 == 4 || (h.r0 == AceRank && h.r1 == 3));
    if (!straight && !h.suited)
        return key;
    if (shape.base >= Category(CHandRank::FullHouse))
        return key;
    if (!straight)
        return Category(CHandRank::Flush) | h.kick;
    int top = h.r0 == AceRank && h.r4 == 0 ? h.r1 : h.r0;
    int category = !h.suited                                ? CHandRank::Straight
                   : h.r0 == AceRank && h.r1 == AceRank - 1 ? CHandRank::RoyalFlush
                                                            : CHandRank::StraightFlush;
    return Category(category) | Nibble(top) << 24;
}

// Eight or better: no pair, and the highest card, an ace counting lowest, is 5 to 8.
[[gnu::always_inline]] inline std::uint32_t LowKey(const Hand& h) {
    bool aceFirst = h.r0 == AceRank;
    int top = aceFirst ? h.r1 : h.r0;
    bool low = h.same == 0 && top >= 3 && top <= 6;
    // The ace counts 0 and goes to the end.
    std::uint32_t values = aceFirst ? (h.kick << 4) & AllKickers : h.kick;
    return low ? Category(top - 7 + LowCategoryOffset) | values
               : Category(CHandRank::NoLow + LowCategoryOffset) | h.kick;
}

bool IsCardValue(int card) {
    return card >= Poker::NoCard && card < Poker::DeckSize;
}

} // namespace

void CHandEvaluator::SetCards(const std::vector<int>& own, const std::vector<int>& board,
                              unsigned maxOwn, unsigned maxBoard) {
    if (own.size() + board.size() > MaxCards || !std::all_of(own.begin(), own.end(), IsCardValue) ||
        !std::all_of(board.begin(), board.end(), IsCardValue))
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
// which of two equal cards comes first decides which of them the search keeps. Distinct
// cards come out in the same order from one pass over a set of card values.
void CHandEvaluator::Sort() {
    std::uint64_t values = 0, own = 0;
    bool repeated = false;
    for (unsigned i = 0; i < m_count; ++i) {
        std::uint64_t bit = std::uint64_t{1} << (m_entries[i].card + 1);
        repeated = repeated || (values & bit) != 0;
        values |= bit;
        own |= m_entries[i].tag == Own ? bit : 0;
    }
    if (!repeated) {
        for (unsigned place = 0; values != 0; ++place) {
            int bit = std::bit_width(values) - 1;
            m_entries[place] = {bit - 1, (own >> bit & 1) != 0 ? Own : Board};
            values &= ~(std::uint64_t{1} << bit);
        }
        return;
    }
    for (unsigned place = 0; place < m_count; ++place) {
        unsigned largest = place;
        for (unsigned i = place + 1; i < m_count; ++i)
            if (m_entries[i].card > m_entries[largest].card)
                largest = i;
        std::swap(m_entries[place], m_entries[largest]);
    }
}

void CHandEvaluator::Index() {
    for (unsigned place = 0; place <= MaxCards; ++place) {
        int card = place < m_count ? m_entries[place].card : Poker::NoCard;
        m_rank[place] = static_cast<std::int8_t>(Poker::CardRank(card));
        m_suitBit[place] =
            static_cast<std::uint8_t>(card == Poker::NoCard ? 0 : 1u << Poker::CardSuit(card));
        m_isOwn[place] = place < m_count && m_entries[place].tag == Own;
    }
}

namespace {

// The largest number (see the top of the file) of the selections of K of the first
// `count` places that use at most ownLimit own and boardLimit board cards.
template <bool High, unsigned K>
std::uint64_t Scan(const std::int8_t* rank, const std::uint8_t* suitBit, const std::uint8_t* isOwn,
                   unsigned count, unsigned ownLimit, unsigned boardLimit) {
    std::uint64_t best = 0;
    const unsigned n = Binomial(count, K);
    for (unsigned i = 0; i < n; ++i) {
        const auto& [p, order] = Combinations<K>[i];
        unsigned own = isOwn[p[0]] + isOwn[p[1]] + isOwn[p[2]] + isOwn[p[3]] + isOwn[p[4]];
        if (own > ownLimit || K - own > boardLimit)
            continue;
        Hand h;
        h.r0 = rank[p[0]];
        h.r1 = rank[p[1]];
        h.r2 = rank[p[2]];
        h.r3 = rank[p[3]];
        h.r4 = rank[p[4]];
        h.suited =
            (suitBit[p[0]] & suitBit[p[1]] & suitBit[p[2]] & suitBit[p[3]] & suitBit[p[4]]) != 0;
        h.same = (h.r0 >= 0 && h.r0 == h.r1) | (h.r1 >= 0 && h.r1 == h.r2) << 1 |
                 (h.r2 >= 0 && h.r2 == h.r3) << 2 | (h.r3 >= 0 && h.r3 == h.r4) << 3;
        h.kick = Nibble(h.r0) << 16 | Nibble(h.r1) << 12 | Nibble(h.r2) << 8 | Nibble(h.r3) << 4 |
                 Nibble(h.r4);
        std::uint32_t key = High ? HighKey(h) : ~LowKey(h);
        best = std::max(best, std::uint64_t{key} << 16 | order);
    }
    return best;
}

} // namespace

template <bool High> CHandRank CHandEvaluator::Search() const {
    const unsigned ownLimit = std::min(m_maxOwn, m_ownCount);
    const unsigned boardLimit = std::min(m_maxBoard, m_boardCount);
    const unsigned size = std::min(HandSize, ownLimit + boardLimit);
    using ScanFunction = std::uint64_t (*)(const std::int8_t*, const std::uint8_t*,
                                           const std::uint8_t*, unsigned, unsigned, unsigned);
    static constexpr ScanFunction Scans[] = {Scan<High, 0>, Scan<High, 1>, Scan<High, 2>,
                                             Scan<High, 3>, Scan<High, 4>, Scan<High, 5>};
    const std::uint64_t best =
        Scans[size](m_rank.data(), m_suitBit.data(), m_isOwn.data(), m_count, ownLimit, boardLimit);

    auto key = static_cast<std::uint32_t>(best >> 16);
    key = High ? key : ~key;
    CHandRank hand;
    hand.category = static_cast<std::int32_t>(key >> 28) - (High ? 0 : LowCategoryOffset);
    auto order = static_cast<std::uint32_t>(best & 0xFFFF);
    for (unsigned place = 0; order != 0; ++place) {
        unsigned bit = static_cast<unsigned>(std::bit_width(order)) - 1; // highest card left
        hand.cards[place] = m_entries[Places - 1 - bit].card;
        order &= ~(1u << bit);
    }
    return hand;
}

CHandRank CHandEvaluator::BestHighHand() const {
    return Search<true>();
}

CHandRank CHandEvaluator::BestLowHand() const {
    return Search<false>();
}
