/*
 * Splits an amount in cents into groups of equal chips, turns the groups into stacks and then
 * merges small stacks until few enough remain. BuildChipStacks drives the rest: ChooseChips
 * supplies the groups, and joinFromTo merges two stacks in place. No state is kept between calls.
 */
#include "clients/common/dialogs/Chips.h"

#include <algorithm>
#include <stdexcept>

namespace chips {

std::vector<ChipGroup> SplitAmountIntoChips(int amount) {
    std::vector<ChipGroup> groups;
    for (auto value = ChipValues.rbegin(); value != ChipValues.rend(); ++value) {
        if (amount < *value)
            continue;
        const int count = amount / *value;
        groups.push_back({*value, count});
        amount -= count * *value;
    }
    return groups;
}

std::vector<ChipGroup> ChooseChips(int amount, int preferred) {
    // The first test also keeps the remainder from dividing by zero. 600 with preferred 300 gives
    // two piles of three 100 chips, where the greedy split gives 500 and 100; preferred 30 needs
    // 25 and 5, two kinds, so the greedy split is used.
    if (preferred >= 1 && amount % preferred == 0) {
        const auto preferredGroups = SplitAmountIntoChips(preferred);
        const int piles = amount / preferred;
        if (preferredGroups.size() == 1 && piles >= 1 && piles <= MaxJoinedChips)
            return std::vector<ChipGroup>(static_cast<std::size_t>(piles), preferredGroups[0]);
    }
    return SplitAmountIntoChips(amount);
}

namespace {

std::size_t SmallestStack(const std::vector<Stack>& stacks) {
    const auto smallest =
        std::min_element(stacks.begin(), stacks.end(),
                         [](const Stack& a, const Stack& b) { return a.size() < b.size(); });
    return static_cast<std::size_t>(smallest - stacks.begin());
}

std::size_t NeighbourOf(const std::vector<Stack>& stacks, std::size_t s) {
    // Needs at least two stacks. At either end there is one neighbour; in between the smaller one
    // wins, and a tie goes to the left.
    if (s == 0)
        return 1;
    if (s == stacks.size() - 1)
        return s - 1;
    return stacks[s + 1].size() < stacks[s - 1].size() ? s + 1 : s - 1;
}

} // namespace

std::vector<Stack> BuildChipStacks(int amount, int preferred) {
    std::vector<Stack> stacks;
    for (const auto& group : ChooseChips(amount, preferred))
        stacks.emplace_back(static_cast<std::size_t>(group.count), group.value);
    while (stacks.size() >= 4) {
        const std::size_t s = SmallestStack(stacks);
        const std::size_t neighbour = NeighbourOf(stacks, s);
        if (stacks[s].size() + stacks[neighbour].size() > MaxJoinedChips)
            break;
        joinFromTo(stacks, std::min(s, neighbour), std::max(s, neighbour));
    }
    return stacks;
}

void joinFromTo(std::vector<Stack>& stacks, std::size_t from, std::size_t to) {
    if (from >= to || to >= stacks.size())
        throw std::logic_error("internal error in chips::joinFromTo");
    // Appending comes before erasing, because the erase shifts `to` down by one.
    stacks[to].insert(stacks[to].end(), stacks[from].begin(), stacks[from].end());
    stacks.erase(stacks.begin() + static_cast<std::ptrdiff_t>(from));
}

int ChipIndex(int value) {
    const auto found = std::find(ChipValues.begin(), ChipValues.end(), value);
    if (found == ChipValues.end())
        throw std::out_of_range("not a chip value");
    return static_cast<int>(found - ChipValues.begin());
}

} // namespace chips
