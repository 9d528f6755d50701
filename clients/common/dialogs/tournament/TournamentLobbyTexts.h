#pragma once

#include "protocol/TournamentInfo.h"

#include <string>

// The texts the tournament lobby shows of its tournament: clocks, ranks, the
// information text, the title and the questions it asks.

// "m:ss" of a number of seconds.
std::string FormatMinutesSeconds(int seconds);

// The name, with " [private]" for a private tournament.
std::string TournamentDisplayName(const Poker::CTournamentInfo& tournament);

// The 1-based rank of a 0-based place, or "first-last" for a shared range.
std::string RankText(int place, int placeTo);

// "#id game limit money\nbuy-in Buy In[ fee Entry Fee]".
std::string TournamentLobbyInfoText(const Poker::CTournamentInfo& tournament);

// "name (type) - Tournament Lobby", with the login name while logged in.
std::string TournamentLobbyTitle(const Poker::CTournamentInfo& tournament, bool loggedIn,
                                 const std::string& login);

// The registration question: register, or unregister when registered.
std::string RegistrationQuestion(const Poker::CTournamentInfo& tournament, bool registered);
// The start confirmation for a tournament that is seating or running.
std::string StartQuestion(const Poker::CTournamentInfo& tournament);
// The question of an invitation to a tournament the player is registered in.
std::string InvitationQuestion(const Poker::CTournamentInfo& tournament);

// Whether two names are equal once each byte is upper-cased in the C
// library's locale (bytes taken as unsigned, so names with bytes of 0x80 and
// above compare without undefined behaviour).
bool SameNameIgnoringCase(const std::string& a, const std::string& b);
