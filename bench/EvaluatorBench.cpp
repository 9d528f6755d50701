// Hand evaluations per second on random deals: SetCards and one search, as the table
// window runs them for each seat. Each case runs twice on the same deals: as the table
// window calls it, and through the general search over every allowed selection.
#include "protocol/Card.h"
#include "protocol/GameRules.h"
#include "protocol/HandEvaluator.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <numeric>
#include <random>
#include <vector>

namespace {

struct Deal {
    std::vector<int> own, board;
};

std::vector<Deal> MakeDeals(unsigned ownCount, unsigned boardCount) {
    std::mt19937 random(12345u);
    std::vector<int> deck(Poker::DeckSize);
    std::vector<Deal> deals(4096);
    for (Deal& deal : deals) {
        std::iota(deck.begin(), deck.end(), 0);
        std::shuffle(deck.begin(), deck.end(), random);
        deal.own.assign(deck.begin(), deck.begin() + ownCount);
        deal.board.assign(deck.begin() + ownCount, deck.begin() + ownCount + boardCount);
    }
    return deals;
}

enum class Way { Best, Search };

template <bool High>
void Evaluate(benchmark::State& state, Way way, GameType game, unsigned ownCount,
              unsigned boardCount) {
    const CGameRules rules(static_cast<int>(game), 100, static_cast<int>(PotType::Fixed));
    const std::vector<Deal> deals = MakeDeals(ownCount, boardCount);
    std::size_t next = 0;
    for (auto _ : state) {
        const Deal& deal = deals[next++ % deals.size()];
        CHandEvaluator evaluator;
        evaluator.SetCards(deal.own, deal.board, rules.maxHoleCardsUsed, rules.maxBoardCardsUsed);
        CHandRank hand = way == Way::Best
                             ? (High ? evaluator.BestHighHand() : evaluator.BestLowHand())
                             : (High ? evaluator.SearchHighHand() : evaluator.SearchLowHand());
        benchmark::DoNotOptimize(hand);
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()));
}

void BM_HoldemSevenHigh(benchmark::State& s, Way way) {
    Evaluate<true>(s, way, GameType::Holdem, 2, 5);
}
void BM_OmahaNineHigh(benchmark::State& s, Way way) {
    Evaluate<true>(s, way, GameType::Omaha, 4, 5);
}
void BM_OmahaNineLow(benchmark::State& s, Way way) {
    Evaluate<false>(s, way, GameType::OmahaHL, 4, 5);
}
void BM_StudSevenHigh(benchmark::State& s, Way way) {
    Evaluate<true>(s, way, GameType::Stud, 7, 0);
}
void BM_StudSevenLow(benchmark::State& s, Way way) {
    Evaluate<false>(s, way, GameType::StudHL, 7, 0);
}

// Each case as the table window runs it, then through the general search.
#define EVALUATOR_CASE(function)                                                                   \
    BENCHMARK_CAPTURE(function, best, Way::Best);                                                  \
    BENCHMARK_CAPTURE(function, search, Way::Search)

EVALUATOR_CASE(BM_HoldemSevenHigh);
EVALUATOR_CASE(BM_OmahaNineHigh);
EVALUATOR_CASE(BM_OmahaNineLow);
EVALUATOR_CASE(BM_StudSevenHigh);
EVALUATOR_CASE(BM_StudSevenLow);

} // namespace
