#pragma once

#include "protocol/ByteInStream.h"
#include "protocol/ByteOutStream.h"
#include "protocol/Serializable.h"
#include "protocol/TextConverter.h"

#include <cstdint>
#include <gtest/gtest.h>
#include <string>

// The bytes a record writes; checks that Size agrees with them.
inline std::string Saved(const Poker::ISerializable& record) {
    Poker::CByteOutStream out;
    record.Save(out);
    EXPECT_EQ(record.Size(), out.size()) << record.ToString();
    return out.bytes();
}

// Loads `bytes` into `record` from a stream that throws at the end of its
// data, and checks that the record read every byte.
inline void LoadInto(Poker::ISerializable& record, const std::string& bytes) {
    Poker::CByteInStream in(bytes.data(), bytes.size());
    record.Load(in);
    EXPECT_EQ(in.Remaining(), 0u) << record.ToString();
}

template <class R> R Loaded(const std::string& bytes) {
    R record;
    LoadInto(record, bytes);
    return record;
}

// A record written and read back into a default one.
template <class R> R RoundTrip(const R& record) {
    R copy = Loaded<R>(Saved(record));
    EXPECT_EQ(Saved(copy), Saved(record));
    EXPECT_EQ(copy.ToString(), record.ToString());
    return copy;
}

// Expected wire bytes, field by field.
class Wire {
public:
    Wire& I8(int value) { return Put(value, 1); }
    Wire& I16(int value) { return Put(value, 2); }
    Wire& I32(std::int64_t value) { return Put(value, 4); }
    Wire& Str(const std::string& text) {
        I16(static_cast<int>(text.size()));
        m_bytes += text;
        return *this;
    }
    operator std::string() const { return m_bytes; }
    std::string Bytes() const { return m_bytes; }

private:
    Wire& Put(std::int64_t value, int width) {
        for (int i = 0; i < width; ++i)
            m_bytes.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
        return *this;
    }
    std::string m_bytes;
};

// Dumps read the built-in converter texts, whatever another test applied.
class RecordTextTest : public ::testing::Test {
protected:
    void SetUp() override { InitTextConverters(); }
};
