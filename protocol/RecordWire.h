#pragma once

#include "protocol/Serializer.h"

#include <cstddef>
#include <cstdint>
#include <istream>
#include <ostream>

namespace Poker {

// A record lists its fields once, in wire order, as (serializer, member)
// pairs handed to a visitor; Save, Load and Size run that one list with the
// visitors below, so the three can never disagree about order or width.
struct CWireWriter {
    std::ostream& os;
    template <class S, class T> void operator()(const S& serializer, const T& value) const {
        serializer.Save(os, value);
    }
};

struct CWireReader {
    std::istream& is;
    template <class S, class T> void operator()(const S& serializer, T& value) const {
        serializer.Load(is, value);
    }
};

struct CWireSizer {
    std::uint32_t size = 0;
    template <class S, class T> void operator()(const S& serializer, const T& value) {
        size += serializer.Size(value);
    }
};

// Save, Load and Size of a record from its field list, the static member
// template R::WireFields (record, visitor).
template <class R> void SaveWireFields(const R& record, std::ostream& os) {
    CWireWriter writer{os};
    R::WireFields(record, writer);
}

template <class R> void LoadWireFields(R& record, std::istream& is) {
    CWireReader reader{is};
    R::WireFields(record, reader);
}

template <class R> std::uint32_t WireFieldsSize(const R& record) {
    CWireSizer sizer;
    R::WireFields(record, sizer);
    return sizer.size;
}

// How the one-byte element count in front of a short list is read: as an
// unsigned byte, or as a signed byte where zero and below mean no elements.
enum class ByteCount { Unsigned, Signed };

// Writes a one-byte count; a count the byte cannot hold throws
// std::length_error rather than wrapping into a stream that reads back wrong.
void SaveByteCount(std::ostream& os, std::size_t count, ByteCount form, const char* what);
std::size_t LoadByteCount(std::istream& is, ByteCount form);

} // namespace Poker
