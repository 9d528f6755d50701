/*
 * Records the callbacks of game connections as events and lets a test wait for them or inspect
 * them. The callbacks build an event and pass it to Record(), which adds the connection's state,
 * stores it, wakes the waiters and then runs the m_inside hook. m_mutex guards the events and the
 * cookies, and is not held while a connection or the hook is called.
 */
#include "RecordingSink.h"

#include "net/CriticalSectionLock.h"
#include "net/GameConnection.h"
#include "net/SessionValues.h"
#include "protocol/Message.h"

#include <algorithm>

namespace {

CRecordingSink::SEvent Named(std::string what, std::string text = {}) {
    CRecordingSink::SEvent event;
    event.what = std::move(what);
    event.text = std::move(text);
    return event;
}

} // namespace

CRecordingSink::~CRecordingSink() {
    std::map<CGameConnection*, int> cookies;
    {
        std::lock_guard lock(m_mutex);
        // Detach() locks m_mutex and erases from m_cookies, so the loop needs a copy and must run
        // unlocked. Connections still attached must outlive the sink.
        cookies = m_cookies;
    }
    for (const auto& [connection, cookie] : cookies)
        Detach(connection);
}

void CRecordingSink::Attach(CGameConnection* connection, int cookie) {
    {
        std::lock_guard lock(m_mutex);
        // Stored before AddSink(), so a callback that comes at once already finds its cookie.
        m_cookies[connection] = cookie;
    }
    m_detached = false;
    connection->AddSink(this);
}

void CRecordingSink::Detach(CGameConnection* connection) {
    {
        std::lock_guard lock(m_mutex);
        m_cookies.erase(connection);
    }
    connection->RemoveSink(this);
    std::lock_guard lock(m_mutex);
    // Set only after RemoveSink() has returned and no connection is left, so callbacks during the
    // removal do not count as late.
    if (m_cookies.empty())
        m_detached = true;
}

void CRecordingSink::OnConnecting(CGameConnection* connection) {
    Record(connection, Named("connecting"));
}

void CRecordingSink::OnConnected(CGameConnection* connection) {
    Record(connection, Named("connected"));
}

void CRecordingSink::OnDisconnected(CGameConnection* connection) {
    Record(connection, Named("disconnected"));
}

void CRecordingSink::OnMessage(CGameConnection* connection, const Poker::CMessage& message) {
    SEvent event = Named(message.Type().Name());
    if (message.HasField("text"))
        event.text = message.GetString("text");
    if (message.HasField("resultCode"))
        event.resultCode = message.GetInt("resultCode");
    Record(connection, std::move(event));
}

void CRecordingSink::OnError(CGameConnection* connection, const std::string& text) {
    Record(connection, Named("error", text));
}

void CRecordingSink::Record(CGameConnection* connection, SEvent event) {
    // A late call is counted and still recorded like the others.
    if (m_detached)
        ++m_lateCalls;
    event.loggedIn = connection->Session().IsLoggedIn();
    event.waitingForReply = connection->IsWaitingForReply();
    {
        // Released before m_mutex is taken, so the two locks are never nested here.
        CCriticalSectionLock lock(&SessionValuesLock);
        event.relogin = ReloginOnConnect;
    }
    {
        std::lock_guard lock(m_mutex);
        m_events.push_back(event);
    }
    m_changed.notify_all();
    // Runs on the calling thread with the event already stored and no lock held, so the hook may
    // call Events() or Detach().
    if (m_inside)
        m_inside(connection, event);
}

std::vector<CRecordingSink::SEvent> CRecordingSink::Events() const {
    std::lock_guard lock(m_mutex);
    return m_events;
}

std::vector<std::string> CRecordingSink::Trace() const {
    std::vector<std::string> trace;
    for (const SEvent& event : Events())
        trace.push_back(event.what);
    return trace;
}

std::size_t CRecordingSink::Count(const std::string& what) const {
    const auto trace = Trace();
    return static_cast<std::size_t>(std::count(trace.begin(), trace.end(), what));
}

bool CRecordingSink::WaitFor(const std::function<bool(const std::vector<SEvent>&)>& done,
                             std::chrono::milliseconds within) const {
    std::unique_lock lock(m_mutex);
    // done runs with m_mutex held, so it must use the vector it is given and not call Events() or
    // Count(). It is tested before the first wait, so earlier events count.
    return m_changed.wait_for(lock, within, [&] { return done(m_events); });
}

bool CRecordingSink::WaitForCount(const std::string& what, std::size_t count,
                                  std::chrono::milliseconds within) const {
    return WaitFor(
        [&](const std::vector<SEvent>& events) {
            // Counts from the sink's first event: to await a second "connected", ask for 2, not 1.
            return static_cast<std::size_t>(
                       std::count_if(events.begin(), events.end(),
                                     [&](const SEvent& e) { return e.what == what; })) >= count;
        },
        within);
}

int CRecordingSink::Cookie(CGameConnection* connection) const {
    std::lock_guard lock(m_mutex);
    const auto found = m_cookies.find(connection);
    // -1 stands for a connection that is not attached.
    return found == m_cookies.end() ? -1 : found->second;
}
