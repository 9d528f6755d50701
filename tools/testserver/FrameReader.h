#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

namespace Poker {
class CMessage;
}

namespace TestServer {

// No real message comes near this size: the largest ones carry a few XML
// documents of some kilobytes each. Far above that, a larger announcement is
// a broken or hostile peer, and nothing is allocated for it.
inline constexpr std::uint32_t MaxFrameLength = 16u * 1024 * 1024;

// The frame of a message on the wire: its serialized size as u32
// little-endian, then the message.
std::string EncodeFrame(const Poker::CMessage& message);
std::string EncodeLength(std::uint32_t length);

// Cuts a byte stream into frame bodies, however the bytes arrive. Owned and
// used by one thread.
class CFrameReader {
public:
    explicit CFrameReader(std::uint32_t maxLength = MaxFrameLength) : m_maxLength(maxLength) {}

    void Append(const char* data, std::size_t size) { m_buffer.append(data, size); }

    // The body of the next complete frame, or none while it is still
    // incomplete. An announced length above the limit throws
    // std::length_error before anything is allocated for the body.
    std::optional<std::string> Next();

    std::size_t Buffered() const { return m_buffer.size() - m_start; }

private:
    std::uint32_t m_maxLength;
    std::string m_buffer;
    std::size_t m_start = 0; // first byte not yet handed out
};

} // namespace TestServer
