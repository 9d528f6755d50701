// Random deals, seeded so that a failure reproduces: the evaluator, on its bit-mask paths
// and by its general search, against the plain reference search, and its categories
// against a count of ranks and suits.
#include "CardNotation.h"
#include "LiteralHandSearch.h"
#include "protocol/GameRules.h"
#include "protocol/HandEvaluator.h"

#include <algorithm>
#include <array>
#include <bit>
#include <gtest/gtest.h>
#include <numeric>
#include <random>
#include <set>
#include <string>

namespace {

// Sanitizers and unoptimized builds run a tenth of the deals.
#if defined(PKR_SANITIZED) || !defined(__OPTIMIZE__)
constexpr int DealsPerGame = 30'000;
#else
constexpr int DealsPerGame = 300'000;
#endif

using Poker::CardRank;
using Poker::CardSuit;

// The category of a hand by how many cards it has of each rank and suit.
int CountedHighCategory(const std::vector<int>& cards) {
    std::array<int, Poker::CardRankCount> ranks{};
    std::array<int, Poker::CardSuitCount> suits{};
    unsigned rankBits = 0;
    for (int card : cards) {
        ++ranks[CardRank(card)];
        ++suits[CardSuit(card)];
        rankBits |= 1u << CardRank(card);
    }
    int most = *std::max_element(ranks.begin(), ranks.end());
    auto withCount = [&](int n) { return std::count(ranks.begin(), ranks.end(), n); };
    bool five = cards.size() == 5;
    bool flush = five && *std::max_element(suits.begin(), suits.end()) == 5;
    bool straight = five && std::popcount(rankBits) == 5 &&
                    (rankBits >> std::countr_zero(rankBits) == 0x1F || rankBits == 0x100F);
    if (straight && flush)
        return rankBits == 0x1F00 ? 9 : 8;
    if (most == 4)
        return 7;
    if (withCount(3) == 1 && withCount(2) == 1)
        return 6;
    if (flush)
        return 5;
    if (straight)
        return 4;
    if (withCount(3) == 1)
        return 3;
    if (withCount(2) == 2)
        return 2;
    return withCount(2) == 1 ? 1 : 0;
}

// Eight or better with aces low: distinct ranks, the highest a 5, 6, 7 or 8.
int CountedLowCategory(const std::vector<int>& cards) {
    std::array<int, Poker::CardRankCount> ranks{};
    int top = -1;
    for (int card : cards) {
        if (++ranks[CardRank(card)] > 1)
            return 0;
        if (CardRank(card) != Poker::AceRank)
            top = std::max(top, CardRank(card));
    }
    return top >= 3 && top <= 6 ? top - 7 : 0;
}

struct Deal {
    std::vector<int> own, board;
};

// Every hand a seat may make: as many cards as the limits allow, up to five.
template <class Visit>
void ForEachAllowedHand(const Deal& deal, const CGameRules& rules, Visit visit) {
    unsigned ownCount = static_cast<unsigned>(deal.own.size());
    unsigned boardCount = static_cast<unsigned>(deal.board.size());
    unsigned size = std::min(5u, std::min(rules.maxHoleCardsUsed, ownCount) +
                                     std::min(rules.maxBoardCardsUsed, boardCount));
    std::vector<unsigned> boardUsed(1u << boardCount);
    for (unsigned board = 0; board < boardUsed.size(); ++board)
        boardUsed[board] = static_cast<unsigned>(std::popcount(board));
    std::vector<int> hand;
    for (unsigned own = 0; own < 1u << ownCount; ++own) {
        unsigned ownUsed = static_cast<unsigned>(std::popcount(own));
        if (ownUsed > rules.maxHoleCardsUsed || ownUsed > size)
            continue;
        for (unsigned board = 0; board < boardUsed.size(); ++board) {
            if (boardUsed[board] > rules.maxBoardCardsUsed || ownUsed + boardUsed[board] != size)
                continue;
            hand.clear();
            for (unsigned i = 0; i < ownCount; ++i)
                if (own >> i & 1)
                    hand.push_back(deal.own[i]);
            for (unsigned i = 0; i < boardCount; ++i)
                if (board >> i & 1)
                    hand.push_back(deal.board[i]);
            visit(hand);
        }
    }
}

// Deals from the full deck or, half of the time, from a narrow deck of a few suits and a
// run of ranks, where flushes, straight flushes and four of a kind are common.
class Dealer {
public:
    explicit Dealer(unsigned seed) : m_random(seed) {}

    Deal Next(const CGameRules& rules) {
        Deal deal;
        unsigned ownCount = rules.isStud ? Pick(3, 7) : rules.gameType == 'H' ? 2 : 4;
        static constexpr unsigned Streets[] = {0, 3, 4, 5};
        unsigned boardCount = rules.isStud ? 0 : Streets[Pick(0, 3)];
        FillDeck(ownCount + boardCount);
        for (unsigned i = 0; i < ownCount + boardCount; ++i) {
            std::swap(m_deck[i], m_deck[Pick(i, static_cast<unsigned>(m_deck.size()) - 1)]);
            (i < ownCount ? deal.own : deal.board).push_back(m_deck[i]);
        }
        return deal;
    }

    // Now and then one card turns face down or repeats another, as no real deal does; such
    // sets leave the bit-mask paths for the general search. Names what was done, or null.
    const char* Spoil(Deal& deal) {
        const unsigned count = static_cast<unsigned>(deal.own.size() + deal.board.size());
        auto card = [&deal](unsigned i) -> int& {
            return i < deal.own.size() ? deal.own[i] : deal.board[i - deal.own.size()];
        };
        const unsigned spoiled = Pick(0, count - 1);
        switch (Pick(0, 15)) {
        case 0:
            card(spoiled) = Poker::NoCard;
            return "face-down card";
        case 1:
            card(spoiled) = card((spoiled + Pick(1, count - 1)) % count);
            return "repeated card";
        default:
            return nullptr;
        }
    }

    unsigned Pick(unsigned low, unsigned high) {
        return std::uniform_int_distribution<unsigned>(low, high)(m_random);
    }

private:
    void FillDeck(unsigned needed) {
        m_deck.clear();
        if (Pick(0, 1) == 0) {
            for (int card = 0; card < Poker::DeckSize; ++card)
                m_deck.push_back(card);
            return;
        }
        while (m_deck.size() < needed) {
            m_deck.clear();
            unsigned suits = Pick(1, 15), length = Pick(5, 13), start = Pick(0, 12);
            for (unsigned i = 0; i < length; ++i)
                for (int suit = 0; suit < Poker::CardSuitCount; ++suit)
                    if (suits >> suit & 1)
                        m_deck.push_back(Poker::MakeCard(int((start + i) % 13), suit));
        }
    }

    std::mt19937 m_random;
    std::vector<int> m_deck;
};

std::string DealText(const Deal& deal, const CGameRules& rules) {
    std::string text = std::string(1, char(rules.gameType)) + " own";
    for (int card : deal.own)
        text += " " + CardText(card);
    text += " board";
    for (int card : deal.board)
        text += " " + CardText(card);
    return text;
}

// The kept cards come from the deal, within the limits, highest first, as many as allowed.
void ExpectAllowedHand(const CHandRank& hand, const Deal& deal, const CGameRules& rules,
                       std::vector<int>& present) {
    unsigned size =
        std::min(5u, std::min(rules.maxHoleCardsUsed, unsigned(deal.own.size())) +
                         std::min(rules.maxBoardCardsUsed, unsigned(deal.board.size())));
    auto in = [](const std::vector<int>& cards, int card) {
        return std::find(cards.begin(), cards.end(), card) != cards.end();
    };
    present.clear();
    unsigned own = 0, board = 0;
    for (unsigned place = 0; place < 5; ++place) {
        int card = hand.cards[place];
        if (place >= size) {
            EXPECT_EQ(card, Poker::NoCard);
            continue;
        }
        own += in(deal.own, card);
        board += in(deal.board, card);
        EXPECT_TRUE(in(deal.own, card) || in(deal.board, card));
        EXPECT_TRUE(place == 0 || card < hand.cards[place - 1]);
        present.push_back(card);
    }
    EXPECT_LE(own, rules.maxHoleCardsUsed);
    EXPECT_LE(board, rules.maxBoardCardsUsed);
}

// What a deal of real cards shows that is easy to get wrong: how many cards it has (the
// streets), a wheel or a steel wheel as its best hand, and at six cards two suits of three
// or more, each of which might have made the flush.
std::set<std::string> Situations(const Deal& deal, const CHandRank& high) {
    std::set<std::string> seen;
    const std::size_t count = deal.own.size() + deal.board.size();
    seen.insert(std::to_string(count) + " cards");
    bool wheel = CardRank(high.cards[0]) == Poker::AceRank && CardRank(high.cards[1]) == 3;
    if (wheel && high.category == CHandRank::Straight)
        seen.insert("wheel");
    if (wheel && high.category == CHandRank::StraightFlush)
        seen.insert("steel wheel");
    std::array<int, Poker::CardSuitCount> suits{};
    for (const auto* cards : {&deal.own, &deal.board})
        for (int card : *cards)
            ++suits[CardSuit(card)];
    if (count == 6 && std::count_if(suits.begin(), suits.end(), [](int n) { return n >= 3; }) == 2)
        seen.insert("two suits of three in six cards");
    return seen;
}

std::set<std::string> ExpectedSituations(const CGameRules& rules) {
    std::set<std::string> expected = {"wheel", "steel wheel", "face-down card", "repeated card"};
    // Hold'em before the flop and on each street; omaha likewise; stud from third street.
    const std::vector<int> streets = rules.gameType == 'H' ? std::vector<int>{2, 5, 6, 7}
                                     : rules.isStud        ? std::vector<int>{3, 4, 5, 6, 7}
                                                           : std::vector<int>{4, 7, 8, 9};
    for (int count : streets)
        expected.insert(std::to_string(count) + " cards");
    if (rules.gameType == 'H' || rules.isStud)
        expected.insert("two suits of three in six cards");
    return expected;
}

class RandomDeals : public testing::TestWithParam<int> {};

TEST_P(RandomDeals, AgreeWithReferenceAndCounts) {
    const CGameRules rules(GetParam(), 100, 'F');
    Dealer dealer(20240517u + static_cast<unsigned>(GetParam()));
    std::set<int> highSeen, lowSeen;
    std::set<std::string> situations;
    std::vector<int> present;
    for (int n = 0; n < DealsPerGame; ++n) {
        Deal deal = dealer.Next(rules);
        const char* spoiled = dealer.Spoil(deal);
        CHandEvaluator evaluator;
        evaluator.SetCards(deal.own, deal.board, rules.maxHoleCardsUsed, rules.maxBoardCardsUsed);
        CHandRank high = evaluator.BestHighHand(), low = evaluator.BestLowHand();
        LiteralHandSearch reference(deal.own, deal.board, rules.maxHoleCardsUsed,
                                    rules.maxBoardCardsUsed);
        const std::string referenceHigh = HandText(reference.BestHigh());
        const std::string referenceLow = HandText(reference.BestLow());
        ASSERT_EQ(HandText(high), referenceHigh) << DealText(deal, rules);
        ASSERT_EQ(HandText(low), referenceLow) << DealText(deal, rules);
        ASSERT_EQ(HandText(evaluator.SearchHighHand()), referenceHigh) << DealText(deal, rules);
        ASSERT_EQ(HandText(evaluator.SearchLowHand()), referenceLow) << DealText(deal, rules);
        if (spoiled != nullptr) {
            situations.insert(spoiled);
            continue;
        }

        int bestHigh = 0, bestLow = 0;
        ForEachAllowedHand(deal, rules, [&](const std::vector<int>& hand) {
            bestHigh = std::max(bestHigh, CountedHighCategory(hand));
            bestLow = std::min(bestLow, CountedLowCategory(hand));
        });
        ExpectAllowedHand(high, deal, rules, present);
        ASSERT_EQ(high.category, CountedHighCategory(present)) << DealText(deal, rules);
        ASSERT_EQ(high.category, bestHigh) << DealText(deal, rules);
        ExpectAllowedHand(low, deal, rules, present);
        ASSERT_EQ(low.category, CountedLowCategory(present)) << DealText(deal, rules);
        ASSERT_EQ(low.category, bestLow) << DealText(deal, rules);
        ASSERT_FALSE(HasFailure()) << DealText(deal, rules);
        highSeen.insert(high.category);
        lowSeen.insert(low.category);
        situations.merge(Situations(deal, high));
    }
    // The deals reach every category and situation, so each of them has been compared.
    EXPECT_EQ(highSeen, (std::set<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
    EXPECT_EQ(lowSeen, (std::set<int>{-4, -3, -2, -1, 0}));
    EXPECT_EQ(situations, ExpectedSituations(rules));
}

INSTANTIATE_TEST_SUITE_P(
    HandEvaluator, RandomDeals,
    testing::Values(static_cast<int>(GameType::Holdem), static_cast<int>(GameType::Omaha),
                    static_cast<int>(GameType::OmahaHL), static_cast<int>(GameType::Stud),
                    static_cast<int>(GameType::StudHL)),
    [](const testing::TestParamInfo<int>& info) { return std::string(1, char(info.param)); });

// Anything SetCards accepts: repeated cards, face-down cards, any limits, up to twelve cards.
TEST(HandEvaluatorRandom, OddCardSetsAgreeWithReference) {
    Dealer dealer(7u);
    std::mt19937 random(11u);
    auto pick = [&](int low, int high) {
        return std::uniform_int_distribution<int>(low, high)(random);
    };
    // Up to twelve cards take up to 792 selections each: fewer sets than deals.
    for (int n = 0; n < DealsPerGame / 3; ++n) {
        std::vector<int> own(pick(0, 12)), board(pick(0, 12 - int(own.size())));
        // A small pool of values, so that repeats and pairs are frequent.
        int low = pick(-1, 40), high = low + pick(0, 11);
        for (auto* cards : {&own, &board})
            for (int& card : *cards)
                card = pick(low, high);
        unsigned maxOwn = unsigned(pick(0, 7)), maxBoard = unsigned(pick(0, 7));
        CHandEvaluator evaluator;
        evaluator.SetCards(own, board, maxOwn, maxBoard);
        LiteralHandSearch reference(own, board, maxOwn, maxBoard);
        auto text = [&] {
            std::string t = "caps " + std::to_string(maxOwn) + "/" + std::to_string(maxBoard);
            return t + " " + DealText({own, board}, CGameRules('H', 0, 'F'));
        };
        ASSERT_EQ(HandText(evaluator.BestHighHand()), HandText(reference.BestHigh())) << text();
        ASSERT_EQ(HandText(evaluator.BestLowHand()), HandText(reference.BestLow())) << text();
    }
}

} // namespace
