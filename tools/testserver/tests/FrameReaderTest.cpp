/*
 * Checks that a byte stream cut at arbitrary points yields the same message bodies, that a length
 * over the limit is refused, and that an encoded message starts with its own size. Feed drives the
 * first check by alternating Append and Next, as a socket loop would; the other tests build their
 * bytes by hand.
 */
#include "tools/testserver/FrameReader.h"

#include "protocol/Message.h"
#include "tools/testserver/tests/TestTypes.h"

#include <gtest/gtest.h>
#include <stdexcept>

using TestServer::CFrameReader;
using TestServer::EncodeLength;

namespace {

// The reader is drained after each chunk because one chunk can complete several frames or none.
// The step must be above 0, or the loop never advances.
std::vector<std::string> Feed(CFrameReader& reader, const std::string& stream, std::size_t step) {
    std::vector<std::string> bodies;
    for (std::size_t at = 0; at < stream.size(); at += step) {
        reader.Append(stream.data() + at, std::min(step, stream.size() - at));
        while (auto body = reader.Next())
            bodies.push_back(*body);
    }
    return bodies;
}

} // namespace

TEST(FrameReader, SameBodiesHoweverTheBytesArrive) {
    const std::vector<std::string> bodies = {"abc", "", std::string(3000, 'x'), "\x01\x00\x02"};
    std::string stream;
    for (const auto& body : bodies)
        stream += EncodeLength(static_cast<std::uint32_t>(body.size())) + body;
    // Steps 1 and 3 cut through the four-byte length itself; 4096 exceeds the whole stream, so
    // everything arrives at once.
    for (std::size_t step :
         {std::size_t(1), std::size_t(3), std::size_t(5), std::size_t(4096), stream.size()}) {
        CFrameReader reader;
        EXPECT_EQ(Feed(reader, stream, step), bodies) << "step " << step;
        EXPECT_EQ(reader.Buffered(), 0u);
    }
}

TEST(FrameReader, LengthAboveTheLimitFailsBeforeTheBody) {
    CFrameReader reader(8);
    const std::string eight = EncodeLength(8) + "12345678";
    reader.Append(eight.data(), eight.size());
    EXPECT_EQ(reader.Next(), "12345678");
    // The limit is inclusive: 8 passed above, 9 throws with no body byte appended.
    const std::string nine = EncodeLength(9);
    reader.Append(nine.data(), nine.size());
    EXPECT_THROW(reader.Next(), std::length_error);

    CFrameReader standard;
    const std::string huge = EncodeLength(0xFFFFFFFFu);
    standard.Append(huge.data(), huge.size());
    EXPECT_THROW(standard.Next(), std::length_error);
}

TEST(FrameReader, EncodeFramePutsTheSizeInFront) {
    CMessageFactory factory;
    RegisterLobbyTypes(factory);
    auto result = factory.CreateMessage(nullptr, 1);
    result->SetInt("srcMsgId", 7);
    result->SetInt("resultCode", 2);
    result->SetString("text", "1001");
    const std::string frame = TestServer::EncodeFrame(*result);
    ASSERT_EQ(frame.size(), 4u + result->Size());
    EXPECT_EQ(frame.substr(0, 4), EncodeLength(result->Size()));
    // The explicit size 2 keeps the zero byte, which would otherwise end the literal.
    EXPECT_EQ(frame.substr(4, 2), std::string("\x01\x00", 2));
}
