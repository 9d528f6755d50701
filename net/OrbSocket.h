#pragma once

#include "net/SocketAddress.h"

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <openssl/types.h>
#include <string>

class COrbSocketEvents;

// An IPv4 TCP socket with an optional SSL session, used by one thread at a
// time (a connection's own thread).
//
// The socket is non-blocking underneath: every connect, handshake, read and
// write waits in poll slices and gives up after the time-out, so no call
// blocks without bound and another thread can end a wait through the events'
// IsCancelled within one slice. Under SSL the session may need to read or
// write records of its own (handshake, session tickets, key updates) before
// application data moves; those turns are taken inside the same waits.
//
// Every failure throws COrbSocketException: a socket error with its
// Winsock-numbered code, an SSL failure with the library's text (code -1), and
// a wait that runs out with code 10054 and the text "The network time limit
// has expired.".
class COrbSocket {
public:
    static constexpr int NoSocket = -1;
    static constexpr int DefaultTimeoutSeconds = 20;

    COrbSocket() = default;
    virtual ~COrbSocket();
    COrbSocket(const COrbSocket&) = delete;
    COrbSocket& operator=(const COrbSocket&) = delete;

    // Frees the SSL session, shuts the socket down both ways and closes it.
    virtual void Close();

    // Not owned; must outlive the socket's use.
    void SetEvents(COrbSocketEvents* events) { m_events = events; }
    // Length of one poll slice; below 1 a wait is one poll of the whole time-out.
    void SetPollSlice(int milliseconds) { m_pollSliceMs = milliseconds; }
    // The time-out of every wait (20 s by default).
    void SetTimeout(int seconds, int microseconds);
    // Switching SSL off frees the session; switched on, every later connect
    // needs SSL and never falls back to a plain connection.
    void SetSsl(bool on);

    // Makes the socket (IPv4, TCP, of the given type) when there is none.
    void Create(int type);
    // The host's first IPv4 address with the port.
    static CSocketAddress ResolveAddress(const std::string& host, std::uint16_t port);
    // Connects to a dotted IPv4 address or a host name. Under SSL the server's
    // certificate must name host: the DNS name, or the IP address when host
    // was given as one.
    void Connect(const std::string& host, std::uint16_t port);
    // Connects to an address; under SSL the certificate must name its IP address.
    void ConnectTo(const CSocketAddress& address);
    // Makes the SSL session on the client (or server) context.
    void CreateSsl(bool client);

    // Waits until the socket can be written, or (for reading) until it has
    // data, end of stream or an error to report: under SSL a socket that
    // became readable with only the session's own records is waited on
    // further. The time-out is the socket's own with useDefaultTimeout, else
    // seconds and microseconds. False when cancelled, or when the time runs
    // out with noThrow.
    bool CheckState(bool forWrite, bool useDefaultTimeout, long seconds, long microseconds,
                    bool noThrow);
    // A time-out of 0 with noThrow waits exactly one poll slice.
    bool WaitReadable(long seconds, long microseconds, bool noThrow);

    // Sends the whole buffer. Throws on failure, on time-out and when cancelled.
    std::size_t Send(const char* buffer, std::size_t length);
    // Receives at most length bytes, waiting for them; 0 when the peer closed
    // or the wait was cancelled.
    std::size_t Receive(char* buffer, std::size_t length);
    // Decrypted bytes the SSL session holds, or else bytes waiting at the socket.
    std::size_t PendingBytes();
    void IoCtl(unsigned long command, int* argument);

    int Handle() const { return m_socket; }
    bool IsOpen() const { return m_socket != NoSocket; }
    // The address last connected to.
    const CSocketAddress& Address() const { return m_address; }
    bool UsesSsl() const { return m_useSsl; }

protected:
    COrbSocketEvents* Events() const { return m_events; }
    SSL* SslSession() const { return m_ssl; }
    // True once the session met a fatal error and must not be shut down.
    bool SslFailed() const { return m_sslFailed; }

private:
    using Clock = std::chrono::steady_clock;
    enum class WaitResult { Ready, Cancelled, TimedOut };
    enum class SslStep { Done, WantRead, WantWrite, Closed };
    // One non-blocking read or write: done with a count, or the direction to wait in.
    struct Attempt {
        bool done;
        std::size_t count;
        bool waitForWrite;
    };

    void ConnectTo(const CSocketAddress& address, const std::string& peerName);
    void ConnectSocket();
    void SetPeerName(const std::string& peerName);
    void Handshake();
    void RequireSocket() const;
    void FreeSsl();
    void CloseQuietly() noexcept;

    std::int64_t TimeoutUs() const;
    WaitResult Wait(bool forWrite, std::int64_t timeoutUs, Clock::time_point start);
    void WaitOrThrow(bool forWrite, Clock::time_point start);
    bool HasDataToReport();

    template <class SslCall> Attempt SslOnce(SslCall call);
    template <class SystemCall> static Attempt SystemOnce(SystemCall call, bool forWrite);
    Attempt ReadOnce(char* buffer, std::size_t length);
    Attempt WriteOnce(const char* buffer, std::size_t length);
    SslStep Classify(int result, int err);

    int m_socket = NoSocket;
    CSocketAddress m_address;
    int m_timeoutSeconds = DefaultTimeoutSeconds;
    int m_timeoutMicroseconds = 0;
    int m_pollSliceMs = -1;
    COrbSocketEvents* m_events = nullptr;
    bool m_useSsl = false;
    SSL* m_ssl = nullptr;
    bool m_sslFailed = false;
};
