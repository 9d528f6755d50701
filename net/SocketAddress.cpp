/*
 * Converts between dotted IPv4 text and the sockaddr_in of the socket calls, without any name
 * lookup.
 */
#include "net/SocketAddress.h"

#include "net/OrbSocketException.h"
#include "net/SocketErrors.h"

#include <arpa/inet.h>

CSocketAddress::CSocketAddress() : m_address{} {
    m_address.sin_family = AF_INET;
}

// The delegated constructor has already zeroed the structure and set its family, so only address
// and port remain.
CSocketAddress::CSocketAddress(const std::string& dotted, std::uint16_t port) : CSocketAddress() {
    if (inet_pton(AF_INET, dotted.c_str(), &m_address.sin_addr) != 1)
        throw COrbSocketException(SocketError::InvalidArgument);
    m_address.sin_port = htons(port);
}

bool CSocketAddress::IsDotted(const std::string& text) {
    in_addr address;
    return inet_pton(AF_INET, text.c_str(), &address) == 1;
}

std::string CSocketAddress::ToString() const {
    char text[INET_ADDRSTRLEN] = {};
    inet_ntop(AF_INET, &m_address.sin_addr, text, sizeof text);
    return text;
}
