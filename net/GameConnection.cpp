#include "net/GameConnection.h"

#include "net/ClientConfig.h"
#include "net/ConnectionRegistry.h"
#include "net/CriticalSectionLock.h"
#include "net/IPkConnectionEventSink.h"
#include "net/OrbSocketException.h"
#include "net/PasswordCipher.h"
#include "net/RunningThreads.h"
#include "net/SessionValues.h"
#include "net/SocketErrors.h"
#include "net/StringTable.h"
#include "protocol/ByteInStream.h"
#include "protocol/Message.h"
#include "protocol/MessageFactory.h"
#include "protocol/MessageFieldNames.h"

#include <algorithm>
#include <openssl/crypto.h>
#include <thread>
#include <utility>

namespace {

// The message types the connection itself makes or watches.
enum MessageTypeId : int {
    ResultType = 1,
    LoginType = 4,
    LogoutType = 5,
    ClientVersionType = 6,
    NotifyFromServerType = 32,
};

// "Result" codes: logged in; refused or ended (three kinds).
constexpr int LoginAccepted = 2;
constexpr int FirstLoginRefusal = 3;
constexpr int LastLoginRefusal = 5;
// "NotifyFromServer" code: the server ended the session.
constexpr int SessionEnded = 4;

// The connection whose thread this is; none on every other thread.
thread_local const CGameConnection* t_connection = nullptr;

void SetReloginOnConnect(bool on) {
    CCriticalSectionLock lock(&SessionValuesLock);
    ReloginOnConnect = on;
}

struct SRelogin {
    bool wanted = false;
    std::string login;
    std::vector<std::uint8_t> passwordBlob;
    std::string oldAuth;
};

SRelogin ReadRelogin() {
    CCriticalSectionLock lock(&SessionValuesLock);
    if (!ReloginOnConnect)
        return {};
    return {true, CurrentLogin, RememberedPasswordBlob, ClientConfig.lastSessionAuth};
}

} // namespace

CGameConnection* CGameConnection::GetOrCreate(const std::string& host, std::uint16_t port,
                                              IPkConnectionEventSink* sink, int cookie,
                                              const CConnectionTimings& timings) {
    const std::string key = MakeKey(host, port);
    CCriticalSectionLock registry(&ConnectionRegistryLock);
    const auto found = ConnectionRegistry.find(key);
    if (found != ConnectionRegistry.end()) {
        if (sink)
            sink->Attach(found->second, cookie);
        return found->second;
    }
    auto* connection = new CGameConnection(key, host, port, timings);
    try {
        connection->Start(sink, cookie);
    } catch (...) {
        delete connection;
        throw;
    }
    return connection;
}

bool CGameConnection::AnyConnectionOpen() {
    CCriticalSectionLock registry(&ConnectionRegistryLock);
    return !ConnectionRegistry.empty();
}

std::string CGameConnection::MakeKey(const std::string& host, std::uint16_t port,
                                     const CNameLookup& lookup) {
    const std::optional<CSocketAddress> address = lookup.Find(host, port);
    return (address ? address->ToString() : host) + ":" + std::to_string(port);
}

bool CGameConnection::WaitForAllThreads(std::chrono::milliseconds timeout) {
    return ConnectionThreads.WaitUntilNone(timeout);
}

CGameConnection::CGameConnection(std::string key, std::string host, std::uint16_t port,
                                 const CConnectionTimings& timings)
    : COrbSockStream(StreamBufferSize), m_host(std::move(host)), m_port(port),
      m_key(std::move(key)), m_timings(timings) {
    COrbSockBuf* socket = rdbuf();
    socket->SetPollSlice(static_cast<int>(m_timings.pollSlice.count()));
    const auto timeoutUs =
        std::chrono::duration_cast<std::chrono::microseconds>(m_timings.socketTimeout).count();
    socket->SetTimeout(static_cast<int>(timeoutUs / 1000000),
                       static_cast<int>(timeoutUs % 1000000));
    socket->SetEvents(static_cast<COrbSocketEvents*>(this));
    socket->SetEvents(static_cast<COrbSockBufEvents*>(this));
    socket->SetSsl(true);
}

// Under ConnectionRegistryLock. When the thread cannot start, the sink is
// detached again and the caller deletes the connection, which removes its entry.
void CGameConnection::Start(IPkConnectionEventSink* sink, int cookie) {
    ConnectionRegistry[m_key] = this;
    if (sink)
        sink->Attach(this, cookie);
    ConnectionThreads.Enter();
    try {
        std::thread([this] { ThreadProc(); }).detach();
    } catch (...) {
        ConnectionThreads.Leave();
        if (sink)
            sink->Detach(this);
        throw;
    }
}

// The socket stream is destroyed after this body, when the event bases are
// gone already: it must not call them.
CGameConnection::~CGameConnection() {
    rdbuf()->SetEvents(static_cast<COrbSocketEvents*>(nullptr));
    rdbuf()->SetEvents(static_cast<COrbSockBufEvents*>(nullptr));
    m_sendQueue.clear();
    CCriticalSectionLock registry(&ConnectionRegistryLock);
    const auto found = ConnectionRegistry.find(m_key);
    if (found != ConnectionRegistry.end() && found->second == this)
        ConnectionRegistry.erase(found);
}

void CGameConnection::AddSink(IPkConnectionEventSink* sink) {
    CCriticalSectionLock lock(&m_lock);
    if (std::find(m_sinks.begin(), m_sinks.end(), sink) == m_sinks.end())
        m_sinks.push_back(sink);
    m_stop = false;
}

// Counted in m_detaching from inside the lock, so that a thread that decides
// to end after the last sink left still waits for this call to return before
// it deletes the connection.
void CGameConnection::RemoveSink(IPkConnectionEventSink* sink) {
    {
        CCriticalSectionLock lock(&m_lock);
        const auto found = std::find(m_sinks.begin(), m_sinks.end(), sink);
        if (found != m_sinks.end()) {
            m_sinks.erase(found);
            if (m_sinks.empty()) {
                m_stopSince = std::chrono::steady_clock::now().time_since_epoch().count();
                m_stop = true;
            }
        }
        std::lock_guard call(m_callMutex);
        ++m_detaching;
    }
    std::unique_lock call(m_callMutex);
    if (t_connection != this)
        m_callChanged.wait(call, [&] { return m_call.sink != sink || m_call.handedOver; });
    if (--m_detaching == 0)
        m_callChanged.notify_all();
}

void CGameConnection::Send(std::unique_ptr<Poker::CMessage> message) {
    if (!message)
        return;
    CCriticalSectionLock lock(&m_lock);
    if (message->TypeId() == LoginType || message->TypeId() == LogoutType) {
        m_waitingForReply = true;
        m_pendingId = message->MessageId();
    }
    m_sendQueue.push_back(std::move(message));
}

void CGameConnection::SendFirst(std::unique_ptr<Poker::CMessage> message) {
    if (!message)
        return;
    CCriticalSectionLock lock(&m_lock);
    m_sendQueue.push_front(std::move(message));
}

void CGameConnection::ClearSendQueue() {
    std::deque<std::unique_ptr<Poker::CMessage>> dropped;
    CCriticalSectionLock lock(&m_lock);
    dropped.swap(m_sendQueue);
}

void CGameConnection::Lock(bool enter) {
    if (enter)
        m_lock.Lock();
    else
        m_lock.Unlock();
}

bool CGameConnection::IsWaitingForReply() {
    CCriticalSectionLock lock(&m_lock);
    return m_waitingForReply;
}

std::unique_ptr<Poker::CMessage> CGameConnection::CreateMessage(int typeId) {
    return TheMessageFactory.CreateMessage(&m_session, typeId);
}

void CGameConnection::HandOver(const std::function<void()>& step) {
    if (t_connection == this) {
        std::lock_guard call(m_callMutex);
        m_call.handedOver = true;
        m_callChanged.notify_all();
    }
    step();
}

bool CGameConnection::IsCancelled(COrbSocket*, std::int64_t, std::int64_t) {
    return m_writing ? StopWriteGraceOver() : m_stop.load();
}

void CGameConnection::BeforeRead(COrbSockBuf*, bool& abort) {
    abort = m_stop.load();
}

void CGameConnection::BeforeWrite(COrbSockBuf*, bool& abort) {
    abort = StopWriteGraceOver();
}

bool CGameConnection::StopWriteGraceOver() const {
    if (!m_stop)
        return false;
    const auto since = std::chrono::steady_clock::time_point(
        std::chrono::steady_clock::duration(m_stopSince.load()));
    return std::chrono::steady_clock::now() - since >= m_timings.stopWriteGrace;
}

// The thread owns the connection from here on and deletes it at the end.
// Every step reports its own failures; the guard around a turn only keeps an
// unexpected exception inside the thread.
void CGameConnection::ThreadProc() {
    t_connection = this;
    for (;;) {
        const bool wasConnected = m_connected;
        bool received = false;
        try {
            received = RunTurn();
        } catch (...) {
        }
        if (!m_stop && wasConnected && !received)
            std::this_thread::sleep_for(m_timings.idleSleep);
        if (ReadyToEnd() && ConfirmEnd())
            break;
    }
    Finish();
}

// While stopping nothing more is read: no sink listens, and a read would
// only be abandoned (and count as a failure that drops what is queued).
bool CGameConnection::RunTurn() {
    if (!m_connected) {
        ConnectStep();
        return false;
    }
    if (!SendStep() || m_stop)
        return false;
    if (std::exchange(m_readCut, false)) {
        // A sink came back after a stop cut a read mid-frame: start afresh.
        m_connected = false;
        CloseQuietly();
        return false;
    }
    return ReceiveStep();
}

void CGameConnection::ConnectStep() {
    CallSinks([this](IPkConnectionEventSink* sink) { sink->OnConnecting(this); });
    try {
        clear();
        rdbuf()->Connect(m_host, m_port);
        m_connected = true;
        m_outageReported = false;
        m_frame.Reset();
        QueueGreeting();
    } catch (const COrbSocketException& failure) {
        ConnectFailed(failure.what(), !std::exchange(m_outageReported, true));
        return;
    } catch (const std::exception& failure) {
        ConnectFailed(failure.what(), true);
        return;
    }
    CallSinks([this](IPkConnectionEventSink* sink) { sink->OnConnected(this); });
}

// A socket left open by a step after the connect is closed, so that the next
// attempt starts on a fresh one.
void CGameConnection::ConnectFailed(const std::string& text, bool report) {
    m_connected = false;
    CloseQuietly();
    if (report)
        CallSinks([&](IPkConnectionEventSink* sink) { sink->OnError(this, text); });
    Pause(m_timings.connectFailurePauseSteps);
}

// "ClientVersion" goes ahead of what was queued while the connection was
// down; the automatic "Login" behind it.
void CGameConnection::QueueGreeting() {
    auto version = CreateMessage(ClientVersionType);
    version->SetString("clientVersion", ClientVersion);
    SendFirst(std::move(version));

    const SRelogin relogin = ReadRelogin();
    if (!relogin.wanted)
        return;
    auto login = CreateMessage(LoginType);
    login->SetString(MessageFieldNames::login, relogin.login);
    login->SetString(MessageFieldNames::password, CPasswordCipher().Decrypt(relogin.passwordBlob));
    login->SetString("oldAuth", relogin.oldAuth);
    Send(std::move(login));
}

// The message leaves the queue before it is written, so that nobody can free
// it while the thread writes it.
bool CGameConnection::SendStep() {
    std::unique_ptr<Poker::CMessage> message;
    {
        CCriticalSectionLock lock(&m_lock);
        if (m_sendQueue.empty())
            return true;
        message = std::move(m_sendQueue.front());
        m_sendQueue.pop_front();
    }
    m_writing = true;
    try {
        WriteFrame(*message);
    } catch (const std::exception& failure) {
        m_writing = false;
        LinkFailed(failure.what(), m_timings.writeFailurePauseSteps);
        return false;
    }
    m_writing = false;
    return true;
}

void CGameConnection::WriteFrame(const Poker::CMessage& message) {
    const std::uint32_t size = message.Size();
    const char length[4] = {static_cast<char>(size), static_cast<char>(size >> 8),
                            static_cast<char>(size >> 16), static_cast<char>(size >> 24)};
    write(length, sizeof length);
    message.Save(*this);
    flush();
    if (fail())
        throw COrbSocketException(SocketError::ConnectionReset);
}

// At most one frame per turn. A frame that is not complete when the socket
// stays silent for a slice is kept and goes on in the next turn, but its rest
// must come within the socket time-out of its first byte.
bool CGameConnection::ReceiveStep() {
    bool received = false;
    try {
        while (!m_frame.Complete()) {
            const std::size_t count = ReadAvailable(m_frame.Missing());
            if (count == 0) {
                RequireFrameInTime();
                return received;
            }
            if (!m_frame.InFrame())
                m_frameBegan = std::chrono::steady_clock::now();
            received = true;
            m_frame.Advance(count);
        }
    } catch (const std::exception& failure) {
        m_frame.Reset();
        // A stop that cut a wait inside a read is no failure: what is queued
        // still goes out before the connection closes.
        if (m_stop)
            m_readCut = true;
        else
            LinkFailed(failure.what(), m_timings.readFailurePauseSteps);
        return received;
    }
    Deliver(m_frame.TakeBody());
    return true;
}

void CGameConnection::RequireFrameInTime() const {
    if (m_frame.InFrame() && !m_stop &&
        std::chrono::steady_clock::now() - m_frameBegan > m_timings.socketTimeout)
        throw COrbSocketException(IDS_TIME_LIMIT_EXPIRED, SocketError::ConnectionReset);
}

// What the stream buffer holds, or else what one receive brings once the
// socket becomes readable within a slice; 0 when it does not. A readable
// socket that yields nothing has been closed by the peer, unless a stop
// abandoned the read in between: that is no failure, and what is queued
// still goes out.
std::size_t CGameConnection::ReadAvailable(std::span<char> into) {
    COrbSockBuf* buffer = rdbuf();
    std::streamsize buffered = buffer->in_avail();
    if (buffered <= 0) {
        if (!buffer->WaitReadable(0, 0, true))
            return 0;
        if (traits_type::eq_int_type(buffer->sgetc(), traits_type::eof())) {
            if (m_stop)
                return 0;
            throw COrbSocketException(SocketError::ConnectionReset);
        }
        buffered = buffer->in_avail();
    }
    const auto count =
        std::min<std::streamsize>(buffered, static_cast<std::streamsize>(into.size()));
    return static_cast<std::size_t>(buffer->sgetn(into.data(), count));
}

// A body that does not parse (unknown type, too few bytes) is dropped without
// a report, and the connection goes on.
void CGameConnection::Deliver(const std::vector<char>& body) {
    std::unique_ptr<Poker::CMessage> message;
    try {
        Poker::CByteInStream in(body.data(), body.size());
        message = TheMessageFactory.RestoreFromStream(&m_session, in);
        TrackLogin(*message);
    } catch (...) {
        return;
    }
    CallSinks([&](IPkConnectionEventSink* sink) { sink->OnMessage(this, *message); });
}

// Every "Result" counts, whatever request it answers; only the one that
// answers the pending "Login" or "Logout" ends the wait for it.
void CGameConnection::TrackLogin(const Poker::CMessage& message) {
    if (message.TypeId() == ResultType) {
        {
            CCriticalSectionLock lock(&m_lock);
            if (m_waitingForReply && message.IsReplyTo(m_pendingId)) {
                m_waitingForReply = false;
                m_pendingId = 0;
            }
        }
        const int code = message.GetInt(MessageFieldNames::resultCode);
        if (code == LoginAccepted) {
            SetReloginOnConnect(true);
            m_session.SetLoggedIn();
        } else if (code >= FirstLoginRefusal && code <= LastLoginRefusal) {
            SetReloginOnConnect(false);
            m_session.ClearLoggedIn();
        }
    } else if (message.TypeId() == NotifyFromServerType &&
               message.GetInt(MessageFieldNames::resultCode) == SessionEnded) {
        SetReloginOnConnect(false);
        m_session.ClearLoggedIn();
    }
}

// A failed write or read: what was queued and a pending login are dropped,
// the session is logged out; after the pause the socket is closed and the
// next turn connects again. ReloginOnConnect stays as it is.
void CGameConnection::LinkFailed(const std::string& text, int pauseSteps) {
    m_connected = false;
    ClearSendQueue();
    {
        CCriticalSectionLock lock(&m_lock);
        m_waitingForReply = false;
        m_pendingId = 0;
    }
    m_session.ClearLoggedIn();
    CallSinks([&](IPkConnectionEventSink* sink) { sink->OnError(this, text); });
    Pause(pauseSteps);
    CloseQuietly();
    CallSinks([this](IPkConnectionEventSink* sink) { sink->OnDisconnected(this); });
}

void CGameConnection::Pause(int steps) {
    for (int i = 0; i < steps && !m_stop; ++i)
        std::this_thread::sleep_for(m_timings.pauseStep);
}

void CGameConnection::CloseQuietly() {
    try {
        rdbuf()->Disconnect();
    } catch (...) {
    }
}

bool CGameConnection::ReadyToEnd() {
    if (!m_stop)
        return false;
    CCriticalSectionLock lock(&m_lock);
    return !m_connected || m_sendQueue.empty();
}

// The end is decided under ConnectionRegistryLock and the entry removed in
// the same step, so GetOrCreate either finds a connection that goes on (a
// sink that arrived meanwhile cleared stop) or makes a new one.
bool CGameConnection::ConfirmEnd() {
    CCriticalSectionLock registry(&ConnectionRegistryLock);
    CCriticalSectionLock lock(&m_lock);
    if (!m_stop)
        return false;
    const auto found = ConnectionRegistry.find(m_key);
    if (found != ConnectionRegistry.end() && found->second == this)
        ConnectionRegistry.erase(found);
    return true;
}

void CGameConnection::Finish() {
    if (m_connected) {
        CloseQuietly();
        m_connected = false;
        CallSinks([this](IPkConnectionEventSink* sink) { sink->OnDisconnected(this); });
    }
    {
        std::unique_lock call(m_callMutex);
        m_callChanged.wait(call, [this] { return m_detaching == 0; });
    }
    delete this;
    // The TLS library keeps per-thread state that it frees only when the
    // thread has gone; free it now, so that whoever waits for the connection
    // threads finds nothing of theirs left.
    OPENSSL_thread_stop();
    ConnectionThreads.Leave();
}

// Each sink is checked again just before its call, so one that left after
// the copy was taken is skipped; an exception of a call is dropped and the
// next sink is called.
void CGameConnection::CallSinks(const std::function<void(IPkConnectionEventSink*)>& call) {
    std::vector<IPkConnectionEventSink*> sinks;
    {
        CCriticalSectionLock lock(&m_lock);
        sinks = m_sinks;
    }
    for (IPkConnectionEventSink* sink : sinks) {
        if (!BeginCall(sink))
            continue;
        try {
            call(sink);
        } catch (...) {
        }
        EndCall();
    }
}

bool CGameConnection::BeginCall(IPkConnectionEventSink* sink) {
    CCriticalSectionLock lock(&m_lock);
    if (std::find(m_sinks.begin(), m_sinks.end(), sink) == m_sinks.end())
        return false;
    std::lock_guard call(m_callMutex);
    m_call = {sink, false};
    return true;
}

void CGameConnection::EndCall() {
    std::lock_guard call(m_callMutex);
    m_call = {};
    m_callChanged.notify_all();
}
