/*
 * Drives a scripted server over TLS connections made by the same process, and checks both what a
 * client reads and what the server's log records. A test builds its whole scenario first, hands it
 * to StartServer, which moves it into the server, and only then connects, because the port is
 * asked from the running server. The log is filled while the test goes on, so tests wait on a
 * condition before they take a snapshot. Lower bounds on time use a clock read before the
 * connection is made, so a slow machine cannot break them.
 */
#include "tools/testserver/TestServer.h"

#include "protocol/ByteInStream.h"
#include "protocol/Message.h"
#include "tools/testserver/tests/TestClient.h"
#include "tools/testserver/tests/TestTypes.h"

#include <arpa/inet.h>
#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <regex>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

using namespace TestServer;
using Clock = std::chrono::steady_clock;

namespace {

// One server per test, with the lobby types; clients trust its CA.
class ServerTest : public ::testing::Test {
protected:
    // The types must be in the factory before a server starts, since Start refuses a scenario that
    // names an unknown type.
    ServerTest() { RegisterLobbyTypes(factory); }
    ~ServerTest() override {
        // Null when a test builds its servers itself. Some tests have stopped the server already,
        // so Stop must bear a second call.
        if (server)
            server->Stop();
    }

    void StartServer(CScenario scenario) {
        // A second call in the same test replaces the earlier server, so the loops stop the old
        // one before they come round again.
        server =
            std::make_unique<CTestServer>(std::move(scenario), CTestCertificate::Make(), factory);
        server->Start();
    }

    // Gives just the CA; the host stays "localhost" and the TLS version stays without a cap
    // through the defaults of SOptions.
    CTestClient::SOptions Trust() const { return {server->Certificate().CaPem()}; }
    std::unique_ptr<CTestClient> Connect() {
        return std::make_unique<CTestClient>(server->Port(), Trust());
    }

    // Builds a message from JSON: strings are set as text and other values as int. Fields that are
    // not named keep what CreateMessage gave them, so Make("Login") is enough where the content
    // does not matter.
    std::unique_ptr<Poker::CMessage> Make(const char* type,
                                          nlohmann::json fields = nlohmann::json::object()) {
        auto message = factory.CreateMessage(nullptr, FindId(type));
        for (const auto& [name, value] : fields.items()) {
            if (value.is_string())
                message->SetString(name, value.get<std::string>());
            else
                message->SetInt(name, value.get<int>());
        }
        return message;
    }

    // Searches the registered types by name. A misspelt name throws and so fails the test, instead
    // of sending some other message.
    int FindId(const char* type) const {
        for (const auto& [id, t] : factory.Types())
            if (t->Name() == type)
                return id;
        throw std::logic_error(type);
    }

    // Waits until the given connection has recorded at least count messages.
    std::vector<SReceivedMessage> WaitForMessages(std::size_t connection, std::size_t count) {
        server->Log().WaitUntil(
            [&](const auto& records) {
                // The size is tested first, because the connection may have no record yet and
                // indexing it would run past the end.
                return records.size() > connection && records[connection].messages.size() >= count;
            },
            5s);
        // Taken after the wait, so it can hold more than count messages. If the connection never
        // appeared, at() throws.
        return server->Log().Snapshot().at(connection).messages;
    }

    SConnectionRecord WaitForEnd(std::size_t connection) {
        server->Log().WaitUntil(
            [&](const auto& records) {
                // Callers read endReason, so the wait is for the closed mark and not just for the
                // record.
                return records.size() > connection && records[connection].closed;
            },
            5s);
        return server->Log().Snapshot().at(connection);
    }

    // Declared before server and therefore destroyed after it, so the server never outlives the
    // factory it was built with.
    CMessageFactory factory;
    std::unique_ptr<CTestServer> server;
};

// The process id and the test name keep parallel runs apart, as in "ca.pem-4711-SomeTest". It
// works only inside a running test, as current_test_info() is null elsewhere.
std::filesystem::path TempPath(const std::string& name) {
    return std::filesystem::temp_directory_path() /
           (name + "-" + std::to_string(getpid()) + "-" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
}

} // namespace

TEST_F(ServerTest, LobbyScenarioAnswersLoginAndTablesOverTls) {
    StartServer(CScenario::FromFile(TESTSERVER_SCENARIOS "/lobby.json"));
    const auto caFile = TempPath("ca.pem");
    // The CA goes through a file and back, so the handshake below also proves that WriteCa writes
    // a usable PEM.
    server->Certificate().WriteCa(caFile);
    std::ifstream in(caFile);
    std::string pem((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::filesystem::remove(caFile);
    CTestClient client(server->Port(), {pem});

    // This message comes unasked on connecting and must be read first, or it would be taken for
    // the answer to the login.
    auto configure = client.Receive(factory);
    EXPECT_EQ(configure->Type().Name(), "ConfigureClient");
    EXPECT_TRUE(std::regex_match(configure->GetString("serverUTCTime"),
                                 std::regex(R"(\d{4}-\d\d-\d\d \d\d:\d\d:\d\d)")));

    client.Send(*Make("ClientVersion", {{"clientVersion", "DEMO20070302"}}));
    auto login = Make("Login", {{"login", "alice"}, {"password", "secret"}, {"oldAuth", ""}});
    client.Send(*login);
    auto result = client.Receive(factory); // nothing came for ClientVersion before it
    EXPECT_EQ(result->Type().Name(), "Result");
    EXPECT_TRUE(result->IsReplyTo(login.get()));
    EXPECT_EQ(result->GetInt("resultCode"), 2);
    EXPECT_EQ(result->GetString("text"), "1001");
    // One login yields two messages in a fixed order, and both must refer to the same request.
    auto auth = client.Receive(factory);
    EXPECT_EQ(auth->Type().Name(), "AuthState");
    EXPECT_TRUE(auth->IsReplyTo(login.get()));

    auto request = Make("GetTablesList");
    client.Send(*request);
    auto tables = client.Receive(factory);
    EXPECT_EQ(tables->Type().Name(), "TablesList");
    EXPECT_TRUE(tables->IsReplyTo(request.get()));
    // Shows that the request got one answer and that no timer or late reply follows within 100 ms.
    EXPECT_TRUE(client.Quiet(100ms));

    const auto received = WaitForMessages(0, 3);
    EXPECT_EQ(server->Log().Snapshot()[0].TypeNames(),
              (std::vector<std::string>{"ClientVersion", "Login", "GetTablesList"}));
    // Index 1 is the login, as ClientVersion was sent first. The log must keep the id that the
    // client gave the message.
    EXPECT_EQ(received[1].messageId, login->MessageId());
    EXPECT_EQ(received[1].fields.at("login"), "alice");
    EXPECT_EQ(received[1].fields.at("password"), "secret");
}

TEST_F(ServerTest, CertificateCarriesLocalhostAndLoopbackOnly) {
    StartServer(CScenario());
    for (const char* name : {"localhost", "127.0.0.1"})
        EXPECT_NO_THROW(CTestClient(server->Port(), {Trust().caPem, name})) << name;
    for (const char* name : {"example.org", "127.0.0.2"})
        EXPECT_THROW(CTestClient(server->Port(), {Trust().caPem, name}), std::runtime_error)
            << name;
    // Another CA is not trusted.
    EXPECT_THROW(CTestClient(server->Port(), {CTestCertificate::Make().CaPem()}),
                 std::runtime_error);
}

TEST_F(ServerTest, RefusesTlsBelowOnePointTwo) {
    StartServer(CScenario());
    // The cap leaves the client nothing above TLS 1.1 to offer. The same call with a cap of 1.2
    // succeeds, so the cap itself is not what fails.
    EXPECT_THROW(CTestClient(server->Port(), {Trust().caPem, "localhost", TLS1_1_VERSION}),
                 std::runtime_error);
    EXPECT_NO_THROW(CTestClient(server->Port(), {Trust().caPem, "localhost", TLS1_2_VERSION}));
}

TEST_F(ServerTest, LoadsAGivenCertificate) {
    const auto dir = TempPath("certificate");
    std::filesystem::create_directories(dir);
    const auto cert = dir / "cert.pem", key = dir / "key.pem", otherKey = dir / "other.pem";
    // The certificate is self-signed, so its own PEM can later serve as the CA that the client
    // trusts. The openssl tool must be on the path.
    const std::string make = "openssl req -x509 -newkey ec -pkeyopt ec_paramgen_curve:P-256 -nodes "
                             "-subj /CN=localhost -addext subjectAltName=DNS:localhost -days 1 ";
    ASSERT_EQ(
        std::system(
            (make + "-keyout " + key.string() + " -out " + cert.string() + " 2>/dev/null").c_str()),
        0);
    // The second key has the same algorithm and curve, so Load can refuse it only by comparing it
    // with the certificate's public key.
    ASSERT_EQ(std::system(("openssl genpkey -algorithm EC -pkeyopt ec_paramgen_curve:P-256 -out " +
                           otherKey.string() + " 2>/dev/null")
                              .c_str()),
              0);
    std::ifstream in(cert);
    const std::string pem((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());

    auto loaded = CTestCertificate::Load(cert, key);
    EXPECT_FALSE(loaded.HasCa());
    EXPECT_THROW(CTestCertificate::Load(cert, otherKey), std::runtime_error);
    EXPECT_THROW(CTestCertificate::Load(dir / "missing.pem", key), std::runtime_error);
    // StartServer would make its own certificate, so the server is built by hand. Keeping it in
    // the member lets the fixture stop it.
    server = std::make_unique<CTestServer>(CScenario(), std::move(loaded), factory);
    server->Start();
    EXPECT_NO_THROW(CTestClient(server->Port(), {pem}));
    std::filesystem::remove_all(dir);
}

TEST_F(ServerTest, RuleWithTimesHandsOverToTheNextRule) {
    CScenario scenario;
    // The trailing 1 lets this rule answer a single login. The count runs across connections: the
    // first client uses it up, and the two later clients both get code 3 from the second rule.
    scenario.OnRequest("Login", {Send("Result", {{"resultCode", 2}}), Drop()}, 1);
    scenario.OnRequest("Login", {Send("Result", {{"resultCode", 3}})});
    StartServer(std::move(scenario));

    auto first = Connect();
    first->Send(*Make("Login"));
    EXPECT_EQ(first->Receive(factory)->GetInt("resultCode"), 2);
    EXPECT_NE(first->WaitClosed(), "");
    EXPECT_EQ(WaitForEnd(0).endReason, "dropped by the scenario");

    for (int i = 0; i < 2; ++i) {
        auto again = Connect();
        again->Send(*Make("Login"));
        EXPECT_EQ(again->Receive(factory)->GetInt("resultCode"), 3);
        // An empty text means the stream was still open after 100 ms, so the Drop of the first
        // rule did not run again.
        EXPECT_EQ(again->WaitClosed(100ms), "") << "the later rule keeps the connection";
    }
}

TEST_F(ServerTest, TimersSendOnceOrCountedTimes) {
    CScenario scenario;
    scenario.After(30ms, {Send("Ping")});
    // Ping is due at 30 ms and the three notices at 40, 80 and 120 ms, which gives the order and
    // the lower bound checked below.
    scenario.Every(40ms, {Send("NotifyFromServer", {{"resultCode", 4}})}, 3);
    StartServer(std::move(scenario));
    const auto start = Clock::now();
    auto client = Connect();
    std::vector<std::string> names;
    for (int i = 0; i < 4; ++i)
        names.push_back(client->Receive(factory)->Type().Name());
    EXPECT_GE(Clock::now() - start, 120ms);
    EXPECT_EQ(names, (std::vector<std::string>{"Ping", "NotifyFromServer", "NotifyFromServer",
                                               "NotifyFromServer"}));
    // The wait is longer than the 40 ms period, so a fourth notice would be seen.
    EXPECT_TRUE(client->Quiet(150ms));
}

TEST_F(ServerTest, FaultActionsWriteTheirBytes) {
    const struct {
        Action action;
        // Numbers go out with the low byte first: type 0x1234 becomes 34 12, after a length of 6
        // that counts the body without its own four bytes. Texts holding zero bytes need an
        // explicit size, or the string would end at the first zero.
        std::string bytes;
    } cases[] = {
        {SendUnknownType(74), std::string("\x06\0\0\0\x4a\0\x01\0\0\0", 10)},
        {SendUnknownType(0x1234), std::string("\x06\0\0\0\x34\x12\x01\0\0\0", 10)},
        {SendLength(0x7FFFFFFF), "\xff\xff\xff\x7f"},
        {SendGarbage("\x01\x02\x03"), "\x01\x02\x03"},
    };
    for (const auto& c : cases) {
        CScenario scenario;
        scenario.OnConnect({c.action, Send("Ping")});
        StartServer(std::move(scenario));
        auto client = Connect();
        std::string got;
        const std::string ping = std::string("\x06\0\0\0\x08\0", 6);
        // One read may return any part of the stream, so bytes are gathered until the fault bytes
        // and the whole Ping frame are there: 4 bytes of length and 6 of body make the 10.
        while (got.size() < c.bytes.size() + 10) {
            const std::string more = client->ReadSome(5s);
            ASSERT_FALSE(more.empty());
            got += more;
        }
        EXPECT_EQ(got.substr(0, c.bytes.size()), c.bytes);
        // Compares just the length and the type of the Ping; the last four bytes of its frame are
        // left unchecked.
        EXPECT_EQ(got.substr(c.bytes.size(), 6), ping) << "the next frame follows directly";
        server->Stop();
    }
}

TEST_F(ServerTest, FrameInPiecesArrivesPieceByPiece) {
    CScenario scenario;
    scenario.OnConnect(
        {SendInPieces("Result", {{"resultCode", 2}, {"text", "1001"}}, {4, 7}, 150ms)});
    StartServer(std::move(scenario));
    auto client = Connect();
    std::vector<std::pair<std::string, Clock::time_point>> pieces;
    std::string frame;
    // After two pieces only 7 bytes are in, fewer than 17, so the loop has to wait for the third.
    while (frame.size() < 4 + 13) {
        std::string piece = client->ReadSome(5s);
        ASSERT_FALSE(piece.empty());
        frame += piece;
        pieces.emplace_back(piece, Clock::now());
    }
    ASSERT_EQ(pieces.size(), 3u);
    EXPECT_EQ(pieces[0].first.size(), 4u);
    EXPECT_EQ(pieces[1].first.size(), 3u);
    // The pause is 150 ms, but arrival times are measured at the client and may shift a little,
    // hence 140.
    EXPECT_GE(pieces[1].second - pieces[0].second, 140ms);
    EXPECT_GE(pieces[2].second - pieces[1].second, 140ms);
    // Joins the pieces again and decodes them, which shows that cutting the frame changed none of
    // its content.
    CFrameReader reader;
    reader.Append(frame.data(), frame.size());
    const std::string body = *reader.Next();
    Poker::CByteInStream in(body.data(), body.size());
    auto result = factory.RestoreFromStream(nullptr, in);
    EXPECT_EQ(result->GetString("text"), "1001");
}

TEST_F(ServerTest, StallHoldsBackWhatFollows) {
    CScenario scenario;
    scenario.OnConnect({Stall(250ms), Send("Ping")});
    StartServer(std::move(scenario));
    const auto start = Clock::now();
    auto client = Connect();
    EXPECT_EQ(client->Receive(factory)->Type().Name(), "Ping");
    EXPECT_GE(Clock::now() - start, 250ms);
}

TEST_F(ServerTest, DropIsCleanOrAbrupt) {
    for (bool abrupt : {false, true}) {
        CScenario scenario;
        scenario.OnRequest("Logout", {Drop(abrupt)});
        StartServer(std::move(scenario));
        auto client = Connect();
        client->Send(*Make("Logout"));
        const std::string end = client->WaitClosed();
        // A clean end gives one fixed text. An abrupt one shows as a connection reset, whose
        // wording comes from elsewhere, so only the word is looked for.
        if (abrupt)
            EXPECT_NE(end.find("reset"), std::string::npos) << end;
        else
            EXPECT_EQ(end, "the peer closed the stream");
        server->Stop();
    }
}

TEST_F(ServerTest, ClientFramesAreRecordedWhateverTheirState) {
    CScenario scenario;
    scenario.OnRequest("Ping", {Send("Ping")});
    StartServer(std::move(scenario));
    auto client = Connect();
    // A frame one byte at a time, an unknown type, a frame too short for its
    // type, then a frame that must still be read and answered.
    const std::string login = EncodeFrame(*Make("Login", {{"login", "bob"}}));
    for (char byte : login)
        client->SendBytes(std::string(1, byte));
    client->SendBytes(std::string("\x06\0\0\0\x4a\0\x01\0\0\0", 10));
    // The body has 3 bytes: type 1, which is Result, and a single byte where its fields should be.
    client->SendBytes(std::string("\x03\0\0\0\x01\0\x01", 7));
    client->Send(*Make("Ping"));
    // The answer proves that the server found the next frame boundary after both bad frames.
    EXPECT_EQ(client->Receive(factory)->Type().Name(), "Ping");

    const auto received = WaitForMessages(0, 4);
    ASSERT_EQ(received.size(), 4u);
    EXPECT_EQ(received[0].fields.at("login"), "bob");
    // The type number is kept even though the factory has no name for it, so the name stays empty.
    EXPECT_EQ(received[1].typeId, 74);
    EXPECT_EQ(received[1].typeName, "");
    EXPECT_NE(received[1].error.find("unknown type"), std::string::npos) << received[1].error;
    EXPECT_EQ(received[2].typeId, 1);
    EXPECT_NE(received[2].error, "");
    EXPECT_EQ(received[3].typeName, "Ping");
    EXPECT_FALSE(server->Log().Snapshot()[0].closed);
}

TEST_F(ServerTest, OversizedLengthFromAClientEndsItsConnection) {
    StartServer(CScenario());
    auto client = Connect();
    // Only the length is sent, one above the limit and with no body, so the server must refuse it
    // without waiting for more bytes.
    client->SendBytes(EncodeLength(MaxFrameLength + 1));
    EXPECT_NE(client->WaitClosed(), "");
    EXPECT_NE(WaitForEnd(0).endReason.find("more than the limit of"), std::string::npos);
    EXPECT_NO_THROW(Connect()) << "the server goes on";
}

TEST_F(ServerTest, ServesClientsAtOnce) {
    CScenario scenario;
    scenario.OnRequest("Login", {Stall(300ms), Send("Result", {{"resultCode", 2}})});
    StartServer(std::move(scenario));
    constexpr int Clients = 8;
    std::atomic<int> answered{0};
    std::vector<std::thread> threads;
    const auto start = Clock::now();
    for (int i = 0; i < Clients; ++i)
        threads.emplace_back([&] {
            // An exception that left the thread function would end the whole test program, so it
            // is caught here.
            try {
                CTestClient client(server->Port(), Trust());
                auto login = Make("Login");
                client.Send(*login);
                if (client.Receive(factory)->IsReplyTo(login.get()))
                    ++answered;
            } catch (const std::exception&) {
                // counted as not answered
            }
        });
    for (auto& thread : threads)
        thread.join();
    EXPECT_EQ(answered.load(), Clients);
    EXPECT_EQ(server->Log().ConnectionCount(), std::size_t(Clients));
    // One after another, eight stalls of 300 ms would take at least 2.4 s; side by side they take
    // little more than 300 ms.
    EXPECT_LT(Clock::now() - start, 300ms * Clients) << "the stalls overlapped";
}

TEST_F(ServerTest, StopEndsEveryConnectionInBoundedTime) {
    CScenario scenario;
    scenario.OnConnect({Stall(60s)});
    scenario.OnRequest("Ping", {Stall(60s)});
    StartServer(std::move(scenario));
    auto stalled = Connect();
    // A client that connects but never starts TLS.
    const int silent = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(server->Port());
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(connect(silent, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    // Stop must meet both connections, one inside its stall and one before its handshake. The
    // silent one therefore needs a log record before TLS begins.
    server->Log().WaitUntil([](const auto& records) { return records.size() == 2; }, 5s);

    const auto start = Clock::now();
    server->Stop();
    // Far below the 60 s stall, so Stop has to interrupt the stall and not wait it out.
    EXPECT_LT(Clock::now() - start, 2s);
    for (const auto& record : server->Log().Snapshot()) {
        EXPECT_TRUE(record.closed);
        EXPECT_EQ(record.endReason, "the server stopped");
    }
    EXPECT_NE(stalled->WaitClosed(), "");
    close(silent);
}

TEST_F(ServerTest, ManyConnectionsComeAndGo) {
    CScenario scenario;
    scenario.OnRequest("Ping", {Send("Ping")});
    scenario.Every(5ms, {Send("NotifyFromServer")});
    StartServer(std::move(scenario));
    for (int i = 0; i < 40; ++i) {
        auto client = Connect();
        client->Send(*Make("Ping"));
        // The message read may be a notice instead of the Ping, as the 5 ms timer runs alongside;
        // either will do.
        if (i % 2)
            client->Receive(factory); // the others leave with frames unread
    }
    server->Log().WaitUntil(
        [](const auto& records) {
            return std::all_of(records.begin(), records.end(),
                               [](const auto& r) { return r.closed; });
        },
        5s);
    const auto records = server->Log().Snapshot();
    // The wait is also satisfied by a shorter list whose records are all closed, so the number is
    // checked separately.
    EXPECT_EQ(records.size(), 40u);
    for (const auto& record : records)
        EXPECT_NE(record.endReason.find("closed by the client"), std::string::npos)
            << record.endReason;
}

TEST_F(ServerTest, StartChecksTheScenarioAgainstTheFactory) {
    const struct {
        CScenario scenario;
        const char* error;
    } cases[] = {
        {CScenario().OnConnect({Send("Nope")}), "scenario: unknown message type \"Nope\""},
        {CScenario().OnRequest("Nope", {}), "scenario: unknown message type \"Nope\""},
        {CScenario().OnRequest("Login", {SendInPieces("Result", {{"txt", ""}}, {4}, 1ms)}),
         "scenario: Result.txt: the type has no such field"},
        {CScenario().Every(1s, {Send("Result", {{"text", 1}})}),
         "scenario: Result.text: a field of kind"},
    };
    for (const auto& c : cases) {
        // Built directly, because Start is expected to throw; the fixture's server stays null
        // throughout this test.
        CTestServer bad(c.scenario, CTestCertificate::Make(), factory);
        try {
            bad.Start();
            ADD_FAILURE() << "started: " << c.error;
        } catch (const std::runtime_error& e) {
            // Searched as a part of the text, since the last case gives only the beginning of its
            // message.
            EXPECT_NE(std::string(e.what()).find(c.error), std::string::npos) << e.what();
        }
    }
}

TEST_F(ServerTest, BusyPortIsAnError) {
    StartServer(CScenario());
    CTestServer second(CScenario(), CTestCertificate::Make(), factory);
    // Asks for the very port the first server is listening on, where the other tests let Start run
    // without one.
    EXPECT_THROW(second.Start(server->Port()), std::runtime_error);
}
