#pragma once

#include "protocol/FrameAssembler.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

namespace Poker {
class CMessage;
}

namespace TestServer {

// The client's own limit: no real message comes near it.
inline constexpr std::uint32_t MaxFrameLength = CFrameAssembler::DefaultMaxLength;

// The frame of a message on the wire: its serialized size as u32
// little-endian, then the message.
std::string EncodeFrame(const Poker::CMessage& message);
std::string EncodeLength(std::uint32_t length);

// Cuts a byte stream into frame bodies, however the bytes arrive, with the
// client's frame assembler. Owned and used by one thread.
class CFrameReader {
public:
    explicit CFrameReader(std::uint32_t maxLength = MaxFrameLength) : m_frame(maxLength) {}

    void Append(const char* data, std::size_t size) { m_pending.append(data, size); }

    // The body of the next complete frame, or none while it is still
    // incomplete. An announced length above the limit throws
    // std::length_error before anything is allocated for the body.
    std::optional<std::string> Next();

    // Bytes appended and not yet handed out in a body.
    std::size_t Buffered() const { return m_pending.size() - m_start + m_frame.Received(); }

private:
    CFrameAssembler m_frame;
    std::string m_pending;
    std::size_t m_start = 0; // first byte of m_pending not yet given to m_frame
};

} // namespace TestServer
