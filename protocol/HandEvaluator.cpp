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

// The bit-mask paths, for distinct face-up cards. A card set is a 64-bit mask, bit c for
// card c: the four bits of rank r (one per suit) are bits 4r..4r + 3, and the order of the
// bits is that of the sorted cards. Equal hands hold equal ranks, and the cards of one rank
// lie together in the sorted order, highest suit first: where any five cards may be used,
// the walk meets first the best hand that takes the highest suits held of each of its
// ranks, and that is the hand built here. Omaha's selections carry their order instead.

namespace {

using CardMask = std::uint64_t;
using RankMask = unsigned; // bit r for rank r

constexpr unsigned SuitsPerRank = Poker::CardSuitCount;
constexpr CardMask FirstSuit = 0x1111111111111; // of every rank, the clubs

constexpr int Highest(RankMask ranks) {
    return std::bit_width(ranks) - 1;
}

constexpr RankMask Without(RankMask ranks, int rank) {
    return ranks & ~(1u << rank);
}

constexpr CardMask RankCards(int rank) {
    return CardMask{0xF} << SuitsPerRank * rank;
}

constexpr CardMask SuitCards(int suit) {
    return FirstSuit << suit;
}

// The highest `count` of the cards.
CardMask HighestCards(CardMask cards, int count) {
    CardMask taken = 0;
    for (; count > 0 && cards != 0; --count) {
        CardMask top = CardMask{1} << (std::bit_width(cards) - 1);
        taken |= top;
        cards ^= top;
    }
    return taken;
}

// Of each rank held, the highest suit.
constexpr CardMask HighestSuitOfEach(CardMask cards) {
    CardMask above =
        (cards >> 1 & FirstSuit * 0x7) | (cards >> 2 & FirstSuit * 0x3) | (cards >> 3 & FirstSuit);
    return cards & ~above;
}

// The highest suit of each of the `count` highest ranks held.
CardMask Singles(CardMask cards, int count) {
    return HighestCards(HighestSuitOfEach(cards), count);
}

// The cards with the order of the suits within each rank reversed.
constexpr CardMask ReverseSuits(CardMask cards) {
    cards = (cards >> 1 & FirstSuit * 0x5) | (cards & FirstSuit * 0x5) << 1;
    return (cards >> 2 & FirstSuit * 0x3) | (cards & FirstSuit * 0x3) << 2;
}

// The `count` lowest cards, aces high; of the last rank taken its highest suits.
CardMask LowestCards(CardMask cards, int count) {
    const CardMask reversed = ReverseSuits(cards); // lowest rank, then highest suit first
    CardMask rest = reversed;
    for (; count > 0 && rest != 0; --count)
        rest &= rest - 1;
    return ReverseSuits(reversed ^ rest);
}

// The top rank of the highest run of five ranks, the ace also counting below the deuce
// (the wheel's top is its five); -1 when there is none.
constexpr int StraightTop(RankMask ranks) {
    RankMask shifted = ranks << 1 | ranks >> AceRank; // bit r + 1 for rank r, bit 0 the ace
    RankMask runs = shifted & shifted >> 1 & shifted >> 2 & shifted >> 3 & shifted >> 4;
    return runs != 0 ? Highest(runs) + 3 : -1;
}

// The cards of the ranks below `rank`.
constexpr CardMask CardsBelow(int rank) {
    return (CardMask{1} << SuitsPerRank * rank) - 1;
}

constexpr CardMask StraightCards(int top) {
    constexpr int WheelTop = 3;
    return top == WheelTop ? RankCards(AceRank) | CardsBelow(WheelTop + 1)
                           : CardsBelow(top + 1) & ~CardsBelow(top - 4);
}

// Eight or better: the ranks ace to eight held, as an ace-low mask (bit 0 the ace, bit
// r + 1 rank r).
constexpr unsigned AceLow(RankMask ranks) {
    return (ranks << 1 | ranks >> AceRank) & 0xFF;
}

// Five distinct ace-low ranks up to the eight: the highest of them gives the category.
constexpr int LowCategory(unsigned aceLowRanks) {
    constexpr int FiveHighBit = 4; // ace, 2, 3, 4, 5
    return CHandRank::FiveLow + Highest(aceLowRanks) - FiveHighBit;
}

CHandRank HandOf(int category, CardMask cards) {
    CHandRank hand;
    hand.category = category;
    for (std::int32_t& card : hand.cards) {
        if (cards == 0)
            break;
        card = static_cast<std::int32_t>(std::bit_width(cards)) - 1;
        cards ^= CardMask{1} << card;
    }
    return hand;
}

constexpr unsigned SuitRanksBits = 16, SuitCountBits = 8;

// The highest `count` suits held of `rank`, and the highest suit of each of the `kickers`
// highest other ranks.
CardMask Group(CardMask cards, int rank, int count, int kickers = 0) {
    return HighestCards(cards & RankCards(rank), count) |
           Singles(cards & ~RankCards(rank), kickers);
}

// At most one suit holds five of seven cards.
constexpr unsigned AnyFiveMostCards = 7;

// Five to seven distinct cards, any five of which may be used. The ranks held at least
// two, three and four times come from the suits' masks.
CHandRank AnyFiveHigh(CardMask cards, std::uint64_t suitRanks, std::uint32_t suitCounts) {
    auto ranksOf = [suitRanks](int suit) {
        return static_cast<RankMask>(suitRanks >> SuitRanksBits * suit) & 0x1FFF;
    };
    const RankMask c = ranksOf(0), d = ranksOf(1), h = ranksOf(2), s = ranksOf(3);
    const RankMask any = c | d | h | s;
    const RankMask two = (c & d) | (h & s) | ((c | d) & (h | s));
    const RankMask three = (c & d & (h | s)) | (h & s & (c | d));
    const RankMask four = c & d & h & s;
    int flushSuit = -1;
    for (int suit = 0; suit < Poker::CardSuitCount; ++suit)
        flushSuit = (suitCounts >> SuitCountBits * suit & 0xFF) >= HandSize ? suit : flushSuit;
    const CardMask flush = flushSuit >= 0 ? cards & SuitCards(flushSuit) : 0;

    if (int top = StraightTop(flushSuit >= 0 ? ranksOf(flushSuit) : 0); top >= 0)
        return HandOf(top == AceRank ? CHandRank::RoyalFlush : CHandRank::StraightFlush,
                      flush & StraightCards(top));
    if (four != 0)
        return HandOf(CHandRank::FourOfAKind, Group(cards, Highest(four), 4, 1));
    const int trips = Highest(three);
    const RankMask pairs = three != 0 ? Without(two, trips) : two; // besides the three
    if (three != 0 && pairs != 0)
        return HandOf(CHandRank::FullHouse,
                      Group(cards, trips, 3) | Group(cards, Highest(pairs), 2));
    if (flush != 0)
        return HandOf(CHandRank::Flush, HighestCards(flush, HandSize));
    if (int top = StraightTop(any); top >= 0)
        return HandOf(CHandRank::Straight, HighestSuitOfEach(cards & StraightCards(top)));
    if (three != 0)
        return HandOf(CHandRank::ThreeOfAKind, Group(cards, trips, 3, 2));
    if (pairs == 0)
        return HandOf(CHandRank::HighCard, Singles(cards, HandSize));
    const int first = Highest(pairs), second = Highest(Without(pairs, first));
    if (second < 0)
        return HandOf(CHandRank::OnePair, Group(cards, first, 2, 3));
    return HandOf(CHandRank::TwoPair,
                  Group(cards, first, 2) | Group(cards & ~RankCards(first), second, 2, 1));
}

// Eight or better from the five lowest of the ranks ace to eight held, the highest suit of
// each; without five of them no hand qualifies, and the lowest five cards under the high
// order stay best.
CHandRank AnyFiveLow(CardMask cards) {
    constexpr unsigned NibblesToEight = 8; // the ace's four, then the deuce's .. the eight's
    const CardMask tops = HighestSuitOfEach(cards);
    const CardMask aceLow = (tops << SuitsPerRank | tops >> SuitsPerRank * AceRank) &
                            ((CardMask{1} << SuitsPerRank * NibblesToEight) - 1);
    CardMask rest = aceLow;
    int missing = HandSize;
    for (; missing > 0 && rest != 0; --missing)
        rest &= rest - 1;
    if (missing > 0)
        return HandOf(CHandRank::NoLow, LowestCards(cards, HandSize));
    const CardMask low = aceLow ^ rest;
    const CardMask lowCards = low >> SuitsPerRank | (low & 0xF) << SuitsPerRank * AceRank;
    const int topNibble = static_cast<int>(std::bit_width(low) - 1) / SuitsPerRank;
    return HandOf(LowCategory(1u << topNibble), lowCards);
}

// Omaha's hands, two own cards and three board cards, are keyed by a table: the row of the
// board cards' ranks, the column of the own cards' ranks, each an index of a multiset of
// ranks. A key holds the category above a number that orders hands of that category as
// CHandRank::Compare does; flushes, which the ranks alone cannot show, are keyed from the
// high card or straight of the same ranks.

constexpr unsigned KeyShift = 12;
constexpr unsigned PairKinds = 91;    // multisets of two of the thirteen ranks
constexpr unsigned TripleKinds = 455; // of three
constexpr unsigned MostParts = 10;    // three of five board cards; two of four own make 6
constexpr unsigned OmahaOwn = 2, OmahaBoard = 3, OmahaMostOwn = 4, OmahaMostBoard = 5;
// Below the key, the walk's order of the selection: bit n - 1 - p for each sorted place p.
constexpr unsigned OrderBits = OmahaMostOwn + OmahaMostBoard;

constexpr std::uint32_t Key(int category, unsigned within) {
    return static_cast<std::uint32_t>(category) << KeyShift | within;
}

// The combinatorial number of a set of ranks: of two sets of as many ranks, the one whose
// highest differing rank is higher has the larger number.
constexpr unsigned SetNumber(RankMask ranks) {
    unsigned number = 0;
    for (unsigned taken = 1; ranks != 0; ranks &= ranks - 1, ++taken)
        number += Binomial(static_cast<unsigned>(std::countr_zero(ranks)), taken);
    return number;
}

constexpr unsigned RankCount = Poker::CardRankCount;

// Five ranks, at most four of each, held by a hand of no flush.
std::uint32_t FiveRankKey(const std::array<unsigned, RankCount>& held) {
    std::array<RankMask, 5> withCount{}; // ranks held once, twice, three and four times
    for (unsigned rank = 0; rank < RankCount; ++rank)
        withCount[held[rank]] |= 1u << rank;
    const auto [none, singles, pairs, threes, fours] = withCount;
    if (fours != 0)
        return Key(CHandRank::FourOfAKind, Highest(fours) * RankCount + Highest(singles));
    if (threes != 0 && pairs != 0)
        return Key(CHandRank::FullHouse, Highest(threes) * RankCount + Highest(pairs));
    if (threes != 0)
        return Key(CHandRank::ThreeOfAKind,
                   Highest(threes) * Binomial(RankCount, 2) + SetNumber(singles));
    if ((pairs & (pairs - 1)) != 0)
        return Key(CHandRank::TwoPair, SetNumber(pairs) * RankCount + Highest(singles));
    if (pairs != 0)
        return Key(CHandRank::OnePair,
                   Highest(pairs) * Binomial(RankCount, 3) + SetNumber(singles));
    if (int top = StraightTop(singles); top >= 0)
        return Key(CHandRank::Straight, static_cast<unsigned>(top));
    return Key(CHandRank::HighCard, SetNumber(singles));
}

std::uint32_t FlushKey(std::uint32_t key) {
    const unsigned within = key & ((1u << KeyShift) - 1);
    if (static_cast<int>(key >> KeyShift) == CHandRank::HighCard)
        return Key(CHandRank::Flush, within);
    return Key(within == AceRank ? CHandRank::RoyalFlush : CHandRank::StraightFlush, within);
}

// MultisetTerm[e][r] = Binomial(r + e, e + 1): ranks r1 >= r2 >= .. >= rk have the index
// sum over i of MultisetTerm[k - i][r_i], from 0 to the count of such multisets less one.
constexpr auto MultisetTerm = [] {
    std::array<std::array<std::uint16_t, RankCount>, OmahaBoard> terms{};
    for (unsigned e = 0; e < OmahaBoard; ++e)
        for (unsigned r = 0; r < RankCount; ++r)
            terms[e][r] = static_cast<std::uint16_t>(Binomial(r + e, e + 1));
    return terms;
}();

template <unsigned K> unsigned MultisetIndex(const std::array<unsigned, K>& ranksHighFirst) {
    unsigned index = 0;
    for (unsigned i = 0; i < K; ++i)
        index += MultisetTerm[K - 1 - i][ranksHighFirst[i]];
    return index;
}

struct FiveCardKeys {
    FiveCardKeys() {
        std::array<unsigned, RankCount> held{};
        for (unsigned a = 0; a < RankCount; ++a)
            for (unsigned b = 0; b <= a; ++b)
                for (unsigned c = 0; c <= b; ++c)
                    for (unsigned d = 0; d < RankCount; ++d)
                        for (unsigned e = 0; e <= d; ++e) {
                            held.fill(0);
                            for (unsigned rank : {a, b, c, d, e})
                                ++held[rank];
                            if (*std::max_element(held.begin(), held.end()) > SuitsPerRank)
                                continue; // five of a rank: no deal holds it
                            keys[MultisetIndex<3>({a, b, c}) * PairKinds +
                                 MultisetIndex<2>({d, e})] =
                                static_cast<std::uint16_t>(FiveRankKey(held));
                        }
    }
    std::array<std::uint16_t, TripleKinds * PairKinds> keys{};
};

const FiveCardKeys& TheFiveCardKeys() {
    static const FiveCardKeys table;
    return table;
}

// One card as omaha's selections use it.
struct HeldCard {
    unsigned rank;
    unsigned suitBit;
    unsigned lowBit; // in the ace-low mask, 0 above the eight
    unsigned order;  // its bit in the walk's order
};

// The cards of both sides, each side highest first.
struct TwoSides {
    std::array<HeldCard, OmahaMostOwn> own;
    std::array<HeldCard, OmahaMostBoard> board;
    std::array<int, OrderBits> cardOfOrderBit;
};

TwoSides SplitSides(CardMask own, CardMask board, unsigned count) {
    TwoSides sides{};
    unsigned ownHeld = 0, boardHeld = 0, bit = count;
    for (CardMask rest = own | board; rest != 0;) {
        const int card = static_cast<int>(std::bit_width(rest)) - 1;
        rest ^= CardMask{1} << card;
        sides.cardOfOrderBit[--bit] = card;
        const auto rank = static_cast<unsigned>(Poker::CardRank(card));
        const HeldCard held{rank, 1u << Poker::CardSuit(card), AceLow(1u << rank), 1u << bit};
        if ((own >> card & 1) != 0)
            sides.own[ownHeld++] = held;
        else
            sides.board[boardHeld++] = held;
    }
    return sides;
}

// A selection of the cards of one side.
struct Part {
    unsigned index; // of its ranks' multiset
    unsigned suits; // the suit bit all of them share, or 0
    unsigned low;   // its ace-low mask when all are eight or better and distinct, or 0
    unsigned order;
};

struct Parts {
    std::array<Part, MostParts> part;
    unsigned count;
};

// Every selection of K of the first `count` cards.
template <unsigned K, std::size_t N>
Parts MakeParts(const std::array<HeldCard, N>& held, unsigned count) {
    Parts parts{};
    parts.count = Binomial(count, K);
    for (unsigned i = 0; i < parts.count; ++i) {
        std::array<unsigned, K> ranks{};
        Part& part = parts.part[i];
        part.suits = 0xF;
        unsigned lowSum = 0;
        bool allLow = true;
        for (unsigned k = 0; k < K; ++k) {
            const HeldCard& card = held[Combinations<K>[i].place[k]];
            ranks[k] = card.rank;
            part.suits &= card.suitBit;
            part.low |= card.lowBit;
            lowSum += card.lowBit;
            allLow = allLow && card.lowBit != 0;
            part.order |= card.order;
        }
        part.index = MultisetIndex<K>(ranks);
        part.low = allLow && lowSum == part.low ? part.low : 0;
    }
    return parts;
}

// The largest of the selections' keys, each above its order bits.
std::uint32_t BestTwoAndThreeHigh(const Parts& pairs, const Parts& triples) {
    const auto& keys = TheFiveCardKeys().keys;
    std::uint32_t best = 0;
    for (unsigned t = 0; t < triples.count; ++t) {
        const Part& triple = triples.part[t];
        const std::uint16_t* row = &keys[triple.index * PairKinds];
        for (unsigned p = 0; p < pairs.count; ++p) {
            const Part& pair = pairs.part[p];
            std::uint32_t key = row[pair.index];
            if ((pair.suits & triple.suits) != 0)
                key = FlushKey(key);
            best = std::max(best, key << OrderBits | pair.order | triple.order);
        }
    }
    return best;
}

// Of the selections of five distinct ranks ace to eight, the smallest ace-low mask, its
// bits turned over above the order bits; 0 when there is none.
std::uint32_t BestTwoAndThreeLow(const Parts& pairs, const Parts& triples) {
    std::uint32_t best = 0;
    for (unsigned t = 0; t < triples.count; ++t) {
        const Part& triple = triples.part[t];
        for (unsigned p = 0; p < pairs.count; ++p) {
            const Part& pair = pairs.part[p];
            if (pair.low != 0 && triple.low != 0 && (pair.low & triple.low) == 0)
                best = std::max(best, (0xFFu ^ (pair.low | triple.low)) << OrderBits | pair.order |
                                          triple.order);
        }
    }
    return best;
}

// Omaha's hands: two of 2..4 own and three of 3..5 board cards, all distinct.
template <bool High>
CHandRank TwoAndThreeHand(CardMask own, CardMask board, unsigned ownCount, unsigned boardCount) {
    const TwoSides sides = SplitSides(own, board, ownCount + boardCount);
    const Parts pairs = MakeParts<OmahaOwn>(sides.own, ownCount);
    const Parts triples = MakeParts<OmahaBoard>(sides.board, boardCount);
    const std::uint32_t best =
        High ? BestTwoAndThreeHigh(pairs, triples) : BestTwoAndThreeLow(pairs, triples);
    if (!High && best == 0)
        return HandOf(CHandRank::NoLow,
                      LowestCards(own, OmahaOwn) | LowestCards(board, OmahaBoard));
    CardMask taken = 0;
    for (unsigned order = best & ((1u << OrderBits) - 1); order != 0; order &= order - 1)
        taken |= CardMask{1} << sides.cardOfOrderBit[std::countr_zero(order)];
    const unsigned key = best >> OrderBits;
    return HandOf(High ? static_cast<int>(key >> KeyShift) : LowCategory(0xFFu ^ key), taken);
}

} // namespace

void CHandEvaluator::SetCards(const std::vector<int>& own, const std::vector<int>& board,
                              unsigned maxOwn, unsigned maxBoard) {
    auto valid = [](const std::vector<int>& cards) {
        return std::all_of(cards.begin(), cards.end(), [](int card) { return IsCardValue(card); });
    };
    if (own.size() + board.size() > MaxCards || !valid(own) || !valid(board))
        throw std::invalid_argument("ERROR: invalid cards sets for evaluate.");
    m_maxOwn = maxOwn;
    m_maxBoard = maxBoard;
    m_count = 0;
    m_ownCards = 0;
    m_boardCards = 0;
    m_suitRanks = 0;
    m_suitCounts = 0;
    const bool ownDistinct = Load(own, Own);
    const bool distinct = Load(board, Board) && ownDistinct;
    m_ownCount = static_cast<unsigned>(own.size());
    m_boardCount = static_cast<unsigned>(board.size());
    m_path = ChoosePath(distinct);
}

// Whether the cards are all face up and none repeats one loaded before.
bool CHandEvaluator::Load(const std::vector<int>& cards, Tag tag) {
    const CardMask before = m_ownCards | m_boardCards;
    CardMask held = 0;
    std::uint64_t suitRanks = m_suitRanks;
    std::uint32_t suitCounts = m_suitCounts;
    unsigned count = m_count;
    bool distinct = true;
    for (int card : cards) {
        m_entries[count++] = {card, tag};
        const CardMask bit = card == Poker::NoCard ? 0 : CardMask{1} << card;
        distinct = distinct && bit != 0 && ((before | held) & bit) == 0;
        held |= bit;
        if (bit != 0) {
            suitRanks |= std::uint64_t{1} << (SuitRanksBits * Poker::CardSuit(card) +
                                              static_cast<unsigned>(Poker::CardRank(card)));
            suitCounts += 1u << SuitCountBits * Poker::CardSuit(card);
        }
    }
    (tag == Own ? m_ownCards : m_boardCards) = held;
    m_suitRanks = suitRanks;
    m_suitCounts = suitCounts;
    m_count = count;
    return distinct;
}

CHandEvaluator::Path CHandEvaluator::ChoosePath(bool distinct) const {
    if (!distinct)
        return Path::Search;
    if (m_count >= HandSize && m_count <= AnyFiveMostCards && m_ownCount <= m_maxOwn &&
        m_boardCount <= m_maxBoard)
        return Path::AnyFive;
    if (m_maxOwn == OmahaOwn && m_maxBoard == OmahaBoard && m_ownCount >= OmahaOwn &&
        m_ownCount <= OmahaMostOwn && m_boardCount >= OmahaBoard && m_boardCount <= OmahaMostBoard)
        return Path::TwoAndThree;
    return Path::Search;
}

CHandRank CHandEvaluator::BestHighHand() const {
    switch (m_path) {
    case Path::AnyFive:
        return AnyFiveHigh(m_ownCards | m_boardCards, m_suitRanks, m_suitCounts);
    case Path::TwoAndThree:
        return TwoAndThreeHand<true>(m_ownCards, m_boardCards, m_ownCount, m_boardCount);
    case Path::Search:
        break;
    }
    return SearchHighHand();
}

CHandRank CHandEvaluator::BestLowHand() const {
    switch (m_path) {
    case Path::AnyFive:
        return AnyFiveLow(m_ownCards | m_boardCards);
    case Path::TwoAndThree:
        return TwoAndThreeHand<false>(m_ownCards, m_boardCards, m_ownCount, m_boardCount);
    case Path::Search:
        break;
    }
    return SearchLowHand();
}

// The loaded cards sorted highest first as the search reads them, with one place more
// that holds no card: rank (-1 for NoCard), suit as one bit of four (none for NoCard), and
// whether the card is an own card.
struct CHandEvaluator::SortedCards {
    std::array<Entry, MaxCards> entries;
    std::array<std::int8_t, MaxCards + 1> rank;
    std::array<std::uint8_t, MaxCards + 1> suitBit;
    std::array<std::uint8_t, MaxCards + 1> isOwn;
};

// A selection sort that swaps the first of the largest remaining cards into each place:
// which of two equal cards comes first decides which of them the search keeps. Distinct
// cards come out in the same order from one pass over a set of card values.
CHandEvaluator::SortedCards CHandEvaluator::Sorted() const {
    SortedCards sorted{};
    std::array<Entry, MaxCards>& entries = sorted.entries;
    std::copy_n(m_entries.begin(), m_count, entries.begin());
    std::uint64_t values = 0, own = 0;
    bool repeated = false;
    for (unsigned i = 0; i < m_count; ++i) {
        std::uint64_t bit = std::uint64_t{1} << (entries[i].card + 1);
        repeated = repeated || (values & bit) != 0;
        values |= bit;
        own |= entries[i].tag == Own ? bit : 0;
    }
    if (!repeated) {
        for (unsigned place = 0; values != 0; ++place) {
            int bit = std::bit_width(values) - 1;
            entries[place] = {bit - 1, (own >> bit & 1) != 0 ? Own : Board};
            values &= ~(std::uint64_t{1} << bit);
        }
    } else {
        for (unsigned place = 0; place < m_count; ++place) {
            unsigned largest = place;
            for (unsigned i = place + 1; i < m_count; ++i)
                if (entries[i].card > entries[largest].card)
                    largest = i;
            std::swap(entries[place], entries[largest]);
        }
    }
    for (unsigned place = 0; place <= MaxCards; ++place) {
        int card = place < m_count ? entries[place].card : Poker::NoCard;
        sorted.rank[place] = static_cast<std::int8_t>(Poker::CardRank(card));
        sorted.suitBit[place] =
            static_cast<std::uint8_t>(card == Poker::NoCard ? 0 : 1u << Poker::CardSuit(card));
        sorted.isOwn[place] = place < m_count && entries[place].tag == Own;
    }
    return sorted;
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
    const SortedCards sorted = Sorted();
    const unsigned ownLimit = std::min(m_maxOwn, m_ownCount);
    const unsigned boardLimit = std::min(m_maxBoard, m_boardCount);
    const unsigned size = std::min(HandSize, ownLimit + boardLimit);
    using ScanFunction = std::uint64_t (*)(const std::int8_t*, const std::uint8_t*,
                                           const std::uint8_t*, unsigned, unsigned, unsigned);
    static constexpr ScanFunction Scans[] = {Scan<High, 0>, Scan<High, 1>, Scan<High, 2>,
                                             Scan<High, 3>, Scan<High, 4>, Scan<High, 5>};
    const std::uint64_t best = Scans[size](sorted.rank.data(), sorted.suitBit.data(),
                                           sorted.isOwn.data(), m_count, ownLimit, boardLimit);

    auto key = static_cast<std::uint32_t>(best >> 16);
    key = High ? key : ~key;
    CHandRank hand;
    hand.category = static_cast<std::int32_t>(key >> 28) - (High ? 0 : LowCategoryOffset);
    auto order = static_cast<std::uint32_t>(best & 0xFFFF);
    for (unsigned place = 0; order != 0; ++place) {
        unsigned bit = static_cast<unsigned>(std::bit_width(order)) - 1; // highest card left
        hand.cards[place] = sorted.entries[Places - 1 - bit].card;
        order &= ~(1u << bit);
    }
    return hand;
}

CHandRank CHandEvaluator::SearchHighHand() const {
    return Search<true>();
}

CHandRank CHandEvaluator::SearchLowHand() const {
    return Search<false>();
}
