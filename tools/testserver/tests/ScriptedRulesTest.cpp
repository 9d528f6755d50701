// Scenario features that the client's end-to-end tests lean on: records
// given by member names, rules chosen by a request's field, messages pushed
// to open connections, and two servers side by side.
#include "protocol/Message.h"
#include "protocol/MessageCatalogue.h"
#include "protocol/MessageFactory.h"
#include "protocol/ServerInfo.h"
#include "protocol/TableInfo.h"
#include "protocol/TournamentInfoEx.h"
#include "tools/testserver/MessageBuilder.h"
#include "tools/testserver/TestServer.h"
#include "tools/testserver/tests/TestClient.h"

#include <gtest/gtest.h>

using namespace TestServer;

namespace {

// Works with the full message catalogue instead of the small test types, because these tests read
// real records such as CServerInfo and CTableInfo.
class ScriptedRulesTest : public ::testing::Test {
protected:
    ScriptedRulesTest() { RegisterMessageCatalogue(factory); }

    // Each server gets a certificate from its own Make call, and the server is already started
    // when it is returned, so its port can be used at once.
    std::unique_ptr<CTestServer> Start(CScenario scenario) {
        auto server =
            std::make_unique<CTestServer>(std::move(scenario), CTestCertificate::Make(), factory);
        server->Start();
        return server;
    }
    // The CA is taken from the server being dialled, so the client trusts exactly that one.
    static std::unique_ptr<CTestClient> Connect(const CTestServer& server) {
        return std::make_unique<CTestClient>(server.Port(),
                                             CTestClient::SOptions{server.Certificate().CaPem()});
    }
    // The password is the one part that varies, since the rule test chooses its answer by it.
    std::unique_ptr<Poker::CMessage> Login(const std::string& password) {
        auto message = factory.CreateMessage(nullptr, 4);
        message->SetString("login", "alice");
        message->SetString("password", password);
        message->SetString("oldAuth", "");
        return message;
    }

    CMessageFactory factory;
};

TEST_F(ScriptedRulesTest, RecordsAndListsAreGivenByMemberNames) {
    const CMessageBuilder builder(factory);
    auto server = builder.Build(
        SSend{"GameServer", {{"info", {{"address", "127.0.0.2"}, {"type", "O"}}}, {"port", 7}}}, 0);
    EXPECT_EQ(server->Record<Poker::CServerInfo>("info").address, "127.0.0.2");
    // The member is a single character, so the one-letter text "O" in the scenario fills it as
    // 'O'.
    EXPECT_EQ(server->Record<Poker::CServerInfo>("info").type, 'O');
    EXPECT_TRUE(server->Field("info").IsSet());

    auto tables = builder.Build(
        SSend{"TablesList",
              {{"tables",
                {{{"id", 3}, {"name", "Alpha"}, {"seats", 10}}, {{"id", 4}, {"options", 1}}}}}},
        9);
    // The list becomes one row per JSON object, in the same order. The rows need not name the same
    // members: the second gives an id and options but no name.
    const auto& rows = tables->List<Poker::CTableInfo>("tables").Elements();
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].second.name, "Alpha");
    EXPECT_EQ(rows[0].second.seats, 10);
    EXPECT_EQ(rows[1].second.options, 1);
    // The request id 9 passed to Build lands here, although the action does not mention the field.
    EXPECT_EQ(tables->GetInt("srcMsgId"), 9);

    auto invite = builder.Build(
        SSend{"TournamentInvite", {{"info", {{"id", 12}, {"name", "Daily"}, {"level", 3}}}}}, 0);
    EXPECT_EQ(invite->Record<Poker::CTournamentInfoEx>("info").name, "Daily");
    EXPECT_EQ(invite->Record<Poker::CTournamentInfoEx>("info").level, 3);

    // A misspelt member and a number given for a text must both throw; otherwise the record would
    // go out with that member unset.
    for (const nlohmann::json& bad :
         {nlohmann::json{{"info", {{"adress", "x"}}}}, nlohmann::json{{"info", {{"address", 5}}}}})
        EXPECT_THROW(builder.Build(SSend{"GameServer", bad}, 0), std::runtime_error) << bad;
}

TEST_F(ScriptedRulesTest, ARuleIsChosenByTheValueOfARequestField) {
    // A login with the password "wrong" fits both rules and must get code 3 from the first. The
    // second rule has no "when", so it takes the login with "right" and answers 2.
    auto server = Start(CScenario::FromText(R"({"requests": [
        {"type": "Login", "when": {"password": "wrong"},
         "actions": [{"do": "send", "type": "Result", "fields": {"resultCode": 3, "text": "No"}}]},
        {"type": "Login",
         "actions": [{"do": "send", "type": "Result", "fields": {"resultCode": 2, "text": "42"}}]}
    ]})"));
    auto client = Connect(*server);
    for (const auto& [password, code] : {std::pair{"wrong", 3}, std::pair{"right", 2}}) {
        client->Send(*Login(password));
        EXPECT_EQ(client->Receive(factory)->GetInt("resultCode"), code) << password;
    }
    // A "when" that is a list is refused while the scenario is read, before any server starts.
    EXPECT_THROW(CScenario::FromText(R"({"requests": [{"type": "Login", "when": [1]}]})"),
                 std::runtime_error);
}

TEST_F(ScriptedRulesTest, PushedMessagesReachEveryOpenConnection) {
    auto server = Start(CScenario());
    auto first = Connect(*server);
    auto second = Connect(*server);
    // Push is meant for connections that are already open, and a client can finish connecting
    // before the server has noted it. The scenario is empty and the clients send nothing, so two
    // records in the log mean that both connections are known.
    server->Log().WaitUntil([](const auto& records) { return records.size() == 2; }, 5s);
    server->Push({Send("ServerDown"), Send("NotifyFromServer", {{"message", "Hello"}})});
    // Each client must get both messages, in the order of the push: ServerDown, whose type id is
    // 89, and then the text.
    for (CTestClient* client : {first.get(), second.get()}) {
        EXPECT_EQ(client->Receive(factory)->TypeId(), 89);
        EXPECT_EQ(client->Receive(factory)->GetString("message"), "Hello");
    }
}

TEST_F(ScriptedRulesTest, ALobbyAndAGameServerRunSideBySide) {
    // The game server has to start first, because its port is written into the lobby's answer
    // below.
    auto game = Start(CScenario().OnRequest(
        "GetTablesList", {Send("TablesList", {{"tables", {{{"id", 1}, {"name", "T"}}}}})}));
    auto lobby = Start(CScenario().OnRequest(
        "GetGameServer",
        {Send("GameServer", {{"info", {{"address", "127.0.0.1"}}}, {"port", game->Port()}})}));
    auto lobbyClient = Connect(*lobby);
    auto request = factory.CreateMessage(nullptr, 35);
    // The field is an integer that holds a character code; 'H' is sent as 72.
    request->SetInt("gameType", 'H');
    lobbyClient->Send(*request);
    auto answer = lobbyClient->Receive(factory);
    EXPECT_EQ(answer->GetInt("srcMsgId"), static_cast<int>(request->MessageId()));
    // Asserted rather than expected: the client below dials the game server directly, which stands
    // for following the lobby's answer only if the ports agree.
    ASSERT_EQ(answer->GetInt("port"), game->Port());
    auto gameClient = Connect(*game);
    gameClient->Send(*factory.CreateMessage(nullptr, 15));
    EXPECT_EQ(gameClient->Receive(factory)->List<Poker::CTableInfo>("tables").Elements().size(),
              1u);
}

} // namespace
