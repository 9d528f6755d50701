/*
 * Writes and reads the one-byte element count before a short list, with a limit set by how the
 * reader takes the byte.
 */
#include "protocol/RecordWire.h"

#include <stdexcept>
#include <string>

namespace Poker {

namespace {

std::size_t MaxByteCount(ByteCount form) {
    return form == ByteCount::Unsigned ? 255 : 127;
}

} // namespace

void SaveByteCount(std::ostream& os, std::size_t count, ByteCount form, const char* what) {
    if (count > MaxByteCount(form))
        throw std::length_error("ERROR: too many " + std::string(what) +
                                " for a one-byte count: " + std::to_string(count));
    TheSerializer<unsigned char>.Save(os, static_cast<unsigned char>(count));
}

// A byte of 200 gives 200 elements as Unsigned but 0 as Signed; a short read that does not throw
// also gives 0.
std::size_t LoadByteCount(std::istream& is, ByteCount form) {
    unsigned char count = 0;
    TheSerializer<unsigned char>.Load(is, count);
    // As a signed byte, 128 and up are negative: no elements.
    return count <= MaxByteCount(form) ? count : 0;
}

} // namespace Poker
