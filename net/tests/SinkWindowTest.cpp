#include "FastTimings.h"
#include "RecordingSink.h"
#include "ScriptedServer.h"
#include "TestSinkWindow.h"
#include "net/GameConnection.h"
#include "platform/core/PlainMessageLoop.h"
#include "protocol/MessageFactory.h"

#include <atomic>
#include <gtest/gtest.h>
#include <memory>
#include <stdexcept>
#include <thread>

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;
using TestServer::CScenario;
using Kind = ConnectionEventKind;

namespace {

constexpr int PingType = 8;
constexpr int GoToTableType = 34;

// A server that answers "Ping" with the given messages.
CScenario Answering(TestServer::Actions actions) {
    CScenario scenario;
    scenario.OnRequest("Ping", std::move(actions));
    return scenario;
}

TestServer::Action Result(const std::string& text) {
    return TestServer::Send("Result", {{"resultCode", 7}, {"text", text}});
}

std::vector<std::string> Texts(const CTestSinkWindow& window) {
    std::vector<std::string> texts;
    for (const auto& handled : window.Handled())
        if (handled.kind == Kind::Message)
            texts.push_back(handled.text);
    return texts;
}

// The test's own thread is the windows' thread: windows are made here and
// handle their messages when the test runs its plain loop. A probe sink
// attached behind the windows tells when the connection thread has passed an
// event (sinks are called in the order they came).
class SinkWindowTest : public ::testing::Test {
protected:
    void TearDown() override {
        EXPECT_TRUE(CGameConnection::WaitForAllThreads(5s));
        EXPECT_FALSE(CGameConnection::AnyConnectionOpen());
    }

    static CGameConnection* Open(std::uint16_t port, IPkConnectionEventSink& sink, int cookie) {
        return CGameConnection::GetOrCreate("127.0.0.1", port, &sink, cookie, FastTimings());
    }
    static void Ping(CGameConnection* connection) {
        connection->Send(connection->CreateMessage(PingType));
    }
    bool RunUntil(const std::function<bool()>& done) { return loop.RunUntil(done, 5s); }

    Platform::CPlainMessageLoop loop;
};

TEST_F(SinkWindowTest, EventsQueuedBeforeTheWindowRunsAreHandledOldestFirstOneEach) {
    CScriptedServer server(Answering({Result("first"), Result("second")}));
    CTestSinkWindow window;
    CRecordingSink probe;
    CGameConnection* connection = Open(server.Port(), window, 1);
    probe.Attach(connection, 9);
    Ping(connection);
    ASSERT_TRUE(probe.WaitFor(
        [](const auto& events) { return !events.empty() && events.back().text == "second"; }));

    EXPECT_EQ(loop.PumpPending(), 4u) << "one message per event";
    const auto& handled = window.Handled();
    ASSERT_EQ(handled.size(), 4u);
    EXPECT_EQ(handled[0].kind, Kind::Connecting);
    EXPECT_EQ(handled[1].kind, Kind::Connected);
    EXPECT_EQ(Texts(window), (std::vector<std::string>{"first", "second"}));
    for (const auto& h : handled)
        EXPECT_EQ(h.cookie, 1);
}

TEST_F(SinkWindowTest, EachEventCarriesTheCookieOfItsConnection) {
    CScriptedServer lobby(Answering({Result("lobby")}));
    CScriptedServer game(Answering({Result("game")}));
    CTestSinkWindow window;
    CGameConnection* lobbyConnection = Open(lobby.Port(), window, 5);
    window.Attach(lobbyConnection, 1); // a second attach: the later cookie, listed once
    CGameConnection* gameConnection = Open(game.Port(), window, 2);
    Ping(lobbyConnection);
    Ping(gameConnection);
    ASSERT_TRUE(RunUntil([&] { return window.HasHandled("lobby") && window.HasHandled("game"); }));
    loop.RunUntil([] { return false; }, 50ms);

    for (const auto& handled : window.Handled()) {
        const int expected = handled.text == "lobby" ? 1 : handled.text == "game" ? 2 : -2;
        if (expected != -2) {
            EXPECT_EQ(handled.cookie, expected) << handled.text;
        }
    }
    const auto texts = Texts(window);
    EXPECT_EQ(std::count(texts.begin(), texts.end(), "lobby"), 1);

    // An event of a connection the window is not attached to has cookie -1.
    CTestSinkWindow other;
    other.OnError(lobbyConnection, "");
    loop.PumpPending();
    ASSERT_EQ(other.Handled().size(), 1u);
    EXPECT_EQ(other.Handled()[0].cookie, -1);
    EXPECT_EQ(other.Handled()[0].text, "");
}

TEST_F(SinkWindowTest, ThrowingHandlerDoesNotStopTheNextEvent) {
    CScriptedServer server(Answering({Result("standard"), Result("other"), Result("fine")}));
    CTestSinkWindow window([](CPkConnectionEvent& event) {
        if (!event.message)
            return;
        const std::string text = event.message->GetString("text");
        if (text == "standard")
            throw std::runtime_error("handler failed");
        if (text == "other")
            throw 42;
    });
    CGameConnection* connection = Open(server.Port(), window, 1);
    Ping(connection);
    ASSERT_TRUE(RunUntil([&] { return window.HasHandled("fine"); }));
    EXPECT_EQ(Texts(window), (std::vector<std::string>{"standard", "other", "fine"}));
}

TEST_F(SinkWindowTest, WindowDestroyedWithEventsQueuedFreesThem) {
    CScriptedServer server(Answering({Result("one"), Result("two"), Result("three")}));
    auto window = std::make_unique<CTestSinkWindow>();
    CRecordingSink probe;
    CGameConnection* connection = Open(server.Port(), *window, 1);
    probe.Attach(connection, 9);
    Ping(connection);
    ASSERT_TRUE(probe.WaitForCount("Result", 3));
    window.reset();     // five events with three message clones still queued
    loop.PumpPending(); // their posted messages find no window
    probe.Detach(connection);
}

// The lobby's hand-over: the connection thread waits until the window has
// handled every event up to "GoToTable", so the table window it opens there
// is attached before the next message is read.
TEST_F(SinkWindowTest, HandOverBlocksUntilTheWindowHasHandledUpToItsEvent) {
    CScriptedServer server(
        Answering({Result("older"), TestServer::Send("GoToTable"), Result("for the table")}));
    std::unique_ptr<CTestSinkWindow> table;
    CTestSinkWindow lobby(
        [&](CPkConnectionEvent& event) {
            // Slow on the older event: a hand-over that took only the oldest
            // event would let the connection thread read on meanwhile.
            if (event.message && event.message->HasField("text") &&
                event.message->GetString("text") == "older")
                std::this_thread::sleep_for(30ms);
            if (event.message && event.message->TypeId() == GoToTableType) {
                table = std::make_unique<CTestSinkWindow>();
                table->Attach(event.connection, 2);
            }
        },
        {GoToTableType});
    CRecordingSink probe;
    CGameConnection* connection = Open(server.Port(), lobby, 1);
    probe.Attach(connection, 9);
    Ping(connection);
    ASSERT_TRUE(probe.WaitForCount("Result", 1));
    std::this_thread::sleep_for(100ms);
    EXPECT_EQ(probe.Count("GoToTable"), 0u) << "the connection thread waits in the send";

    ASSERT_TRUE(RunUntil([&] { return table != nullptr; }));
    ASSERT_TRUE(RunUntil([&] { return table->HasHandled("for the table"); }));
    EXPECT_EQ(Texts(lobby).size(), 3u);
    EXPECT_EQ(lobby.Handled().at(3).what, "GoToTable");
    EXPECT_EQ(table->Handled().back().cookie, 2);
    table.reset();
}

TEST_F(SinkWindowTest, HandOverToAWindowThatGoesReturnsAtOnce) {
    CScriptedServer server(
        Answering({Result("before"), TestServer::Send("GoToTable"), Result("after")}));
    auto lobby = std::make_unique<CTestSinkWindow>(CTestSinkWindow::Handler(),
                                                   std::vector<int>{GoToTableType});
    CRecordingSink probe;
    CGameConnection* connection = Open(server.Port(), *lobby, 1);
    probe.Attach(connection, 9);
    Ping(connection);
    ASSERT_TRUE(probe.WaitForCount("Result", 1));
    std::this_thread::sleep_for(50ms);
    ASSERT_EQ(probe.Count("GoToTable"), 0u);

    const auto start = Clock::now();
    lobby.reset();
    ASSERT_TRUE(probe.WaitForCount("Result", 2, 1s));
    EXPECT_LT(Clock::now() - start, 1s);
    EXPECT_EQ(probe.Count("GoToTable"), 1u);
    loop.PumpPending();
}

// Connection threads push into windows (by post and by hand-over) while this
// thread makes windows, attaches them to two servers, handles some of their
// events, detaches them and destroys them with events still queued.
TEST_F(SinkWindowTest, WindowsComeAndGoWhileConnectionsPush) {
    CScenario busy;
    busy.Every(1ms, {Result("tick"), TestServer::Send("GoToTable")});
    CScriptedServer lobbyServer(busy);
    CScriptedServer gameServer(busy);
    CRecordingSink anchor;
    CGameConnection* lobby = Open(lobbyServer.Port(), anchor, 1);
    CGameConnection* game = Open(gameServer.Port(), anchor, 2);
    ASSERT_TRUE(anchor.WaitForCount("GoToTable", 2));

    for (int i = 0; i < 40; ++i) {
        const std::vector<int> handOver =
            i % 2 ? std::vector<int>{GoToTableType} : std::vector<int>{};
        auto window = std::make_unique<CTestSinkWindow>(CTestSinkWindow::Handler(), handOver);
        window->Attach(lobby, 1);
        window->Attach(game, 2);
        loop.RunUntil([] { return false; }, std::chrono::milliseconds(i % 5));
        if (i % 3 == 0)
            window->Detach(game);
        loop.RunUntil([] { return false; }, 1ms);
        for (const auto& handled : window->Handled())
            ASSERT_TRUE(handled.cookie == 1 || handled.cookie == 2);
        window.reset();
    }
    loop.PumpPending();
    EXPECT_EQ(anchor.LateCalls(), 0);
}

} // namespace
