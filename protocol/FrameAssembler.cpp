/*
 * Fills a frame in two stages, length then body, as the caller writes into Missing() and reports
 * the bytes through Advance().
 */
#include "protocol/FrameAssembler.h"

#include <stdexcept>
#include <string>
#include <utility>

void CFrameAssembler::Reset() {
    m_lengthRead = 0;
    m_body = {};
    m_bodyRead = 0;
}

std::span<char> CFrameAssembler::Missing() {
    if (m_lengthRead < LengthBytes)
        return std::span<char>(m_length).subspan(m_lengthRead);
    return std::span<char>(m_body).subspan(m_bodyRead);
}

void CFrameAssembler::Advance(std::size_t count) {
    if (m_lengthRead < LengthBytes) {
        m_lengthRead += count;
        if (m_lengthRead == LengthBytes)
            AcceptLength();
        // One call never counts bytes of both stages, since Missing() offered only the rest of the
        // length.
        return;
    }
    m_bodyRead += count;
}

void CFrameAssembler::AcceptLength() {
    std::uint32_t length = 0;
    // The lowest byte comes first: 10 01 00 00 in hex gives 0x110, or 272.
    for (std::size_t i = 0; i < LengthBytes; ++i)
        length |= static_cast<std::uint32_t>(static_cast<unsigned char>(m_length[i])) << (8 * i);
    if (length > m_maxLength) {
        // Resetting before the throw leaves no half-accepted frame behind.
        Reset();
        throw std::length_error("The peer announced a message of " + std::to_string(length) +
                                " bytes, more than the limit of " + std::to_string(m_maxLength) +
                                " bytes.");
    }
    // A length of 0 leaves the body empty, so the frame is complete at once.
    m_body.resize(length);
}

std::vector<char> CFrameAssembler::TakeBody() {
    std::vector<char> body = std::exchange(m_body, {});
    m_lengthRead = 0;
    m_bodyRead = 0;
    return body;
}
