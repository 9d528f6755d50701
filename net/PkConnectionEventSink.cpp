#include "net/PkConnectionEventSink.h"

#include "net/CriticalSectionLock.h"
#include "net/GameConnection.h"

CPkConnectionEventSink::~CPkConnectionEventSink() {
    DetachAll();
}

// The connection's operations run outside the sink's lock: RemoveSink may
// wait for a call that itself takes this lock.
void CPkConnectionEventSink::Attach(CGameConnection* connection, int cookie) {
    {
        CCriticalSectionLock lock(&m_lock);
        m_cookies[connection] = cookie;
    }
    connection->AddSink(this);
}

// The cookie goes after the connection has let go, so that every event up to
// the detach carries it.
void CPkConnectionEventSink::Detach(CGameConnection* connection) {
    connection->RemoveSink(this);
    CCriticalSectionLock lock(&m_lock);
    m_cookies.erase(connection);
}

int CPkConnectionEventSink::GetCookie(CGameConnection* connection) {
    CCriticalSectionLock lock(&m_lock);
    const auto found = m_cookies.find(connection);
    return found == m_cookies.end() ? -1 : found->second;
}

void CPkConnectionEventSink::DetachAll() {
    std::map<CGameConnection*, int> cookies;
    {
        CCriticalSectionLock lock(&m_lock);
        cookies = m_cookies;
    }
    for (const auto& entry : cookies)
        CPkConnectionEventSink::Detach(entry.first);
}
