#pragma once

#include "tools/testserver/MessageBuilder.h"
#include "tools/testserver/TestCertificate.h"
#include "tools/testserver/demo/DemoAccount.h"
#include "tools/testserver/demo/DemoWorld.h"

#include <cstdint>
#include <memory>
#include <ostream>
#include <vector>

class CMessageFactory;

namespace TestServer {

class CDemoTable;
class CGameService;
class CGameTypeListener;
class CLobbyService;
class CTestServer;

// The demo world's servers on 127.0.0.1, each on a port of its own and all
// with one certificate: a game server per game letter (one game service
// behind them all), the tournament server (the world's scripted answers) and
// the lobby, whose scripted answers learn the others' ports. Started and
// stopped from the caller's thread.
class CDemoServers {
public:
    // The factory's types are all registered; it outlives the servers.
    CDemoServers(CDemoWorld world, CTestCertificate certificate, CMessageFactory& factory);
    ~CDemoServers();
    CDemoServers(const CDemoServers&) = delete;
    CDemoServers& operator=(const CDemoServers&) = delete;

    void SetTrace(std::ostream* trace) { m_trace = trace; }
    // Throws std::runtime_error for a scenario that does not check out.
    void Start();
    void Stop();

    std::uint16_t LobbyPort() const;
    // The game server of the played table's game.
    std::uint16_t GamePort() const;
    // The game server of a game letter; 0 for a game without one.
    std::uint16_t GamePort(char gameType) const;
    std::uint16_t TournamentPort() const;
    const CTestCertificate& Certificate() const { return m_certificate; }
    const CDemoAccount& Account() const { return m_account; }
    // The played table; after Start.
    const CDemoTable& PlayedTable() const;

private:
    std::unique_ptr<CTestServer> NewServer(const nlohmann::json& scenario);

    const CDemoWorld m_world;
    CTestCertificate m_certificate;
    CMessageFactory& m_factory;
    CMessageBuilder m_builder;
    CDemoAccount m_account;
    std::ostream* m_trace = nullptr;
    std::unique_ptr<CGameService> m_game;
    std::unique_ptr<CLobbyService> m_lobby;
    // By game letter, the played table's first; each server uses its listener.
    std::vector<std::unique_ptr<CGameTypeListener>> m_gameListeners;
    std::vector<std::unique_ptr<CTestServer>> m_gameServers;
    std::unique_ptr<CTestServer> m_tournamentServer;
    std::unique_ptr<CTestServer> m_lobbyServer;
};

} // namespace TestServer
