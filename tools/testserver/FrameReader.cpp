#include "tools/testserver/FrameReader.h"

#include "protocol/ByteOutStream.h"
#include "protocol/Message.h"

#include <stdexcept>

namespace TestServer {

std::string EncodeLength(std::uint32_t length) {
    std::string bytes(4, '\0');
    for (int i = 0; i < 4; ++i)
        bytes[i] = static_cast<char>((length >> (8 * i)) & 0xFF);
    return bytes;
}

std::string EncodeFrame(const Poker::CMessage& message) {
    Poker::CByteOutStream out;
    const std::uint32_t size = message.Size();
    out.reserve(size + 4);
    out.write(EncodeLength(size).data(), 4);
    message.Save(out);
    return out.bytes();
}

std::optional<std::string> CFrameReader::Next() {
    if (Buffered() < 4)
        return std::nullopt;
    std::uint32_t length = 0;
    for (int i = 0; i < 4; ++i)
        length |= static_cast<std::uint32_t>(static_cast<unsigned char>(m_buffer[m_start + i]))
                  << (8 * i);
    if (length > m_maxLength)
        throw std::length_error("frame length " + std::to_string(length) +
                                " is over the limit of " + std::to_string(m_maxLength));
    if (Buffered() < 4 + std::size_t(length))
        return std::nullopt;
    std::string body = m_buffer.substr(m_start + 4, length);
    m_start += 4 + std::size_t(length);
    // Drop consumed bytes once they outweigh what is left, so the buffer
    // neither grows without end nor moves on every frame.
    if (m_start > m_buffer.size() / 2) {
        m_buffer.erase(0, m_start);
        m_start = 0;
    }
    return body;
}

} // namespace TestServer
