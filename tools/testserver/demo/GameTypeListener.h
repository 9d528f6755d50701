#pragma once

#include "tools/testserver/ConnectionService.h"

#include <cstddef>

namespace TestServer {

class CGameService;

// One game server of the demo world as the lobby hands it out for a game
// letter: it lists only that game's tables and hands every other request to
// the shared game service. Its connections are numbered apart from the other
// listeners' (its offset), so that the service tells them apart. Connection
// threads call it; it keeps no state of its own.
class CGameTypeListener : public IConnectionService {
public:
    CGameTypeListener(CGameService& game, char gameType, std::size_t offset)
        : m_game(game), m_gameType(gameType), m_offset(offset) {}

    char GameType() const { return m_gameType; }

    void Opened(std::size_t connection) override;
    bool Receive(std::size_t connection, const Poker::CMessage& request) override;
    std::vector<std::unique_ptr<Poker::CMessage>> Take(std::size_t connection) override;
    void Closed(std::size_t connection) override;

private:
    CGameService& m_game;
    const char m_gameType;
    const std::size_t m_offset;
};

} // namespace TestServer
