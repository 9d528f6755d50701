#pragma once

#include "tools/testserver/Scenario.h"
#include "tools/testserver/TestServer.h"

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

// The project's scripted server on 127.0.0.1 over TLS, with a certificate
// from the test run's authority (which the client trusts) and a message
// factory of its own, so that its message ids never touch the client's.
class CScriptedServer {
public:
    explicit CScriptedServer(TestServer::CScenario scenario, std::uint16_t port = 0);
    ~CScriptedServer();

    std::uint16_t Port() const { return m_server.Port(); }
    void Stop() { m_server.Stop(); }

    // The type names the server read on one connection, once it has read at
    // least count frames there (or after five seconds).
    std::vector<std::string> TypesRead(std::size_t connection, std::size_t count);
    // The fields of one frame read on a connection, as texts.
    std::map<std::string, std::string> FieldsRead(std::size_t connection, std::size_t index);
    std::size_t Connections() const { return m_server.Log().ConnectionCount(); }
    bool WaitForConnections(std::size_t count,
                            std::chrono::milliseconds within = std::chrono::seconds(5));

private:
    TestServer::CTestServer m_server;
};
