/*
 * Checks how the factory numbers messages, creates them by type id and restores them from bytes.
 * The test framework builds a new fixture for each test, so each starts with the test types
 * registered and the id counter untouched. Creation draws ids from that counter, while restoring
 * takes the id from the bytes.
 */
#include "protocol/MessageFactory.h"

#include "TestMessages.h"
#include "protocol/ByteInStream.h"

#include <gtest/gtest.h>
#include <set>
#include <thread>

using namespace Poker;

namespace {

class FactoryTest : public ::testing::Test {
protected:
    FactoryTest() { RegisterTestTypes(factory); }

    // The stream lives outside the try block, so its position can still be read after the throw
    // and shows how far the factory got.
    void ExpectRestoreError(const std::string& bytes, std::size_t consumed) {
        CByteInStream in(bytes.data(), bytes.size());
        try {
            factory.RestoreFromStream(nullptr, in);
            FAIL() << "no exception";
        } catch (const std::logic_error& e) {
            EXPECT_STREQ(e.what(), "ERROR: Trying restore from stream message of unknown type");
        }
        EXPECT_EQ(bytes.size() - in.Remaining(), consumed);
    }

    CMessageFactory factory;
};

} // namespace

TEST_F(FactoryTest, MessageIdsStartAtOneAndSkipZeroOnWrap) {
    EXPECT_EQ(factory.CreateMessage(nullptr, 8)->MessageId(), 1u);
    EXPECT_EQ(factory.CreateMessage(nullptr, 8)->MessageId(), 2u);
    // The next increment would wrap to 0, which is skipped, so 1 comes out again.
    factory.SetLastMessageId(4294967295u);
    EXPECT_EQ(factory.CreateMessage(nullptr, 8)->MessageId(), 1u);
}

TEST_F(FactoryTest, CreateUnknownType) {
    for (int id : {74, 135, -1}) {
        try {
            factory.CreateMessage(nullptr, id);
            FAIL() << id;
        } catch (const std::logic_error& e) {
            EXPECT_STREQ(e.what(), "ERROR: Trying create message of unknown type");
        }
    }
}

TEST_F(FactoryTest, RestoreUnknownTypeConsumesTypeIdOnly) {
    // The type id is two bytes, low byte first: 0x4A, 0x00 is 74. It is read before the lookup
    // fails, and the three bytes behind it stay in the stream.
    ExpectRestoreError(Bytes({0x4A, 0x00, 1, 2, 3}), 2);
    ExpectRestoreError(Bytes({0xFF, 0xFF, 1, 2, 3}), 2);
}

TEST_F(FactoryTest, RestoreResultLeavesCounterAlone) {
    // Type 1 in two bytes, id 9 in four, srcMsgId 7 in four, a one-byte resultCode and a two-byte
    // text length of 0.
    const std::string bytes = Bytes({1, 0, 9, 0, 0, 0, 7, 0, 0, 0, 0, 0, 0});
    CByteInStream in(bytes.data(), bytes.size());
    auto result = factory.RestoreFromStream(nullptr, in);
    EXPECT_EQ(result->Type().Name(), "Result");
    EXPECT_EQ(result->MessageId(), 9u);
    EXPECT_EQ(result->GetInt("srcMsgId"), 7);
    EXPECT_EQ(result->GetInt("resultCode"), 0);
    EXPECT_EQ(result->GetString("text"), "");
    EXPECT_EQ(factory.LastMessageId(), 0u);
}

TEST_F(FactoryTest, TruncatedFrameThrowsStreamFailure) {
    const std::string full =
        Bytes({11, 0, 1, 0, 0, 0, 1, 0, 0, 0, 2, 0, 0, 0, 3, 0, 0, 0, 2, 0, 'a', 'b'});
    // Cut 0 offers not even a type id. The full length is left out because it would load.
    for (std::size_t cut = 0; cut < full.size(); ++cut) {
        CByteInStream in(full.data(), cut);
        EXPECT_THROW(factory.RestoreFromStream(nullptr, in), std::ios_base::failure) << cut;
    }
}

TEST_F(FactoryTest, DuplicateRegistration) {
    try {
        // The fixture's constructor has already registered a type under id 8.
        factory.Register(std::make_unique<CMessageType>(8, "Again"));
        FAIL() << "no exception";
    } catch (const std::logic_error& e) {
        EXPECT_STREQ(e.what(), "ERROR: Message type already exists!!!");
    }
}

TEST_F(FactoryTest, IdsAreUniqueAcrossThreads) {
    constexpr int Threads = 8, PerThread = 2000;
    // Sized before the threads start, and each worker appends to its own list, so the factory's
    // counter is what they contend for.
    std::vector<std::vector<std::uint32_t>> ids(Threads);
    std::vector<std::thread> workers;
    for (int t = 0; t < Threads; ++t)
        workers.emplace_back([&, t] {
            for (int i = 0; i < PerThread; ++i)
                ids[t].push_back(factory.CreateMessage(nullptr, 8)->MessageId());
        });
    for (auto& w : workers)
        w.join();
    std::set<std::uint32_t> all;
    for (const auto& list : ids)
        all.insert(list.begin(), list.end());
    // An id handed out twice would collapse in the set and leave fewer than 8 * 2000 = 16000.
    EXPECT_EQ(all.size(), std::size_t(Threads * PerThread));
}
