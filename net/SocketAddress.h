#pragma once

#include <cstdint>
#include <netinet/in.h>
#include <string>

// One IPv4 socket address; the port is kept in network order as the socket
// calls take it.
class CSocketAddress {
public:
    CSocketAddress();
    explicit CSocketAddress(const sockaddr_in& address) : m_address(address) {}
    // Throws COrbSocketException (invalid argument) when text is not a dotted
    // IPv4 address, so that a typing error never turns into some other host.
    CSocketAddress(const std::string& dotted, std::uint16_t port);

    static bool IsDotted(const std::string& text);

    const sockaddr_in& Get() const { return m_address; }
    std::uint16_t Port() const { return ntohs(m_address.sin_port); }
    std::string ToString() const;

private:
    sockaddr_in m_address;
};
