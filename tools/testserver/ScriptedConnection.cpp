/*
 * Runs one client's conversation on a thread of its own: the TLS handshake, the scenario's connect
 * actions, then a loop that reads frames, answers them and sends what timers, pushes and the
 * service have ready. Output goes through one overloaded Do for each action type, or through
 * SendServiceMessages. Stopping, dropping and failing all leave the loop as exceptions, which Run
 * turns into the logged reason before it closes the channel. Only the finished flag is read from
 * another thread, so the channel, the reader and the timers need no lock.
 */
#include "tools/testserver/ScriptedConnection.h"

#include "protocol/Message.h"
#include "tools/testserver/ConnectionService.h"
#include "tools/testserver/MessageBuilder.h"
#include "tools/testserver/RuleBook.h"
#include "tools/testserver/TrafficLog.h"

namespace TestServer {

namespace {

using Clock = CTlsChannel::Clock;

// A client that connects but does not complete the handshake holds its thread no longer than this.
constexpr auto HandshakeTime = std::chrono::seconds(10);
// A threshold for flushing, not a cap: a batch is written once it has reached this size, so it can
// exceed it by part of a frame.
constexpr std::size_t WriteBatchBytes = 64 * 1024;
constexpr auto PushPollInterval = std::chrono::milliseconds(10);

// The scenario ended the connection.
struct SDropped {
    // Not derived from std::exception, so Run needs a handler of its own for it.
    bool abrupt;
};

} // namespace

// The count of pushes so far is the starting point, so a client gets only those made after it was
// accepted: with three pushes in the box, the first one performed here is the fourth.
CScriptedConnection::CScriptedConnection(const SServerShared& shared, SSL* ssl, int fd,
                                         std::size_t index)
    : m_shared(shared), m_index(index), m_channel(ssl, fd, shared.wakeFd),
      m_pushesDone(shared.pushes.Count()) {}

CScriptedConnection::~CScriptedConnection() {
    // The thread uses the members, so it must have ended before they are destroyed.
    Join();
}

void CScriptedConnection::Start() {
    m_thread = std::thread([this] { Run(); });
}

void CScriptedConnection::Join() {
    if (m_thread.joinable())
        m_thread.join();
}

void CScriptedConnection::Run() {
    CTlsChannel::BlockBrokenPipe();
    std::string reason;
    bool abrupt = false;
    try {
        Serve();
    } catch (const SDropped& dropped) {
        reason = "dropped by the scenario";
        abrupt = dropped.abrupt;
    } catch (const CTlsChannel::Stopped&) {
        reason = "the server stopped";
    } catch (const CTlsChannel::Closed& e) {
        reason = std::string("closed by the client: ") + e.what();
    } catch (const std::exception& e) {
        reason = e.what();
    } catch (...) {
        reason = "unknown failure"; // nothing may escape the client's thread
    }
    // The channel is closed before the service and the log hear of it, so whoever sees the closed
    // entry knows that the socket work is over. The service gets Closed even when the handshake
    // failed and Opened was not called.
    m_channel.Close(abrupt);
    if (m_shared.service)
        m_shared.service->Closed(m_index);
    Trace("closed: " + reason);
    m_shared.log.Close(m_index, reason);
    // Must stay last: once this is true, the accept thread may destroy the object, and its Join
    // then waits only for the thread to return.
    m_finished.store(true);
}

void CScriptedConnection::Serve() {
    m_channel.Handshake(Clock::now() + HandshakeTime);
    // Timers count from here, not from the end of the connect actions. A stall among those actions
    // can make a timer late but does not move its due time.
    const auto connected = Clock::now();
    for (const auto& timer : m_shared.scenario.Timers())
        m_timers.push_back({&timer, connected + timer.after, 0});
    if (m_shared.service)
        m_shared.service->Opened(m_index);
    Perform(m_shared.scenario.ConnectActions(), 0);
    char buffer[16 * 1024];
    for (;;) {
        // Pushes come from the test's thread: the wait is short so that they
        // go out soon.
        const auto deadline = std::min(NextTimer(), Clock::now() + PushPollInterval);
        if (const std::size_t got = m_channel.Read(buffer, sizeof buffer, deadline)) {
            m_reader.Append(buffer, got);
            // One read may hold several frames or only part of one; the reader keeps the rest for
            // the next round.
            while (auto body = m_reader.Next())
                Handle(*body);
        }
        FireDueTimers();
        PerformPushes();
        SendServiceMessages();
    }
}

void CScriptedConnection::SendServiceMessages() {
    if (!m_shared.service)
        return;
    std::string batch;
    for (const auto& message : m_shared.service->Take(m_index))
        batch += EncodeFrame(*message);
    // All waiting messages go out in one write, and none is made when there is nothing to send.
    if (!batch.empty())
        m_channel.Write(batch);
}

void CScriptedConnection::PerformPushes() {
    for (const Actions& actions : m_shared.pushes.From(m_pushesDone)) {
        // Counted before it is performed, with request id 0 because no request prompted it.
        ++m_pushesDone;
        Perform(actions, 0);
    }
}

// A frame that does not decode is recorded and skipped; the stream goes on
// with the next frame, as the client's own reader does.
void CScriptedConnection::Handle(const std::string& body) {
    std::unique_ptr<Poker::CMessage> message;
    SReceivedMessage received;
    try {
        message = m_shared.builder.Decode(body);
        received = DescribeMessage(*message);
    } catch (const std::exception& e) {
        // The type id is the first two bytes, low byte first: 4A 00 gives 74. A shorter body
        // leaves the id at its default.
        if (body.size() >= 2)
            received.typeId =
                static_cast<unsigned char>(body[0]) | static_cast<unsigned char>(body[1]) << 8;
        received.error = e.what();
        message.reset();
    }
    Trace(message ? "received " + received.typeName + " id " + std::to_string(received.messageId)
                  : "received a frame that does not decode: " + received.error);
    // Copied because the log takes the record over in the next call, while the rules still need
    // the fields. Logging comes before any answer, so a client that has its reply can rely on the
    // request being recorded.
    const std::map<std::string, std::string> fields = received.fields;
    m_shared.log.Add(m_index, std::move(received));
    if (!message)
        return;
    // A service that accepts the message replaces the rules for it; otherwise the first fitting
    // rule answers with the request's id.
    if (m_shared.service && m_shared.service->Receive(m_index, *message))
        return SendServiceMessages();
    if (const Actions* actions = m_shared.rules.Take(message->Type().Name(), fields))
        Perform(*actions, message->MessageId());
}

void CScriptedConnection::Perform(const Actions& actions, std::uint32_t requestId) {
    for (const Action& action : actions)
        std::visit([&](const auto& step) { Do(step, requestId); }, action);
}

void CScriptedConnection::Do(const SSend& send, std::uint32_t requestId) {
    std::string batch;
    for (int i = 0; i < send.repeat; ++i) {
        batch += EncodeFrame(*m_shared.builder.Build(send, requestId));
        // Flushing on the way keeps a large repeat count from building the whole output in memory.
        if (batch.size() >= WriteBatchBytes) {
            m_channel.Write(batch);
            batch.clear();
        }
    }
    m_channel.Write(batch);
}

void CScriptedConnection::Do(const SSendInPieces& pieces, std::uint32_t requestId) {
    const std::string frame = EncodeFrame(*m_shared.builder.Build(pieces.message, requestId));
    std::size_t from = 0;
    for (std::size_t cut : pieces.splitAt) {
        // Offsets must ascend, as cut - from is unsigned. With a frame of 20 bytes and cuts 4, 10
        // and 50, the writes are bytes 0-3, 4-9 and 10-19, with a pause after the first two.
        if (cut >= frame.size())
            break;
        m_channel.Write(frame.data() + from, cut - from);
        from = cut;
        m_channel.Pause(pieces.pause);
    }
    m_channel.Write(frame.data() + from, frame.size() - from);
}

void CScriptedConnection::Do(const SSendUnknownType& unknown, std::uint32_t) {
    // Type id and message id are little-endian, so id 74 becomes 4A 00 01 00 00 00.
    const char body[6] = {static_cast<char>(unknown.typeId & 0xFF),
                          static_cast<char>((unknown.typeId >> 8) & 0xFF),
                          1,
                          0,
                          0,
                          0};
    m_channel.Write(EncodeLength(sizeof body) + std::string(body, sizeof body));
}

void CScriptedConnection::Do(const SSendLength& length, std::uint32_t) {
    m_channel.Write(EncodeLength(length.length));
}

void CScriptedConnection::Do(const SSendGarbage& garbage, std::uint32_t) {
    m_channel.Write(garbage.bytes);
}

void CScriptedConnection::Do(const SStall& stall, std::uint32_t) {
    m_channel.Pause(stall.duration);
}

void CScriptedConnection::Do(const SDrop& drop, std::uint32_t) {
    // Unwinds through Perform to Run, so actions listed after a drop are not performed.
    throw SDropped{drop.abrupt};
}

bool CScriptedConnection::STimerState::Live() const {
    if (fired == 0)
        return true;
    // After the first firing only a period keeps a timer alive, and a count of 0 sets no limit.
    return timer->every.count() > 0 && (timer->count == 0 || fired < timer->count);
}

CTlsChannel::Clock::time_point CScriptedConnection::NextTimer() const {
    // Stays at the maximum when no timer is live; Serve then waits for its poll interval alone.
    auto next = Clock::time_point::max();
    for (const auto& state : m_timers)
        if (state.Live())
            next = std::min(next, state.due);
    return next;
}

void CScriptedConnection::FireDueTimers() {
    const auto now = Clock::now();
    for (auto& state : m_timers) {
        if (!state.Live() || state.due > now)
            continue;
        // State moves on before the actions run. The next due time is built on the previous one,
        // not on now, so delays do not add up: after 100 ms and every 50 ms gives 100, 150, 200. A
        // timer that is behind catches up by one firing per pass.
        ++state.fired;
        state.due += state.timer->every;
        Perform(state.timer->actions, 0);
    }
}

void CScriptedConnection::Trace(const std::string& line) const {
    // The line is joined first and inserted in one piece, so that lines of several connections do
    // not mix.
    if (m_shared.trace)
        *m_shared.trace << ("connection " + std::to_string(m_index) + ": " + line + "\n")
                        << std::flush;
}

} // namespace TestServer
