// The demo world's three servers over TLS: the login, the lists, and a seat
// at the dealer's table played through the game server's requests.
#include "protocol/ChatMessageInfo.h"
#include "protocol/ClientGameState.h"
#include "protocol/Enumerations.h"
#include "protocol/Message.h"
#include "protocol/MessageCatalogue.h"
#include "protocol/MessageFactory.h"
#include "protocol/PlayerInTournamentInfo.h"
#include "protocol/ServerInfo.h"
#include "protocol/TableInfo.h"
#include "protocol/TournamentInfo.h"
#include "protocol/TournamentInfoEx.h"
#include "tools/testserver/MessageBuilder.h"
#include "tools/testserver/demo/DemoServers.h"
#include "tools/testserver/tests/TestClient.h"

#include <functional>
#include <gtest/gtest.h>
#include <set>

using namespace TestServer;

namespace {

using Predicate = std::function<bool(const Poker::CMessage&)>;

// Starts a fresh set of servers for each test, so balances and seats changed by one do not carry
// over. Requests are built by name, and replies are found by reading forward through the
// connection.
class DemoWorldTest : public ::testing::Test {
protected:
    // The comma expression registers the message types before the builder receives the factory.
    DemoWorldTest() : builder((RegisterMessageCatalogue(factory), factory)) {
        CDemoWorld world = CDemoWorld::FromFile(TESTSERVER_SCENARIOS "/demo-world.json");
        world.pace.scale = 0.05; // opponents act after 50 ms, a move times out after 1 s
        servers =
            std::make_unique<CDemoServers>(std::move(world), CTestCertificate::Make(), factory);
        servers->Start();
    }

    // The certificate is made anew for each run, so the client is given its CA to check the server
    // against.
    std::unique_ptr<CTestClient> Connect(std::uint16_t port) const {
        return std::make_unique<CTestClient>(port,
                                             CTestClient::SOptions{servers->Certificate().CaPem()});
    }

    // Returns the id of the request, by which its reply can be told from messages the server sends
    // unasked.
    std::uint32_t Send(CTestClient& client, const std::string& type,
                       nlohmann::json fields = nlohmann::json::object()) {
        auto request = builder.Build({type, std::move(fields)}, 0);
        client.Send(*request);
        return request->MessageId();
    }

    // The next message that matches; the ones before it are kept in `seen`.
    std::unique_ptr<Poker::CMessage> Next(CTestClient& client, const Predicate& wanted) {
        // Reading consumes messages: those passed over go to seen and are not offered to a later
        // call. Callers therefore have to ask for messages in the order they arrive.
        const auto until = std::chrono::steady_clock::now() + 10s;
        while (std::chrono::steady_clock::now() < until) {
            auto message = client.Receive(factory);
            if (wanted(*message))
                return message;
            seen.push_back(std::move(message));
        }
        // Throwing fails the test and lets callers use the result without a null check.
        throw std::runtime_error("no such message in time");
    }
    std::unique_ptr<Poker::CMessage> Next(CTestClient& client, const std::string& type) {
        return Next(client, [&](const Poker::CMessage& m) { return m.Type().Name() == type; });
    }
    std::unique_ptr<Poker::CMessage> ResultOf(CTestClient& client, std::uint32_t requestId) {
        // Both conditions matter: one request can bring replies of several types, as the login
        // does, and other requests have Results of their own.
        return Next(client, [&](const Poker::CMessage& m) {
            return m.Type().Name() == "Result" && m.IsReplyTo(requestId);
        });
    }
    // Never folds or raises. Funds stay 0 even for a call, so the dealer works out the amount.
    static nlohmann::json CheckOrCall(const Poker::CClientGameState& state) {
        const auto action = state.IsActionAvailable(static_cast<int>(PlayerAction::Check))
                                ? PlayerAction::Check
                                : PlayerAction::Call;
        return {{"tableId", 1}, {"action", static_cast<int>(action)}, {"funds", 0}};
    }
    static nlohmann::json Login(const std::string& password) {
        return {{"login", "demo"}, {"password", password}, {"oldAuth", ""}};
    }

    // Declared ahead of the builder and the servers, which both receive it; members are
    // constructed in this order and destroyed in reverse.
    CMessageFactory factory;
    CMessageBuilder builder;
    std::unique_ptr<CDemoServers> servers;
    std::vector<std::unique_ptr<Poker::CMessage>> seen;
};

TEST_F(DemoWorldTest, TheLobbyLogsInTheDemoAccountAndAnswersItsLists) {
    // A set drops duplicates, so a size of three proves that the ports differ.
    EXPECT_EQ(std::set<int>({servers->LobbyPort(), servers->GamePort(), servers->TournamentPort()})
                  .size(),
              3u);
    auto lobby = Connect(servers->LobbyPort());
    // Comes on connecting, before the client has sent anything.
    EXPECT_EQ(Next(*lobby, "ConfigureClient")->Type().Name(), "ConfigureClient");

    auto refused = ResultOf(*lobby, Send(*lobby, "Login", Login("wrong")));
    // For a login, 1 is a refusal and 2 is success; the table requests in the next test answer 0
    // for success.
    EXPECT_EQ(refused->GetInt("resultCode"), 1);
    EXPECT_FALSE(refused->GetString("text").empty());

    const auto login = Send(*lobby, "Login", Login("demo1234"));
    auto accepted = ResultOf(*lobby, login);
    EXPECT_EQ(accepted->GetInt("resultCode"), 2);
    // On success the text carries the player's id, the same 1001 that signs the chat line in the
    // next test.
    EXPECT_EQ(accepted->GetString("text"), "1001");
    // These three follow the Result in this order; if one came earlier, the search for another
    // would have skipped it.
    EXPECT_TRUE(Next(*lobby, "AuthState")->IsReplyTo(login));
    EXPECT_EQ(Next(*lobby, "UserDetails")->GetInt("playCash"), 500000);
    EXPECT_EQ(Next(*lobby, "LobbyState")->GetInt("activeTables"), 5);

    // Each game tab of the lobby has a game server of its own, which lists
    // that game's tables only.
    std::set<int> gamePorts;
    // The counts add up to the five active tables reported above. A game without tables still gets
    // a server, which answers with an empty list.
    for (const auto& [letter, count] :
         {std::pair{'H', 2u}, std::pair{'O', 1u}, std::pair{'P', 1u}, std::pair{'S', 1u},
          std::pair{'T', 0u}}) {
        SCOPED_TRACE(letter);
        Send(*lobby, "GetGameServer", {{"gameType", letter}});
        auto game = Next(*lobby, "GameServer");
        EXPECT_EQ(game->GetInt("port"), servers->GamePort(letter));
        EXPECT_EQ(game->Record<Poker::CServerInfo>("info").address, "127.0.0.1");
        gamePorts.insert(game->GetInt("port"));
        auto gameClient = Connect(static_cast<std::uint16_t>(game->GetInt("port")));
        Send(*gameClient, "GetTablesList");
        // Copies the list, because the message that holds it is gone at the end of the statement.
        const auto rows = Next(*gameClient, "TablesList")->List<Poker::CTableInfo>("tables");
        EXPECT_EQ(rows.Elements().size(), count);
        for (const auto& row : rows.Elements())
            EXPECT_EQ(row.second.type, letter);
    }
    EXPECT_EQ(gamePorts.size(), 5u);
    EXPECT_EQ(servers->GamePort('H'), servers->GamePort()) << "the played table's game";

    // As many different states as rows means that each listed tournament is in a state of its own.
    for (const auto& [type, count] : {std::pair{'S', 4u}, std::pair{'G', 2u}}) {
        Send(*lobby, "GetTournamentsList", {{"tournamentType", type}});
        const auto list = Next(*lobby, "TournamentsList");
        const auto& rows = list->List<Poker::CTournamentInfo>("tournaments").Elements();
        std::set<int> states;
        for (const auto& row : rows)
            states.insert(row.second.state);
        EXPECT_EQ(rows.size(), count) << type;
        EXPECT_EQ(states.size(), count) << type;
    }
    // The client takes the answer only for the tournament it asked about.
    Send(*lobby, "GetTournamentServer", {{"tournamentId", 22}});
    const auto served = Next(*lobby, "TournamentServer");
    EXPECT_EQ(served->GetInt("port"), servers->TournamentPort());
    EXPECT_EQ(served->GetInt("tournamentId"), 22);
    Send(*lobby, "GetLobbyTournamentInfo", {{"tournamentId", 21}});
    EXPECT_EQ(Next(*lobby, "LobbyTournamentInfo")
                  ->List<Poker::CPlayerInTournamentInfo>("players")
                  .Elements()
                  .size(),
              2u);

    // Here the login leaves the password empty and passes a session in oldAuth instead.
    auto tournament = Connect(servers->TournamentPort());
    EXPECT_EQ(ResultOf(*tournament,
                       Send(*tournament, "Login",
                            {{"login", "demo"}, {"password", ""}, {"oldAuth", "demo-session"}}))
                  ->GetInt("resultCode"),
              2);
    Send(*tournament, "GetLobbyTournamentInfo", {{"tournamentId", 22}});
    auto info = Next(*tournament, "LobbyTournamentInfo");
    EXPECT_EQ(info->Record<Poker::CTournamentInfoEx>("info").state, 'R');
    EXPECT_EQ(info->List<Poker::CTableInfo>("tables").Elements().size(), 2u);
    const auto playerTables = Send(*tournament, "GetPlayerTables", {{"playerId", 2001}});
    EXPECT_TRUE(Next(*tournament, "PlayerTables")->IsReplyTo(playerTables));
}

// The game connection sends no Login itself; it plays for the account that logged in at the lobby,
// whose balance pays for the seat. The lobby client therefore stays connected and is asked for the
// balance later.
TEST_F(DemoWorldTest, ThePlayerSitsDownAndPlaysAtTheDealersTable) {
    auto lobby = Connect(servers->LobbyPort());
    ResultOf(*lobby, Send(*lobby, "Login", Login("demo1234")));
    auto game = Connect(servers->GamePort());
    EXPECT_EQ(ResultOf(*game, Send(*game, "SelectTable", {{"tableId", 1}, {"password", ""}}))
                  ->GetInt("resultCode"),
              0);
    EXPECT_EQ(Next(*game, "GoToTable")->Record<Poker::CTableInfo>("info").id, 1);
    EXPECT_EQ(Next(*game, "GameState")->Record<Poker::CClientGameState>("gameState").tableId, 1);

    // Gives the result code: 1 when the seat is refused, 0 when it is taken.
    const auto sit = [&](int seat, int cash) {
        return ResultOf(*game,
                        Send(*game, "SitDown",
                             {{"tableId", 1}, {"seatIdx", seat}, {"cash", cash}, {"password", ""}}))
            ->GetInt("resultCode");
    };
    EXPECT_EQ(sit(0, 5000), 1);    // Ada's seat
    EXPECT_EQ(sit(2, 100), 1);     // below the table's minimum
    EXPECT_EQ(sit(2, 9000000), 1); // above the balance and the maximum
    EXPECT_EQ(sit(2, 5000), 0);
    const auto balance = Send(*lobby, "GetBalance");
    // 500000 less the 5000 taken to the table; the three refused attempts cost nothing. The reply
    // is found by its request id alone.
    EXPECT_EQ(Next(*lobby, [&](const Poker::CMessage& m) { return m.IsReplyTo(balance); })
                  ->GetInt("playCash"),
              495000);

    // A raise of one cent first, never legal, then the player's own turn
    // with its cards in view.
    const auto ownTurn = [](const Poker::CMessage& m) {
        if (m.Type().Name() != "GameState")
            return false;
        const auto& state = m.Record<Poker::CClientGameState>("gameState");
        // Seat 2 is the one taken above, and state 1 is a hand in progress.
        return state.clientIdx == 2 && state.activeIdx == 2 && state.tableState == 1;
    };
    // Makes the predicate send its illegal move once only, and afterwards shows that the chance
    // for it really came.
    bool refused = false;
    // The predicate acts as well as tests: at the first state where the player holds cards but
    // another seat is to act, it sends a move and waits for its Result. Messages read during that
    // wait go to seen without passing through this predicate.
    auto turn = Next(*game, [&](const Poker::CMessage& m) {
        if (m.Type().Name() == "GameState") {
            const auto& state = m.Record<Poker::CClientGameState>("gameState");
            if (state.tableState == 1 && state.activeIdx != 2 && state.clientIdx == 2 &&
                !state.seats[2].cards.empty() && !refused) {
                refused = true;
                EXPECT_EQ(ResultOf(*game, Send(*game, "Play",
                                               {{"tableId", 1}, {"action", 9}, {"funds", 1}}))
                              ->GetInt("resultCode"),
                          1);
            }
        }
        return ownTurn(m);
    });
    EXPECT_TRUE(refused);
    // Refers into the message, so turn has to stay alive while the state is in use.
    const auto& state = turn->Record<Poker::CClientGameState>("gameState");
    EXPECT_GE(state.seats[2].cards[0], 0);
    // Opponents' cards may be present but only face down, as -1; a seat without cards passes too.
    for (int seat : {0, 1, 3, 4, 5})
        for (int card : state.seats[static_cast<unsigned>(seat)].cards)
            EXPECT_EQ(card, -1) << seat;
    EXPECT_FALSE(state.availableActions.empty());
    EXPECT_EQ(ResultOf(*game, Send(*game, "Play", CheckOrCall(state)))->GetInt("resultCode"), 0);

    // The player's line comes back with the nick and id; the dealer's lines are there.
    Poker::CChatMessageInfo line;
    line.message = "hello";
    // Only the text is filled in; nick and id are left for the server, which the checks on the
    // echo prove.
    auto chat = builder.Build({"Chat", {{"tableId", 1}}}, 0);
    chat->List<Poker::CChatMessageInfo>("chatMessage").Add(line);
    game->Send(*chat);
    auto echo = Next(*game, [](const Poker::CMessage& m) {
        // Dealer lines have id 0, so this skips them, and Next puts them into seen for the check
        // below.
        return m.Type().Name() == "Chat" &&
               m.List<Poker::CChatMessageInfo>("chatMessage").Elements()[0].second.authorId != 0;
    });
    const auto& echoed = echo->List<Poker::CChatMessageInfo>("chatMessage").Elements()[0].second;
    EXPECT_EQ(echoed.author, "demo");
    EXPECT_EQ(echoed.authorId, 1001);
    EXPECT_EQ(echoed.message, "hello");
    // A dealer line is the server's own: no player id behind it.
    bool dealerSpoke = false;
    // Searches what the earlier calls passed over, on both connections.
    for (const auto& message : seen)
        if (message->Type().Name() == "Chat") {
            const auto& said = message->List<Poker::CChatMessageInfo>("chatMessage").Elements();
            dealerSpoke |= said[0].second.author == "Dealer" && said[0].second.authorId == 0;
        }
    EXPECT_TRUE(dealerSpoke);

    // The hand ends, by a showdown or folds, the player checking or calling.
    Next(*game, [&](const Poker::CMessage& m) {
        if (ownTurn(m))
            Send(*game, "Play", CheckOrCall(m.Record<Poker::CClientGameState>("gameState")));
        return m.Type().Name() == "GameState" &&
               m.Record<Poker::CClientGameState>("gameState").tableState == 2;
    });
    // Leaving is asked for once the hand is over and has to succeed.
    EXPECT_EQ(ResultOf(*game, Send(*game, "LeaveTable", {{"tableId", 1}}))->GetInt("resultCode"),
              0);
}

} // namespace
