/*
 * Tests the assembler that cuts a byte stream into length-prefixed bodies. Frame builds the wire
 * form, and Feed plays the receiving side: it asks for the gap to fill, copies bytes in, reports
 * how many, and takes each body as soon as it is complete.
 */
#include "protocol/FrameAssembler.h"

#include <algorithm>
#include <cstring>
#include <gtest/gtest.h>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// The length goes first in four bytes, low byte first, and doesn't count itself: 300 is sent as 2C
// 01 00 00.
std::string Frame(const std::string& body) {
    const auto n = static_cast<std::uint32_t>(body.size());
    std::string frame{static_cast<char>(n), static_cast<char>(n >> 8), static_cast<char>(n >> 16),
                      static_cast<char>(n >> 24)};
    return frame + body;
}

// Feeds bytes in pieces of at most `piece`, collecting every completed body.
std::vector<std::string> Feed(CFrameAssembler& frames, const std::string& bytes,
                              std::size_t piece) {
    std::vector<std::string> bodies;
    std::size_t at = 0;
    while (at < bytes.size()) {
        const auto gap = frames.Missing();
        // A step is also bounded by the gap, so it can't run past the current length or body into
        // the next frame.
        const std::size_t count = std::min({piece, gap.size(), bytes.size() - at});
        std::memcpy(gap.data(), bytes.data() + at, count);
        frames.Advance(count);
        at += count;
        if (frames.Complete()) {
            const auto body = frames.TakeBody();
            bodies.emplace_back(body.begin(), body.end());
        }
    }
    return bodies;
}

TEST(FrameAssembler, BodiesComeOutWholeHoweverTheBytesArrive) {
    const std::string stream = Frame("first body") + Frame("") + Frame(std::string(300, 'x'));
    // The sizes end inside the length, exactly after it and one byte beyond it; 1000 offers more
    // than any gap takes.
    for (std::size_t piece : {1u, 3u, 4u, 5u, 1000u}) {
        CFrameAssembler frames;
        EXPECT_EQ(Feed(frames, stream, piece),
                  (std::vector<std::string>{"first body", "", std::string(300, 'x')}))
            << "pieces of " << piece;
        EXPECT_FALSE(frames.InFrame());
    }
}

TEST(FrameAssembler, LengthAboveTheLimitIsRefusedBeforeAnythingIsAllocated) {
    CFrameAssembler frames(64);
    EXPECT_EQ(Feed(frames, Frame(std::string(64, 'a')), 7),
              (std::vector<std::string>{std::string(64, 'a')}));
    // The limit itself, 64, passed above; one more byte is refused. Only the four length bytes are
    // fed, so no body is needed to trigger the error, and the assembler must then accept a new
    // frame.
    for (const std::uint32_t length : {65u, 0xFFFFFFFFu}) {
        const std::string bytes{static_cast<char>(length), static_cast<char>(length >> 8),
                                static_cast<char>(length >> 16), static_cast<char>(length >> 24)};
        EXPECT_THROW(Feed(frames, bytes, 4), std::length_error) << length;
        EXPECT_FALSE(frames.InFrame());
        EXPECT_EQ(frames.Missing().size(), 4u) << "ready for a new length";
    }
    EXPECT_EQ(CFrameAssembler::DefaultMaxLength, 16u * 1024 * 1024);
}

TEST(FrameAssembler, ResetDropsAFrameUnderWay) {
    CFrameAssembler frames;
    const std::string frame = Frame("abcdef");
    // Six bytes are the length and two of the six body bytes, which leaves the frame half read.
    Feed(frames, frame.substr(0, 6), 6);
    EXPECT_TRUE(frames.InFrame());
    frames.Reset();
    EXPECT_EQ(Feed(frames, Frame("next"), 2), (std::vector<std::string>{"next"}));
}

} // namespace
