#pragma once

#include "tools/testserver/FrameReader.h"
#include "tools/testserver/TlsChannel.h"

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>

class CMessageFactory;

namespace Poker {
class CMessage;
}

using namespace std::chrono_literals;

// A plain TLS client for the server's tests: it checks the server's
// certificate against a CA, writes frames or raw bytes and reads what comes.
class CTestClient {
public:
    struct SOptions {
        std::string caPem;              // the CA to trust
        std::string host = "localhost"; // the name (or IP text) the certificate must carry
        int maxVersion = 0;             // highest TLS version offered; 0: no cap
    };

    // Throws std::runtime_error when the handshake or the check fails.
    CTestClient(std::uint16_t port, const SOptions& options);

    void Send(const Poker::CMessage& message);
    void SendBytes(const std::string& bytes);

    // The next whole message; throws when none comes in time.
    std::unique_ptr<Poker::CMessage> Receive(CMessageFactory& factory,
                                             std::chrono::milliseconds timeout = 5s);
    // The next frame body; throws when none comes in time.
    std::string ReceiveBody(std::chrono::milliseconds timeout = 5s);
    // Whatever one read gives; empty when nothing came in time.
    std::string ReadSome(std::chrono::milliseconds timeout);
    // True when no byte at all arrives within the time.
    bool Quiet(std::chrono::milliseconds timeout);
    // The text with which the server's end of the stream shows, or empty
    // when it stays open for the whole time. Bytes still coming are skipped.
    std::string WaitClosed(std::chrono::milliseconds timeout = 5s);

private:
    std::unique_ptr<TestServer::CTlsChannel> m_channel;
    TestServer::CFrameReader m_reader;
};
