// Hand evaluations per second on random deals: SetCards and one search, as the table
// window runs them for each seat.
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

template <bool High>
void Evaluate(benchmark::State& state, int game, unsigned ownCount, unsigned boardCount) {
    const CGameRules rules(game, 100, LimitLetter::Fixed);
    const std::vector<Deal> deals = MakeDeals(ownCount, boardCount);
    std::size_t next = 0;
    for (auto _ : state) {
        const Deal& deal = deals[next++ % deals.size()];
        CHandEvaluator evaluator;
        evaluator.SetCards(deal.own, deal.board, rules.maxHoleCardsUsed, rules.maxBoardCardsUsed);
        CHandRank hand = High ? evaluator.BestHighHand() : evaluator.BestLowHand();
        benchmark::DoNotOptimize(hand);
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()));
}

void BM_HoldemSevenHigh(benchmark::State& s) {
    Evaluate<true>(s, GameLetter::Holdem, 2, 5);
}
void BM_OmahaNineHigh(benchmark::State& s) {
    Evaluate<true>(s, GameLetter::Omaha, 4, 5);
}
void BM_OmahaNineLow(benchmark::State& s) {
    Evaluate<false>(s, GameLetter::OmahaHiLo, 4, 5);
}
void BM_StudSevenHigh(benchmark::State& s) {
    Evaluate<true>(s, GameLetter::Stud, 7, 0);
}
void BM_StudSevenLow(benchmark::State& s) {
    Evaluate<false>(s, GameLetter::StudHiLo, 7, 0);
}

BENCHMARK(BM_HoldemSevenHigh);
BENCHMARK(BM_OmahaNineHigh);
BENCHMARK(BM_OmahaNineLow);
BENCHMARK(BM_StudSevenHigh);
BENCHMARK(BM_StudSevenLow);

} // namespace
