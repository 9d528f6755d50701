/*
 * Wraps messages in length-prefixed frames and cuts received bytes back into bodies. Append only
 * stores bytes; Next copies them from m_pending into m_frame and yields at most one body, so a
 * reader calls it again until it returns none, as one Append may bring several frames.
 */
#include "tools/testserver/FrameReader.h"

#include "protocol/ByteOutStream.h"
#include "protocol/Message.h"

#include <algorithm>
#include <cstring>
#include <span>
#include <vector>

namespace TestServer {

// Lowest byte first: 258 gives 02 01 00 00.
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
    // Stops at a complete frame, leaving the next frame's bytes in m_pending.
    while (!m_frame.Complete() && m_start < m_pending.size()) {
        const std::span<char> missing = m_frame.Missing();
        const std::size_t count = std::min(missing.size(), m_pending.size() - m_start);
        std::memcpy(missing.data(), m_pending.data() + m_start, count);
        m_start += count;
        m_frame.Advance(count);
    }
    // Drop consumed bytes once they outweigh what is left, so the buffer
    // neither grows without end nor moves on every frame.
    if (m_start > m_pending.size() / 2) {
        // With 10 bytes pending and 6 consumed, 6 > 5, so the last 4 move to the front.
        m_pending.erase(0, m_start);
        m_start = 0;
    }
    if (!m_frame.Complete())
        return std::nullopt;
    const std::vector<char> body = m_frame.TakeBody();
    return std::string(body.begin(), body.end());
}

} // namespace TestServer
