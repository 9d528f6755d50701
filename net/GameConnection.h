#pragma once

#include "net/ConnectionTimings.h"
#include "net/CriticalSection.h"
#include "protocol/FrameAssembler.h"
#include "net/NameLookup.h"
#include "net/OrbSockBufEvents.h"
#include "net/OrbSockStream.h"
#include "net/OrbSocketEvents.h"
#include "protocol/Session.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <span>
#include <string>
#include <vector>

class IPkConnectionEventSink;

namespace Poker {
class CMessage;
}

// One TLS connection to one server (the lobby or a game server), shared by
// every sink attached to it and found through ConnectionRegistry.
//
// Threads and owners: the user-interface thread makes a connection through
// GetOrCreate; the connection then belongs to its own ConnectionThread, which
// connects, reconnects after every failure, writes the send queue one frame
// per turn, reads frames and calls the sinks. When the last sink has left,
// the thread writes what is still queued (while the connection is open),
// closes the socket, removes the registry entry and deletes the connection.
// Nothing outside may delete it.
//
// Locks: the connection's lock guards the sinks, the send queue and the
// pending-reply state; windows hold it through Lock. Sinks are called with no
// lock held. A sink is never called after its RemoveSink has returned:
// RemoveSink waits for a call to that sink already under way, unless it runs
// on the connection's own thread or the call has handed over (HandOver).
class CGameConnection final : public COrbSockStream,
                              public COrbSocketEvents,
                              public COrbSockBufEvents {
public:
    static constexpr std::size_t StreamBufferSize = 65535;
    static constexpr const char* ClientVersion = "DEMO20070302";

    // The shared connection to host and port: when the key is registered the
    // sink is attached to that connection, otherwise a new connection is made
    // with the sink (if any) attached and its thread started. The caller
    // waits for the name look-up of the key at most a few seconds. Never null; a failure
    // to create propagates. timings apply to a new connection only.
    static CGameConnection* GetOrCreate(const std::string& host, std::uint16_t port,
                                        IPkConnectionEventSink* sink, int cookie,
                                        const CConnectionTimings& timings = {});
    // True while any connection is registered.
    static bool AnyConnectionOpen();
    // The dotted address of the host's first IPv4 address, ":" and the port;
    // the host text in place of the address when the look-up fails or takes
    // longer than the look-up's bound.
    static std::string MakeKey(const std::string& host, std::uint16_t port,
                               const CNameLookup& lookup = CNameLookup());
    // Waits until every connection thread has ended; false when the time ran
    // out first. The program calls it before it stops the socket layer.
    static bool WaitForAllThreads(std::chrono::milliseconds timeout);

    // Any thread. Appends the sink unless it is listed, and keeps the
    // connection alive.
    void AddSink(IPkConnectionEventSink* sink);
    // Any thread. When the last sink leaves, the connection ends.
    void RemoveSink(IPkConnectionEventSink* sink);

    // Any thread; the queue owns the message. Queued whether the connection is
    // open or not; a "Login" or "Logout" waits for its "Result".
    void Send(std::unique_ptr<Poker::CMessage> message);
    // Ahead of everything queued ("ClientVersion" on each connect).
    void SendFirst(std::unique_ptr<Poker::CMessage> message);
    void ClearSendQueue();
    // Enters (true) or leaves (false) the connection's lock, so that a window
    // can test IsWaitingForReply and the session and queue a "Login" as one step.
    void Lock(bool enter);
    bool IsWaitingForReply();
    bool IsConnected() const { return m_connected.load(); }

    // Every message made for or read from this connection is made on its session.
    Poker::CSession& Session() { return m_session; }
    std::unique_ptr<Poker::CMessage> CreateMessage(int typeId);

    // For a sink, from inside its call: runs step, which blocks until another
    // thread has taken the event (a synchronous window send). From here on
    // RemoveSink does not wait for the call, so the thread that serves step
    // may detach the sink without a deadlock; step and the rest of the call
    // must therefore touch nothing of the sink that a detach could free.
    void HandOver(const std::function<void()>& step);

    const std::string& Host() const { return m_host; }
    std::uint16_t Port() const { return m_port; }
    const std::string& Key() const { return m_key; }

    // A wait on the socket gives up, and a read is abandoned, once the
    // connection is stopping; a write of what is still queued gets the
    // timings' stopWriteGrace first.
    bool IsCancelled(COrbSocket* socket, std::int64_t elapsedUs, std::int64_t timeoutUs) override;
    void BeforeRead(COrbSockBuf* buffer, bool& abort) override;
    void BeforeWrite(COrbSockBuf* buffer, bool& abort) override;

private:
    // The sink call under way on the connection thread.
    struct SCall {
        IPkConnectionEventSink* sink = nullptr;
        bool handedOver = false;
    };

    CGameConnection(std::string key, std::string host, std::uint16_t port,
                    const CConnectionTimings& timings);
    ~CGameConnection() override;
    void Start(IPkConnectionEventSink* sink, int cookie);

    void ThreadProc();
    bool RunTurn();
    void ConnectStep();
    void ConnectFailed(const std::string& text, bool report);
    void QueueGreeting();
    bool SendStep();
    void WriteFrame(const Poker::CMessage& message);
    bool ReceiveStep();
    void RequireFrameInTime() const;
    std::size_t ReadAvailable(std::span<char> into);
    void Deliver(const std::vector<char>& body);
    void TrackLogin(const Poker::CMessage& message);
    void LinkFailed(const std::string& text, int pauseSteps);
    void Pause(int steps);
    void CloseQuietly();
    bool ReadyToEnd();
    bool StopWriteGraceOver() const;
    bool ConfirmEnd();
    void Finish();
    void CallSinks(const std::function<void(IPkConnectionEventSink*)>& call);
    bool BeginCall(IPkConnectionEventSink* sink);
    void EndCall();

    const std::string m_host;
    const std::uint16_t m_port;
    const std::string m_key;
    const CConnectionTimings m_timings;
    Poker::CSession m_session{this};

    CCriticalSection m_lock;
    std::vector<IPkConnectionEventSink*> m_sinks; // in the order they came, not owned
    std::deque<std::unique_ptr<Poker::CMessage>> m_sendQueue;
    bool m_waitingForReply = false;
    std::uint32_t m_pendingId = 0;

    std::atomic<bool> m_connected{false};
    std::atomic<bool> m_stop{false};
    // When m_stop was last set, in steady-clock ticks; read by the thread.
    std::atomic<std::chrono::steady_clock::rep> m_stopSince{0};

    // Guards the call under way and the count of RemoveSink calls still
    // running, which the thread waits for before it deletes the connection.
    std::mutex m_callMutex;
    std::condition_variable m_callChanged;
    SCall m_call;
    int m_detaching = 0;

    // The thread's own state.
    bool m_writing = false; // inside WriteFrame
    bool m_readCut = false;  // a stop cut a read: the stream lost its place
    bool m_outageReported = false;
    CFrameAssembler m_frame;
    std::chrono::steady_clock::time_point m_frameBegan; // the first byte of m_frame
};
