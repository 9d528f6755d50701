#pragma once

#include <cstddef>
#include <openssl/ssl.h>
#include <string>

// The server's side of one accepted connection. Calls block, each for at most
// a few seconds, so that a faulty test fails instead of hanging.
class CTestPeer {
public:
    CTestPeer(int socket, SSL* ssl) : m_socket(socket), m_ssl(ssl) {}

    // At most `most` bytes; empty at the end of the stream or on an error.
    std::string Read(std::size_t most);
    std::string ReadUntilClosed();
    bool Write(const std::string& bytes);
    // Ends the TLS session in order (a close notice) before the socket closes.
    void SendCloseNotify();

private:
    int m_socket;
    SSL* m_ssl;
};
