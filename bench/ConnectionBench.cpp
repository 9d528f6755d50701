// Messages per second from the scripted server to one sink of a connection
// over TLS on the loopback, and the share of it that turning one frame into a
// message costs.
#include "protocol/FrameAssembler.h"
#include "net/GameConnection.h"
#include "net/IPkConnectionEventSink.h"
#include "net/SocketStartup.h"
#include "protocol/ByteInStream.h"
#include "protocol/ByteOutStream.h"
#include "protocol/ChatMessageInfo.h"
#include "protocol/MessageCatalogue.h"
#include "protocol/MessageFactory.h"
#include "tools/testserver/TestServer.h"

#include <benchmark/benchmark.h>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <mutex>

namespace {

using Clock = std::chrono::steady_clock;

constexpr int ChatType = 0;
constexpr int PingType = 8;

std::unique_ptr<Poker::CMessage> SmallChat(CMessageFactory& factory) {
    auto chat = factory.CreateMessage(nullptr, ChatType);
    chat->SetInt("tableId", 7);
    Poker::CChatMessageInfo line;
    line.creationTime = "2007-03-02 12:00:00";
    line.authorId = 1001;
    line.author = "alice";
    line.message = "nice hand";
    chat->List<Poker::CChatMessageInfo>("chatMessage").Add(line);
    return chat;
}

std::string ChatLinesWire(CMessageFactory& factory) {
    Poker::CByteOutStream out;
    SmallChat(factory)->Field("chatMessage").Save(out);
    static const char* const digits = "0123456789abcdef";
    std::string hex;
    for (unsigned char byte : out.bytes()) {
        hex += digits[byte >> 4];
        hex += digits[byte & 15];
    }
    return hex;
}

// Counts the messages of one burst and notes when the first and the last arrived.
class CCountingSink : public IPkConnectionEventSink {
public:
    void Attach(CGameConnection* connection, int) override { connection->AddSink(this); }
    void Detach(CGameConnection* connection) override { connection->RemoveSink(this); }
    void OnConnecting(CGameConnection*) override {}
    void OnConnected(CGameConnection*) override {
        Change([this] { m_connected = true; });
    }
    void OnDisconnected(CGameConnection*) override {}
    void OnError(CGameConnection*, const std::string&) override {}
    void OnMessage(CGameConnection*, const Poker::CMessage&) override {
        const auto now = Clock::now();
        Change([&] {
            if (m_count++ == 0)
                m_first = now;
            m_last = now;
        });
    }

    void WaitConnected() {
        std::unique_lock lock(m_mutex);
        m_changed.wait(lock, [this] { return m_connected; });
    }
    void Reset() {
        std::lock_guard lock(m_mutex);
        m_count = 0;
    }
    // The seconds from the first to the last of count messages.
    double WaitFor(int count) {
        std::unique_lock lock(m_mutex);
        m_changed.wait(lock, [&] { return m_count >= count; });
        return std::chrono::duration<double>(m_last - m_first).count();
    }

private:
    template <class F> void Change(F change) {
        {
            std::lock_guard lock(m_mutex);
            change();
        }
        m_changed.notify_all();
    }

    std::mutex m_mutex;
    std::condition_variable m_changed;
    bool m_connected = false;
    int m_count = 0;
    Clock::time_point m_first, m_last;
};

// Each iteration asks for a burst of small "Chat" messages and measures from
// the first to the last one that reached the sink, so the wait of the request
// for its turn is left out.
void BM_ChatsFromServerToSink(benchmark::State& state) {
    const int burst = static_cast<int>(state.range(0));
    CMessageFactory serverFactory(RegisterMessageCatalogue);
    TestServer::CScenario scenario;
    scenario.OnRequest(
        "Ping",
        {TestServer::Send(
            "Chat", {{"tableId", 7}, {"chatMessage", {{"wire", ChatLinesWire(serverFactory)}}}},
            burst)});
    auto certificate = TestServer::CTestCertificate::Make();
    const auto caFile = std::filesystem::temp_directory_path() / "connection_bench_ca.pem";
    certificate.WriteCa(caFile);
    StartupSockets(true, false, caFile.string());
    TestServer::CTestServer server(std::move(scenario), std::move(certificate), serverFactory);
    server.Start();

    // A short poll slice: the thread writes each "Ping" at once instead of
    // after the product's quarter-second wait for data, which would make the
    // run last a minute for half a second of measurement.
    CConnectionTimings timings;
    timings.pollSlice = std::chrono::milliseconds(2);
    timings.idleSleep = std::chrono::milliseconds(1);
    CCountingSink sink;
    CGameConnection* connection =
        CGameConnection::GetOrCreate("127.0.0.1", server.Port(), &sink, 1, timings);
    sink.WaitConnected();
    for (auto _ : state) {
        sink.Reset();
        connection->Send(connection->CreateMessage(PingType));
        state.SetIterationTime(sink.WaitFor(burst));
    }
    state.SetItemsProcessed(state.iterations() * (burst - 1));
    sink.Detach(connection);
    CGameConnection::WaitForAllThreads(std::chrono::seconds(10));
    server.Stop();
    CleanupSockets();
    std::filesystem::remove(caFile);
}
BENCHMARK(BM_ChatsFromServerToSink)->Arg(2000)->UseManualTime()->Unit(benchmark::kMillisecond);

// What the connection thread does with each frame once its bytes are there:
// the frame is put together and its body parsed into a message.
void BM_ParseChatFrame(benchmark::State& state) {
    auto chat = SmallChat(TheMessageFactory);
    Poker::CByteOutStream out;
    const std::uint32_t size = chat->Size();
    for (int shift = 0; shift < 32; shift += 8)
        out.put(static_cast<char>(size >> shift));
    chat->Save(out);
    const std::string frame = out.bytes();
    Poker::CSession session;
    CFrameAssembler frames;
    for (auto _ : state) {
        std::size_t at = 0;
        while (!frames.Complete()) {
            const auto gap = frames.Missing();
            std::memcpy(gap.data(), frame.data() + at, gap.size());
            frames.Advance(gap.size());
            at += gap.size();
        }
        const auto body = frames.TakeBody();
        Poker::CByteInStream in(body.data(), body.size());
        benchmark::DoNotOptimize(TheMessageFactory.RestoreFromStream(&session, in));
    }
    state.SetItemsProcessed(state.iterations());
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(frame.size()));
}
BENCHMARK(BM_ParseChatFrame);

} // namespace
