#pragma once

namespace Poker {
class CMessage;
}

// The lobby server's statistics, from its "LobbyState" messages.
class CServerStats {
public:
    void Clear();
    // Copies the six counters of a "LobbyState"; any other message changes nothing.
    void Load(const Poker::CMessage& message);

    bool operator==(const CServerStats&) const = default;

    int upTime = 0;
    int sessions = 0;
    int loggedInSessions = 0;
    int activePlayers = 0;
    int activeTables = 0;
    int activeTournaments = 0;
};
