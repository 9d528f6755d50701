/*
 * Checks the evaluator against hands whose answers are written out, then against the known counts
 * over the whole deck. In the tables, card text becomes card numbers, SetCards loads them with the
 * caps on own and board cards, and the best high or low hand is compared with the row. A second
 * table checks the order that Compare gives. Other tests cover membership, refused card sets and
 * allocations. The last depends on the global operator new replaced here, whose counter is read
 * just before and just after the searches.
 */
#include "protocol/HandEvaluator.h"

#include "CardNotation.h"

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <gtest/gtest.h>
#include <map>
#include <new>

// Counts every allocation of the test program, so that a search can show it makes none.
namespace {
// Starts at zero by constant initialization, so allocations made by static constructors before
// main find it ready. It is atomic because operator new may run on several threads at once.
std::atomic<long> Allocations{0};
}

// Replaces the global form for the whole program. The library's array and nothrow forms call this
// one by default, so they are counted too.
void* operator new(std::size_t size) {
    ++Allocations;
    // malloc(0) may return null, which would look like a lack of memory, so an empty request takes
    // one byte.
    if (void* p = std::malloc(size ? size : 1))
        return p;
    throw std::bad_alloc();
}
// The pair of the counting operator new above, which takes its memory from malloc.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wpragmas"
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void operator delete(void* p) noexcept {
    std::free(p);
}
// Compilers may call this form when they know the size of the object. It has to release memory the
// same way, since the block came from malloc; free needs no size.
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
#pragma GCC diagnostic pop

namespace {

enum class Search { High, Low };

// One row: the cards dealt, the caps, which search to ask, and the answer. High categories run
// from 0 to 9; lows run from -4 for a five-high to -1 for an eight-high, and 0 means no low.
struct EvaluationCase {
    const char* what;
    const char* own;
    const char* board;
    unsigned maxOwn;
    unsigned maxBoard;
    Search search;
    int category;
    // Five places, highest card first by rank and then suit, whatever part a card plays in the
    // hand: aces paired with three kings still come first. Places without a card are written ##.
    const char* cards;
};

// The caps express the rules of each game. Hold'em's 2 and 5 let the board play alone, while
// Omaha's 2 and 3 reach five cards only with exactly two own and three board cards. Stud has no
// board, so its rows pass 0 as the board cap.
constexpr unsigned HoldemOwn = 2, HoldemBoard = 5, OmahaOwn = 2, OmahaBoard = 3, StudOwn = 7;

// Rows with equal choices also fix which card is kept. With Ts Td under Ks Qs Jd 9c either ten
// makes the straight, and Ts is expected. In the row where Omaha must use two own cards, the
// board's royal flush is out of reach: three board cards and two own leave A K Q 7 4, category 0.
const EvaluationCase EvaluationCases[] = {
    {"royal flush", "As Ks Qs Js Ts", "", StudOwn, 0, Search::High, 9, "As Ks Qs Js Ts"},
    {"wheel straight flush", "As 5s 4s 3s 2s", "", StudOwn, 0, Search::High, 8, "As 5s 4s 3s 2s"},
    {"wheel straight", "Ad 5c 4h 3s 2d", "", StudOwn, 0, Search::High, 4, "Ad 5c 4h 3s 2d"},
    {"four cards make no straight", "5c 4d 3h 2s", "", StudOwn, 0, Search::High, 0,
     "5c 4d 3h 2s ##"},
    {"full house, pair below", "2c Kd 2d Kh Kc", "", StudOwn, 0, Search::High, 6, "Kh Kd Kc 2d 2c"},
    {"full house of the board's three and own pair", "As Ad", "Kc Kd Kh 7s 2c", HoldemOwn,
     HoldemBoard, Search::High, 6, "As Ad Kh Kd Kc"},
    {"quads keep the first of equal kickers", "Ac Ad Ah As Kc Kd Kh", "", StudOwn, 0, Search::High,
     7, "As Ah Ad Ac Kh"},
    {"omaha flush of two own and three board", "As Ks Qs Js", "9s 8s 7s 3s 2d", OmahaOwn,
     OmahaBoard, Search::High, 5, "As Ks 9s 8s 7s"},
    {"omaha must use two own cards", "2c 3d 4h 7c", "As Ks Qs Js Ts", OmahaOwn, OmahaBoard,
     Search::High, 0, "As Ks Qs 7c 4h"},
    {"hold'em may play the board", "2c 3d", "As Ks Qs Js Ts", HoldemOwn, HoldemBoard, Search::High,
     9, "As Ks Qs Js Ts"},
    {"equal straights keep the first found", "Ts Td", "Ks Qs Jd 9c 3h", HoldemOwn, HoldemBoard,
     Search::High, 4, "Ks Qs Jd Ts 9c"},
    {"hold'em before the flop", "As Ad", "", HoldemOwn, HoldemBoard, Search::High, 1,
     "As Ad ## ## ##"},
    {"omaha before the flop", "As Ks Qs Js", "", OmahaOwn, OmahaBoard, Search::High, 0,
     "As Ks ## ## ##"},
    {"no cards", "", "", HoldemOwn, HoldemBoard, Search::High, 0, "## ## ## ## ##"},
    {"no cards, low", "", "", HoldemOwn, HoldemBoard, Search::Low, 0, "## ## ## ## ##"},
    {"omaha five-high low", "As 2d Kc Kh", "3s 4c 5h Qd Js", OmahaOwn, OmahaBoard, Search::Low, -4,
     "As 5h 4c 3s 2d"},
    {"omaha no low: two board cards of eight or lower", "As 2d Kc Kh", "3s 4c 9h Qd Js", OmahaOwn,
     OmahaBoard, Search::Low, 0, "Kh 9h 4c 3s 2d"},
    {"three low cards on third street", "5h 3c 2d", "", StudOwn, 0, Search::Low, -4,
     "5h 3c 2d ## ##"},
    {"the best low among stud's seven", "Ac 8d 7h 6s 4c 3d Kh", "", StudOwn, 0, Search::Low, -2,
     "Ac 7h 6s 4c 3d"},
    {"three pairs: the two highest and the best kicker, highest suits first", "Qh Qd",
     "Js Jd 9c 9h 2s", HoldemOwn, HoldemBoard, Search::High, 2, "Qh Qd Js Jd 9h"},
    {"six cards of one suit: the five highest", "Ah 2h", "Kh 9h 7h 4h 3c", HoldemOwn, HoldemBoard,
     Search::High, 5, "Ah Kh 9h 7h 4h"},
    {"steel wheel over a six-high straight", "As 2s 3s 4s 5s 6d", "", StudOwn, 0, Search::High, 8,
     "As 5s 4s 3s 2s"},
    {"hold'em low of the lowest ranks, the higher deuce", "Ac 2d", "2s 3h 4c 5d 8s", HoldemOwn,
     HoldemBoard, Search::Low, -4, "Ac 5d 4c 3h 2s"},
    {"no low: the five lowest cards, aces high", "As Ad", "Kc 9h 9s Qd Tc", HoldemOwn, HoldemBoard,
     Search::Low, 0, "Kc Qd Tc 9s 9h"},
    {"a pair before the flop makes no low", "As Ad", "", HoldemOwn, HoldemBoard, Search::Low, 0,
     "As Ad ## ## ##"},
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of the
// type. Without it a failing parameter would be printed as raw bytes.
void PrintTo(const EvaluationCase& c, std::ostream* os) {
    *os << c.what;
}

class Evaluation : public testing::TestWithParam<EvaluationCase> {};

TEST_P(Evaluation, FindsCategoryAndCards) {
    const EvaluationCase& c = GetParam();
    CHandEvaluator evaluator;
    evaluator.SetCards(Cards(c.own), Cards(c.board), c.maxOwn, c.maxBoard);
    CHandRank hand = c.search == Search::High ? evaluator.BestHighHand() : evaluator.BestLowHand();
    CHandRank expected;
    expected.category = c.category;
    // Every row spells out five places, counting ##, so the copy fills the array exactly. A longer
    // row would write past its end.
    std::vector<int> cards = Cards(c.cards);
    std::copy(cards.begin(), cards.end(), expected.cards.begin());
    EXPECT_EQ(HandText(hand), HandText(expected)) << c.what;
}

INSTANTIATE_TEST_SUITE_P(HandEvaluator, Evaluation, testing::ValuesIn(EvaluationCases));

// Given five cards, the stud caps leave no choice, so the result is that very hand, ranked. This
// lets the comparison rows name their hands directly.
CHandRank StudHand(const char* cards, Search search) {
    CHandEvaluator evaluator;
    evaluator.SetCards(Cards(cards), {}, StudOwn, 0);
    return search == Search::High ? evaluator.BestHighHand() : evaluator.BestLowHand();
}

struct CompareCase {
    const char* a;
    const char* b;
    Search search;
    // For lows the better hand is the smaller: a five-high, -4, against a six-high, -3, gives -1.
    int sign; // of a.Compare(b)
};

// Most rows share a category, so that the tie-breaks decide. Kings full of deuces beat queens full
// of aces because the three counts before the pair; kings and threes beat kings and deuces despite
// the ace kicker. Among lows, 6 5 4 3 A is below 6 5 4 3 2, as the ace ranks under the deuce.
// Suits never break a tie.
const CompareCase CompareCases[] = {
    {"Ad 5c 4h 3s 2d", "6c 5d 4h 3s 2c", Search::High, -1},
    {"As 5s 4s 3s 2s", "6h 5h 4h 3h 2h", Search::High, -1},
    {"Kc Kd Kh 2c 2d", "Qc Qd Qh Ac Ad", Search::High, 1},
    {"Kc Kd Kh 3c 3d", "Kc Kd Kh 2c 2d", Search::High, 1},
    {"Ac Ad Kc Kd Kh", "Qc Qd Kc Kd Kh", Search::High, 1},
    {"9c 9d 9h 9s Ac", "9c 9d 9h 9s Kc", Search::High, 1},
    {"Ah Qh 9h 5h 3h", "Ad Qd 9d 5d 2d", Search::High, 1},
    {"Kc Kd 2c 2d Ah", "Kc Kd 3c 3d 2h", Search::High, -1},
    {"Kc Kd 3c 3d Ah", "Kh Ks 3h 3s Qh", Search::High, 1},
    {"7c 7d Ah 5s 2c", "7h 7s Ac 5d 3c", Search::High, -1},
    {"Ah Kh Qd Jc 9s", "As Ks Qc Jd 9h", Search::High, 0},
    {"Ah 2d 3c 4s 5h", "2c 3d 4h 5s 6c", Search::Low, -1},
    {"Ah 6d 5c 4s 3h", "6c 5d 4h 3s 2c", Search::Low, -1},
    {"8c 5d 4h 3s 2c", "7c 6d 5h 4s 3c", Search::Low, 1},
    {"8c 7d 6h 5s 4c", "9c 4d 3h 2s Ac", Search::Low, -1},
    {"Ah 2d 3c 4s 5h", "As 2c 3h 4d 5s", Search::Low, 0},
};

void PrintTo(const CompareCase& c, std::ostream* os) {
    *os << c.a << " vs " << c.b;
}

class Comparison : public testing::TestWithParam<CompareCase> {};

TEST_P(Comparison, OrdersHandsOfOneKind) {
    const CompareCase& c = GetParam();
    CHandRank a = StudHand(c.a, c.search), b = StudHand(c.b, c.search);
    // Reduces the result to -1, 0 or 1, so the tests don't depend on how large a difference
    // Compare returns.
    auto sign = [](int v) { return (v > 0) - (v < 0); };
    EXPECT_EQ(sign(a.Compare(b)), c.sign) << HandText(a) << " vs " << HandText(b);
    // The swapped call must give the opposite sign, or sorting hands with Compare would be
    // inconsistent.
    EXPECT_EQ(sign(b.Compare(a)), -c.sign) << HandText(b) << " vs " << HandText(a);
}

INSTANTIATE_TEST_SUITE_P(HandRank, Comparison, testing::ValuesIn(CompareCases));

TEST(HandRank, ContainsOnlyItsOwnCards) {
    CHandEvaluator evaluator;
    evaluator.SetCards(Cards("Ts Td"), Cards("Ks Qs Jd 9c 3h"), HoldemOwn, HoldemBoard);
    CHandRank straight = evaluator.BestHighHand();
    // Both tens were dealt, but the straight keeps Ts. Membership concerns the five kept cards,
    // not the cards given to SetCards.
    EXPECT_TRUE(straight.ContainsCard(Card("Ts")));
    EXPECT_FALSE(straight.ContainsCard(Card("Td")));
    EXPECT_FALSE(straight.ContainsCard(Card("3h")));

    CHandRank pocket = StudHand("As Ad", Search::High);
    EXPECT_TRUE(pocket.ContainsCard(Card("Ad")));
    // Three places of this hand are empty and hold NoCard. Looking for NoCard must still answer
    // false, or a face-down card would count as part of the hand.
    EXPECT_FALSE(pocket.ContainsCard(Poker::NoCard));
    EXPECT_FALSE(CHandRank{}.ContainsCard(Poker::NoCard));
}

TEST(HandEvaluator, RejectsBadCardSetsAndKeepsWhatItHad) {
    CHandEvaluator evaluator;
    evaluator.SetCards(Cards("As Ad"), Cards("Kc Kd Kh 7s 2c"), HoldemOwn, HoldemBoard);
    const std::string kept = HandText(evaluator.BestHighHand());

    const std::vector<int> tenOwn = Cards("2c 3c 4c 5c 6c 7c 8c 9c Tc Jc");
    // Besides the set of 13, one set has a card just past the deck, which is numbered 0 to 51, and
    // one has a value below zero that stands for no card.
    const std::vector<std::pair<std::vector<int>, std::vector<int>>> bad = {
        {tenOwn, Cards("2d 3d 4d")}, // 13 cards
        {{52}, {}},
        {{}, {-2}},
    };
    for (const auto& [own, board] : bad) {
        try {
            evaluator.SetCards(own, board, StudOwn, 5);
            // Records a failure without leaving the test, so the remaining sets are tried as well.
            ADD_FAILURE() << "no exception for " << own.size() << " own cards";
        } catch (const std::invalid_argument& e) {
            EXPECT_STREQ(e.what(), "ERROR: invalid cards sets for evaluate.");
        }
        // A refused call must leave the earlier cards in place: the best hand is still the full
        // house, not an empty or half-replaced set.
        EXPECT_EQ(HandText(evaluator.BestHighHand()), kept);
    }
    // Twelve cards are the most a seat and the board hold.
    EXPECT_NO_THROW(evaluator.SetCards(tenOwn, Cards("2d 3d"), 2, 5));
}

TEST(HandEvaluator, SearchesAllocateNothing) {
    struct SearchCase {
        const char* own;
        const char* board;
        unsigned maxOwn, maxBoard;
    };
    const SearchCase cases[] = {
        {"As Ks Qs Js Ts 9s 8s", "2c 3d 4h 5s 6c", 6, 4}, // only the general search
        {"As 2d", "Ks Qs Js 3h 5h", HoldemOwn, HoldemBoard},
        {"As 2d Ks 3h", "Qs Js Ts 4c 5h", OmahaOwn, OmahaBoard},
        {"As 2d 7s 3h Ts 4c 5h", "", StudOwn, 0},
    };
    for (const SearchCase& c : cases) {
        CHandEvaluator evaluator;
        evaluator.SetCards(Cards(c.own), Cards(c.board), c.maxOwn, c.maxBoard);
        // Read after SetCards, since building the card vectors allocates. The check below comes
        // before HandText, whose strings may allocate too.
        long before = Allocations.load();
        const CHandRank high = evaluator.BestHighHand(), low = evaluator.BestLowHand();
        const CHandRank searchHigh = evaluator.SearchHighHand();
        const CHandRank searchLow = evaluator.SearchLowHand();
        EXPECT_EQ(Allocations.load(), before) << c.own;
        EXPECT_EQ(HandText(high), HandText(searchHigh));
        EXPECT_EQ(HandText(low), HandText(searchLow));
    }
}

// Every five-card hand once: the standard number of hands of each high category and of
// each eight-or-better low, each made of all five cards.
TEST(HandEvaluator, EveryFiveCardHandCountsAsStandard) {
    std::map<int, long> high, low;
    std::vector<int> cards(5);
    CHandEvaluator evaluator;
    // Gathers the result of over five million comparisons in one flag, which is cheaper than an
    // assertion for each.
    bool allCardsUsed = true;
    auto count = [&](const CHandRank& hand, std::map<int, long>& counts) {
        ++counts[hand.category];
        // The cards were listed lowest first; the hand lists them highest first.
        allCardsUsed = allCardsUsed && std::equal(hand.cards.begin(), hand.cards.end(),
                                                  cards.rbegin(), cards.rend());
    };
    // Each loop starts one above the card before it, so the five numbers rise strictly and every
    // set comes up once: 52 choose 5, or 2,598,960 hands.
    for (cards[0] = 0; cards[0] < Poker::DeckSize; ++cards[0])
        for (cards[1] = cards[0] + 1; cards[1] < Poker::DeckSize; ++cards[1])
            for (cards[2] = cards[1] + 1; cards[2] < Poker::DeckSize; ++cards[2])
                for (cards[3] = cards[2] + 1; cards[3] < Poker::DeckSize; ++cards[3])
                    for (cards[4] = cards[3] + 1; cards[4] < Poker::DeckSize; ++cards[4]) {
                        evaluator.SetCards(cards, {}, StudOwn, 0);
                        count(evaluator.BestHighHand(), high);
                        // Straights and flushes don't spoil a low, so each set of five ranks
                        // counts 4^5 = 1024 times. The five sets with a six on top give 5120.
                        count(evaluator.BestLowHand(), low);
                    }
    // Comparing whole maps also catches a category that should not occur. As a check on the
    // numbers, ten straights in four suits make 40 straight flushes, 4 of them royal; 10 * 1024 -
    // 40 leaves 10200 plain straights.
    EXPECT_EQ(high, (std::map<int, long>{{CHandRank::RoyalFlush, 4},
                                         {CHandRank::StraightFlush, 36},
                                         {CHandRank::FourOfAKind, 624},
                                         {CHandRank::FullHouse, 3744},
                                         {CHandRank::Flush, 5108},
                                         {CHandRank::Straight, 10200},
                                         {CHandRank::ThreeOfAKind, 54912},
                                         {CHandRank::TwoPair, 123552},
                                         {CHandRank::OnePair, 1098240},
                                         {CHandRank::HighCard, 1302540}}));
    // Five distinct ranks of the eight from the ace to the eight, any suits: 1, 5, 15 and 35
    // sets of ranks with the five, six, seven or eight on top.
    EXPECT_EQ(low, (std::map<int, long>{{CHandRank::FiveLow, 1024},
                                        {CHandRank::SixLow, 5120},
                                        {CHandRank::SevenLow, 15360},
                                        {CHandRank::EightLow, 35840},
                                        {CHandRank::NoLow, 2598960 - 57344}}));
    EXPECT_TRUE(allCardsUsed);
}

} // namespace
