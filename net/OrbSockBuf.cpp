/*
 * Moves bytes between a stream and the socket through the two halves of one block. Reading drains
 * the get area until underflow refills it; writing fills the put area, which overflow and sync
 * hand to WritePutArea. Disconnecting empties both, so no byte crosses into the next connection.
 */
#include "net/OrbSockBuf.h"

#include "net/OrbSockBufEvents.h"

#include <algorithm>

// At least one byte per area, so overflow has room after a write-out; a size of 4 allocates 8,
// with the put area from offset 4.
COrbSockBuf::COrbSockBuf(std::size_t bufferSize)
    : m_size(std::max<std::size_t>(bufferSize, 1)), m_block(new char[2 * m_size]) {
    ResetAreas();
}

COrbSockBuf::~COrbSockBuf() {
    // An exception leaving a destructor would end the program.
    try {
        WritePutArea();
    } catch (...) {
    }
}

void COrbSockBuf::ResetAreas() {
    setg(GetArea(), GetArea(), GetArea());
    setp(PutArea(), PutArea() + m_size);
}

bool COrbSockBuf::Aborted(void (COrbSockBufEvents::*ask)(COrbSockBuf*, bool&)) {
    bool abort = false;
    if (m_bufEvents)
        (m_bufEvents->*ask)(this, abort);
    return abort;
}

void COrbSockBuf::WritePutArea() {
    if (pptr() == pbase())
        return;
    Send(pbase(), static_cast<std::size_t>(pptr() - pbase()));
    setp(PutArea(), PutArea() + m_size);
}

COrbSockBuf::int_type COrbSockBuf::underflow() {
    if (Aborted(&COrbSockBufEvents::BeforeRead))
        return traits_type::eof();
    if (gptr() < egptr())
        return traits_type::to_int_type(*gptr());
    const std::size_t count = Receive(GetArea(), m_size);
    if (count == 0)
        return traits_type::eof();
    setg(GetArea(), GetArea(), GetArea() + count);
    return traits_type::to_int_type(*gptr());
}

COrbSockBuf::int_type COrbSockBuf::overflow(int_type c) {
    if (Aborted(&COrbSockBufEvents::BeforeWrite))
        return traits_type::eof();
    if (traits_type::eq_int_type(c, traits_type::eof())) {
        WritePutArea();
        // Any value but eof tells the stream it succeeded.
        return 0;
    }
    if (pptr() == epptr())
        WritePutArea();
    *pptr() = traits_type::to_char_type(c);
    pbump(1);
    return c;
}

int COrbSockBuf::sync() {
    WritePutArea();
    return 0;
}

void COrbSockBuf::Disconnect() {
    try {
        COrbSslSocket::Disconnect();
    } catch (...) {
        ResetAreas();
        throw;
    }
    ResetAreas();
}
