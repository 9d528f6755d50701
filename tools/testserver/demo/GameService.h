#pragma once

#include "tools/testserver/ConnectionService.h"
#include "tools/testserver/demo/DemoTable.h"
#include "tools/testserver/demo/DemoWorld.h"
#include "tools/testserver/demo/Outbox.h"

#include <functional>
#include <map>
#include <memory>
#include <string>

namespace TestServer {

class CDemoAccount;
class CMessageBuilder;

// The demo's game server: the list of tables, the state of each, and the
// played table's requests, which go to the dealer's table. Every request the
// client waits on gets its "Result". Connection threads call it; the table
// guards itself and the outbox its queues.
class CGameService : public IConnectionService {
public:
    CGameService(const CDemoWorld& world, CDemoAccount& account, const CMessageBuilder& builder);

    void Start() { m_table->Start(); }
    void Stop() { m_table->Stop(); }
    CDemoTable& Table() { return *m_table; }

    void Opened(std::size_t connection) override;
    bool Receive(std::size_t connection, const Poker::CMessage& request) override;
    std::vector<std::unique_ptr<Poker::CMessage>> Take(std::size_t connection) override;
    void Closed(std::size_t connection) override;

    // "TablesList" with the tables of one game letter; 0 lists every game.
    void TablesList(std::size_t connection, const Poker::CMessage& request, char gameType = 0);

private:
    using Handler = std::function<void(CGameService&, std::size_t, const Poker::CMessage&)>;
    static const std::map<std::string, Handler>& Handlers();

    void Login(std::size_t connection, const Poker::CMessage& request);
    void TableState(std::size_t connection, const Poker::CMessage& request);
    void SelectTable(std::size_t connection, const Poker::CMessage& request);
    void SitDown(std::size_t connection, const Poker::CMessage& request);
    void Play(std::size_t connection, const Poker::CMessage& request);
    void Away(std::size_t connection, const Poker::CMessage& request, bool away);
    void Leave(std::size_t connection, const Poker::CMessage& request);
    void Chat(std::size_t connection, const Poker::CMessage& request);
    // The played table's request: Result 1 with the text for another table.
    bool ForTable(std::size_t connection, const Poker::CMessage& request);
    void Answer(std::size_t connection, const Poker::CMessage& request, const std::string& refusal);
    // The tables of one game letter, 0 for every game, with the played
    // table's players counted.
    nlohmann::json TablesWithPlayers(char gameType) const;

    const nlohmann::json m_tables;
    CDemoAccount& m_account;
    const CMessageBuilder& m_builder;
    COutbox m_outbox;
    std::unique_ptr<CDemoTable> m_table;
};

} // namespace TestServer
