#pragma once

#include "protocol/TableInfo.h"
#include "protocol/TournamentInfo.h"

#include <string>

// The texts of the lobby's list cells and labels, made only for the cells a
// list asks for.

// The item text buffer of the platform's list, in characters; a text that
// does not fit it (with its terminator) is cut two characters short of it.
inline constexpr std::size_t LobbyTextBufferSize = 260;
// The text, cut to LobbyTextBufferSize - 2 characters (not bytes: a cut never
// splits a character) when it has LobbyTextBufferSize or more.
std::string CutToListBuffer(std::string text);

// "low/high" of the table's money type, the high stake twice the base.
std::string TableStakesText(const Poker::CTableInfo& row);
// The cash tab's columns: Table, Stakes, Money, Plrs, Pot, Speed, H/hr, Avg.Pot.
std::string TableItemText(const Poker::CTableInfo& row, int column);
// The name label's companion: "low/high limit".
std::string TableInfoText(const Poker::CTableInfo& row);

// The tournament tabs' columns: Tournament, State, Start, Game Type, Plrs,
// Buy-In; a sit-and-go row has no Start column, so its columns from 2 on
// are one further.
std::string TournamentItemText(const Poker::CTournamentInfo& row, int column);
// "buy-in + fee limit".
std::string TournamentInfoText(const Poker::CTournamentInfo& row);
// The four facts of the details list: a caption and its value.
std::string TournamentDetailsText(const Poker::CTournamentInfo& row, int item, int column);
