/*
 * Tests the two steps from scenario text to message. The first tests read JSON into a CScenario
 * and look at the resulting actions, rules and timers, or at the error text for faulty input. The
 * BuilderTest fixture then turns single SSend actions into messages through CMessageBuilder, using
 * a factory that knows the lobby test types. Faults in both steps are expected as
 * std::runtime_error with a text that names the place.
 */
#include "tools/testserver/Scenario.h"

#include "protocol/Message.h"
#include "tools/testserver/MessageBuilder.h"
#include "tools/testserver/tests/TestTypes.h"

#include <gtest/gtest.h>
#include <regex>

using namespace TestServer;
using nlohmann::json;
using namespace std::chrono_literals;

// ProgramTest plays this same file over a real connection and relies on what is fixed here:
// silence after the version, then Result before AuthState for the login.
TEST(Scenario, LobbyFileAnswersTheLobbyRequests) {
    const CScenario lobby = CScenario::FromFile(TESTSERVER_SCENARIOS "/lobby.json");
    ASSERT_EQ(lobby.ConnectActions().size(), 1u);
    // std::get throws when the action is of another kind, so this checks the kind as well as the
    // type name.
    EXPECT_EQ(std::get<SSend>(lobby.ConnectActions()[0]).type, "ConfigureClient");
    ASSERT_EQ(lobby.Rules().size(), 3u);
    EXPECT_EQ(lobby.Rules()[0].type, "ClientVersion");
    EXPECT_TRUE(lobby.Rules()[0].actions.empty());
    EXPECT_EQ(lobby.Rules()[1].type, "Login");
    ASSERT_EQ(lobby.Rules()[1].actions.size(), 2u);
    const auto& result = std::get<SSend>(lobby.Rules()[1].actions[0]);
    EXPECT_EQ(result.type, "Result");
    // The nested braces make a JSON object, so the comparison does not depend on the order of the
    // keys.
    EXPECT_EQ(result.fields, json({{"resultCode", 2}, {"text", "1001"}}));
    EXPECT_EQ(std::get<SSend>(lobby.Rules()[1].actions[1]).type, "AuthState");
    EXPECT_EQ(std::get<SSend>(lobby.Rules()[2].actions[0]).type, "TablesList");
}

TEST(Scenario, EveryActionKindReads) {
    // One action of each kind, with values away from the defaults where a default could hide a
    // field that was not read.
    const CScenario scenario = CScenario::FromText(R"({
      "onConnect": [
        {"do": "send", "type": "Ping", "repeat": 3},
        {"do": "sendInPieces", "type": "Result", "fields": {"resultCode": 2}, "splitAt": [4, 9], "pauseMs": 300},
        {"do": "sendUnknownType", "typeId": 200},
        {"do": "sendLength", "length": 4294967295},
        {"do": "sendGarbage", "hex": "de ad BE EF"},
        {"do": "stall", "ms": 20},
        {"do": "drop", "abrupt": true}
      ],
      "requests": [{"type": "Login", "times": 2, "actions": [{"do": "drop"}]}],
      "timers": [{"everyMs": 50, "count": 4, "actions": [{"do": "send", "type": "Ping"}]},
                 {"afterMs": 10, "actions": []}]
    })");
    const Actions& actions = scenario.ConnectActions();
    ASSERT_EQ(actions.size(), 7u);
    EXPECT_EQ(std::get<SSend>(actions[0]).repeat, 3);
    const auto& pieces = std::get<SSendInPieces>(actions[1]);
    EXPECT_EQ(pieces.message.type, "Result");
    EXPECT_EQ(pieces.splitAt, (std::vector<std::size_t>{4, 9}));
    EXPECT_EQ(pieces.pause, 300ms);
    EXPECT_EQ(std::get<SSendUnknownType>(actions[2]).typeId, 200);
    // 4294967295 is the largest value of 32 unsigned bits; the fault cases below refuse the next
    // one up.
    EXPECT_EQ(std::get<SSendLength>(actions[3]).length, 0xFFFFFFFFu);
    // Blanks between the hex pairs are skipped and both letter cases count: "de ad BE EF" gives
    // four bytes.
    EXPECT_EQ(std::get<SSendGarbage>(actions[4]).bytes, "\xde\xad\xbe\xef");
    EXPECT_EQ(std::get<SStall>(actions[5]).duration, 20ms);
    EXPECT_TRUE(std::get<SDrop>(actions[6]).abrupt);
    ASSERT_EQ(scenario.Rules().size(), 1u);
    EXPECT_EQ(scenario.Rules()[0].times, 2);
    // This drop leaves out "abrupt", which then defaults to false.
    EXPECT_FALSE(std::get<SDrop>(scenario.Rules()[0].actions[0]).abrupt);
    ASSERT_EQ(scenario.Timers().size(), 2u);
    EXPECT_EQ(scenario.Timers()[0].after, 50ms); // the first firing waits one period
    EXPECT_EQ(scenario.Timers()[0].every, 50ms);
    EXPECT_EQ(scenario.Timers()[0].count, 4);
    // A delay given without "everyMs" leaves the period at 0.
    EXPECT_EQ(scenario.Timers()[1].after, 10ms);
    EXPECT_EQ(scenario.Timers()[1].every, 0ms);
}

// Each error is a fragment to be found in the message, mostly the path to the faulty element, such
// as requests[0].actions[0]. Misspelt keys are refused rather than ignored, so that a typing error
// in a scenario cannot silently change a test.
TEST(Scenario, FaultsNameTheirPlace) {
    const struct {
        const char* text;
        const char* error;
    } cases[] = {
        {"{", "not JSON"},
        {"[]", "document: expected an object"},
        {R"({"onconnect": []})", "unknown key \"onconnect\""},
        {R"({"onConnect": {}})", "onConnect: expected a list"},
        {R"({"onConnect": [{"do": "sned"}]})", "onConnect[0]: unknown action \"sned\""},
        {R"({"onConnect": [{"type": "Ping"}]})", "onConnect[0]: \"do\" must be a text"},
        {R"({"onConnect": [{"do": "send"}]})", "\"type\" must be a text"},
        {R"({"onConnect": [{"do": "send", "type": "Ping", "feilds": {}}]})",
         "unknown key \"feilds\""},
        {R"({"onConnect": [{"do": "send", "type": "Ping", "fields": []}]})",
         "\"fields\" must be an object"},
        {R"({"onConnect": [{"do": "send", "type": "Ping", "repeat": 0}]})",
         "\"repeat\" must be from 1"},
        {R"({"onConnect": [{"do": "stall"}]})", "\"ms\" is missing"},
        {R"({"onConnect": [{"do": "stall", "ms": -5}]})", "\"ms\" must be from 0"},
        {R"({"onConnect": [{"do": "stall", "ms": "5"}]})", "\"ms\" must be a whole number"},
        {R"({"onConnect": [{"do": "sendLength", "length": 4294967296}]})",
         "\"length\" must be from 0"},
        {R"({"onConnect": [{"do": "sendGarbage", "hex": "abc"}]})", "pairs of hex digits"},
        {R"({"onConnect": [{"do": "sendGarbage", "hex": "zz"}]})", "pairs of hex digits"},
        {R"({"onConnect": [{"do": "drop", "abrupt": 1}]})", "\"abrupt\" must be true or false"},
        {R"({"onConnect": [{"do": "sendInPieces", "type": "Ping", "splitAt": [5, 5]}]})",
         "rising offsets"},
        {R"({"onConnect": [{"do": "sendInPieces", "type": "Ping", "splitAt": []}]})",
         "list of offsets"},
        {R"({"requests": [{"type": "Login", "times": -1}]})",
         "requests[0]: \"times\" must be from 0"},
        {R"({"requests": [{"actions": []}]})", "requests[0]: \"type\" must be a text"},
        {R"({"requests": [{"type": "Login", "actions": [1]}]})",
         "requests[0].actions[0]: expected an object"},
        {R"({"timers": [{"everyMs": 5, "actions": [{"do": "x"}]}]})",
         "timers[0].actions[0]: unknown action"},
    };
    for (const auto& c : cases) {
        try {
            // Only std::runtime_error is caught below. The JSON library's own exceptions do not
            // derive from it, so one that got through untranslated would fail the test.
            CScenario::FromText(c.text);
            // Reached when the text was accepted. The failure is recorded without leaving the
            // loop, so the remaining cases still run.
            ADD_FAILURE() << "accepted: " << c.text;
        } catch (const std::runtime_error& e) {
            EXPECT_NE(std::string(e.what()).find(c.error), std::string::npos)
                << c.text << " gave: " << e.what();
        }
    }
}

TEST(Scenario, MissingFileIsAnError) {
    EXPECT_THROW(CScenario::FromFile("/nonexistent/lobby.json"), std::runtime_error);
}

// googletest makes a new fixture for each test, so every test starts with its own factory holding
// the lobby types.
class BuilderTest : public ::testing::Test {
protected:
    BuilderTest() { RegisterLobbyTypes(factory); }

    // Takes send actions alone; std::get throws for another kind. A request id of 0 stands for a
    // message that answers nothing. The builder is made anew on each call, so nothing carries over
    // between calls except through the factory.
    std::unique_ptr<Poker::CMessage> Build(const Action& action, std::uint32_t requestId = 0) {
        return CMessageBuilder(factory).Build(std::get<SSend>(action), requestId);
    }

    CMessageFactory factory;
};

TEST_F(BuilderTest, SetsFieldsByNameAndKind) {
    auto join = Build(Send("JoinWaitList", {{"tableId", 12}, {"join", true}, {"password", "pw"}}));
    EXPECT_EQ(join->Type().Name(), "JoinWaitList");
    EXPECT_EQ(join->GetInt("tableId"), 12);
    EXPECT_TRUE(join->GetBool("join"));
    EXPECT_EQ(join->GetString("password"), "pw");

    auto result = Build(Send("Result", {{"resultCode", -3}, {"text", "1001"}}));
    EXPECT_EQ(result->GetInt("resultCode"), -3);
    // Neither the action nor a request gave this id, so it stays 0.
    EXPECT_EQ(result->GetInt("srcMsgId"), 0);

    // One table, id 5, name "ab", in its wire form behind a count of 1.
    auto list = Build(Send("TablesList", {{"tables", {{"wire", "0100 05000000 0200 6162"}}}}));
    // The numbers in the wire text have their low byte first: 0100 is the count 1, 05000000 the id
    // 5, 0200 the name's length 2, and 6162 the letters "ab".
    const auto& tables = list->List<STestTable>("tables").Elements();
    ASSERT_EQ(tables.size(), 1u);
    EXPECT_EQ(tables[0].second.id, 5);
    EXPECT_EQ(tables[0].second.name, "ab");
}

TEST_F(BuilderTest, ReplyTakesTheRequestIdUnlessGiven) {
    // A request id fills srcMsgId by itself, but a value written in the scenario wins: 41 in the
    // first case, 9 in the second.
    EXPECT_EQ(Build(Send("AuthState"), 41)->GetInt("srcMsgId"), 41);
    EXPECT_EQ(Build(Send("AuthState", {{"srcMsgId", 9}}), 41)->GetInt("srcMsgId"), 9);
    EXPECT_NO_THROW(Build(Send("Ping"), 41)); // a type without the field takes none
    auto first = Build(Send("Ping"));
    // Two separate builders made these messages, so the rising ids cannot come from a counter
    // inside the builder.
    EXPECT_GT(Build(Send("Ping"))->MessageId(), first->MessageId());
}

TEST_F(BuilderTest, UtcNowBecomesTheClock) {
    auto configure = Build(Send("ConfigureClient", {{"serverUTCTime", "{utc-now}"}}));
    // The clock moves between building and checking, so the test looks at the shape of the text
    // and not at its value.
    EXPECT_TRUE(std::regex_match(configure->GetString("serverUTCTime"),
                                 std::regex(R"(\d{4}-\d\d-\d\d \d\d:\d\d:\d\d)")))
        << configure->GetString("serverUTCTime");
}

TEST_F(BuilderTest, FaultsNameTypeAndField) {
    // The two large numbers lie just outside 32 bits: 4294967296 is one above the largest unsigned
    // value, -2147483649 one below the smallest signed one. The wire cases fail in three ways:
    // "0100 05000000" ends before the name of its one table, "0000 00" announces no tables but has
    // a byte left over, and "0" is half a pair.
    const struct {
        Action action;
        const char* error;
    } cases[] = {
        {Send("Nope"), "unknown message type \"Nope\""},
        {Send("Result", {{"code", 2}}), "Result.code: the type has no such field"},
        {Send("Result", {{"text", 2}}),
         "Result.text: a field of kind string cannot take the JSON value 2"},
        {Send("Result", {{"srcMsgId", "x"}}), "kind int cannot take"},
        {Send("JoinWaitList", {{"join", 1}}), "kind bool cannot take"},
        {Send("Result", {{"srcMsgId", 4294967296LL}}), "does not fit 32 bits"},
        {Send("Result", {{"srcMsgId", -2147483649LL}}), "does not fit 32 bits"},
        {Send("TablesList", {{"tables", {{"wire", "0100 05000000"}}}}), "\"wire\" does not read"},
        {Send("TablesList", {{"tables", {{"wire", "0000 00"}}}}), "1 bytes too many"},
        {Send("TablesList", {{"tables", {{"wire", "0"}}}}), "pairs of hex digits"},
        {Send("TablesList", {{"tables", json::array()}}), "kind TestTables cannot take"},
    };
    for (const auto& c : cases) {
        try {
            Build(c.action);
            ADD_FAILURE() << "accepted: " << c.error;
        } catch (const std::runtime_error& e) {
            // The full message is printed on a mismatch, since the fragment alone would not show
            // what came instead.
            EXPECT_NE(std::string(e.what()).find(c.error), std::string::npos) << e.what();
        }
    }
}
