/*
 * Keeps one message queue per open connection behind a single lock. An entry in the map is what
 * marks a connection as open, so Open has to come before Add.
 */
#include "tools/testserver/demo/Outbox.h"

#include "protocol/Message.h"

namespace TestServer {

void COutbox::Open(std::size_t connection) {
    std::lock_guard lock(m_lock);
    m_waiting[connection];
}

void COutbox::Close(std::size_t connection) {
    std::lock_guard lock(m_lock);
    m_waiting.erase(connection);
}

void COutbox::Add(std::size_t connection, std::unique_ptr<Poker::CMessage> message) {
    std::lock_guard lock(m_lock);
    if (auto it = m_waiting.find(connection); it != m_waiting.end())
        it->second.push_back(std::move(message));
}

std::vector<std::unique_ptr<Poker::CMessage>> COutbox::Take(std::size_t connection) {
    std::lock_guard lock(m_lock);
    auto it = m_waiting.find(connection);
    if (it == m_waiting.end())
        return {};
    // Leaves an empty queue behind, so the connection stays open for later messages.
    return std::exchange(it->second, {});
}

} // namespace TestServer
