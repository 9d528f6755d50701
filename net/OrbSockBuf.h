#pragma once

#include "net/OrbSslSocket.h"

#include <cstddef>
#include <memory>
#include <streambuf>

class COrbSockBufEvents;

// A stream buffer over the socket with a get area and a put area of n bytes
// each, allocated once. A full put area, a flush and the destruction write the
// put area out in one send; an empty get area is refilled by one receive.
// A failing receive or send throws its COrbSocketException through the stream.
class COrbSockBuf : public std::streambuf, public COrbSslSocket {
public:
    explicit COrbSockBuf(std::size_t bufferSize);
    // Writes pending output out, swallowing any failure, then closes the socket.
    ~COrbSockBuf() override;

    using COrbSocket::SetEvents;
    // Not owned; asked before each refill and each write-out.
    void SetEvents(COrbSockBufEvents* events) { m_bufEvents = events; }

    std::size_t BufferSize() const { return m_size; }

    // Disconnects and drops whatever was still in the get and put areas, also
    // when the disconnect throws.
    void Disconnect() override;

protected:
    int_type underflow() override;
    int_type overflow(int_type c) override;
    int sync() override;

private:
    bool Aborted(void (COrbSockBufEvents::*ask)(COrbSockBuf*, bool&));
    void WritePutArea();
    void ResetAreas();
    char* GetArea() const { return m_block.get(); }
    char* PutArea() const { return m_block.get() + m_size; }

    std::size_t m_size;
    std::unique_ptr<char[]> m_block;
    COrbSockBufEvents* m_bufEvents = nullptr;
};
