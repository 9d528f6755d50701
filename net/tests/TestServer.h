#pragma once

#include "TestPeer.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <openssl/ssl.h>
#include <string>
#include <thread>

// A TLS server (or plain TCP with a null context) on 127.0.0.1 at a free port.
// Its own thread accepts connections one after another, completes the server
// handshake and hands each to the handler; the connection is closed when the
// handler returns. The destructor stops the thread: destroy clients first.
class CTestServer {
public:
    using Handler = std::function<void(CTestPeer&)>;

    CTestServer(SSL_CTX* context, Handler handler);
    ~CTestServer();
    CTestServer(const CTestServer&) = delete;
    CTestServer& operator=(const CTestServer&) = delete;

    std::uint16_t Port() const { return m_port; }

private:
    void Run();
    void Serve(int socket);

    SSL_CTX* m_context;
    Handler m_handler;
    int m_listener = -1;
    std::uint16_t m_port = 0;
    std::atomic<bool> m_stop{false};
    std::thread m_thread;
};

// A port on 127.0.0.1 where nothing listens.
std::uint16_t UnusedPort();
