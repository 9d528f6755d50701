#include "net/OrbSockStream.h"

// The stream is built on no buffer first: its own buffer is a member and is
// made after the base.
COrbSockStream::COrbSockStream(std::size_t bufferSize)
    : std::iostream(nullptr), m_buf(std::make_unique<COrbSockBuf>(bufferSize)) {
    std::iostream::rdbuf(m_buf.get());
    unsetf(std::ios_base::skipws);
    exceptions(std::ios_base::badbit);
}

// The buffer goes first (it writes out pending output and closes the socket);
// the stream's base never touches it again.
COrbSockStream::~COrbSockStream() = default;
