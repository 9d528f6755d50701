/*
 * Drives CGameConnection against scripted servers on the loopback address and checks what its
 * sinks were told, what the server read and that the connection's thread ends. GetOrCreate
 * attaches a sink to the connection for an address, Send queues messages, and the connection's own
 * thread writes them and calls the sinks, which record each event with the login state at that
 * moment. The remembered login and its companions are globals which that thread uses too, so they
 * are set under SessionValuesLock. A connection lives until its last sink has left, and the
 * fixture checks after each test that none remains.
 */
#include "net/GameConnection.h"

#include "FastTimings.h"
#include "RecordingSink.h"
#include "ScriptedServer.h"
#include "TestGate.h"
#include "TestServer.h"
#include "net/ClientConfig.h"
#include "net/CriticalSectionLock.h"
#include "net/OrbSocketException.h"
#include "net/PasswordCipher.h"
#include "net/SessionValues.h"
#include "net/SocketErrors.h"
#include "net/StringTable.h"
#include "protocol/Message.h"

#include <arpa/inet.h>
#include <atomic>
#include <future>
#include <gtest/gtest.h>
#include <memory>
#include <netinet/in.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;
using TestServer::CScenario;
using Trace = std::vector<std::string>;

namespace {

void SetSessionValues(bool relogin, const std::string& login, const std::string& password,
                      const std::string& lastAuth) {
    // Encrypted before the lock is taken, so the lock is held for the assignments alone. An empty
    // password gives an empty blob, which stands for nothing remembered, and not the encryption of
    // an empty text.
    const auto blob =
        password.empty() ? std::vector<std::uint8_t>{} : CPasswordCipher().Encrypt(password);
    // All four values change under one lock, so a connection thread that takes it cannot pair a
    // new login with an old password.
    CCriticalSectionLock lock(&SessionValuesLock);
    ReloginOnConnect = relogin;
    CurrentLogin = login;
    RememberedPasswordBlob = blob;
    ClientConfig.lastSessionAuth = lastAuth;
}

std::unique_ptr<Poker::CMessage> MakeLogin(CGameConnection* connection, const std::string& login,
                                           const std::string& password) {
    // The scripted servers know type 4 as "Login".
    auto message = connection->CreateMessage(4);
    message->SetString("login", login);
    message->SetString("password", password);
    return message;
}

std::unique_ptr<Poker::CMessage> MakeRequest(CGameConnection* connection, int typeId) {
    return connection->CreateMessage(typeId);
}
constexpr int GetTablesList = 15;
constexpr int GetLobbyState = 42;

Trace Whats(const std::vector<CRecordingSink::SEvent>& events) {
    Trace trace;
    for (const auto& event : events)
        trace.push_back(event.what);
    return trace;
}

// Every test leaves no connection and no connection thread behind: each has
// ended and deleted itself once its last sink left.
class ConnectionTest : public ::testing::Test {
protected:
    void SetUp() override { SetSessionValues(false, "", "", ""); }
    void TearDown() override {
        EXPECT_TRUE(CGameConnection::WaitForAllThreads(5s)) << "a connection thread still runs";
        EXPECT_FALSE(CGameConnection::AnyConnectionOpen());
        // Reset only after the wait above, when the connection threads should have ended and none
        // still needs the values.
        SetSessionValues(false, "", "", "");
    }

    // A second call with the same address and port gives back the connection that already exists,
    // with the further sink attached under its own cookie.
    static CGameConnection* Open(std::uint16_t port, IPkConnectionEventSink& sink, int cookie = 1,
                                 const CConnectionTimings& timings = FastTimings()) {
        return CGameConnection::GetOrCreate("127.0.0.1", port, &sink, cookie, timings);
    }
};

TEST_F(ConnectionTest, LogsInAgainWithTheRememberedCredentialsAfterTheServerDrops) {
    CScenario scenario;
    // This rule serves the first "Login" only: it accepts it and then drops the connection. The
    // one sent after the reconnect falls to the next rule, which accepts it and keeps the
    // connection.
    scenario.OnRequest(
        "Login",
        {TestServer::Send("Result", {{"resultCode", 2}, {"text", "1001"}}), TestServer::Drop()}, 1);
    scenario.OnRequest("Login", {TestServer::Send("Result", {{"resultCode", 2}})});
    CScriptedServer server(std::move(scenario));
    SetSessionValues(false, "alice", "secret", "token-1");

    CRecordingSink sink;
    CGameConnection* connection = Open(server.Port(), sink);
    // What the login dialog does: one "Login" while none is pending.
    connection->Lock(true);
    // Checked and sent under the same Lock, so nothing can come between finding no login pending
    // and queuing this one.
    ASSERT_FALSE(connection->IsWaitingForReply());
    connection->Send(MakeLogin(connection, "alice", "secret"));
    EXPECT_TRUE(connection->IsWaitingForReply());
    connection->Lock(false);

    ASSERT_TRUE(sink.WaitForCount("Result", 2));
    const auto events = sink.Events();
    // The positions are used below: 2 is the first Result, 3 and 4 report the loss, 5 and 6 are
    // the new connect, and 7 is the Result of the login that the connection made by itself.
    EXPECT_EQ(Whats(events), (Trace{"connecting", "connected", "Result", "error", "disconnected",
                                    "connecting", "connected", "Result"}));
    EXPECT_TRUE(events[2].loggedIn && events[2].relogin);
    EXPECT_FALSE(events[2].waitingForReply);
    EXPECT_EQ(events[3].text, COrbSocketException(SocketError::ConnectionReset).what());
    EXPECT_FALSE(events[3].loggedIn) << "a lost connection is logged out";
    EXPECT_TRUE(events[3].relogin) << "and logs in again on the next connect";
    EXPECT_TRUE(events[7].loggedIn);

    EXPECT_EQ(server.TypesRead(0, 2), (Trace{"ClientVersion", "Login"}));
    EXPECT_EQ(server.FieldsRead(0, 0).at("clientVersion"), "DEMO20070302");
    EXPECT_EQ(server.TypesRead(1, 2), (Trace{"ClientVersion", "Login"}));
    // Second connection, second message: the test never sent this "Login". The connection built it
    // from the remembered login and password and added the last session's token as oldAuth.
    const auto relogin = server.FieldsRead(1, 1);
    EXPECT_EQ(relogin.at("login"), "alice");
    EXPECT_EQ(relogin.at("password"), "secret");
    EXPECT_EQ(relogin.at("oldAuth"), "token-1");
}

TEST_F(ConnectionTest, ClientVersionLeadsAndLoginFollowsTheQueueOnEveryConnect) {
    CScenario scenario;
    scenario.OnRequest("Login", {TestServer::Drop()}, 1);
    CScriptedServer server(std::move(scenario));
    // With relogin already set, the connection logs in without the test sending a "Login".
    SetSessionValues(true, "bob", "pw", "");

    std::atomic<bool> queued{false};
    // Runs on the connection thread. Holding it in "connecting" keeps it from writing anything
    // until both requests are queued, which makes the order read by the server certain.
    CRecordingSink sink([&](CGameConnection* connection, const CRecordingSink::SEvent& event) {
        // Hold the first attempt until the window has queued its requests;
        // queue one more while the connection is down.
        if (event.what == "connecting")
            while (!queued)
                std::this_thread::sleep_for(1ms);
        if (event.what == "disconnected")
            connection->Send(MakeRequest(connection, GetLobbyState));
    });
    CGameConnection* connection = Open(server.Port(), sink);
    connection->Send(MakeRequest(connection, GetLobbyState));
    connection->Send(MakeRequest(connection, GetTablesList));
    queued = true;

    // The requests keep their order between "ClientVersion" and the automatic "Login". The one
    // queued while the connection was down goes out at the same place on the next connection.
    EXPECT_EQ(server.TypesRead(0, 4),
              (Trace{"ClientVersion", "GetLobbyState", "GetTablesList", "Login"}));
    EXPECT_EQ(server.TypesRead(1, 3), (Trace{"ClientVersion", "GetLobbyState", "Login"}));
    EXPECT_EQ(server.FieldsRead(1, 2).at("login"), "bob");
}

// Frames that are not messages are dropped without a report; the frame behind
// them is read as usual.
TEST_F(ConnectionTest, ReadsTheFrameAfterOneThatIsNotAMessage) {
    const struct {
        const char* name;
        TestServer::Action action;
    } cases[] = {
        {"unknown type", TestServer::SendUnknownType(74)},
        {"too short for its type", TestServer::SendGarbage(std::string("\x03\0\0\0\x01\0\x01", 7))},
        {"empty", TestServer::SendLength(0)},
        {"body in pieces slower than a slice",
         TestServer::SendInPieces("Result", {{"resultCode", 7}, {"text", "in pieces"}}, {2, 5, 9},
                                  60ms)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CScenario scenario;
        scenario.OnConnect({c.action, TestServer::Send("Result", {{"text", "after"}})});
        CScriptedServer server(std::move(scenario));
        CRecordingSink sink;
        Open(server.Port(), sink);
        ASSERT_TRUE(sink.WaitFor(
            [](const auto& events) { return !events.empty() && events.back().text == "after"; }));
        // Gives a wrong report that comes late the time to arrive before the events are counted.
        std::this_thread::sleep_for(50ms);
        const auto events = sink.Events();
        EXPECT_EQ(sink.Count("error"), 0u);
        EXPECT_EQ(events.back().text, "after");
        // Only this case holds a real message and so yields two Results. It is found by its name,
        // so a renamed case must be changed here as well.
        if (std::string(c.name).starts_with("body")) {
            EXPECT_EQ(Whats(events), (Trace{"connecting", "connected", "Result", "Result"}));
            EXPECT_EQ(events.at(2).text, "in pieces");
        } else {
            EXPECT_EQ(Whats(events), (Trace{"connecting", "connected", "Result"}));
        }
    }
}

TEST_F(ConnectionTest, OversizedLengthIsAReadFailureAndTheConnectionReconnects) {
    CScenario scenario;
    // Only the length is sent, one byte over the limit and without a body, so the connection must
    // refuse it on the number alone and not wait for the data.
    scenario.OnConnect({TestServer::SendLength(CFrameAssembler::DefaultMaxLength + 1)});
    CScriptedServer server(std::move(scenario));
    CRecordingSink sink;
    Open(server.Port(), sink);
    ASSERT_TRUE(sink.WaitForCount("connected", 2));
    const auto events = sink.Events();
    EXPECT_EQ(Whats(events).at(2), "error");
    EXPECT_NE(events[2].text.find("more than the limit of 16777216 bytes"), std::string::npos)
        << events[2].text;
    EXPECT_EQ(Whats(events).at(3), "disconnected");
    EXPECT_GE(server.Connections(), 2u);
}

// The rest of a begun frame must come within the socket time-out; a peer that
// stops half-way is a read failure, and the connection is made anew.
TEST_F(ConnectionTest, FrameWhoseRestStopsComingIsAReadFailure) {
    const struct {
        const char* name;
        TestServer::Action action;
    } cases[] = {
        {"half a length", TestServer::SendGarbage(std::string("\x10\0", 2))},
        {"a length alone", TestServer::SendLength(40)},
    };
    CConnectionTimings timings = FastTimings();
    // Shorter than the two seconds of FastTimings, so that each case ends quickly and the bound
    // checked below means something.
    timings.socketTimeout = 200ms;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CScenario scenario;
        // The server keeps the connection open and silent for five seconds, so the failure within
        // two comes from the time-out and not from a closed connection.
        scenario.OnConnect({c.action, TestServer::Stall(5s)});
        CScriptedServer server(std::move(scenario));
        CRecordingSink sink;
        Open(server.Port(), sink, 1, timings);
        ASSERT_TRUE(sink.WaitForCount("connected", 1));
        const auto start = Clock::now();
        ASSERT_TRUE(sink.WaitForCount("error", 1));
        EXPECT_LT(Clock::now() - start, 2s);
        EXPECT_EQ(sink.Events().at(2).text,
                  COrbSocketException(IDS_TIME_LIMIT_EXPIRED, SocketError::ConnectionReset).what());
        EXPECT_TRUE(sink.WaitForCount("connected", 2));
    }
}

TEST_F(ConnectionTest, TenSinksShareOneConnectionEachWithItsCookie) {
    CScenario scenario;
    // One "Ping" from any user of the connection gets one answer, which must reach all ten sinks.
    scenario.OnRequest("Ping", {TestServer::Send("Result", {{"text", "pong"}})});
    CScriptedServer server(std::move(scenario));
    std::vector<std::unique_ptr<CRecordingSink>> sinks;
    CGameConnection* shared = nullptr;
    for (int cookie = 1; cookie <= 10; ++cookie) {
        sinks.push_back(std::make_unique<CRecordingSink>());
        CGameConnection* connection = Open(server.Port(), *sinks.back(), cookie);
        if (!shared)
            shared = connection;
        EXPECT_EQ(connection, shared);
    }
    EXPECT_EQ(shared->Key(), "127.0.0.1:" + std::to_string(server.Port()));
    for (auto& sink : sinks)
        ASSERT_TRUE(sink->WaitForCount("connected", 1));
    shared->Send(shared->CreateMessage(8));
    for (int cookie = 1; cookie <= 10; ++cookie) {
        // Cookies start at 1 and the vector at 0: cookie 1 belongs to sinks[0].
        CRecordingSink& sink = *sinks[cookie - 1];
        EXPECT_EQ(sink.Cookie(shared), cookie);
        ASSERT_TRUE(sink.WaitForCount("Result", 1));
        EXPECT_EQ(sink.Events().back().text, "pong");
    }
    // Ten calls of GetOrCreate, yet the server accepted one connection.
    EXPECT_EQ(server.Connections(), 1u);
}

TEST_F(ConnectionTest, KeyIsTheFirstAddressOrElseTheHostText) {
    EXPECT_EQ(CGameConnection::MakeKey("localhost", 4000), "127.0.0.1:4000");
    EXPECT_EQ(CGameConnection::MakeKey("10.1.2.3", 65535), "10.1.2.3:65535");
    EXPECT_EQ(CGameConnection::MakeKey("no-such-host.invalid", 80), "no-such-host.invalid:80");
}

// The user-interface thread asks for keys: a look-up that hangs costs it the
// bound, then the host text serves as the key.
TEST_F(ConnectionTest, KeyOfAHangingLookUpIsTheHostTextAfterTheBound) {
    // Shared and captured by value, because the look-up goes on after MakeKey has given up on it
    // and must not depend on locals of a call that has returned.
    auto released = std::make_shared<std::promise<void>>();
    auto ended = std::make_shared<std::promise<void>>();
    const CNameLookup hanging(100ms, [=](const std::string&, std::uint16_t port) {
        released->get_future().wait();
        ended->set_value();
        return CSocketAddress("10.0.0.1", port);
    });
    const auto start = Clock::now();
    EXPECT_EQ(CGameConnection::MakeKey("slow.example", 80, hanging), "slow.example:80");
    EXPECT_LT(Clock::now() - start, 1s);
    EXPECT_GE(Clock::now() - start, 100ms);
    // The look-up ends later without harm to anyone.
    released->set_value();
    // Waits for the abandoned look-up to end, so that it does not run on into the next test.
    EXPECT_EQ(ended->get_future().wait_for(2s), std::future_status::ready);
}

TEST_F(ConnectionTest, LastSinkLeavingOpenConnectionWritesWhatIsQueuedThenEnds) {
    CScriptedServer server{CScenario()};
    CRecordingSink sink;
    CGameConnection* connection = Open(server.Port(), sink);
    ASSERT_TRUE(sink.WaitForCount("connected", 1));
    connection->Lock(true);
    connection->Send(MakeRequest(connection, GetLobbyState));
    connection->Send(connection->CreateMessage(5)); // "Logout"
    connection->Lock(false);
    // Detached right after queuing, when the messages may still be unwritten. They must go out
    // before the connection closes, "Logout" last.
    sink.Detach(connection);

    EXPECT_TRUE(CGameConnection::WaitForAllThreads(2s));
    EXPECT_FALSE(CGameConnection::AnyConnectionOpen());
    EXPECT_EQ(server.TypesRead(0, 3), (Trace{"ClientVersion", "GetLobbyState", "Logout"}));
    // Not even "disconnected" is recorded, since the connection closes only after its sink has
    // left.
    EXPECT_EQ(sink.Trace(), (Trace{"connecting", "connected"})) << "no event after the detach";
    EXPECT_EQ(sink.LateCalls(), 0);
}

// Messages keep arriving while the last sink leaves: however the stop meets
// the reading, it is no read failure, and the queued "Logout" still goes out.
TEST_F(ConnectionTest, LastSinkLeavingWhileMessagesArriveStillWritesTheQueue) {
    CScenario scenario;
    scenario.Every(1ms, {TestServer::Send("Result", {{"text", "tick"}}, 20)});
    // Repeated because it is a matter of chance where in the reading the stop arrives; 30 rounds
    // meet it at different points.
    for (int round = 0; round < 30; ++round) {
        SCOPED_TRACE(round);
        // Each server gets a copy, as the scenario is needed again in the next round.
        CScriptedServer server{CScenario(scenario)};
        CRecordingSink sink;
        CGameConnection* connection = Open(server.Port(), sink);
        ASSERT_TRUE(sink.WaitForCount("Result", 5));
        connection->Send(connection->CreateMessage(5)); // "Logout"
        sink.Detach(connection);
        ASSERT_TRUE(CGameConnection::WaitForAllThreads(2s));
        EXPECT_EQ(server.TypesRead(0, 2), (Trace{"ClientVersion", "Logout"}));
    }
}

TEST_F(ConnectionTest, LastSinkLeavingWhileDownEndsAndDropsTheQueue) {
    CRecordingSink sink;
    CGameConnection* connection = Open(UnusedPort(), sink);
    // After the first error the connection is known to be down. With no peer to write to, the
    // queued request cannot delay the end.
    ASSERT_TRUE(sink.WaitForCount("error", 1));
    connection->Send(MakeRequest(connection, GetLobbyState));
    sink.Detach(connection);
    EXPECT_TRUE(CGameConnection::WaitForAllThreads(1s));
}

TEST_F(ConnectionTest, UnreachableServerReportsOneErrorPerOutage) {
    const std::uint16_t port = UnusedPort();
    CRecordingSink sink;
    Open(port, sink);
    // The fourth attempt begins only after three have failed, so a report for each failure would
    // show as three errors.
    ASSERT_TRUE(sink.WaitForCount("connecting", 4));
    EXPECT_EQ(sink.Count("error"), 1u);
    EXPECT_EQ(sink.Events()[1].text, COrbSocketException(SocketError::ConnectionRefused).what());

    // A success starts a new count: losing the server is reported, and so
    // is the first attempt that fails after it.
    {
        // The server exists on the same port for the length of this block; leaving the block ends
        // it and starts the second outage.
        CScriptedServer server(CScenario(), port);
        ASSERT_TRUE(sink.WaitForCount("connected", 1));
    }
    const std::size_t before = sink.Count("connecting");
    // Three more attempts begun means that at least two have failed since, enough to show a
    // repeated report.
    ASSERT_TRUE(sink.WaitForCount("connecting", before + 3));
    const Trace trace = sink.Trace();
    // The first failed attempt of the first outage, the loss of the connection, and the first
    // failed attempt after it.
    EXPECT_EQ(sink.Count("error"), 3u);
    EXPECT_EQ(sink.Count("disconnected"), 1u);
}

TEST_F(ConnectionTest, ResultsAndNoticesDecideTheLoginState) {
    // Each row gives the state expected after the message. Results 3, 4 and 5 end the login and
    // the wish to log in again, while 1 and 6 leave both as they were. A NotifyFromServer does so
    // with code 4 but not with 3, so the same number means different things in the two messages.
    const struct {
        const char* name;
        TestServer::Action message;
        bool loggedIn;
        bool relogin;
    } cases[] = {
        {"Result 2 answering another request",
         TestServer::Send("Result", {{"resultCode", 2}, {"srcMsgId", 99}}), true, true},
        {"Result 3", TestServer::Send("Result", {{"resultCode", 3}}), false, false},
        {"Result 4", TestServer::Send("Result", {{"resultCode", 4}}), false, false},
        {"Result 5", TestServer::Send("Result", {{"resultCode", 5}}), false, false},
        {"Result 6", TestServer::Send("Result", {{"resultCode", 6}}), true, true},
        {"Result 1", TestServer::Send("Result", {{"resultCode", 1}}), true, true},
        {"NotifyFromServer 4", TestServer::Send("NotifyFromServer", {{"resultCode", 4}}), false,
         false},
        {"NotifyFromServer 3", TestServer::Send("NotifyFromServer", {{"resultCode", 3}}), true,
         true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Logged in first, then the message under test.
        CScenario scenario;
        scenario.OnConnect({TestServer::Send("Result", {{"resultCode", 2}}), c.message});
        CScriptedServer server(std::move(scenario));
        // The accepted login of the previous case set the relogin flag, which is global; each case
        // has to start without it.
        SetSessionValues(false, "", "", "");
        CRecordingSink sink;
        Open(server.Port(), sink);
        ASSERT_TRUE(sink.WaitFor([](const auto& events) { return events.size() >= 4; }));
        const auto events = sink.Events();
        // Events 0 and 1 are "connecting" and "connected", 2 is the accepted login and 3 the
        // message under test.
        EXPECT_TRUE(events[2].loggedIn && events[2].relogin);
        EXPECT_EQ(events[3].loggedIn, c.loggedIn);
        EXPECT_EQ(events[3].relogin, c.relogin);
    }
}

TEST_F(ConnectionTest, PendingLoginWaitsForTheResultThatAnswersIt) {
    CScenario scenario;
    // The first Result names another request in srcMsgId. The second names none here, and the test
    // relies on the server to fill in the id of the "Login" it answers.
    scenario.OnRequest("Login", {TestServer::Send("Result", {{"srcMsgId", 12345}}),
                                 TestServer::Send("Result", {{"text", "mine"}})});
    CScriptedServer server(std::move(scenario));
    CRecordingSink sink;
    CGameConnection* connection = Open(server.Port(), sink);
    connection->Send(MakeLogin(connection, "carol", "pw"));
    ASSERT_TRUE(sink.WaitForCount("Result", 2));
    const auto events = sink.Events();
    EXPECT_TRUE(events[2].waitingForReply) << "another request's id leaves the wait";
    EXPECT_EQ(events[3].text, "mine");
    EXPECT_FALSE(events[3].waitingForReply);
}

// Stopping ends the thread within a poll slice or a pause step, whatever it
// is doing, even with the product's long pauses and time-outs.
TEST_F(ConnectionTest, StopEndsTheThreadWithinABoundedTime) {
    // Uses the default timings and not FastTimings, because a stop must not depend on the waits
    // being short. The pause of 1000 steps has to be left at a single step.
    CConnectionTimings slow;
    slow.pollSlice = 50ms;
    slow.readFailurePauseSteps = 1000; // 50 s
    // A listener that never accepts: TCP connects, the TLS handshake never ends.
    const int silent = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(bind(silent, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    ASSERT_EQ(listen(silent, 4), 0);
    socklen_t size = sizeof address;
    // The port was left at 0, so the system chose one; this reads it back.
    getsockname(silent, reinterpret_cast<sockaddr*>(&address), &size);

    CScenario dropping;
    dropping.OnConnect({TestServer::Drop()});
    CScriptedServer dropper(std::move(dropping));
    CScriptedServer idle{CScenario()};
    // Each row names the event that comes just before the state to be interrupted. The 100 ms
    // sleep below lets the thread go on from that event into the state itself.
    const struct {
        const char* name;
        std::uint16_t port;
        const char* waitFor;
    } cases[] = {
        {"in the TLS handshake", ntohs(address.sin_port), "connecting"},
        {"in the pause after a lost connection", dropper.Port(), "error"},
        {"waiting for data", idle.Port(), "connected"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CRecordingSink sink;
        CGameConnection* connection = Open(c.port, sink, 1, slow);
        ASSERT_TRUE(sink.WaitForCount(c.waitFor, 1));
        std::this_thread::sleep_for(100ms);
        const auto start = Clock::now();
        sink.Detach(connection);
        EXPECT_TRUE(CGameConnection::WaitForAllThreads(2s));
        EXPECT_LT(Clock::now() - start, 500ms);
    }
    close(silent);
}

// Sinks come and go while messages stream in; each is deleted as soon as its
// Detach returns, so a late call would be a use after free.
TEST_F(ConnectionTest, SinkIsNeverCalledAfterItsDetachReturns) {
    CScenario scenario;
    scenario.Every(1ms, {TestServer::Send("Result", {{"text", "tick"}})});
    CScriptedServer server(std::move(scenario));
    // Stays attached throughout. Without it the connection would end whenever the loop's sink
    // left, and the pointer used in the next round would be dangling.
    CRecordingSink anchor;
    CGameConnection* connection = Open(server.Port(), anchor);
    ASSERT_TRUE(anchor.WaitForCount("Result", 1));

    int lateCalls = 0;
    int unfinishedCalls = 0;
    for (int i = 0; i < 60; ++i) {
        // Declared before the sink, which refers to it, so it is destroyed after the sink.
        std::atomic<bool> inCall{false};
        auto sink = std::make_unique<CRecordingSink>(
            [&inCall, i](CGameConnection*, const CRecordingSink::SEvent&) {
                inCall = true;
                // Every third round, 20 of the 60, makes the call slow enough for Detach to come
                // in the middle of it.
                if (i % 3 == 0)
                    std::this_thread::sleep_for(5ms); // a slow sink: Detach waits for it
                inCall = false;
            });
        CGameConnection::GetOrCreate("127.0.0.1", server.Port(), sink.get(), 2);
        // The result is ignored on purpose: whether or not a message came in time, the Detach that
        // follows must hold its promise.
        sink->WaitForCount("Result", 1, 1s);
        sink->Detach(connection);
        // Adds one if a call was still running when Detach returned.
        unfinishedCalls += inCall;
        lateCalls += sink->LateCalls();
    }
    EXPECT_EQ(unfinishedCalls, 0);
    EXPECT_EQ(lateCalls, 0);
    anchor.Detach(connection);
}

// From inside a call on the connection thread a sink may detach itself and
// others; one that left is skipped even for the event under way.
TEST_F(ConnectionTest, SinksLeaveFromInsideACall) {
    CScenario scenario;
    scenario.OnRequest("Ping", {TestServer::Send("Result", {{"text", "pong"}}, 3)});
    CScriptedServer server(std::move(scenario));
    CRecordingSink second;
    std::unique_ptr<CRecordingSink> first;
    // Assigned after its declaration, because the callback refers to first itself. It detaches
    // both sinks on the connection thread, where waiting for the running call to end would mean
    // waiting for itself.
    first = std::make_unique<CRecordingSink>(
        [&](CGameConnection* connection, const CRecordingSink::SEvent& event) {
            if (event.what != "Result")
                return;
            // The first sink is called before the second, so the same Result has not reached the
            // second yet. Its count of 0 below shows that a sink which has left is passed over in
            // the middle of an event.
            second.Detach(connection);
            first->Detach(connection);
        });
    CGameConnection* connection = Open(server.Port(), *first);
    second.Attach(connection, 2);
    connection->Send(connection->CreateMessage(8));
    EXPECT_TRUE(CGameConnection::WaitForAllThreads(2s));
    EXPECT_EQ(first->Count("Result"), 1u);
    EXPECT_EQ(second.Count("Result"), 0u);
    EXPECT_EQ(first->LateCalls() + second.LateCalls(), 0);
}

// A call that hands over to another thread (a synchronous window send) does
// not hold up a Detach on that thread.
TEST_F(ConnectionTest, DetachDoesNotWaitForACallThatHandedOver) {
    CScenario scenario;
    scenario.OnConnect({TestServer::Send("Result", {{"text", "hand over"}})});
    CScriptedServer server(std::move(scenario));
    CTestGate served;
    std::atomic<bool> inStep{false};
    CRecordingSink sink([&](CGameConnection* connection, const CRecordingSink::SEvent& event) {
        if (event.what == "Result")
            connection->HandOver([&] {
                inStep = true;
                served.Wait();
            });
    });
    CGameConnection* connection = Open(server.Port(), sink);
    while (!inStep)
        std::this_thread::sleep_for(1ms);
    const auto start = Clock::now();
    sink.Detach(connection);
    EXPECT_LT(Clock::now() - start, 1s);
    served.Open();
    EXPECT_TRUE(CGameConnection::WaitForAllThreads(2s)) << "the step uses this test's locals";
}

TEST_F(ConnectionTest, ManyConnectionsStartAndStopFromSeveralThreads) {
    CScenario scenario;
    scenario.Every(2ms, {TestServer::Send("Result", {{"text", "tick"}})});
    CScriptedServer server(std::move(scenario));
    const std::uint16_t unused = UnusedPort();
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([&, t] {
            for (int i = 0; i < 12; ++i) {
                CRecordingSink sink;
                // Mixes the two ports differently for each thread: thread 0 takes the unused one
                // in rounds 0, 3, 6 and 9, thread 1 in rounds 2, 5, 8 and 11. The threads
                // therefore keep joining and leaving the same two connections, often while another
                // thread is letting go of one.
                const std::uint16_t port = (i + t) % 3 == 0 ? unused : server.Port();
                CGameConnection* connection = Open(port, sink, t);
                // Odd rounds wait until the connection has done something; even rounds leave at
                // once, perhaps before it has connected. Nothing is asserted here: TearDown finds
                // any thread or connection left behind.
                if (i % 2)
                    sink.WaitForCount(port == unused ? "error" : "Result", 1, 1s);
                sink.Detach(connection);
            }
        });
    for (auto& thread : threads)
        thread.join();
}

} // namespace
