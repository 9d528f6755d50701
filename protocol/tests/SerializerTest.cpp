/*
 * Pins the byte layout and printed text of the basic serializers for integers, bool, narrowed
 * values and strings. The wire tests go through two helpers, Saved for value to bytes and Loaded
 * for bytes to value, and compare with literal bytes, since a plain round trip would miss an error
 * that saving and loading share. The last test drives the input stream itself, because a failed
 * load leaves no value to compare.
 */
#include "protocol/Serializer.h"

#include "TestMessages.h"
#include "protocol/ByteInStream.h"
#include "protocol/ByteOutStream.h"

#include <gtest/gtest.h>

using namespace Poker;

namespace {

// Compares Size with the bytes Save really wrote, so every layout check made through here tests
// Size as well. A mismatch is recorded without stopping, and the bytes still come back.
template <class S, class T> std::string Saved(const S& serializer, const T& value) {
    CByteOutStream out;
    serializer.Save(out, value);
    EXPECT_EQ(serializer.Size(value), out.size());
    return out.bytes();
}

// T appears only in the return type and cannot be deduced, so callers must spell out S before it.
// The extra parentheses around such calls keep the template commas from splitting the macro's
// arguments.
template <class S, class T>
T Loaded(const S& serializer, const std::string& bytes, std::size_t* consumed = nullptr) {
    CByteInStream in(bytes.data(), bytes.size());
    T value{};
    serializer.Load(in, value);
    if (consumed)
        *consumed = bytes.size() - in.Remaining();
    return value;
}

} // namespace

TEST(Serializer, IntegersAreLittleEndianTwosComplement) {
    // -2 is 0xFFFFFFFE in 32 bits, and the lowest byte goes first.
    EXPECT_EQ(Saved(TheSerializer<int>, -2), Bytes({0xFE, 0xFF, 0xFF, 0xFF}));
    EXPECT_EQ(Saved(TheSerializer<short>, short(1)), Bytes({0x01, 0x00}));
    EXPECT_EQ(Saved(TheSerializer<unsigned int>, 0x01020304u), Bytes({4, 3, 2, 1}));
    EXPECT_EQ(Saved(TheSerializer<unsigned short>, (unsigned short)0xABCD), Bytes({0xCD, 0xAB}));
    EXPECT_EQ((Loaded<CSerializer<int>, int>(TheSerializer<int>, Bytes({0xFE, 0xFF, 0xFF, 0xFF}))),
              -2);
}

TEST(Serializer, PrintTexts) {
    EXPECT_EQ(TheSerializer<int>.Print(-7), "[int] -7");
    EXPECT_EQ(TheSerializer<unsigned int>.Print(7u), "[unsigned int] 7");
    EXPECT_EQ(TheSerializer<short>.Print(short(-3)), "[short] -3");
    EXPECT_EQ(TheSerializer<unsigned short>.Print((unsigned short)3), "[unsigned short] 3");
    EXPECT_EQ(TheSerializer<char>.Print('x'), "x");
    EXPECT_EQ(TheSerializer<unsigned char>.Print((unsigned char)'A'), "[unsigned char] A");
    EXPECT_EQ(TheSerializer<bool>.Print(true), "true");
    EXPECT_EQ((TheAsSerializer<int, char>.Print(3)), "[int] 3");
    EXPECT_EQ((TheAsSerializer<bool, char>.Print(false)), "false");
}

TEST(Serializer, NarrowingExtendsBySignednessOfWireType) {
    const std::string ff = Bytes({0xFF});
    // The same byte 0xFF gives -1 through char and 255 through unsigned char: the wire type, not
    // the int it is loaded into, decides how the upper bits are filled.
    EXPECT_EQ((Loaded<CAsSerializer<int, char>, int>(TheAsSerializer<int, char>, ff)), -1);
    EXPECT_EQ((Loaded<CAsSerializer<unsigned, unsigned char>, unsigned>(
                  TheAsSerializer<unsigned, unsigned char>, ff)),
              255u);
    EXPECT_EQ(
        (Loaded<CAsSerializer<int, short>, int>(TheAsSerializer<int, short>, Bytes({0xFF, 0xFF}))),
        -1);
    EXPECT_EQ((Loaded<CAsSerializer<unsigned, unsigned short>, unsigned>(
                  TheAsSerializer<unsigned, unsigned short>, Bytes({0xFF, 0xFF}))),
              65535u);
    // 0xFF also loads as true, although saving true writes 1.
    EXPECT_TRUE((Loaded<CSerializer<bool>, bool>(TheSerializer<bool>, ff)));
    EXPECT_TRUE((Loaded<CAsSerializer<bool, char>, bool>(TheAsSerializer<bool, char>, ff)));
    EXPECT_EQ(Saved(TheSerializer<bool>, true), Bytes({1}));
    EXPECT_EQ((Saved(TheAsSerializer<bool, char>, true)), Bytes({1}));
    // Out-of-range values keep their low bits.
    const std::string wire = Saved(TheAsSerializer<int, char>, 300);
    // 300 is 0x12C. The byte kept is 0x2C, which is 44, and its top bit is clear, so it loads as a
    // positive number.
    EXPECT_EQ((Loaded<CAsSerializer<int, char>, int>(TheAsSerializer<int, char>, wire)), 44);
}

TEST(Serializer, StringWireForm) {
    EXPECT_EQ(Saved(TheSerializer<std::string>, std::string()), Bytes({0, 0}));

    // A string is a two-byte count followed by its characters, and at most 32767 of them are
    // written. So 40000 characters become 2 + 32767 = 32769 bytes, with the count 0x7FFF stored as
    // FF 7F. Size has to apply the same limit.
    const std::string big(40000, 'q');
    const std::string wire = Saved(TheSerializer<std::string>, big);
    ASSERT_EQ(wire.size(), 32769u);
    EXPECT_EQ(wire.substr(0, 2), Bytes({0xFF, 0x7F}));
    EXPECT_EQ(TheSerializer<std::string>.Size(big), 32769u);
}

TEST(Serializer, StringLoadStopsAtZeroButConsumesCount) {
    std::size_t consumed = 0;
    // The count 5 covers a, b, the zero, c and d. The text ends at the zero, yet 2 + 5 = 7 bytes
    // are consumed, so a following field would still be read from its proper place.
    const auto text = Loaded<CSerializer<std::string>, std::string>(
        TheSerializer<std::string>, Bytes({5, 0, 'a', 'b', 0, 'c', 'd'}), &consumed);
    EXPECT_EQ(text, "ab");
    EXPECT_EQ(consumed, 7u);
}

TEST(Serializer, StringLoadClampsOverlongCount) {
    // Count 40000 (0x9C40): only 32767 bytes belong to the text.
    std::string wire = Bytes({0x40, 0x9C}) + std::string(40000, 'z');
    std::size_t consumed = 0;
    const auto text =
        Loaded<CSerializer<std::string>, std::string>(TheSerializer<std::string>, wire, &consumed);
    EXPECT_EQ(text.size(), 32767u);
    // The remaining 7233 characters stay unread in the stream.
    EXPECT_EQ(consumed, 2u + 32767u);
}

TEST(Serializer, TruncatedInputThrowsStreamFailure) {
    // Three bytes are one short of an int, the string promises five characters but has two, and
    // the last case has nothing at all.
    const std::string cases[] = {Bytes({1, 2, 3}), Bytes({5, 0, 'a', 'b'}), Bytes({})};
    for (const auto& bytes : cases) {
        CByteInStream in(bytes.data(), bytes.size());
        std::string text;
        int value = 0;
        // The length 4 is what marks the string case, so an int case added here must not be four
        // bytes long.
        if (bytes.size() == 4)
            EXPECT_THROW(TheSerializer<std::string>.Load(in, text), std::ios_base::failure);
        else
            EXPECT_THROW(TheSerializer<int>.Load(in, value), std::ios_base::failure);
    }
}
