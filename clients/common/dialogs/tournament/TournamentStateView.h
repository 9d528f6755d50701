#pragma once

#include "protocol/PlayerInTournamentInfo.h"
#include "protocol/TableInfo.h"
#include "protocol/TournamentInfoEx.h"

#include <array>
#include <optional>
#include <string>
#include <vector>

// The six state views of the tournament lobby: for each tournament state a
// group of caption labels (skin texts only) and value labels, skinned as
// "lblcap<i><letter>" and "lblinfo<i><letter>" from i = 1.
struct StateViewLayout {
    int state;   // the tournament state the view shows
    char letter; // of its skin tags
    int length;  // labels in each of its two arrays
};
inline constexpr std::array<StateViewLayout, 6> StateViewLayouts{
    {{'A', 'a', 7}, {'G', 'r', 8}, {'S', 's', 8}, {'R', 'u', 9}, {'D', 'c', 7}, {'C', 'n', 2}}};

// The index in StateViewLayouts of the view of a state; -1 for a state with none.
int StateViewIndex(int state);

// The value labels of the state's view, in label order; nullopt keeps the
// label's text. Empty for a state without a view.
std::vector<std::optional<std::string>>
StateViewValues(const Poker::CTournamentInfoEx& tournament,
                const std::vector<Poker::CTableInfo>& tables,
                const std::vector<Poker::CPlayerInTournamentInfo>& players);

// The prizes above 0 of the finished places, in place order, at most `count`
// of them. A shared range is capped at the field, so no server range makes
// the window loop over it.
std::vector<int> FinishedPrizes(const Poker::CTournamentInfo& tournament,
                                std::vector<Poker::CPlayerInTournamentInfo> players,
                                std::size_t count);

// The sum of the listed tables' players: the players seated in the tournament.
int SeatedPlayers(const std::vector<Poker::CTableInfo>& tables);
