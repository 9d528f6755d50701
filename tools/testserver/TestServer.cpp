/*
 * Runs a scripted TLS server on the loopback interface. Start checks the scenario, prepares what
 * the connections share, opens the socket and starts a thread that accepts clients and gives each
 * a connection object with its own thread. A pipe carries the stop signal: one byte wakes the
 * accept loop and the connections alike. Only the accept thread changes the connection list while
 * it runs; Stop joins it before clearing the list.
 */
#include "tools/testserver/TestServer.h"

#include "protocol/MessageFactory.h"
#include "tools/testserver/MessageBuilder.h"
#include "tools/testserver/RuleBook.h"
#include "tools/testserver/ScriptedConnection.h"

#include <algorithm>
#include <arpa/inet.h>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <stdexcept>
#include <sys/socket.h>
#include <unistd.h>

namespace TestServer {

namespace {

[[noreturn]] void SystemFault(const char* what) {
    throw std::runtime_error(std::string(what) + ": " + std::strerror(errno));
}

// Only these two action kinds carry a message that has to be built; the others have nothing to
// check.
void ForEachSend(const Actions& actions, const auto& check) {
    for (const Action& action : actions) {
        if (const auto* send = std::get_if<SSend>(&action))
            check(*send);
        if (const auto* pieces = std::get_if<SSendInPieces>(&action))
            check(pieces->message);
    }
}

} // namespace

CTestServer::CTestServer(CScenario scenario, CTestCertificate certificate, CMessageFactory& factory)
    : m_scenario(std::move(scenario)), m_certificate(std::move(certificate)), m_factory(factory) {}

CTestServer::CTestServer(CScenario scenario)
    : CTestServer(std::move(scenario), CTestCertificate::Make(), TheMessageFactory) {}

CTestServer::~CTestServer() {
    // Threads must be gone before the descriptors are closed, or they could poll a number that the
    // system has given to something else.
    Stop();
    for (int fd : {m_listenFd, m_wake[0], m_wake[1]})
        if (fd >= 0)
            close(fd);
}

void CTestServer::CheckScenario() const {
    // A trial build with a placeholder request id; the message is discarded, and only an exception
    // matters. A bad field thus fails Start instead of a connection later.
    const auto check = [&](const SSend& send) { m_builder->Build(send, 1); };
    try {
        ForEachSend(m_scenario.ConnectActions(), check);
        for (const auto& rule : m_scenario.Rules()) {
            m_builder->FindType(rule.type);
            ForEachSend(rule.actions, check);
        }
        for (const auto& timer : m_scenario.Timers())
            ForEachSend(timer.actions, check);
    } catch (const std::runtime_error& e) {
        throw std::runtime_error(std::string("scenario: ") + e.what());
    }
}

void CTestServer::Start(std::uint16_t port) {
    // The descriptors stay open until destruction, so a stopped server cannot be started again.
    if (m_listenFd >= 0 || m_wake[0] >= 0)
        throw std::logic_error("the test server was started already");
    m_builder = std::make_unique<CMessageBuilder>(m_factory);
    CheckScenario();
    m_context.reset(m_certificate.NewServerContext());
    m_rules = std::make_unique<CRuleBook>(m_scenario.Rules());
    if (pipe2(m_wake, O_CLOEXEC | O_NONBLOCK) != 0)
        SystemFault("pipe");
    m_pushes = std::make_unique<CPushBox>();
    // Holds references to the members made above and a copy of the pipe's read end, so all of them
    // must exist by now, and before the accept thread starts.
    m_shared.reset(new SServerShared{m_scenario, *m_rules, *m_pushes, *m_builder, m_log, m_wake[0],
                                     m_trace, m_service});
    Listen(port);
    m_acceptThread = std::thread([this] { AcceptLoop(); });
}

void CTestServer::Listen(std::uint16_t port) {
    m_listenFd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (m_listenFd < 0)
        SystemFault("socket");
    const int on = 1;
    // Allows a fixed port to be bound again while connections of an earlier run linger in
    // TIME_WAIT.
    setsockopt(m_listenFd, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(port);
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (bind(m_listenFd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0)
        SystemFault(("bind 127.0.0.1:" + std::to_string(port)).c_str());
    if (listen(m_listenFd, 64) != 0)
        SystemFault("listen");
    socklen_t size = sizeof address;
    if (getsockname(m_listenFd, reinterpret_cast<sockaddr*>(&address), &size) != 0)
        SystemFault("getsockname");
    // With port 0 the system picks a free port, so the real number is read back from the socket.
    m_port = ntohs(address.sin_port);
}

void CTestServer::AcceptLoop() {
    CTlsChannel::BlockBrokenPipe();
    pollfd fds[2] = {{m_listenFd, POLLIN, 0}, {m_wake[0], POLLIN, 0}};
    for (;;) {
        if (poll(fds, 2, -1) < 0) {
            if (errno == EINTR)
                continue;
            return;
        }
        // Stopping is tested first, so it wins over a waiting client. The byte is left in the
        // pipe, which stays readable for the connection threads.
        if (fds[1].revents)
            return;
        if (fds[0].revents)
            Accept();
    }
}

void CTestServer::Accept() {
    const int fd = accept4(m_listenFd, nullptr, nullptr, SOCK_CLOEXEC);
    if (fd < 0)
        return; // the client gave up before it was taken; nothing to serve
    SSL* ssl = SSL_new(m_context.get());
    if (!ssl) {
        close(fd);
        return;
    }
    // Sets the server role, so the handshake waits for the client to begin.
    SSL_set_accept_state(ssl);
    // Finished connections are removed only when a new client arrives. Destroying one joins a
    // thread that is already at its end.
    std::erase_if(m_connections, [](const auto& connection) { return connection->Finished(); });
    const std::size_t index = m_log.Open();
    m_connections.push_back(std::make_unique<CScriptedConnection>(*m_shared, ssl, fd, index));
    m_connections.back()->Start();
}

void CTestServer::Push(Actions actions) {
    // Before Start there is no box, and the actions are discarded.
    if (m_pushes)
        m_pushes->Push(std::move(actions));
}

void CTestServer::Stop() {
    // Without a pipe no thread was started. A second call is harmless: the thread is no longer
    // joinable and the list is empty.
    if (m_wake[1] < 0)
        return;
    if (m_acceptThread.joinable()) {
        const char stop = 1;
        while (write(m_wake[1], &stop, 1) < 0 && errno == EINTR) {
        }
        m_acceptThread.join();
    }
    m_connections.clear(); // each joins its thread, which the pipe has woken
}

} // namespace TestServer
