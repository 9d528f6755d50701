/*
 * Gives blocking-style TLS calls over a non-blocking socket. Each operation tries its OpenSSL call
 * first; when that cannot finish, WaitAfter either polls for the direction OpenSSL asked for, so
 * that the loop can retry, or throws. The wake descriptor is polled beside the socket, so a stop
 * cuts the wait short. Close sends a close notification only while the stream is still usable, and
 * the destructor relies on it to release everything.
 */
#include "tools/testserver/TlsChannel.h"

#include "net/SslErrorText.h"

#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <openssl/err.h>
#include <poll.h>
#include <pthread.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

namespace TestServer {

namespace {

// Does not reach callers: Handshake turns it into a plain runtime_error, Read into a return of 0,
// and Write waits without a deadline.
struct TimedOut : std::runtime_error {
    TimedOut() : std::runtime_error("timed out") {}
};

// poll takes -1 as no time limit, which time_point::max() stands for here. Rounding up matters:
// with 0.4 ms left, a truncated 0 would make poll return before the deadline. A deadline already
// past gives 0, so poll just looks once.
int MillisecondsUntil(CTlsChannel::Clock::time_point deadline) {
    if (deadline == CTlsChannel::Clock::time_point::max())
        return -1;
    const auto left =
        std::chrono::ceil<std::chrono::milliseconds>(deadline - CTlsChannel::Clock::now());
    return left.count() < 0 ? 0 : static_cast<int>(std::min<long long>(left.count(), 1 << 30));
}

} // namespace

CTlsChannel::CTlsChannel(SSL* ssl, int fd, int wakeFd) : m_ssl(ssl), m_fd(fd), m_wakeFd(wakeFd) {
    const int flags = fcntl(fd, F_GETFL);
    fcntl(fd, F_SETFL, flags | O_NONBLOCK);
    // Each write goes out at once: pieces of a frame must arrive as
    // written, not merged or held back by the Nagle delay.
    const int on = 1;
    setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
    SSL_set_fd(m_ssl, fd);
    // A retried write may come from a moved buffer (a string that grew).
    SSL_set_mode(m_ssl, SSL_MODE_ACCEPT_MOVING_WRITE_BUFFER);
}

CTlsChannel::~CTlsChannel() {
    Close(false);
}

bool CTlsChannel::Wait(short events, Clock::time_point deadline) {
    pollfd fds[2] = {{m_fd, events, 0}, {m_wakeFd, POLLIN, 0}};
    const nfds_t count = m_wakeFd >= 0 ? 2 : 1;
    for (;;) {
        const int ready = poll(fds, count, MillisecondsUntil(deadline));
        if (ready < 0 && errno == EINTR)
            continue;
        if (ready < 0)
            throw std::runtime_error(std::string("poll: ") + std::strerror(errno));
        // Tested before the socket's own result, so a stop wins even when data is ready too.
        if (count == 2 && fds[1].revents)
            throw Stopped();
        return ready > 0;
    }
}

// errno is cleared before each SSL call, so that a system error seen here
// belongs to that call.
void CTlsChannel::WaitAfter(int result, Clock::time_point deadline, const char* what) {
    const int systemError = errno;
    const int error = SSL_get_error(m_ssl, result);
    // Anything but a want-read or want-write ends the stream, and Close then skips SSL_shutdown.
    if (error != SSL_ERROR_WANT_READ && error != SSL_ERROR_WANT_WRITE)
        m_broken = true;
    bool ready = false;
    switch (error) {
    case SSL_ERROR_WANT_READ:
        ready = Wait(POLLIN, deadline);
        break;
    case SSL_ERROR_WANT_WRITE:
        ready = Wait(POLLOUT, deadline);
        break;
    case SSL_ERROR_ZERO_RETURN:
        throw Closed("the peer closed the stream");
    case SSL_ERROR_SYSCALL:
        ERR_clear_error();
        throw Closed(systemError == 0 ? std::string("the peer closed the stream")
                                      : std::string(what) + ": " + std::strerror(systemError));
    default: {
        // OpenSSL can report an end of stream without a close notification as a protocol error
        // with this reason; callers get Closed for it, as for the other endings.
        const unsigned long code = ERR_peek_error();
        if (ERR_GET_REASON(code) == SSL_R_UNEXPECTED_EOF_WHILE_READING) {
            ERR_clear_error();
            throw Closed("the peer closed the stream without notice");
        }
        throw std::runtime_error(std::string(what) + ": " + OpenSslErrorText("TLS failure"));
    }
    }
    if (!ready)
        throw TimedOut();
}

void CTlsChannel::Handshake(Clock::time_point deadline) {
    for (;;) {
        errno = 0;
        const int result = SSL_do_handshake(m_ssl);
        if (result == 1)
            return;
        try {
            WaitAfter(result, deadline, "TLS handshake");
        } catch (const TimedOut&) {
            throw std::runtime_error("TLS handshake: timed out");
        }
    }
}

std::size_t CTlsChannel::Read(char* buffer, std::size_t size, Clock::time_point deadline) {
    for (;;) {
        std::size_t got = 0;
        errno = 0;
        // Tried before any wait, as OpenSSL may already hold decrypted bytes that poll on the
        // socket would not show. Even a past deadline therefore returns data that is there.
        const int result = SSL_read_ex(m_ssl, buffer, size, &got);
        if (result == 1)
            return got;
        try {
            WaitAfter(result, deadline, "TLS read");
        } catch (const TimedOut&) {
            return 0;
        }
    }
}

void CTlsChannel::Write(const char* data, std::size_t size) {
    while (size > 0) {
        std::size_t written = 0;
        errno = 0;
        const int result = SSL_write_ex(m_ssl, data, size, &written);
        if (result == 1) {
            data += written;
            size -= written;
            continue;
        }
        // data and size stay unchanged until OpenSSL accepts them, because a retried write has to
        // repeat the same bytes.
        WaitAfter(result, Clock::time_point::max(), "TLS write");
    }
}

void CTlsChannel::Pause(std::chrono::milliseconds duration) {
    if (m_wakeFd < 0) {
        std::this_thread::sleep_for(duration);
        return;
    }
    const auto deadline = Clock::now() + duration;
    pollfd wake = {m_wakeFd, POLLIN, 0};
    for (;;) {
        const int ready = poll(&wake, 1, MillisecondsUntil(deadline));
        if (ready < 0 && errno == EINTR)
            continue;
        if (ready > 0)
            throw Stopped();
        return;
    }
}

void CTlsChannel::BlockBrokenPipe() {
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, SIGPIPE);
    pthread_sigmask(SIG_BLOCK, &set, nullptr);
}

void CTlsChannel::Close(bool abrupt) {
    if (m_fd < 0)
        return;
    if (abrupt) {
        // Linger switched on with a zero timeout makes close drop unsent data and send a reset.
        const linger reset = {1, 0};
        setsockopt(m_fd, SOL_SOCKET, SO_LINGER, &reset, sizeof reset);
    } else if (!m_broken) {
        SSL_shutdown(m_ssl); // sends the close notification; no wait for the answer
    }
    // The error queue belongs to the thread: entries left in it could be taken for the result of
    // the next SSL call.
    ERR_clear_error();
    SSL_free(m_ssl);
    m_ssl = nullptr;
    // SSL_free does not close a descriptor given through SSL_set_fd, so that happens here; -1 then
    // turns later calls into no-ops.
    close(m_fd);
    m_fd = -1;
}

} // namespace TestServer
