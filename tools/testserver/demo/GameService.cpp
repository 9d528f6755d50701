/*
 * Answers the game server's requests for the demo. Receive looks up the handler by the message's
 * type name; the handler asks the account or the one played table and queues the answer in the
 * outbox, from which Take fetches it for that connection. The table is given the same outbox, so
 * its own messages can travel the same way. Requests that act on a table first pass ForTable,
 * which refuses other tables, while the table list and table states cover the others too.
 */
#include "tools/testserver/demo/GameService.h"

#include "protocol/ChatMessageInfo.h"
#include "protocol/Message.h"
#include "tools/testserver/MessageBuilder.h"
#include "tools/testserver/demo/DemoAccount.h"
#include "tools/testserver/demo/GameMessages.h"

#include <stdexcept>

namespace TestServer {

namespace {

using json = nlohmann::json;

// Returns a reference into the list, so the list has to stay alive while the result is used. An
// unknown id throws.
const json& TableJson(const json& tables, int tableId) {
    for (const json& table : tables)
        if (table.value("id", 0) == tableId)
            return table;
    throw std::runtime_error("the game server has no table " + std::to_string(tableId));
}

// Read through the message that carries it, so that the builder's member
// names apply.
Poker::CTableInfo TableInfo(const CMessageBuilder& builder, const json& table) {
    // The temporary message lives until the return value has been made, so the record is copied
    // out in time.
    return builder.Build({"GoToTable", {{"info", table}}}, 0)->Record<Poker::CTableInfo>("info");
}

constexpr const char* OtherTable = "This table is closed for the demo.";

} // namespace

// m_outbox is declared before m_table, so it exists when the table is built and is destroyed after
// it. A played table id that is not in the world's list makes the constructor throw.
CGameService::CGameService(const CDemoWorld& world, CDemoAccount& account,
                           const CMessageBuilder& builder)
    : m_tables(world.tables), m_account(account), m_builder(builder),
      m_table(std::make_unique<CDemoTable>(
          world.played, TableInfo(builder, TableJson(world.tables, world.played.tableId)), account,
          m_outbox, builder, world.pace)) {}

const std::map<std::string, CGameService::Handler>& CGameService::Handlers() {
    // Built once, on the first call, and only read afterwards, so connection threads can share it.
    // The lambdas are there where a handler takes a third argument: a pointer to TablesList would
    // not carry its default game letter, and Away needs its flag.
    static const std::map<std::string, Handler> handlers = {
        {"Login", &CGameService::Login},
        {"GetTablesList",
         [](CGameService& s, std::size_t c, const Poker::CMessage& m) { s.TablesList(c, m); }},
        {"GetTableState", &CGameService::TableState},
        {"SelectTable", &CGameService::SelectTable},
        {"SitDown", &CGameService::SitDown},
        {"Play", &CGameService::Play},
        {"GoToAway",
         [](CGameService& s, std::size_t c, const Poker::CMessage& m) { s.Away(c, m, true); }},
        {"ReturnFromAway",
         [](CGameService& s, std::size_t c, const Poker::CMessage& m) { s.Away(c, m, false); }},
        {"LeaveTable", &CGameService::Leave},
        {"Chat", &CGameService::Chat},
    };
    return handlers;
}

void CGameService::Opened(std::size_t connection) {
    m_outbox.Open(connection);
}

bool CGameService::Receive(std::size_t connection, const Poker::CMessage& request) {
    // A type without a handler queues nothing, and false tells the caller that the request is
    // still unanswered.
    const auto handler = Handlers().find(request.Type().Name());
    if (handler == Handlers().end())
        return false;
    handler->second(*this, connection, request);
    return true;
}

std::vector<std::unique_ptr<Poker::CMessage>> CGameService::Take(std::size_t connection) {
    return m_outbox.Take(connection);
}

void CGameService::Closed(std::size_t connection) {
    // The table lets go of the connection before its queue is closed.
    m_table->Unwatch(connection);
    m_outbox.Close(connection);
}

// An empty refusal means success and gives code 0; any text gives code 1 and is sent along. The
// table's methods return their outcome in this form, so it can be passed straight on.
void CGameService::Answer(std::size_t connection, const Poker::CMessage& request,
                          const std::string& refusal) {
    m_outbox.Add(connection, GameMessages::Result(m_builder, request.MessageId(),
                                                  refusal.empty() ? 0 : 1, refusal));
}

void CGameService::Login(std::size_t connection, const Poker::CMessage& request) {
    const bool accepted = m_account.Accepts(
        request.GetString("login"), request.GetString("password"), request.GetString("oldAuth"));
    // An accepted login has its own code, 2, with the player id as the text, so it does not go
    // through Answer.
    m_outbox.Add(connection,
                 GameMessages::Result(m_builder, request.MessageId(), accepted ? 2 : 1,
                                      accepted ? std::to_string(m_account.Setup().playerId)
                                               : "Wrong login name or password."));
}

json CGameService::TablesWithPlayers(char gameType) const {
    json tables = json::array();
    const int players = static_cast<int>(m_table->Players().size());
    // Each table is copied, because m_tables is const and shared by the connections; the player
    // count goes into the copy.
    for (json table : m_tables) {
        if (gameType != 0 && CDemoWorld::GameLetter(table) != gameType)
            continue;
        // The other tables keep the count the world gives them, if there is one.
        if (table.value("id", 0) == m_table->Info().id)
            table["players"] = players;
        tables.push_back(std::move(table));
    }
    return tables;
}

void CGameService::TablesList(std::size_t connection, const Poker::CMessage& request,
                              char gameType) {
    m_outbox.Add(connection,
                 m_builder.Build({"TablesList", {{"tables", TablesWithPlayers(gameType)}}},
                                 request.MessageId()));
}

void CGameService::TableState(std::size_t connection, const Poker::CMessage& request) {
    const int tableId = request.GetInt("tableId");
    // Another table is reported with no seats taken instead of being refused.
    const auto players =
        tableId == m_table->Info().id ? m_table->Players() : std::vector<Poker::CTablePlayerInfo>{};
    m_outbox.Add(connection,
                 GameMessages::TableState(m_builder, request.MessageId(), tableId, players));
}

// On false the refusal is already queued, so the caller must return without answering again.
bool CGameService::ForTable(std::size_t connection, const Poker::CMessage& request) {
    if (request.GetInt("tableId") == m_table->Info().id)
        return true;
    Answer(connection, request, OtherTable);
    return false;
}

void CGameService::SelectTable(std::size_t connection, const Poker::CMessage& request) {
    if (!ForTable(connection, request))
        return;
    Answer(connection, request, {});
    // Letter 0 keeps every game in the list, so the played table is found whatever its type.
    const json table = TablesWithPlayers(0);
    m_outbox.Add(connection, m_builder.Build({"GoToTable",
                                              {{"info", TableJson(table, m_table->Info().id)},
                                               {"seatIdx", m_table->PlayerSeat()}}},
                                             0));
    // Watching starts last, so that what the table sends to a new watcher follows the Result and
    // the GoToTable message.
    m_table->Watch(connection);
}

void CGameService::SitDown(std::size_t connection, const Poker::CMessage& request) {
    if (ForTable(connection, request))
        Answer(connection, request,
               m_table->SitDown(request.GetInt("seatIdx"), request.GetInt("cash")));
}

void CGameService::Play(std::size_t connection, const Poker::CMessage& request) {
    if (ForTable(connection, request))
        Answer(connection, request,
               m_table->Play(request.GetInt("action"), request.GetInt("funds")));
}

void CGameService::Away(std::size_t connection, const Poker::CMessage& request, bool away) {
    if (ForTable(connection, request))
        Answer(connection, request, m_table->SetAway(away));
}

void CGameService::Leave(std::size_t connection, const Poker::CMessage& request) {
    if (!ForTable(connection, request))
        return;
    // The connection stops watching even when the table answers with a refusal.
    Answer(connection, request, m_table->Leave());
    m_table->Unwatch(connection);
}

void CGameService::Chat(std::size_t, const Poker::CMessage& request) {
    // Every line goes to the table in the order listed, and no Result is queued for the request.
    const auto& lines = request.List<Poker::CChatMessageInfo>("chatMessage").Elements();
    for (const auto& [set, line] : lines)
        m_table->Chat(line.message);
}

} // namespace TestServer
