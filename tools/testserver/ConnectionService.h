#pragma once

#include <cstddef>
#include <memory>
#include <vector>

namespace Poker {
class CMessage;
}

namespace TestServer {

// A server whose answers depend on what happened before: it takes the
// requests it knows before the scenario's rules see them, and hands each connection the
// messages meant for it, answers and unprompted ones alike. Connection
// threads call it concurrently, so it guards its own state.
class IConnectionService {
public:
    virtual ~IConnectionService() = default;

    virtual void Opened(std::size_t connection) = 0;
    // False leaves the request to the scenario's rules.
    virtual bool Receive(std::size_t connection, const Poker::CMessage& request) = 0;
    // The messages waiting for the connection, oldest first.
    virtual std::vector<std::unique_ptr<Poker::CMessage>> Take(std::size_t connection) = 0;
    virtual void Closed(std::size_t connection) = 0;
};

} // namespace TestServer
