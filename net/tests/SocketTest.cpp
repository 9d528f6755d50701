/*
 * Checks the socket stream, its buffer and its event hooks against small local servers. The
 * handler given to a server decides how the peer behaves: it echoes, stays silent, stops reading
 * or closes, while the client side runs on the test's thread. The SocketTest cases run once per
 * transport and expect the same result from plain TCP and from both TLS versions. Errors arrive as
 * COrbSocketException, also through the stream's own calls, whereas a cancelled or aborted read
 * shows as end of file. Elapsed times tell a wait that ran its course from one cut short.
 */
#include "TestEnvironment.h"
#include "TestGate.h"
#include "TestMailbox.h"
#include "TestServer.h"
#include "net/OrbSockBufEvents.h"
#include "net/OrbSocketEvents.h"
#include "net/OrbSocketException.h"
#include "net/SocketErrors.h"

#include <chrono>
#include <functional>
#include <gtest/gtest.h>
#include <sys/socket.h>

namespace {

using Clock = std::chrono::steady_clock;

double SecondsSince(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// Sends back whatever arrives, in parts of up to 16384 bytes. An empty read ends the loop, and so
// does a write that fails.
void Echo(CTestPeer& peer) {
    for (std::string part = peer.Read(16384); !part.empty(); part = peer.Read(16384))
        if (!peer.Write(part))
            return;
}

// Takes in what the client sends but never answers, so a client that reads has nothing to receive
// until its wait ends.
void Silent(CTestPeer& peer) {
    peer.ReadUntilClosed();
}

// The i * 7 part repeats every 256 bytes; the i / 251 part shifts it, so that neighbouring blocks
// differ. Byte 0 is 0, but byte 256 is (1792 + 1) & 0xFF = 1. A block that is lost, doubled or
// swapped therefore shows in a comparison.
std::string Pattern(std::size_t size) {
    std::string bytes(size, '\0');
    for (std::size_t i = 0; i < size; ++i)
        bytes[i] = static_cast<char>((i * 7 + i / 251) & 0xFF);
    return bytes;
}

// A time-out carries the same code as a reset by the peer, so only the text tells the two apart.
void ExpectTimeLimit(const COrbSocketException& e) {
    EXPECT_EQ(e.Code(), SocketError::ConnectionReset);
    EXPECT_STREQ(e.what(), "The network time limit has expired.");
}

// Adds up what the socket reports. IsCancelled answers with the cancel flag, which a test sets
// before the wait starts, and counts how often it was asked.
struct CountingEvents : COrbSocketEvents {
    void OnConnect(COrbSocket*, const CSocketAddress& address) override { connectedTo = address; }
    void OnClose(COrbSocket*) override { ++closes; }
    void OnSend(COrbSocket*, const char*, std::size_t length) override { sent += length; }
    void OnReceive(COrbSocket*, const char*, std::size_t count) override { received += count; }
    bool IsCancelled(COrbSocket*, std::int64_t, std::int64_t) override {
        ++emptySlices;
        return cancel;
    }

    CSocketAddress connectedTo;
    int closes = 0;
    std::size_t sent = 0;
    std::size_t received = 0;
    int emptySlices = 0;
    bool cancel = false;
};

class SocketTest : public ::testing::TestWithParam<Transport> {
protected:
    Transport transport() const { return GetParam(); }
    SSL_CTX* serverContext() const { return ServerContext(GetParam()); }
};

// The last argument supplies the end of each test's name; googletest accepts only letters, digits
// and underscores there, and no name twice.
INSTANTIATE_TEST_SUITE_P(Transports, SocketTest,
                         ::testing::Values(Transport::Plain, Transport::Tls12, Transport::Tls13),
                         [](const auto& info) { return TransportName(info.param); });

// More bytes than either area holds go out in order and come back whole.
TEST_P(SocketTest, EchoesBytesBothWaysThroughTheStream) {
    CTestServer server(serverContext(), Echo);
    CountingEvents events;
    auto stream = MakeStream(transport(), 1000);
    // The events must be set before Connect, or OnConnect could not fill in connectedTo.
    stream->rdbuf()->SetEvents(&events);
    stream->rdbuf()->Connect("127.0.0.1", server.Port());
    EXPECT_EQ(events.connectedTo.ToString(), "127.0.0.1");
    EXPECT_EQ(events.connectedTo.Port(), server.Port());

    const std::string sent = Pattern(50000);
    stream->write(sent.data(), static_cast<std::streamsize>(sent.size()));
    // Pushes out the tail that may still sit in the stream's buffer: the server can only echo
    // bytes that were really sent.
    stream->flush();
    std::string echoed(sent.size(), '\0');
    stream->read(echoed.data(), static_cast<std::streamsize>(echoed.size()));
    EXPECT_TRUE(stream->good());
    EXPECT_EQ(echoed, sent);
    // The totals are application bytes, without TLS overhead, so they match the payload on each
    // transport.
    EXPECT_EQ(events.sent, sent.size());
    EXPECT_EQ(events.received, sent.size());

    // Bytes are bytes: no whitespace is skipped.
    *stream << ' ' << '\n' << 'x';
    stream->flush();
    char a, b, c;
    *stream >> a >> b >> c;
    EXPECT_EQ(std::string({a, b, c}), " \nx");
}

// The TLS 1.3 server also sends session tickets after the handshake: the
// socket turns readable, yet no application data comes, and the wait goes on.
TEST_P(SocketTest, SilentServerTimesOutThroughTheStream) {
    CTestServer server(serverContext(), Silent);
    auto stream = ConnectStream(transport(), server.Port());
    EXPECT_FALSE(stream->rdbuf()->WaitReadable(0, 100000, true));

    const auto start = Clock::now();
    // A standard stream catches an exception from its buffer, sets badbit, and passes the
    // exception on only if its exception mask contains badbit. The test needs both effects: the
    // catch here and bad() below.
    try {
        stream->get();
        FAIL() << "no exception";
    } catch (const COrbSocketException& e) {
        ExpectTimeLimit(e);
    }
    // The lower bound shows that nothing, such as a session ticket, ended the wait early.
    EXPECT_GE(SecondsSince(start), TestTimeoutMs / 1000.0);
    EXPECT_LT(SecondsSince(start), 3.0);
    EXPECT_TRUE(stream->bad());

    try {
        // Asks the buffer directly, so the bad state of the stream plays no part and the exception
        // comes straight from the check.
        stream->rdbuf()->CheckState(false, false, 0, 100000, false);
        FAIL() << "no exception";
    } catch (const COrbSocketException& e) {
        ExpectTimeLimit(e);
    }
}

// Another thread ends a wait through IsCancelled within one slice, without an error.
TEST_P(SocketTest, CancelledWaitsEndAfterOneSlice) {
    CTestServer server(serverContext(), Silent);
    CountingEvents events;
    events.cancel = true;
    auto stream = ConnectStream(transport(), server.Port());
    // The long time-out gives the limits below their meaning: a wait that ignored the cancel would
    // overrun them.
    stream->rdbuf()->SetTimeout(20, 0);
    stream->rdbuf()->SetEvents(&events);

    auto start = Clock::now();
    EXPECT_FALSE(stream->rdbuf()->WaitReadable(20, 0, false));
    EXPECT_LT(SecondsSince(start), 1.0);
    EXPECT_GE(events.emptySlices, 1);

    start = Clock::now();
    // A cancelled read reaches the stream as end of file: eofbit is set but badbit is not, so
    // nothing is thrown.
    EXPECT_EQ(stream->get(), std::char_traits<char>::eof());
    EXPECT_TRUE(stream->eof());
    EXPECT_FALSE(stream->bad());
    EXPECT_LT(SecondsSince(start), 1.0);
}

// A peer that stops reading fills the socket's buffers; the send then ends
// after the time-out, or at once when the wait is cancelled.
TEST_P(SocketTest, SendToPeerThatStopsReadingEnds) {
    for (const bool cancel : {false, true}) {
        CTestGate gate;
        // The handler keeps the connection open without reading until the gate opens. It refers to
        // gate, which is declared first and so outlives the server.
        CTestServer server(serverContext(), [&gate](CTestPeer&) { gate.Wait(); });
        CountingEvents events;
        events.cancel = cancel;
        auto stream = ConnectStream(transport(), server.Port());
        stream->rdbuf()->SetEvents(&events);
        // 32 << 20 is 33554432 bytes (32 MiB), meant to be more than the socket buffers on both
        // ends take in.
        const std::string bulk(32 << 20, 'b');
        const auto start = Clock::now();
        try {
            stream->rdbuf()->Send(bulk.data(), bulk.size());
            FAIL() << "no exception";
        } catch (const COrbSocketException& e) {
            // Unlike a cancelled read, a cancelled send is an error, with the same code and text
            // as a time-out, because the data did not go out whole.
            ExpectTimeLimit(e);
        }
        EXPECT_LT(SecondsSince(start), 3.0) << cancel;
        // A failed Send reports nothing through OnSend, even if the socket's buffers took part of
        // the bytes.
        EXPECT_EQ(events.sent, 0u);
        gate.Open();
    }
}

// Once the peer has gone, a write fails with the reset code; the process
// gets no SIGPIPE.
TEST_P(SocketTest, WriteToClosedPeerFails) {
    CTestServer server(serverContext(), [](CTestPeer&) {});
    auto stream = ConnectStream(transport(), server.Port());
    const std::string chunk(1 << 20, 'w');
    try {
        // The first writes may succeed, since the kernel accepts bytes before it learns that the
        // peer has gone. The loop goes on until the reset comes back.
        for (int i = 0; i < 100; ++i) {
            stream->write(chunk.data(), static_cast<std::streamsize>(chunk.size()));
            stream->flush();
        }
        FAIL() << "no exception";
    } catch (const COrbSocketException& e) {
        EXPECT_EQ(e.Code(), SocketError::ConnectionReset) << e.what();
    }
}

// Each connection puts one text into the mailbox when it ends, so the two Take calls show
// separately what the server got from each.
TEST_P(SocketTest, DisconnectDropsPendingOutputAndConnectsAgain) {
    CTestMailbox mailbox;
    CTestServer server(serverContext(),
                       [&mailbox](CTestPeer& peer) { mailbox.Put(peer.ReadUntilClosed()); });
    CountingEvents events;
    auto stream = MakeStream(transport());
    stream->rdbuf()->SetEvents(&events);

    stream->rdbuf()->Connect("127.0.0.1", server.Port());
    *stream << "dropped";
    // Disconnect does not flush: the text is still in the buffer and the server reads nothing.
    stream->rdbuf()->Disconnect();
    EXPECT_FALSE(stream->rdbuf()->IsOpen());
    EXPECT_EQ(mailbox.Take(), "");

    stream->rdbuf()->Connect("127.0.0.1", server.Port());
    *stream << "kept";
    stream->flush();
    stream->rdbuf()->Disconnect();
    // Exactly "kept" also shows that the text dropped earlier did not stay in the buffer and go
    // out on the new connection.
    EXPECT_EQ(mailbox.Take(), "kept");
    EXPECT_EQ(events.closes, 2);

    stream->rdbuf()->Disconnect(); // no socket: nothing happens
    EXPECT_EQ(events.closes, 2);
}

TEST_P(SocketTest, DestructionWritesPendingOutput) {
    CTestMailbox mailbox;
    CTestServer server(serverContext(),
                       [&mailbox](CTestPeer& peer) { mailbox.Put(peer.ReadUntilClosed()); });
    {
        // The stream must die before Take, as the handler delivers its text only once the
        // connection ends. Unlike Disconnect, destruction flushes first.
        auto stream = ConnectStream(transport(), server.Port());
        *stream << "last words";
    }
    EXPECT_EQ(mailbox.Take(), "last words");
}

// The buffer's owner gives a read up before it waits: a stopping connection
// does not sit out the time-out.
TEST_P(SocketTest, ReadAbortedByBufferEventsIsEndOfFile) {
    struct Abort : COrbSockBufEvents {
        // Setting abort makes the read give up before it waits, which get() returns as end of file
        // and not as an exception.
        void BeforeRead(COrbSockBuf*, bool& abort) override { abort = true; }
        void BeforeWrite(COrbSockBuf*, bool&) override {}
    } abort;
    CTestServer server(serverContext(), Silent);
    auto stream = ConnectStream(transport(), server.Port());
    stream->rdbuf()->SetTimeout(20, 0);
    stream->rdbuf()->SetEvents(&abort);
    const auto start = Clock::now();
    EXPECT_EQ(stream->get(), std::char_traits<char>::eof());
    EXPECT_LT(SecondsSince(start), 1.0);
}

// The refusal comes from the TCP connect, before a TLS handshake could start, so code and text are
// the same for each transport.
TEST_P(SocketTest, RefusedConnection) {
    auto stream = MakeStream(transport());
    try {
        stream->rdbuf()->Connect("127.0.0.1", UnusedPort());
        FAIL() << "no exception";
    } catch (const COrbSocketException& e) {
        EXPECT_EQ(e.Code(), SocketError::ConnectionRefused);
        EXPECT_STREQ(e.what(), "Connection refused");
    }
    EXPECT_FALSE(stream->rdbuf()->IsOpen());
}

struct CloseCase {
    Transport transport;
    bool closeNotify;
    bool throws; // else end of file after the bytes that came
};

// Found by googletest through argument-dependent lookup; it prints the case in readable form where
// a test's parameter is shown.
void PrintTo(const CloseCase& c, std::ostream* os) {
    *os << TransportName(c.transport) << (c.closeNotify ? " with close notice" : " dropped");
}

class PeerClosesMidRead : public ::testing::TestWithParam<CloseCase> {};

// Plain TCP has no close notice, so its drop counts as a normal end. Over TLS the notice decides:
// with it the read ends, without it the read throws.
INSTANTIATE_TEST_SUITE_P(Cases, PeerClosesMidRead,
                         ::testing::Values(CloseCase{Transport::Plain, false, false},
                                           CloseCase{Transport::Tls13, true, false},
                                           CloseCase{Transport::Tls12, true, false},
                                           CloseCase{Transport::Tls13, false, true}),
                         [](const auto& info) {
                             return TransportName(info.param.transport) +
                                    (info.param.closeNotify ? "CloseNotify" : "Drop");
                         });

// A TLS peer that drops the connection without its close notice may have
// been cut off by someone else: that is an error, not an end.
TEST_P(PeerClosesMidRead, EndsOrFailsAsTheSessionEnded) {
    const CloseCase c = GetParam();
    CTestServer server(ServerContext(c.transport), [&c](CTestPeer& peer) {
        peer.Write("0123456789");
        if (c.closeNotify)
            peer.SendCloseNotify();
    });
    auto stream = ConnectStream(c.transport, server.Port());
    char bytes[100];
    try {
        // Asks for 100 bytes where only 10 come. If the session ended properly, read stops short
        // with gcount() 10 and eofbit set; otherwise the exception leads to the catch below.
        stream->read(bytes, sizeof bytes);
        EXPECT_FALSE(c.throws);
        EXPECT_EQ(stream->gcount(), 10);
        EXPECT_EQ(std::string(bytes, 10), "0123456789");
        EXPECT_TRUE(stream->eof());
    } catch (const COrbSocketException& e) {
        EXPECT_TRUE(c.throws) << e.what();
        // The error comes from the TLS library and not from a system call, so there is no socket
        // code and -1 stands in its place.
        EXPECT_EQ(e.Code(), -1);
        EXPECT_NE(std::string(e.what()).find("unexpected eof"), std::string::npos) << e.what();
    }
}

// The .invalid domain is reserved and never resolves. Which code comes back depends on the
// machine: an unknown name gives 11001, a resolver that cannot answer for now 11002. The test
// therefore accepts a range.
TEST(SocketLookup, UnresolvableHostGivesTheResolverCode) {
    COrbSockBuf buffer(16);
    try {
        buffer.Connect("no-such-host.invalid", 24655);
        FAIL() << "no exception";
    } catch (const COrbSocketException& e) {
        EXPECT_GE(e.Code(), SocketError::HostNotFound);
        EXPECT_LE(e.Code(), SocketError::NoData);
        EXPECT_EQ(e.what(), SocketErrorText(e.Code()));
    }
    EXPECT_FALSE(buffer.IsOpen());
}

// Each call has its own try block, so each must throw by itself on a buffer that was never
// connected. Disconnect differs: without a socket it does nothing.
TEST(SocketLookup, CallsWithoutASocketFail) {
    COrbSockBuf buffer(16);
    char byte;
    for (const auto& call : std::initializer_list<std::function<void()>>{
             [&] { buffer.Receive(&byte, 1); }, [&] { buffer.Send("x", 1); },
             [&] { buffer.WaitReadable(0, 0, true); }, [&] { buffer.PendingBytes(); }}) {
        try {
            call();
            FAIL() << "no exception";
        } catch (const COrbSocketException& e) {
            EXPECT_EQ(e.Code(), SocketError::NotSocket);
        }
    }
}

} // namespace
