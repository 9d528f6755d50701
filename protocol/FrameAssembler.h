#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

// Puts one length-prefixed frame together from bytes that arrive in any
// pieces: four bytes of length (u32, little-endian, not counting themselves),
// then that many bytes of body. The client's connections and the test server
// both read with it. Owned and used by one thread.
//
// The announced length is bounded: the largest messages of the protocol (a
// configuration with its XML documents, a full table list) stay far below a
// megabyte, so a larger announcement is a broken or hostile peer. It is
// refused before anything is allocated for it, and no peer can make the
// client reserve gigabytes with four bytes.
class CFrameAssembler {
public:
    static constexpr std::uint32_t DefaultMaxLength = 16u * 1024 * 1024;

    explicit CFrameAssembler(std::uint32_t maxLength = DefaultMaxLength) : m_maxLength(maxLength) {}

    // Forgets a frame under way and frees its body.
    void Reset();
    // True once a byte of a frame has arrived and until its body is taken.
    bool InFrame() const { return m_lengthRead > 0; }
    bool Complete() const { return m_lengthRead == LengthBytes && m_bodyRead == m_body.size(); }
    // The bytes of the frame under way that have arrived, length included.
    std::size_t Received() const { return m_lengthRead + m_bodyRead; }

    // Where the next bytes of the frame go: the rest of the length, then the
    // rest of the body; empty when the frame is complete.
    std::span<char> Missing();
    // Counts count bytes written at the front of Missing(). Completing a
    // length above the limit throws std::length_error.
    void Advance(std::size_t count);
    // The body of a complete frame; the assembler is ready for the next one.
    std::vector<char> TakeBody();

private:
    static constexpr std::size_t LengthBytes = 4;

    void AcceptLength();

    std::uint32_t m_maxLength;
    std::array<char, LengthBytes> m_length{};
    std::size_t m_lengthRead = 0;
    std::vector<char> m_body;
    std::size_t m_bodyRead = 0;
};
