#pragma once

#include "net/PkConnectionEventSink.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <vector>

// Keeps a game-server connection alive while the player waits for a seat on
// one of its tables, even after the lobby has moved to another game server,
// and passes that connection's seat offers and table openings on to the
// lobby as if its current game server had sent them.
//
// Threads: Keep, Release, FindConnection and the destructor run on the
// lobby's thread, the only one that touches the map. OnMessage runs on the
// kept connections' threads; it reads only the lobby's current game
// connection (an atomic the lobby writes on its thread) and calls forward.
class CWaitListConnectionKeeper : public CPkConnectionEventSink {
public:
    // forward(current game connection, message, cookie): queues the message
    // for the lobby as an event of its current game connection.
    using Forward = std::function<void(CGameConnection*, const Poker::CMessage&, int)>;

    CWaitListConnectionKeeper(const std::atomic<CGameConnection*>& currentGameConnection,
                              Forward forward, int cookie = 2);
    // Leaves every connection still kept, so those without another sink close.
    ~CWaitListConnectionKeeper() override;

    // The player waits for a seat at the table on that connection.
    void Keep(std::uint32_t tableId, CGameConnection* connection);
    // The wait ended; the connection's last table lets the connection go.
    void Release(std::uint32_t tableId);
    // The connection the table is kept on, else null.
    CGameConnection* FindConnection(std::uint32_t tableId) const;

    void OnConnecting(CGameConnection*) override {}
    void OnConnected(CGameConnection*) override {}
    void OnDisconnected(CGameConnection*) override {}
    void OnMessage(CGameConnection* connection, const Poker::CMessage& message) override;
    void OnError(CGameConnection*, const std::string&) override {}

private:
    // The tables waited for on each kept connection; never an empty vector.
    std::map<CGameConnection*, std::vector<std::uint32_t>> m_kept;
    const std::atomic<CGameConnection*>& m_currentGameConnection;
    Forward m_forward;
    int m_cookie;
};
