/*
 * Collects whatever is written through the ostream interface in a growing string that the caller
 * can read back without a copy. The nested buffer sets no put area, so single characters arrive
 * through overflow and blocks through xsputn.
 */
#pragma once

#include <ostream>
#include <streambuf>
#include <string>

namespace Poker {

// An output stream that appends to a byte buffer of its own.
class CByteOutStream : public std::ostream {
public:
    // The buffer member is constructed after the ostream base, so it is attached here; rdbuf also
    // clears the badbit left by the null buffer.
    CByteOutStream() : std::ostream(nullptr) { rdbuf(&m_buffer); }

    void reserve(std::size_t size) { m_buffer.bytes.reserve(size); }
    void clear_bytes() { m_buffer.bytes.clear(); }
    const char* data() const { return m_buffer.bytes.data(); }
    std::size_t size() const { return m_buffer.bytes.size(); }
    const std::string& bytes() const { return m_buffer.bytes; }

private:
    struct Buffer : std::streambuf {
        std::string bytes;
        std::streamsize xsputn(const char* s, std::streamsize n) override {
            bytes.append(s, static_cast<std::size_t>(n));
            return n;
        }
        int_type overflow(int_type c) override {
            if (!traits_type::eq_int_type(c, traits_type::eof()))
                bytes.push_back(traits_type::to_char_type(c));
            return traits_type::not_eof(c);
        }
    };

    Buffer m_buffer;
};

} // namespace Poker
