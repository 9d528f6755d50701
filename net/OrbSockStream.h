#pragma once

#include "net/OrbSockBuf.h"

#include <iostream>
#include <memory>

// A binary input/output stream over a socket buffer of its own. Whitespace is
// not skipped, and a failing read or write rethrows the socket's
// COrbSocketException itself (the bad bit throws).
class COrbSockStream : public std::iostream {
public:
    explicit COrbSockStream(std::size_t bufferSize);
    ~COrbSockStream() override;

    // The buffer, and through it the socket.
    COrbSockBuf* rdbuf() const { return m_buf.get(); }

private:
    std::unique_ptr<COrbSockBuf> m_buf;
};
