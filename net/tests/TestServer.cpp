/*
 * Runs a loopback server whose single thread accepts, serves and closes one connection before
 * taking the next. The constructor binds and listens before starting the thread, so clients can
 * connect as soon as it returns. The destructor sets the stop flag and joins the thread before
 * closing the listener that thread polls.
 */
#include "TestServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <stdexcept>
#include <sys/socket.h>
#include <unistd.h>

namespace {

int BoundLoopbackSocket(std::uint16_t& port) {
    const int socket = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (socket < 0)
        throw std::runtime_error("test server: socket");
    const int on = 1;
    setsockopt(socket, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t size = sizeof address;
    // The port was left at zero, so bind lets the system choose a free one and getsockname reads
    // it back.
    if (bind(socket, reinterpret_cast<sockaddr*>(&address), size) != 0 ||
        getsockname(socket, reinterpret_cast<sockaddr*>(&address), &size) != 0) {
        ::close(socket);
        throw std::runtime_error("test server: bind");
    }
    port = ntohs(address.sin_port);
    return socket;
}

// Limits each blocking receive or send to five seconds, so a silent client cannot hold the server
// thread, and the join, in one call forever.
void SetGuardTimeouts(int socket) {
    const timeval guard{5, 0};
    setsockopt(socket, SOL_SOCKET, SO_RCVTIMEO, &guard, sizeof guard);
    setsockopt(socket, SOL_SOCKET, SO_SNDTIMEO, &guard, sizeof guard);
}

} // namespace

CTestServer::CTestServer(SSL_CTX* context, Handler handler)
    : m_context(context), m_handler(std::move(handler)) {
    m_listener = BoundLoopbackSocket(m_port);
    if (listen(m_listener, 8) != 0)
        throw std::runtime_error("test server: listen");
    m_thread = std::thread(&CTestServer::Run, this);
}

CTestServer::~CTestServer() {
    m_stop = true;
    m_thread.join();
    ::close(m_listener);
}

void CTestServer::Run() {
    while (!m_stop) {
        pollfd entry{m_listener, POLLIN, 0};
        // The 20 ms limit lets an idle loop notice m_stop soon.
        if (poll(&entry, 1, 20) != 1)
            continue;
        const int socket = accept4(m_listener, nullptr, nullptr, SOCK_CLOEXEC);
        if (socket >= 0)
            Serve(socket);
    }
}

void CTestServer::Serve(int socket) {
    SetGuardTimeouts(socket);
    SSL* ssl = nullptr;
    bool ready = true;
    if (m_context) {
        ssl = SSL_new(m_context);
        SSL_set_fd(ssl, socket);
        // After a failed handshake the handler is skipped, but the cleanup below still runs.
        ready = SSL_accept(ssl) == 1;
    }
    if (ready) {
        CTestPeer peer(socket, ssl);
        m_handler(peer);
    }
    // SSL_free accepts null, and SSL_set_fd leaves the socket's ownership here, so it is closed
    // separately.
    SSL_free(ssl);
    ::close(socket);
}

std::uint16_t UnusedPort() {
    std::uint16_t port = 0;
    ::close(BoundLoopbackSocket(port));
    return port;
}
