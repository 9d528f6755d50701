#pragma once

#include <cstddef>
#include <map>
#include <memory>
#include <mutex>
#include <vector>

namespace Poker {
class CMessage;
}

namespace TestServer {

// Messages waiting for each open connection of a service. Filled by the
// connection threads and the table's dealer thread, emptied by each
// connection's own thread.
class COutbox {
public:
    void Open(std::size_t connection);
    void Close(std::size_t connection);
    // Dropped when the connection is not open.
    void Add(std::size_t connection, std::unique_ptr<Poker::CMessage> message);
    std::vector<std::unique_ptr<Poker::CMessage>> Take(std::size_t connection);

private:
    std::mutex m_lock; // guards m_waiting
    std::map<std::size_t, std::vector<std::unique_ptr<Poker::CMessage>>> m_waiting;
};

} // namespace TestServer
