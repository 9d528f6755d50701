#include "tools/testserver/demo/DemoServers.h"

#include "protocol/Message.h"
#include "tools/testserver/Scenario.h"
#include "tools/testserver/TestServer.h"
#include "tools/testserver/demo/GameService.h"
#include "tools/testserver/demo/LobbyService.h"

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
    m_gameServer = NewServer(nlohmann::json::object());
    m_gameServer->SetService(m_game.get());
    m_gameServer->Start();
    m_game->Start();

    m_tournamentServer = NewServer(m_world.tournament);
    m_tournamentServer->Start();

    const nlohmann::json lobby =
        CDemoWorld::WithPorts(m_world.lobby, m_gameServer->Port(), m_tournamentServer->Port());
    m_lobby = std::make_unique<CLobbyService>(m_account, m_builder,
                                              lobby.value("userDetails", nlohmann::json::object()),
                                              lobby.value("lobbyState", nlohmann::json::object()));
    nlohmann::json scenario = lobby;
    scenario.erase("userDetails");
    scenario.erase("lobbyState");
    m_lobbyServer = NewServer(scenario);
    m_lobbyServer->SetService(m_lobby.get());
    m_lobbyServer->Start();
}

// The servers first, so that no connection thread calls a service that has gone.
void CDemoServers::Stop() {
    for (auto* server : {&m_lobbyServer, &m_tournamentServer, &m_gameServer})
        if (*server)
            (*server)->Stop();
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
    return m_gameServer->Port();
}
std::uint16_t CDemoServers::TournamentPort() const {
    return m_tournamentServer->Port();
}

} // namespace TestServer
