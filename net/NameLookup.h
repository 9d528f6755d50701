#pragma once

#include "net/SocketAddress.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

// A host name look-up that its caller waits for only so long. The system's
// resolver has no bound of its own (a dead name server holds it for many
// seconds), and the user-interface thread asks for connection keys.
//
// Threads: a name that is not a dotted address is looked up on a detached
// thread of its own, which shares only the result's slot with the caller; a
// caller that stops waiting leaves the thread to end by itself and drop it.
class CNameLookup {
public:
    using Resolver = std::function<CSocketAddress(const std::string& host, std::uint16_t port)>;

    static constexpr std::chrono::milliseconds DefaultBound{3000};

    // The system's resolver (COrbSocket::ResolveAddress) when none is given.
    explicit CNameLookup(std::chrono::milliseconds bound = DefaultBound, Resolver resolver = {});

    // The host's first IPv4 address with the port; none when the look-up
    // fails or does not end within the bound.
    std::optional<CSocketAddress> Find(const std::string& host, std::uint16_t port) const;

private:
    std::chrono::milliseconds m_bound;
    Resolver m_resolver;
};
