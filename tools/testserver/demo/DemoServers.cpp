/*
 * Brings up the demo world as a group of servers with one certificate, whose game and lobby
 * services share one account, and takes it down again. Start follows the dependencies: the game
 * service, a listener and a server per game letter, the tournament server, and last the lobby,
 * whose scenario is filled with the ports of the others. The port getters without an argument and
 * PlayedTable dereference what Start created, so they may only be called after it.
 */
#include "tools/testserver/demo/DemoServers.h"

#include "protocol/Message.h"
#include "tools/testserver/Scenario.h"
#include "tools/testserver/TestServer.h"
#include "tools/testserver/demo/GameService.h"
#include "tools/testserver/demo/GameTypeListener.h"
#include "tools/testserver/demo/LobbyService.h"

#include <map>

namespace TestServer {

CDemoServers::CDemoServers(CDemoWorld world, CTestCertificate certificate, CMessageFactory& factory)
    : m_world(std::move(world)), m_certificate(std::move(certificate)), m_factory(factory),
      m_builder(factory), m_account(m_world.account) {}

CDemoServers::~CDemoServers() {
    Stop();
}

std::unique_ptr<CTestServer> CDemoServers::NewServer(const nlohmann::json& scenario) {
    auto server = std::make_unique<CTestServer>(CScenario::FromJson(scenario),
                                                m_certificate.Share(), m_factory);
    server->SetTrace(m_trace);
    return server;
}

void CDemoServers::Start() {
    m_game = std::make_unique<CGameService>(m_world, m_account, m_builder);
    std::map<char, int> gamePorts;
    for (const char letter : m_world.gameServers) {
        // Far apart, so that no server's connection numbers reach another's.
        const std::size_t offset = m_gameListeners.size() << 32;
        // The size is read before the push, so the first listener gets offset 0, the second
        // 4294967296 and the third twice that.
        m_gameListeners.push_back(std::make_unique<CGameTypeListener>(*m_game, letter, offset));
        m_gameServers.push_back(NewServer(nlohmann::json::object()));
        m_gameServers.back()->SetService(m_gameListeners.back().get());
        m_gameServers.back()->Start();
        gamePorts[letter] = m_gameServers.back()->Port();
    }
    m_game->Start();

    m_tournamentServer = NewServer(m_world.tournament);
    m_tournamentServer->Start();

    const nlohmann::json lobby = CDemoWorld::WithPorts(m_world.lobby, gamePorts, GamePort(),
                                                       m_tournamentServer->Port());
    m_lobby = std::make_unique<CLobbyService>(m_account, m_builder,
                                              lobby.value("userDetails", nlohmann::json::object()),
                                              lobby.value("lobbyState", nlohmann::json::object()));
    // These two keys went to the lobby service above; what remains is the scenario for the
    // server's scripted answers.
    nlohmann::json scenario = lobby;
    scenario.erase("userDetails");
    scenario.erase("lobbyState");
    m_lobbyServer = NewServer(scenario);
    m_lobbyServer->SetService(m_lobby.get());
    m_lobbyServer->Start();
}

// The servers first, so that no connection thread calls a service that has gone.
void CDemoServers::Stop() {
    // The destructor comes here even when Start never ran or threw half-way, so the pointers are
    // tested first.
    for (auto* server : {&m_lobbyServer, &m_tournamentServer})
        if (*server)
            (*server)->Stop();
    for (auto& server : m_gameServers)
        server->Stop();
    if (m_game)
        m_game->Stop();
}

const CDemoTable& CDemoServers::PlayedTable() const {
    return m_game->Table();
}

std::uint16_t CDemoServers::LobbyPort() const {
    return m_lobbyServer->Port();
}
std::uint16_t CDemoServers::GamePort() const {
    return m_gameServers.front()->Port();
}

std::uint16_t CDemoServers::GamePort(char gameType) const {
    // Listeners and servers are added in pairs, so one index fits both vectors.
    for (std::size_t i = 0; i < m_gameListeners.size(); ++i)
        if (m_gameListeners[i]->GameType() == gameType)
            return m_gameServers[i]->Port();
    return 0;
}
std::uint16_t CDemoServers::TournamentPort() const {
    return m_tournamentServer->Port();
}

} // namespace TestServer
