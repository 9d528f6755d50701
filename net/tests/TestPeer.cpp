/*
 * Carries bytes over one connection, through OpenSSL when there is an SSL object and directly
 * through the socket otherwise.
 */
#include "TestPeer.h"

#include <sys/socket.h>

std::string CTestPeer::Read(std::size_t most) {
    std::string bytes(most, '\0');
    const int count = m_ssl ? SSL_read(m_ssl, bytes.data(), static_cast<int>(most))
                            : static_cast<int>(::recv(m_socket, bytes.data(), most, 0));
    // A close, an error and a time-out all give a count of 0 or less, hence an empty string, which
    // ends ReadUntilClosed.
    bytes.resize(count > 0 ? static_cast<std::size_t>(count) : 0);
    return bytes;
}

std::string CTestPeer::ReadUntilClosed() {
    std::string all;
    for (std::string part = Read(16384); !part.empty(); part = Read(16384))
        all += part;
    return all;
}

bool CTestPeer::Write(const std::string& bytes) {
    std::size_t written = 0;
    // One call may take only part: if 10 of 25 bytes go out, the next starts at offset 10 with 15
    // left.
    while (written < bytes.size()) {
        const int count = m_ssl ? SSL_write(m_ssl, bytes.data() + written,
                                            static_cast<int>(bytes.size() - written))
                                : static_cast<int>(::send(m_socket, bytes.data() + written,
                                                          bytes.size() - written, MSG_NOSIGNAL));
        if (count <= 0)
            return false;
        written += static_cast<std::size_t>(count);
    }
    return true;
}

void CTestPeer::SendCloseNotify() {
    if (m_ssl)
        SSL_shutdown(m_ssl);
}
