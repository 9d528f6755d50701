/*
 * Answers prize and low-bet lookups from constant tables. A prize lookup turns the finishing place
 * into a row and the entrant count into a column, each by searching a list of ranges, and reads
 * the share where they cross. The low bet is indexed directly by level. Nothing here changes at
 * run time, so calls may come in any order.
 */
#include "protocol/TournamentTables.h"

#include <array>
#include <climits>
#include <stdexcept>
#include <string>

namespace {

// Both ends are inclusive.
struct Range {
    int first;
    int last;
};

// The position of a range here is its row in PrizeShares, so the two must change together. The
// ranges run on from 0 without gaps, so only a negative place finds no row.
constexpr std::array<Range, 21> PlaceRanges = {{
    {0, 0},   {1, 1},   {2, 2},   {3, 3},   {4, 4},    {5, 5},     {6, 6},
    {7, 7},   {8, 8},   {9, 9},   {10, 14}, {15, 19},  {20, 29},   {30, 39},
    {40, 49}, {50, 59}, {60, 69}, {70, 89}, {90, 109}, {110, 149}, {150, INT_MAX},
}};

// The position of a range here is its column in PrizeShares. These ranges also leave no gap from 0
// up, and the INT_MAX end keeps the last one open for larger fields.
constexpr std::array<Range, 15> EntrantRanges = {{
    {0, 3},
    {4, 7},
    {8, 20},
    {21, 30},
    {31, 50},
    {51, 100},
    {101, 200},
    {201, 300},
    {301, 400},
    {401, 500},
    {501, 600},
    {601, 800},
    {801, 1000},
    {1001, 1500},
    {1501, INT_MAX},
}};

// Share of the pool for each single place of a row's range, by entrant column.
// Every column pays out exactly the whole pool.
// clang-format off
constexpr double PrizeShares[21][15] = {
    // 0-3   4-7   8-20  21-30 31-50  51-100  101-200 201-300 301-400 401-500 501-600 601-800 801-1000 1001-1500 1501-
    {1,    0.65, 0.5,  0.45, 0.4,  0.3,    0.275,  0.27,   0.25,   0.25,   0.25,   0.25,   0.25,   0.25,    0.225},
    {0,    0.35, 0.3,  0.25, 0.24, 0.2,    0.17,   0.165,  0.16,   0.15,   0.15,   0.145,  0.14,   0.14,    0.125},
    {0,    0,    0.2,  0.17, 0.16, 0.12,   0.115,  0.11,   0.105,  0.1,    0.095,  0.0925, 0.09,   0.085,   0.085},
    {0,    0,    0,    0.13, 0.12, 0.0925, 0.085,  0.08,   0.08,   0.075,  0.07,   0.0675, 0.065,  0.065,   0.065},
    {0,    0,    0,    0,    0.08, 0.075,  0.0725, 0.07,   0.07,   0.065,  0.06,   0.0575, 0.055,  0.0525,  0.0525},
    {0,    0,    0,    0,    0,    0.0625, 0.0575, 0.055,  0.055,  0.055,  0.05,   0.0475, 0.045,  0.0425,  0.0425},
    {0,    0,    0,    0,    0,    0.0525, 0.045,  0.045,  0.045,  0.045,  0.04,   0.0375, 0.035,  0.0325,  0.0325},
    {0,    0,    0,    0,    0,    0.0425, 0.03,   0.03,   0.03,   0.03,   0.03,   0.0275, 0.025,  0.0225,  0.0225},
    {0,    0,    0,    0,    0,    0.0325, 0.02,   0.0175, 0.0175, 0.0175, 0.0175, 0.0175, 0.015,  0.015,   0.015},
    {0,    0,    0,    0,    0,    0.0225, 0.015,  0.0125, 0.0125, 0.0125, 0.0125, 0.0125, 0.01,   0.01,    0.01},
    {0,    0,    0,    0,    0,    0,      0.012,  0.0095, 0.0095, 0.0095, 0.0095, 0.0095, 0.009,  0.0085,  0.0085},
    {0,    0,    0,    0,    0,    0,      0.011,  0.0075, 0.0075, 0.0075, 0.0075, 0.0075, 0.007,  0.0065,  0.0065},
    {0,    0,    0,    0,    0,    0,      0,      0.006,  0.005,  0.005,  0.005,  0.005,  0.005,  0.0045,  0.0045},
    {0,    0,    0,    0,    0,    0,      0,      0,      0.004,  0.0035, 0.0035, 0.0035, 0.0035, 0.0035,  0.0035},
    {0,    0,    0,    0,    0,    0,      0,      0,      0,      0.003,  0.003,  0.003,  0.003,  0.003,   0.003},
    {0,    0,    0,    0,    0,    0,      0,      0,      0,      0,      0.0025, 0.0025, 0.0025, 0.0025,  0.0025},
    {0,    0,    0,    0,    0,    0,      0,      0,      0,      0,      0,      0.002,  0.002,  0.002,   0.002},
    {0,    0,    0,    0,    0,    0,      0,      0,      0,      0,      0,      0,      0.0015, 0.0015,  0.0015},
    {0,    0,    0,    0,    0,    0,      0,      0,      0,      0,      0,      0,      0,      0.00125, 0.00125},
    {0,    0,    0,    0,    0,    0,      0,      0,      0,      0,      0,      0,      0,      0,       0.001},
    {0,    0,    0,    0,    0,    0,      0,      0,      0,      0,      0,      0,      0,      0,       0},
};
// clang-format on

constexpr std::array<int, 24> LevelLowBets = {
    1000,   1500,    2500,    5000,    7500,    10000,   15000,   20000,
    30000,  40000,   60000,   100000,  150000,  200000,  300000,  400000,
    600000, 1000000, 1500000, 2000000, 2500000, 3000000, 3500000, 4000000,
};

// Returns the position of the first range holding the value, or -1 when none does. The scan is
// linear, and N comes from the array, so one template serves both lists.
template <std::size_t N> int RangeIndex(const std::array<Range, N>& ranges, int value) {
    for (std::size_t i = 0; i < N; ++i)
        if (value >= ranges[i].first && value <= ranges[i].last)
            return static_cast<int>(i);
    return -1;
}

} // namespace

int PlaceRangeIndex(int place) {
    return RangeIndex(PlaceRanges, place);
}

int EntrantRangeIndex(int entrants) {
    return RangeIndex(EntrantRanges, entrants);
}

// Place 12 among 150 entrants falls in row 10 (10 to 14) and column 6 (101 to 200), giving 0.012.
// That is the share of this one place, not of the five places together. Places from 150 up reach
// the last row and win 0.
double WinShare(int place, int entrants) {
    const int row = PlaceRangeIndex(place);
    const int column = EntrantRangeIndex(entrants);
    // Must come before the table is read, since -1 would index outside it. Negative arguments end
    // here; zero entrants do not, as they belong to column 0. PrizeForPlaces lets the exception
    // pass to its caller.
    if (row < 0 || column < 0)
        throw std::logic_error("ERROR: Wrong parameters for WinShare " + std::to_string(place) +
                               ", " + std::to_string(static_cast<unsigned>(entrants)));
    return PrizeShares[row][column];
}

// Levels count from 0: level 0 gives 1000, level 23 gives 4000000 and level 24 gives 0. A negative
// int passed in converts to a huge unsigned value and so also gives 0.
int TournamentLevelLowBet(unsigned level) {
    return level < LevelLowBets.size() ? LevelLowBets[level] : 0;
}
