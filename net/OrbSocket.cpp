#include "net/OrbSocket.h"

#include "net/OrbSocketEvents.h"
#include "net/OrbSocketException.h"
#include "net/SocketErrors.h"
#include "net/SocketStartup.h"
#include "net/StringTable.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <netdb.h>
#include <openssl/err.h>
#include <openssl/ssl.h>
#include <openssl/x509v3.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <unistd.h>
#include <utility>

namespace {

COrbSocketException TimeLimitExpired() {
    return COrbSocketException(IDS_TIME_LIMIT_EXPIRED, SocketError::ConnectionReset);
}

std::int64_t ToUs(long seconds, long microseconds) {
    return static_cast<std::int64_t>(seconds) * 1000000 + microseconds;
}

int RemainingMs(std::int64_t us) {
    if (us <= 0)
        return 0;
    return static_cast<int>(std::min<std::int64_t>((us + 999) / 1000, INT_MAX));
}

int ClampToInt(std::size_t length) {
    return static_cast<int>(std::min<std::size_t>(length, INT_MAX));
}

// The library's text, with the reason when the failure was the certificate check.
std::string SslFailureText(const SSL* ssl) {
    std::string text = SslLibraryErrorText();
    const long verify = SSL_get_verify_result(ssl);
    if (verify != X509_V_OK)
        text += std::string(" (") + X509_verify_cert_error_string(verify) + ")";
    return text;
}

} // namespace

COrbSocket::~COrbSocket() {
    CloseQuietly();
}

void COrbSocket::CloseQuietly() noexcept {
    try {
        COrbSocket::Close();
    } catch (...) {
    }
}

void COrbSocket::Close() {
    FreeSsl();
    if (m_socket == NoSocket)
        return;
    ::shutdown(m_socket, SHUT_RDWR);
    const int socket = std::exchange(m_socket, NoSocket);
    if (::close(socket) != 0)
        throw COrbSocketException::FromLastError();
}

void COrbSocket::SetTimeout(int seconds, int microseconds) {
    m_timeoutSeconds = seconds;
    m_timeoutMicroseconds = microseconds;
}

void COrbSocket::SetSsl(bool on) {
    m_useSsl = on;
    if (!on)
        FreeSsl();
}

void COrbSocket::FreeSsl() {
    SSL_free(m_ssl);
    m_ssl = nullptr;
    m_sslFailed = false;
}

void COrbSocket::RequireSocket() const {
    if (m_socket == NoSocket)
        throw COrbSocketException(SocketError::NotSocket);
}

void COrbSocket::Create(int type) {
    if (m_socket != NoSocket)
        return;
    const int socket = ::socket(AF_INET, type | SOCK_NONBLOCK | SOCK_CLOEXEC, IPPROTO_TCP);
    if (socket < 0)
        throw COrbSocketException::FromLastError();
    m_socket = socket;
}

CSocketAddress COrbSocket::ResolveAddress(const std::string& host, std::uint16_t port) {
    addrinfo hints{};
    hints.ai_family = AF_INET;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* found = nullptr;
    const int result = getaddrinfo(host.c_str(), nullptr, &hints, &found);
    if (result != 0)
        throw COrbSocketException(SocketErrorFromResolver(result, errno));
    sockaddr_in address = *reinterpret_cast<const sockaddr_in*>(found->ai_addr);
    freeaddrinfo(found);
    address.sin_port = htons(port);
    return CSocketAddress(address);
}

void COrbSocket::Connect(const std::string& host, std::uint16_t port) {
    const CSocketAddress address =
        CSocketAddress::IsDotted(host) ? CSocketAddress(host, port) : ResolveAddress(host, port);
    ConnectTo(address, host);
}

void COrbSocket::ConnectTo(const CSocketAddress& address) {
    ConnectTo(address, address.ToString());
}

// A socket whose connect or handshake failed is closed, so that the next
// connect starts on a fresh one and nothing half-open is left behind.
void COrbSocket::ConnectTo(const CSocketAddress& address, const std::string& peerName) {
    Create(SOCK_STREAM);
    m_address = address;
    try {
        ConnectSocket();
        if (m_useSsl) {
            CreateSsl(true);
            SetPeerName(peerName);
            Handshake();
        }
    } catch (...) {
        CloseQuietly();
        throw;
    }
    if (m_events)
        m_events->OnConnect(this, m_address);
}

void COrbSocket::ConnectSocket() {
    const sockaddr_in& address = m_address.Get();
    if (::connect(m_socket, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0)
        return;
    // An interrupted non-blocking connect goes on in the background, as one in progress does.
    if (errno != EINPROGRESS && errno != EINTR)
        throw COrbSocketException::FromLastError();
    WaitOrThrow(true, Clock::now());
    int error = 0;
    socklen_t size = sizeof error;
    if (getsockopt(m_socket, SOL_SOCKET, SO_ERROR, &error, &size) != 0)
        throw COrbSocketException::FromLastError();
    if (error != 0)
        throw COrbSocketException::FromErrno(error);
}

void COrbSocket::CreateSsl(bool client) {
    if (!m_useSsl)
        return;
    RequireSocket();
    SSL_CTX* context = client ? ClientSslContext() : ServerSslContext();
    if (!context)
        throw COrbSocketException(SslContextError(client));
    FreeSsl();
    ERR_clear_error();
    m_ssl = SSL_new(context);
    if (!m_ssl || SSL_set_fd(m_ssl, m_socket) != 1)
        throw COrbSocketException(SslLibraryErrorText());
}

// The name the certificate must carry: an IP address is checked against the
// certificate's IP entries, a host name against its DNS names (and sent as SNI).
// As browsers do, only the alternative names count, never the common name.
void COrbSocket::SetPeerName(const std::string& peerName) {
    ERR_clear_error();
    SSL_set_hostflags(m_ssl, X509_CHECK_FLAG_NO_PARTIAL_WILDCARDS |
                                 X509_CHECK_FLAG_NEVER_CHECK_SUBJECT);
    bool named;
    if (CSocketAddress::IsDotted(peerName)) {
        named = X509_VERIFY_PARAM_set1_ip_asc(SSL_get0_param(m_ssl), peerName.c_str()) == 1;
    } else {
        named = SSL_set_tlsext_host_name(m_ssl, peerName.c_str()) == 1 &&
                SSL_set1_host(m_ssl, peerName.c_str()) == 1;
    }
    if (!named)
        throw COrbSocketException(SslLibraryErrorText());
}

// The whole handshake shares one time-out, however many turns it takes.
void COrbSocket::Handshake() {
    const auto start = Clock::now();
    for (;;) {
        ERR_clear_error();
        const int result = SSL_connect(m_ssl);
        const int err = errno;
        if (result == 1)
            return;
        const SslStep step = Classify(result, err);
        if (step != SslStep::WantRead && step != SslStep::WantWrite)
            throw COrbSocketException(SocketError::ConnectionReset);
        WaitOrThrow(step == SslStep::WantWrite, start);
    }
}

COrbSocket::SslStep COrbSocket::Classify(int result, int err) {
    switch (SSL_get_error(m_ssl, result)) {
    case SSL_ERROR_NONE:
        return SslStep::Done;
    case SSL_ERROR_WANT_READ:
        return SslStep::WantRead;
    case SSL_ERROR_WANT_WRITE:
        return SslStep::WantWrite;
    case SSL_ERROR_ZERO_RETURN:
        return SslStep::Closed;
    default:
        break;
    }
    m_sslFailed = true;
    if (ERR_peek_error() != 0)
        throw COrbSocketException(SslFailureText(m_ssl));
    // No text from the library: the socket's own error, or a connection that ended.
    throw COrbSocketException(err != 0 ? SocketErrorFromErrno(err) : SocketError::ConnectionReset);
}

std::int64_t COrbSocket::TimeoutUs() const {
    return ToUs(m_timeoutSeconds, m_timeoutMicroseconds);
}

// Polls until the socket is ready, the events cancel the wait (asked after each
// empty slice) or timeoutUs has passed since start. With no slice length the
// wait is one poll of the remaining time. An error or hang-up counts as ready:
// the next call on the socket reports it.
COrbSocket::WaitResult COrbSocket::Wait(bool forWrite, std::int64_t timeoutUs,
                                        Clock::time_point start) {
    RequireSocket();
    pollfd entry{m_socket, static_cast<short>(forWrite ? POLLOUT : POLLIN), 0};
    const bool sliced = m_pollSliceMs >= 1;
    const auto elapsedUs = [start] {
        return std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() - start).count();
    };
    for (;;) {
        const int ms = sliced ? m_pollSliceMs : RemainingMs(timeoutUs - elapsedUs());
        const int ready = ::poll(&entry, 1, ms);
        if (ready > 0)
            return WaitResult::Ready;
        if (ready < 0 && errno == EINTR)
            continue;
        if (ready < 0)
            throw COrbSocketException::FromLastError();
        const std::int64_t elapsed = elapsedUs();
        if (sliced && m_events && m_events->IsCancelled(this, elapsed, timeoutUs))
            return WaitResult::Cancelled;
        if (elapsed >= timeoutUs)
            return WaitResult::TimedOut;
    }
}

void COrbSocket::WaitOrThrow(bool forWrite, Clock::time_point start) {
    if (Wait(forWrite, TimeoutUs(), start) != WaitResult::Ready)
        throw TimeLimitExpired();
}

// Whether a read would now return something: data, the end of the session or
// an error (which is thrown here). False when the socket held only the
// session's own records, such as TLS 1.3 session tickets.
bool COrbSocket::HasDataToReport() {
    char byte;
    ERR_clear_error();
    const int result = SSL_peek(m_ssl, &byte, 1);
    const int err = errno;
    return result > 0 || Classify(result, err) != SslStep::WantRead;
}

bool COrbSocket::CheckState(bool forWrite, bool useDefaultTimeout, long seconds, long microseconds,
                            bool noThrow) {
    const std::int64_t timeoutUs = useDefaultTimeout ? TimeoutUs() : ToUs(seconds, microseconds);
    const auto start = Clock::now();
    for (;;) {
        if (!forWrite && m_ssl && SSL_pending(m_ssl) > 0)
            return true;
        switch (Wait(forWrite, timeoutUs, start)) {
        case WaitResult::Cancelled:
            return false;
        case WaitResult::TimedOut:
            if (noThrow)
                return false;
            throw TimeLimitExpired();
        case WaitResult::Ready:
            break;
        }
        if (forWrite || !m_ssl || HasDataToReport())
            return true;
    }
}

bool COrbSocket::WaitReadable(long seconds, long microseconds, bool noThrow) {
    return CheckState(false, false, seconds, microseconds, noThrow);
}

// One SSL read or write; a session that has ended is done with 0 bytes.
template <class SslCall> COrbSocket::Attempt COrbSocket::SslOnce(SslCall call) {
    ERR_clear_error();
    const int count = call();
    const int err = errno;
    if (count > 0)
        return {true, static_cast<std::size_t>(count), false};
    const SslStep step = Classify(count, err);
    if (step == SslStep::WantRead || step == SslStep::WantWrite)
        return {false, 0, step == SslStep::WantWrite};
    return {true, 0, false};
}

// One non-blocking recv or send, repeated when a signal interrupted it.
template <class SystemCall>
COrbSocket::Attempt COrbSocket::SystemOnce(SystemCall call, bool forWrite) {
    for (;;) {
        const ssize_t count = call();
        if (count >= 0)
            return {true, static_cast<std::size_t>(count), false};
        if (errno == EAGAIN || errno == EWOULDBLOCK)
            return {false, 0, forWrite};
        if (errno != EINTR)
            throw COrbSocketException::FromLastError();
    }
}

COrbSocket::Attempt COrbSocket::ReadOnce(char* buffer, std::size_t length) {
    if (m_ssl)
        return SslOnce([&] { return SSL_read(m_ssl, buffer, ClampToInt(length)); });
    return SystemOnce([&] { return ::recv(m_socket, buffer, length, 0); }, false);
}

COrbSocket::Attempt COrbSocket::WriteOnce(const char* buffer, std::size_t length) {
    if (m_ssl) {
        const Attempt attempt =
            SslOnce([&] { return SSL_write(m_ssl, buffer, ClampToInt(length)); });
        if (attempt.done && attempt.count == 0)
            throw COrbSocketException(SocketError::ConnectionReset);
        return attempt;
    }
    // MSG_NOSIGNAL: a peer that has gone is an error here, never a SIGPIPE.
    return SystemOnce([&] { return ::send(m_socket, buffer, length, MSG_NOSIGNAL); }, true);
}

// The time-out counts from the start or the last progress, so a long buffer to
// a slow but reading peer goes through, and a peer that stops reading does not
// hold the thread for longer than one time-out.
std::size_t COrbSocket::Send(const char* buffer, std::size_t length) {
    RequireSocket();
    std::size_t sent = 0;
    auto start = Clock::now();
    while (sent < length) {
        const Attempt attempt = WriteOnce(buffer + sent, length - sent);
        if (attempt.done) {
            sent += attempt.count;
            start = Clock::now();
        } else {
            WaitOrThrow(attempt.waitForWrite, start);
        }
    }
    if (m_events)
        m_events->OnSend(this, buffer, length);
    return length;
}

std::size_t COrbSocket::Receive(char* buffer, std::size_t length) {
    RequireSocket();
    const auto start = Clock::now();
    for (;;) {
        const Attempt attempt = ReadOnce(buffer, length);
        if (attempt.done) {
            if (m_events)
                m_events->OnReceive(this, buffer, attempt.count);
            return attempt.count;
        }
        switch (Wait(attempt.waitForWrite, TimeoutUs(), start)) {
        case WaitResult::Cancelled:
            return 0;
        case WaitResult::TimedOut:
            throw TimeLimitExpired();
        case WaitResult::Ready:
            break;
        }
    }
}

std::size_t COrbSocket::PendingBytes() {
    if (m_ssl) {
        const int pending = SSL_pending(m_ssl);
        if (pending > 0)
            return static_cast<std::size_t>(pending);
    }
    int count = 0;
    IoCtl(FIONREAD, &count);
    return static_cast<std::size_t>(count);
}

void COrbSocket::IoCtl(unsigned long command, int* argument) {
    RequireSocket();
    if (::ioctl(m_socket, command, argument) != 0)
        throw COrbSocketException::FromLastError();
}
