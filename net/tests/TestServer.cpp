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
    const int on = 1;
    setsockopt(socket, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t size = sizeof address;
    if (socket < 0 || bind(socket, reinterpret_cast<sockaddr*>(&address), size) != 0 ||
        getsockname(socket, reinterpret_cast<sockaddr*>(&address), &size) != 0)
        throw std::runtime_error("test server: bind");
    port = ntohs(address.sin_port);
    return socket;
}

void SetGuardTimeouts(int socket) {
    const timeval guard{5, 0};
    setsockopt(socket, SOL_SOCKET, SO_RCVTIMEO, &guard, sizeof guard);
    setsockopt(socket, SOL_SOCKET, SO_SNDTIMEO, &guard, sizeof guard);
}

} // namespace

std::string CTestPeer::Read(std::size_t most) {
    std::string bytes(most, '\0');
    const int count = m_ssl ? SSL_read(m_ssl, bytes.data(), static_cast<int>(most))
                            : static_cast<int>(::recv(m_socket, bytes.data(), most, 0));
    bytes.resize(count > 0 ? static_cast<std::size_t>(count) : 0);
    return bytes;
}

std::string CTestPeer::ReadUntilClosed() {
    std::string all;
    for (std::string part = Read(16384); !part.empty(); part = Read(16384))
        all += part;
    return all;
}

bool CTestPeer::Write(const std::string& bytes) {
    std::size_t written = 0;
    while (written < bytes.size()) {
        const int count = m_ssl ? SSL_write(m_ssl, bytes.data() + written,
                                            static_cast<int>(bytes.size() - written))
                                : static_cast<int>(::send(m_socket, bytes.data() + written,
                                                          bytes.size() - written, MSG_NOSIGNAL));
        if (count <= 0)
            return false;
        written += static_cast<std::size_t>(count);
    }
    return true;
}

void CTestPeer::SendCloseNotify() {
    if (m_ssl)
        SSL_shutdown(m_ssl);
}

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
        ready = SSL_accept(ssl) == 1;
    }
    if (ready) {
        CTestPeer peer(socket, ssl);
        m_handler(peer);
    }
    SSL_free(ssl);
    ::close(socket);
}

std::uint16_t UnusedPort() {
    std::uint16_t port = 0;
    ::close(BoundLoopbackSocket(port));
    return port;
}

void CTestMailbox::Put(std::string text) {
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_texts.push_back(std::move(text));
    }
    m_arrived.notify_one();
}

std::optional<std::string> CTestMailbox::Take(std::chrono::milliseconds within) {
    std::unique_lock<std::mutex> lock(m_mutex);
    if (!m_arrived.wait_for(lock, within, [this] { return !m_texts.empty(); }))
        return std::nullopt;
    std::string text = std::move(m_texts.front());
    m_texts.pop_front();
    return text;
}

void CTestGate::Wait() const {
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!m_open && std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
}
