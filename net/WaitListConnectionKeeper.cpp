/*
 * Links waited-for tables to the connections that serve them, and listens on a connection for as
 * long as its table list is non-empty. Keep and Release change the list and the sink registration
 * together; OnMessage then picks two message types from those connections and hands them to the
 * callback.
 */
#include "net/WaitListConnectionKeeper.h"

#include "net/GameConnection.h"
#include "protocol/Message.h"

#include <algorithm>

namespace {
constexpr int SeatReserved = 33;
constexpr int GoToTable = 34;
} // namespace

CWaitListConnectionKeeper::CWaitListConnectionKeeper(
    const std::atomic<CGameConnection*>& currentGameConnection, Forward forward, int cookie)
    : m_currentGameConnection(currentGameConnection), m_forward(std::move(forward)),
      m_cookie(cookie) {}

CWaitListConnectionKeeper::~CWaitListConnectionKeeper() {
    // RemoveSink waits for a call under way, so no thread forwards afterwards.
    for (const auto& entry : m_kept)
        entry.first->RemoveSink(this);
    m_kept.clear();
}

void CWaitListConnectionKeeper::Keep(std::uint32_t tableId, CGameConnection* connection) {
    if (!connection)
        return;
    // added is true only for the connection's first table, so tables 5 and 9 on one connection
    // lead to a single AddSink.
    auto [entry, added] = m_kept.try_emplace(connection);
    std::vector<std::uint32_t>& tables = entry->second;
    if (std::find(tables.begin(), tables.end(), tableId) == tables.end())
        tables.push_back(tableId);
    if (added)
        connection->AddSink(this);
}

void CWaitListConnectionKeeper::Release(std::uint32_t tableId) {
    CGameConnection* connection = FindConnection(tableId);
    if (!connection)
        return;
    std::vector<std::uint32_t>& tables = m_kept[connection];
    // find cannot miss here, because FindConnection has just found the table in this connection's
    // list.
    tables.erase(std::find(tables.begin(), tables.end(), tableId));
    if (!tables.empty())
        return;
    // This ends the life of tables; connection is a separate pointer copy and still serves
    // RemoveSink.
    m_kept.erase(connection);
    connection->RemoveSink(this);
}

CGameConnection* CWaitListConnectionKeeper::FindConnection(std::uint32_t tableId) const {
    for (const auto& [connection, tables] : m_kept)
        if (std::find(tables.begin(), tables.end(), tableId) != tables.end())
            return connection;
    return nullptr;
}

void CWaitListConnectionKeeper::OnMessage(CGameConnection* connection,
                                          const Poker::CMessage& message) {
    // One load serves both the comparison and the callback, so a switch by the lobby in between
    // cannot mix two connections.
    CGameConnection* current = m_currentGameConnection.load();
    // The lobby's own sink hears its current connection.
    if (connection == current)
        return;
    const int type = message.TypeId();
    if (type == SeatReserved || type == GoToTable)
        m_forward(current, message, m_cookie);
}
