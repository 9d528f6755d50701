#pragma once

#include "net/IPkConnectionEventSink.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <vector>

// A sink for tests: records every event with what the connection showed at
// that moment, and counts calls that came after its Detach had returned.
class CRecordingSink : public IPkConnectionEventSink {
public:
    struct SEvent {
        std::string what; // "connecting", "connected", "disconnected", "error" or a message type
        std::string text; // the error text, or a message's "text" field
        int resultCode = -1;
        bool loggedIn = false;        // the connection's session
        bool relogin = false;         // ReloginOnConnect
        bool waitingForReply = false; // the connection's
    };
    using Inside = std::function<void(CGameConnection*, const SEvent&)>;

    CRecordingSink() = default;
    // Called on the connection thread inside each event, after it is recorded.
    explicit CRecordingSink(Inside inside) : m_inside(std::move(inside)) {}
    // Detaches from every connection it is still attached to.
    ~CRecordingSink() override;

    void Attach(CGameConnection* connection, int cookie) override;
    void Detach(CGameConnection* connection) override;
    void OnConnecting(CGameConnection* connection) override;
    void OnConnected(CGameConnection* connection) override;
    void OnDisconnected(CGameConnection* connection) override;
    void OnMessage(CGameConnection* connection, const Poker::CMessage& message) override;
    void OnError(CGameConnection* connection, const std::string& text) override;

    std::vector<SEvent> Events() const;
    // The "what" of every event, oldest first.
    std::vector<std::string> Trace() const;
    std::size_t Count(const std::string& what) const;
    bool WaitFor(const std::function<bool(const std::vector<SEvent>&)>& done,
                 std::chrono::milliseconds within = std::chrono::seconds(5)) const;
    bool WaitForCount(const std::string& what, std::size_t count,
                      std::chrono::milliseconds within = std::chrono::seconds(5)) const;
    // -1 when not attached to the connection.
    int Cookie(CGameConnection* connection) const;
    int LateCalls() const { return m_lateCalls.load(); }

private:
    void Record(CGameConnection* connection, SEvent event);

    const Inside m_inside;
    mutable std::mutex m_mutex;
    mutable std::condition_variable m_changed;
    std::vector<SEvent> m_events;
    std::map<CGameConnection*, int> m_cookies;
    std::atomic<bool> m_detached{false};
    std::atomic<int> m_lateCalls{0};
};
