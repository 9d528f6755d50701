#pragma once

#include <array>
#include <vector>

// How an amount on the table becomes chips and the chips become stacks.
namespace chips {

// Chip values in cents, ascending; frame i of the skin's chip strip shows
// value i.
inline constexpr std::array<int, 14> ChipValues = {
    1, 5, 25, 50, 100, 500, 2500, 10000, 50000, 100000, 500000, 2500000, 10000000, 100000000};

// Stacks never grow beyond this by joining.
inline constexpr int MaxJoinedChips = 8;

struct ChipGroup {
    int value = 0;
    int count = 0;
    friend bool operator==(const ChipGroup&, const ChipGroup&) = default;
};

// Chip values, bottom chip first.
using Stack = std::vector<int>;

// Greedy, largest value first; nothing for an amount below 1.
std::vector<ChipGroup> SplitAmountIntoChips(int amount);
// A small multiple of a one-kind preferred value shows as that many equal
// piles; anything else is the greedy split.
std::vector<ChipGroup> ChooseChips(int amount, int preferred);
// One stack per group, then the smallest stacks joined to a neighbour while
// four or more remain and the join stays within MaxJoinedChips.
std::vector<Stack> BuildChipStacks(int amount, int preferred);
// Puts stack `from` on top of stack `to` and removes it; from < to, else
// std::logic_error.
void joinFromTo(std::vector<Stack>& stacks, std::size_t from, std::size_t to);
// The index of the value in ChipValues; std::out_of_range when it is none.
int ChipIndex(int value);

} // namespace chips
