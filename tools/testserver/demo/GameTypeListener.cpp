/*
 * Passes each call on to the shared game service under a shifted connection number: with an offset
 * of 1000, connection 3 becomes 1003. All four calls have to add the same offset, or answers would
 * be queued under one number and fetched under another.
 */
#include "tools/testserver/demo/GameTypeListener.h"
#include "protocol/Message.h"
#include "tools/testserver/demo/GameService.h"

namespace TestServer {

void CGameTypeListener::Opened(std::size_t connection) {
    m_game.Opened(connection + m_offset);
}

bool CGameTypeListener::Receive(std::size_t connection, const Poker::CMessage& request) {
    // Caught here because the service's own handler would list the tables of every game.
    if (request.Type().Name() == "GetTablesList") {
        m_game.TablesList(connection + m_offset, request, m_gameType);
        return true;
    }
    return m_game.Receive(connection + m_offset, request);
}

std::vector<std::unique_ptr<Poker::CMessage>> CGameTypeListener::Take(std::size_t connection) {
    return m_game.Take(connection + m_offset);
}

void CGameTypeListener::Closed(std::size_t connection) {
    m_game.Closed(connection + m_offset);
}

} // namespace TestServer
