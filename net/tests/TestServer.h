#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <openssl/ssl.h>
#include <optional>
#include <string>
#include <thread>

// The server's side of one accepted connection. Calls block, each for at most
// a few seconds, so that a faulty test fails instead of hanging.
class CTestPeer {
public:
    CTestPeer(int socket, SSL* ssl) : m_socket(socket), m_ssl(ssl) {}

    // At most `most` bytes; empty at the end of the stream or on an error.
    std::string Read(std::size_t most);
    std::string ReadUntilClosed();
    bool Write(const std::string& bytes);
    // Ends the TLS session in order (a close notice) before the socket closes.
    void SendCloseNotify();

private:
    int m_socket;
    SSL* m_ssl;
};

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

// Texts handed from server handlers to the test thread.
class CTestMailbox {
public:
    void Put(std::string text);
    // The oldest text; empty optional when none arrives within the time.
    std::optional<std::string> Take(std::chrono::milliseconds within = std::chrono::seconds(5));

private:
    std::mutex m_mutex;
    std::condition_variable m_arrived;
    std::deque<std::string> m_texts;
};

// Holds a handler until the test opens it (or five seconds pass).
class CTestGate {
public:
    void Open() { m_open = true; }
    void Wait() const;

private:
    std::atomic<bool> m_open{false};
};
