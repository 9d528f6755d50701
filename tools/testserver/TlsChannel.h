#pragma once

#include <chrono>
#include <cstddef>
#include <openssl/ssl.h>
#include <stdexcept>
#include <string>

namespace TestServer {

// One TLS stream over a non-blocking socket, used by one thread at a time.
// Every wait also watches a wake descriptor: once it is readable (the owner
// is stopping), the wait throws Stopped, so no call blocks past a stop.
class CTlsChannel {
public:
    using Clock = std::chrono::steady_clock;

    // The peer closed the stream, cleanly or not.
    struct Closed : std::runtime_error {
        using std::runtime_error::runtime_error;
    };
    // The wake descriptor became readable.
    struct Stopped : std::runtime_error {
        Stopped() : std::runtime_error("stopped") {}
    };

    // Takes ownership of ssl and fd; ssl is set to its accept or connect
    // state by the caller. wakeFd is not owned; -1 for none.
    CTlsChannel(SSL* ssl, int fd, int wakeFd);
    ~CTlsChannel();
    CTlsChannel(const CTlsChannel&) = delete;
    CTlsChannel& operator=(const CTlsChannel&) = delete;

    void Handshake(Clock::time_point deadline);
    // Bytes read into buffer; 0 when nothing arrived before the deadline.
    std::size_t Read(char* buffer, std::size_t size, Clock::time_point deadline);
    void Write(const char* data, std::size_t size);
    void Write(const std::string& bytes) { Write(bytes.data(), bytes.size()); }
    // Sleeps, but ends with Stopped as soon as the wake descriptor fires.
    void Pause(std::chrono::milliseconds duration);
    // Ends the stream: with a close notification, or abruptly with a reset
    // and without one. Later calls do nothing.
    void Close(bool abrupt);

    SSL* Ssl() const { return m_ssl; }

    // A write to a peer that has gone raises SIGPIPE, which ends the whole
    // process; with the signal blocked on the calling thread the write
    // fails instead. Each thread that writes calls this once.
    static void BlockBrokenPipe();

private:
    // Waits for the socket to allow events; false at the deadline.
    bool Wait(short events, Clock::time_point deadline);
    // Turns the result of an SSL call into a wait, or throws.
    void WaitAfter(int result, Clock::time_point deadline, const char* what);

    SSL* m_ssl;
    int m_fd;
    int m_wakeFd;
    bool m_broken = false; // after a fatal error no close notification may be sent
};

} // namespace TestServer
