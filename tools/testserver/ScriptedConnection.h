#pragma once

#include "tools/testserver/FrameReader.h"
#include "tools/testserver/Scenario.h"
#include "tools/testserver/TlsChannel.h"

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

namespace TestServer {

class CMessageBuilder;
class CPushBox;
class IConnectionService;
class CRuleBook;
class CTrafficLog;

// What every connection of one server shares. Owned by the server, which
// outlives all its connection threads.
struct SServerShared {
    const CScenario& scenario;
    CRuleBook& rules;
    const CPushBox& pushes;
    const CMessageBuilder& builder;
    CTrafficLog& log;
    int wakeFd;          // readable once the server stops
    std::ostream* trace; // one line per event, or none; safe from several threads (std::cerr)
    IConnectionService* service; // answers in place of the rules when there is one
};

// One accepted client, served by a thread of its own: the TLS handshake,
// the scenario's connect actions, then frames read and answered and timers
// fired until the client leaves, the scenario drops it or the server stops.
// Created and owned by the server's accept thread; its socket and TLS state
// are used by its own thread only.
class CScriptedConnection {
public:
    CScriptedConnection(const SServerShared& shared, SSL* ssl, int fd, std::size_t index);
    ~CScriptedConnection();
    CScriptedConnection(const CScriptedConnection&) = delete;
    CScriptedConnection& operator=(const CScriptedConnection&) = delete;

    void Start();
    // Waits for the thread; it ends soon once the wake descriptor fires.
    void Join();
    bool Finished() const { return m_finished.load(); }

private:
    struct STimerState {
        const STimer* timer;
        CTlsChannel::Clock::time_point due;
        int fired;
        bool Live() const; // fires again some time
    };

    void Run();
    void Serve();
    void Handle(const std::string& body);
    void Perform(const Actions& actions, std::uint32_t requestId);
    void Do(const SSend& send, std::uint32_t requestId);
    void Do(const SSendInPieces& pieces, std::uint32_t requestId);
    void Do(const SSendUnknownType& unknown, std::uint32_t requestId);
    void Do(const SSendLength& length, std::uint32_t requestId);
    void Do(const SSendGarbage& garbage, std::uint32_t requestId);
    void Do(const SStall& stall, std::uint32_t requestId);
    void Do(const SDrop& drop, std::uint32_t requestId);
    CTlsChannel::Clock::time_point NextTimer() const;
    void FireDueTimers();
    void PerformPushes();
    void SendServiceMessages();
    void Trace(const std::string& line) const;

    const SServerShared& m_shared;
    const std::size_t m_index;
    CTlsChannel m_channel;
    CFrameReader m_reader;
    std::vector<STimerState> m_timers;
    std::size_t m_pushesDone = 0; // of the server's push box
    std::atomic<bool> m_finished{false};
    std::thread m_thread;
};

} // namespace TestServer
