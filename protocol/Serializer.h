#pragma once

#include "protocol/Serializable.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <istream>
#include <ostream>
#include <stdexcept>
#include <string>
#include <type_traits>

namespace Poker {

// Longest text on the wire; longer texts are cut on write and clamped on read.
inline constexpr std::uint32_t MaxWireStringLength = 32767;
// Most elements a reader accepts in a record list.
inline constexpr std::uint32_t MaxWireVectorLength = 2048;

inline constexpr const char* VectorTooLongText =
    "ERROR: The maximum length of serialized vector exceed";

namespace detail {

// Raw byte transfer through the stream's buffer. This skips the per-call
// sentry of write/read (the protocol writes many small values) but keeps their
// outcome: a short transfer sets the stream's state, which throws where the
// stream was told to.
inline void WriteBytes(std::ostream& os, const char* data, std::size_t count) {
    auto* buffer = os.rdbuf();
    if (!buffer || buffer->sputn(data, static_cast<std::streamsize>(count)) !=
                       static_cast<std::streamsize>(count))
        os.setstate(std::ios::badbit);
}

// Returns the number of bytes read.
inline std::size_t ReadBytes(std::istream& is, char* data, std::size_t count) {
    auto* buffer = is.rdbuf();
    const std::streamsize got =
        buffer ? buffer->sgetn(data, static_cast<std::streamsize>(count)) : 0;
    if (got != static_cast<std::streamsize>(count))
        is.setstate(std::ios::eofbit | std::ios::failbit);
    return static_cast<std::size_t>(got);
}

template <class U> void WriteLittleEndian(std::ostream& os, U value) {
    using Unsigned = std::make_unsigned_t<U>;
    auto bits = static_cast<Unsigned>(value);
    char bytes[sizeof(U)];
    for (std::size_t i = 0; i < sizeof(U); ++i)
        bytes[i] = static_cast<char>((bits >> (8 * i)) & 0xFFu);
    WriteBytes(os, bytes, sizeof(U));
}

// A short read leaves the missing bytes zero, so a stream that does not throw
// never yields uninitialised values.
template <class U> U ReadLittleEndian(std::istream& is) {
    using Unsigned = std::make_unsigned_t<U>;
    unsigned char bytes[sizeof(U)] = {};
    ReadBytes(is, reinterpret_cast<char*>(bytes), sizeof(U));
    std::uint64_t bits = 0;
    for (std::size_t i = 0; i < sizeof(U); ++i)
        bits |= static_cast<std::uint64_t>(bytes[i]) << (8 * i);
    return static_cast<U>(static_cast<Unsigned>(bits));
}

template <class T> struct IntegerTypeText;
template <> struct IntegerTypeText<int> { static constexpr const char* text = "int"; };
template <> struct IntegerTypeText<unsigned int> {
    static constexpr const char* text = "unsigned int";
};
template <> struct IntegerTypeText<short> { static constexpr const char* text = "short"; };
template <> struct IntegerTypeText<unsigned short> {
    static constexpr const char* text = "unsigned short";
};

inline std::string PrintTyped(const char* typeText, long long value) {
    return std::string("[") + typeText + "] " + std::to_string(value);
}

} // namespace detail

// Stateless writer and reader of one value type. The instances are constant
// data (TheSerializer<T>), usable from any thread at once.
template <class T> class CSerializer {
    static_assert(std::is_same_v<T, int> || std::is_same_v<T, unsigned int> ||
                      std::is_same_v<T, short> || std::is_same_v<T, unsigned short>,
                  "no wire form for this type");

public:
    constexpr CSerializer() = default;
    virtual void Save(std::ostream& os, const T& value) const {
        detail::WriteLittleEndian(os, value);
    }
    virtual void Load(std::istream& is, T& value) const { value = detail::ReadLittleEndian<T>(is); }
    virtual std::uint32_t Size(const T&) const { return sizeof(T); }
    virtual std::string Print(const T& value) const {
        return detail::PrintTyped(detail::IntegerTypeText<T>::text, value);
    }
};

template <> class CSerializer<char> {
public:
    constexpr CSerializer() = default;
    virtual void Save(std::ostream& os, const char& value) const {
        detail::WriteLittleEndian(os, value);
    }
    virtual void Load(std::istream& is, char& value) const {
        value = detail::ReadLittleEndian<char>(is);
    }
    virtual std::uint32_t Size(const char&) const { return 1; }
    virtual std::string Print(const char& value) const { return std::string(1, value); }
};

template <> class CSerializer<unsigned char> {
public:
    constexpr CSerializer() = default;
    virtual void Save(std::ostream& os, const unsigned char& value) const {
        detail::WriteLittleEndian(os, value);
    }
    virtual void Load(std::istream& is, unsigned char& value) const {
        value = detail::ReadLittleEndian<unsigned char>(is);
    }
    virtual std::uint32_t Size(const unsigned char&) const { return 1; }
    virtual std::string Print(const unsigned char& value) const {
        return std::string("[unsigned char] ") + static_cast<char>(value);
    }
};

template <> class CSerializer<bool> {
public:
    constexpr CSerializer() = default;
    virtual void Save(std::ostream& os, const bool& value) const {
        detail::WriteLittleEndian<char>(os, value ? 1 : 0);
    }
    virtual void Load(std::istream& is, bool& value) const {
        value = detail::ReadLittleEndian<char>(is) != 0;
    }
    virtual std::uint32_t Size(const bool&) const { return 1; }
    virtual std::string Print(const bool& value) const { return value ? "true" : "false"; }
};

template <> class CSerializer<std::string> {
public:
    constexpr CSerializer() = default;
    virtual void Save(std::ostream& os, const std::string& value) const;
    virtual void Load(std::istream& is, std::string& value) const;
    virtual std::uint32_t Size(const std::string& value) const {
        return static_cast<std::uint32_t>(
                   std::min<std::size_t>(value.size(), MaxWireStringLength)) +
               2;
    }
    virtual std::string Print(const std::string& value) const { return value; }
};

template <> class CSerializer<ISerializable> {
public:
    constexpr CSerializer() = default;
    virtual void Save(std::ostream& os, const ISerializable& value) const { value.Save(os); }
    virtual void Load(std::istream& is, ISerializable& value) const { value.Load(is); }
    virtual std::uint32_t Size(const ISerializable& value) const { return value.Size(); }
    virtual std::string Print(const ISerializable& value) const { return value.ToString(); }
};

template <class T> inline constexpr CSerializer<T> TheSerializer{};

// Holds a T, sends it as the narrower W. Reading widens by sign extension for
// char and short, by zero extension for the unsigned types, and to true for
// any non-zero byte when T is bool.
template <class T, class W> class CAsSerializer : public CSerializer<T> {
    static_assert(sizeof(W) < sizeof(T) || std::is_same_v<T, bool>, "W must be narrower than T");

public:
    constexpr CAsSerializer() = default;
    void Save(std::ostream& os, const T& value) const override {
        TheSerializer<W>.Save(os, static_cast<W>(value));
    }
    void Load(std::istream& is, T& value) const override {
        W wire{};
        TheSerializer<W>.Load(is, wire);
        if constexpr (std::is_same_v<T, bool>)
            value = wire != 0;
        else if constexpr (std::is_same_v<W, char>)
            value = static_cast<T>(static_cast<signed char>(wire)); // char may be unsigned
        else
            value = static_cast<T>(wire);
    }
    std::uint32_t Size(const T&) const override { return sizeof(W); }
};

template <class T, class W> inline constexpr CAsSerializer<T, W> TheAsSerializer{};

} // namespace Poker
