#pragma once

#include "net/CriticalSection.h"
#include "net/IPkConnectionEventSink.h"

#include <map>

// A sink that remembers, for every connection it is attached to, the cookie it
// gave, so that a window attached to two servers tells their events apart
// (1 the lobby server, 2 a game or tournament server). Attach and Detach run
// on the window's thread; GetCookie also on connection threads.
class CPkConnectionEventSink : public IPkConnectionEventSink {
public:
    CPkConnectionEventSink() = default;
    // Detaches from every connection still in the map.
    ~CPkConnectionEventSink() override;
    CPkConnectionEventSink(const CPkConnectionEventSink&) = delete;
    CPkConnectionEventSink& operator=(const CPkConnectionEventSink&) = delete;

    // A second Attach to the same connection replaces the cookie; the sink
    // stays in the connection's list once.
    void Attach(CGameConnection* connection, int cookie) override;
    // Leaves the connection in every case; once it returns, the connection
    // calls this sink no more. Events up to then carry the cookie.
    void Detach(CGameConnection* connection) override;
    // -1 when not attached to the connection.
    int GetCookie(CGameConnection* connection);

protected:
    // Leaves every connection in the map, each waiting for a call to this
    // sink already under way. A derived class that overrides an event
    // operation calls it first in its own destructor.
    void DetachAll();
    // The one lock of the sink: its cookie map and a window's event queue.
    // Held only for one lookup, change, push or pop, never while a
    // connection's operation runs.
    CCriticalSection& SinkLock() { return m_lock; }

private:
    CCriticalSection m_lock;
    std::map<CGameConnection*, int> m_cookies;
};
