#pragma once

#include <cstddef>
#include <istream>
#include <streambuf>

namespace Poker {

// An input stream over bytes the caller keeps alive. It throws on end of
// data, failure and bad state, so a reader can never run past the buffer.
class CByteInStream : public std::istream {
public:
    CByteInStream(const char* data, std::size_t size)
        : std::istream(nullptr), m_buffer(data, size) {
        rdbuf(&m_buffer);
        exceptions(std::ios::eofbit | std::ios::failbit | std::ios::badbit);
    }

    // Bytes not yet read.
    std::size_t Remaining() const { return m_buffer.Remaining(); }

private:
    class Buffer : public std::streambuf {
    public:
        Buffer(const char* data, std::size_t size) {
            char* begin = const_cast<char*>(data); // read-only: no put area is ever set
            setg(begin, begin, begin + size);
        }
        std::size_t Remaining() const { return static_cast<std::size_t>(egptr() - gptr()); }
    };

    Buffer m_buffer;
};

} // namespace Poker
