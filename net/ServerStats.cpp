/*
 * Fills the statistics from a lobby message through a table that pairs each field name with a
 * member pointer, so a further counter needs a member and a row.
 */
#include "net/ServerStats.h"

#include "protocol/Message.h"

namespace {

constexpr int LobbyStateType = 52;

// Each counter and the "LobbyState" field of the same name.
struct SCounter {
    const char* field;
    int CServerStats::*member;
};
constexpr SCounter Counters[] = {
    {"upTime", &CServerStats::upTime},
    {"sessions", &CServerStats::sessions},
    {"loggedInSessions", &CServerStats::loggedInSessions},
    {"activePlayers", &CServerStats::activePlayers},
    {"activeTables", &CServerStats::activeTables},
    {"activeTournaments", &CServerStats::activeTournaments},
};

} // namespace

void CServerStats::Clear() {
    *this = CServerStats();
}

void CServerStats::Load(const Poker::CMessage& message) {
    if (message.TypeId() != LobbyStateType)
        return;
    // The row for "sessions", for instance, writes the message's "sessions" value into this
    // object's sessions member.
    for (const SCounter& counter : Counters)
        this->*counter.member = message.GetInt(counter.field);
}
