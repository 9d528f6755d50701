#pragma once

#include "tools/testserver/Scenario.h"
#include "tools/testserver/TestCertificate.h"
#include "tools/testserver/TrafficLog.h"

#include <cstdint>
#include <memory>
#include <openssl/ssl.h>
#include <ostream>
#include <thread>
#include <vector>

class CMessageFactory;

namespace TestServer {

class CMessageBuilder;
class CPushBox;
class CRuleBook;
class CScriptedConnection;
class IConnectionService;
struct SServerShared;

// A scripted protocol server on 127.0.0.1 over TLS. Threads: the caller's
// (Start, Stop, Port, Log), one accept thread, and one thread per accepted
// client. Stop wakes every one of them through one pipe and joins them, so
// it returns within a bounded time whatever the scenario is doing.
class CTestServer {
public:
    // The factory's types must all be registered before Start; it outlives
    // the server.
    CTestServer(CScenario scenario, CTestCertificate certificate, CMessageFactory& factory);
    explicit CTestServer(CScenario scenario);
    ~CTestServer();
    CTestServer(const CTestServer&) = delete;
    CTestServer& operator=(const CTestServer&) = delete;

    // Checks the scenario against the factory (std::runtime_error naming the
    // fault), listens on 127.0.0.1:port (0: a free port) and starts
    // accepting. Once only.
    void Start(std::uint16_t port = 0);
    // Ends every connection and thread. Safe to call again.
    void Stop();

    std::uint16_t Port() const { return m_port; }
    const CTrafficLog& Log() const { return m_log; }
    const CTestCertificate& Certificate() const { return m_certificate; }
    // Performs the actions on every connection open now, from its own thread
    // and soon; a connection accepted later does not perform them.
    void Push(Actions actions);
    // One line per connection event on this stream (set before Start).
    void SetTrace(std::ostream* trace) { m_trace = trace; }
    // Answers every request in place of the scenario's rules (set before
    // Start; it outlives the server).
    void SetService(IConnectionService* service) { m_service = service; }

private:
    struct FreeContext {
        void operator()(SSL_CTX* context) const { SSL_CTX_free(context); }
    };

    void CheckScenario() const;
    void Listen(std::uint16_t port);
    void AcceptLoop();
    void Accept();

    CScenario m_scenario;
    CTestCertificate m_certificate;
    CMessageFactory& m_factory;
    CTrafficLog m_log;
    std::ostream* m_trace = nullptr;
    IConnectionService* m_service = nullptr;

    std::unique_ptr<SSL_CTX, FreeContext> m_context;
    std::unique_ptr<CMessageBuilder> m_builder;
    std::unique_ptr<CRuleBook> m_rules;
    std::unique_ptr<CPushBox> m_pushes;
    std::unique_ptr<SServerShared> m_shared;
    int m_listenFd = -1;
    int m_wake[2] = {-1, -1}; // a byte in the pipe means stop; it is never read
    std::uint16_t m_port = 0;

    std::thread m_acceptThread;
    // Used by the accept thread while it runs (it adds connections and
    // reaps finished ones), then by Stop after it has joined that thread.
    std::vector<std::unique_ptr<CScriptedConnection>> m_connections;
};

} // namespace TestServer
