/*
 * Checks single messages: their wire bytes, field access by name, reply matching, text dump and
 * cloning. Messages come from the fixture's factory, whose counter decides their ids, so tests
 * that need a known id set the counter first. The expected bytes show the layout the other tests
 * build on: a two-byte type, a four-byte id, then the fields, low byte first.
 */
#include "protocol/Message.h"

#include "TestMessages.h"
#include "protocol/ByteInStream.h"
#include "protocol/ByteOutStream.h"
#include "protocol/MessageFactory.h"
#include "protocol/Session.h"

#include <gtest/gtest.h>

using namespace Poker;

namespace {

class MessageTest : public ::testing::Test {
protected:
    MessageTest() { RegisterTestTypes(factory); }

    // The factory hands out the number after its last one, so setting the counter to id - 1 yields
    // id. Pass at least 1, because 0 is skipped and would give a message with id 1.
    std::unique_ptr<CMessage> Make(int typeId, std::uint32_t id) {
        factory.SetLastMessageId(id - 1);
        return factory.CreateMessage(nullptr, typeId);
    }

    static std::string Save(const CMessage& message) {
        CByteOutStream out;
        message.Save(out);
        // Size is computed apart from Save, so each saved message also checks that the two agree.
        EXPECT_EQ(message.Size(), out.size());
        return out.bytes();
    }

    CMessageFactory factory;
};

} // namespace

TEST_F(MessageTest, GoldenBytes) {
    EXPECT_EQ(Save(*Make(8, 5)), Bytes({0x08, 0, 0x05, 0, 0, 0}));

    auto leave = Make(10, 1);
    // 258 is 0x0102, so its two low bytes come out as 02 01 and show the byte order.
    leave->SetInt("tableId", 258);
    EXPECT_EQ(Save(*leave), Bytes({0x0A, 0, 0x01, 0, 0, 0, 0x02, 0x01, 0, 0}));
}

TEST_F(MessageTest, LoadReadsIdAndFlagsEveryField) {
    auto result = factory.CreateMessage(nullptr, 1);
    // The body starts at the message id. The type is missing because it was needed earlier, to
    // choose which message to create.
    const std::string body = Bytes({9, 0, 0, 0, 7, 0, 0, 0, 3, 2, 0, 'o', 'k'});
    CByteInStream in(body.data(), body.size());
    result->Load(in);
    // The loaded id replaces the one the factory gave at creation.
    EXPECT_EQ(result->MessageId(), 9u);
    EXPECT_EQ(result->GetInt("srcMsgId"), 7);
    EXPECT_EQ(result->GetInt("resultCode"), 3);
    EXPECT_EQ(result->GetString("text"), "ok");
    for (const char* name : {"srcMsgId", "resultCode", "text"})
        EXPECT_TRUE(result->Field(name).IsSet()) << name;
}

TEST_F(MessageTest, IsReplyTo) {
    auto result = factory.CreateMessage(nullptr, 1);
    result->SetInt("srcMsgId", 7);
    auto request7 = Make(10, 7);
    auto request8 = Make(10, 8);
    EXPECT_TRUE(result->IsReplyTo(request7.get()));
    EXPECT_FALSE(result->IsReplyTo(request8.get()));
    EXPECT_FALSE(result->IsReplyTo(nullptr));
    EXPECT_TRUE(result->IsReplyTo(7u));

    auto ping = factory.CreateMessage(nullptr, 8); // has no "srcMsgId"
    EXPECT_FALSE(ping->IsReplyTo(request7.get()));
    EXPECT_FALSE(ping->IsReplyTo(7u));

    auto zero = factory.CreateMessage(nullptr, 1); // "srcMsgId" 0
    // The two zeros are equal, yet 0 stands for no request, which fits the factory never handing
    // out 0 as an id.
    EXPECT_FALSE(zero->IsReplyTo(0u));
}

TEST_F(MessageTest, UnknownFieldNamesTypeAndField) {
    auto leave = factory.CreateMessage(nullptr, 10);
    try {
        leave->Field("seatIdx");
        FAIL() << "no exception";
    } catch (const std::logic_error& e) {
        EXPECT_STREQ(e.what(), "ERROR: unknown field: LeaveTable.seatIdx");
    }
    // LeaveTable has no field at index 5, and asking for its name throws rather than returning an
    // empty one.
    EXPECT_THROW(leave->Type().FieldName(5), std::out_of_range);
    EXPECT_EQ(leave->Type().FieldName(0), "tableId");
}

TEST_F(MessageTest, WrongValueKindIsLogicError) {
    auto sit = factory.CreateMessage(nullptr, 11);
    try {
        sit->GetString("cash");
        FAIL() << "no exception";
    } catch (const std::logic_error& e) {
        // Searching backwards from position 0 can match just at the start, so this tests the
        // prefix and leaves the rest of the wording open.
        EXPECT_EQ(std::string(e.what()).rfind("ERROR: ", 0), 0u) << e.what();
    }
    EXPECT_THROW(sit->SetInt("password", 1), std::logic_error);
    EXPECT_THROW(sit->GetBool("tableId"), std::logic_error);
}

// The handle 0x1234 prints as sid=4660. The size is 2 + 4 bytes of header, three four-byte
// numbers, and a two-byte length with the password's 7 letters: 27. The mask has eight stars for
// these seven letters, so it does not follow the length.
TEST_F(MessageTest, ToStringFormatAndMasksSecrets) {
    CSession session(reinterpret_cast<const void*>(0x1234));
    factory.SetLastMessageId(2);
    auto sit = factory.CreateMessage(&session, 11);
    sit->SetInt("tableId", 4);
    sit->SetString("password", "hunter2");
    const std::string text = sit->ToString();
    EXPECT_EQ(text, "MESSAGE SitDown[ id=3 sid=4660 size=27 ]\n"
                    "   tableId = [int] 4\n"
                    "   seatIdx = [int] 0\n"
                    "   cash = [int] 0\n"
                    "   password = ********");
    EXPECT_EQ(text.find("hunter2"), std::string::npos);
}

// A session token logs in as well as a password does.
TEST_F(MessageTest, ToStringMasksSessionTokens) {
    const struct {
        int typeId;
        const char* field;
    } cases[] = {{4, "oldAuth"}, {58, "auth"}, {59, "oldAuth"}, {112, "auth"}};
    CSession session;
    for (const auto& c : cases) {
        // Taken from the global factory instead of the fixture's, so the masking is checked on the
        // types registered there.
        auto message = TheMessageFactory.CreateMessage(&session, c.typeId);
        message->SetString(c.field, "token-9f3a");
        const std::string text = message->ToString();
        EXPECT_NE(text.find(std::string(c.field) + " = ********"), std::string::npos) << text;
        EXPECT_EQ(text.find("token-9f3a"), std::string::npos) << text;
    }
}

TEST_F(MessageTest, ClonesKeepBytesSessionAndId) {
    CSession session;
    auto sit = factory.CreateMessage(&session, 11);
    sit->SetInt("tableId", 77);
    sit->SetInt("seatIdx", 3);
    sit->SetInt("cash", -100);
    sit->SetString("password", "p w");

    auto clone = sit->Clone();
    // The factory passed in does not give the copy a number of its own: the source's id is
    // expected on both clones.
    auto viaFactory = CloneMessage(sit.get(), factory);
    for (const auto* copy : {clone.get(), viaFactory.get()}) {
        EXPECT_EQ(Save(*copy), Save(*sit));
        EXPECT_EQ(copy->Session(), &session);
        EXPECT_EQ(copy->MessageId(), sit->MessageId());
        // The wire bytes carry no mark for a field having been set, so the byte comparison above
        // cannot show whether the flag was copied.
        EXPECT_TRUE(copy->Field("seatIdx").IsSet());
    }
    EXPECT_EQ(CloneMessage(nullptr, factory), nullptr);
}
