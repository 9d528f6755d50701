/*
 * Checks the message factory's whole catalogue: its types and field layouts against a golden
 * listing and fixed counts, and its wire form by saving and restoring messages. FillFields gives a
 * message recognisable values through its field holders, Save turns it into bytes and compares the
 * announced size, and the round trip test saves the restored message again to compare. The factory
 * is one shared object that also numbers messages, so a test expecting an exact message id sets
 * the counter first.
 */
#include "TestMessages.h"
#include "protocol/AnimationEvent.h"
#include "protocol/ByteInStream.h"
#include "protocol/ByteOutStream.h"
#include "protocol/ChatMessageInfo.h"
#include "protocol/Constants.h"
#include "protocol/ListenerInfo.h"
#include "protocol/MessageFactory.h"
#include "protocol/ParticipationInfo.h"
#include "protocol/PlayerInTournamentInfo.h"
#include "protocol/PlayerInfo.h"
#include "protocol/TableInfo.h"
#include "protocol/TableInfoState.h"
#include "protocol/TablePlayerInfo.h"
#include "protocol/TournamentInfo.h"

#include <algorithm>
#include <fstream>
#include <gtest/gtest.h>
#include <map>
#include <sstream>

using namespace Poker;

namespace {

// One line per field: type id, type name, field name, the descriptor's type
// name; a type without fields has one line with dashes.
std::string FactoryListing() {
    // Copying into an ordered map sorts the lines by id, whatever order the factory keeps its
    // types in; the comparison with the golden file depends on it.
    std::map<int, const CMessageType*> byId;
    for (const auto& [id, type] : TheMessageFactory.Types())
        byId.emplace(id, type.get());
    std::ostringstream out;
    for (const auto& [id, type] : byId) {
        const std::string head = std::to_string(id) + "\t" + type->Name() + "\t";
        if (type->FieldDescriptors().empty())
            out << head << "-\t-\n";
        for (const auto& field : type->FieldDescriptors())
            out << head << field->Name() << "\t" << field->TypeName() << "\n";
    }
    return out.str();
}

// A file that can't be opened gives an empty text, which the caller has to check for.
std::string ReadFile(const std::string& path) {
    std::ifstream in(path);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Each save also checks Size() against the bytes written, so every test that goes through here
// covers that agreement and names the type that breaks it.
std::string Save(const CMessage& message) {
    CByteOutStream out;
    message.Save(out);
    EXPECT_EQ(message.Size(), out.size()) << message.Type().Name();
    return out.bytes();
}

// Fill tries the record types in turn, and the || fold stops at the first one whose list matches
// the holder, so a holder is filled once at most.
template <class... Records> struct ListFiller {
    // Gives a list field two default elements; false when it is no list.
    static bool Fill(CHolder& holder) { return (TryFill<Records>(holder) || ...); }
    template <class T> static bool TryFill(CHolder& holder) {
        auto* list = dynamic_cast<CVecHolder<T>*>(&holder);
        if (!list)
            return false;
        list->Add(T{});
        list->Add(T{});
        return true;
    }
};
using AllLists = ListFiller<CPlayerInfo, CTableInfo, CPlayerInTournamentInfo, CChatMessageInfo,
                            CAnimationEvent, CTablePlayerInfo, CParticipationInfo, CTournamentInfo,
                            CListenerInfo, CTableInfoState>;

// Sets every scalar field to a value other than its default and gives every
// list two elements.
void FillFields(CMessage& message) {
    // The result of Fill is ignored below, so a list with a new element type has to be added to
    // AllLists to be tested with elements.
    const auto& fields = message.Type().FieldDescriptors();
    for (std::size_t i = 0; i < fields.size(); ++i) {
        CHolder& holder = message.Field(fields[i]->Name());
        // Numbers and texts carry the field's index, so two swapped fields change the bytes: index
        // 0 gets 100 as a number, index 3 gets "text 3" as a text.
        if (auto* number = dynamic_cast<CVHolder<int>*>(&holder))
            number->Set(static_cast<int>(i) + 100);
        else if (auto* flag = dynamic_cast<CVHolder<bool>*>(&holder))
            flag->Set(true);
        else if (auto* text = dynamic_cast<CVHolder<std::string>*>(&holder))
            text->Set("text " + std::to_string(i));
        else
            AllLists::Fill(holder); // records keep their defaults
    }
}

} // namespace

TEST(Catalogue, MatchesGoldenListing) {
    // The macro must expand to a string literal, since it is joined with the file name at compile
    // time.
    const std::string golden = ReadFile(PROTOCOL_TEST_DATA "/catalogue.golden");
    ASSERT_FALSE(golden.empty());
    EXPECT_EQ(FactoryListing(), golden);
}

TEST(Catalogue, Counts) {
    std::size_t withFields = 0, fieldCount = 0;
    for (const auto& [id, type] : TheMessageFactory.Types()) {
        withFields += !type->FieldDescriptors().empty();
        fieldCount += type->FieldDescriptors().size();
    }
    // The ids 0 to 134 without 74 make 134 types; 119 with fields leave 15 without.
    EXPECT_EQ(TheMessageFactory.Types().size(), 134u);
    EXPECT_EQ(withFields, 119u);
    EXPECT_EQ(fieldCount, 336u);
}

TEST(Catalogue, EveryIdButSeventyFourCreates) {
    for (int id = 0; id <= 134; ++id) {
        if (id == 74)
            EXPECT_THROW(TheMessageFactory.CreateMessage(nullptr, id), std::logic_error);
        else
            EXPECT_NO_THROW(TheMessageFactory.CreateMessage(nullptr, id)) << id;
    }
}

TEST(Catalogue, EveryTypeRoundTripsWithValues) {
    for (const auto& [id, type] : TheMessageFactory.Types()) {
        auto message = TheMessageFactory.CreateMessage(nullptr, id);
        FillFields(*message);
        const std::string bytes = Save(*message);
        CByteInStream in(bytes.data(), bytes.size());
        auto restored = TheMessageFactory.RestoreFromStream(nullptr, in);
        EXPECT_EQ(in.Remaining(), 0u) << type->Name();
        // Saving the restored message must give the first bytes again, so a value lost or changed
        // while loading shows up here without comparing field by field.
        EXPECT_EQ(Save(*restored), bytes) << type->Name();
        EXPECT_EQ(restored->MessageId(), message->MessageId());
    }
}

TEST(Catalogue, GoldenBytes) {
    // A new message takes the last id plus one, hence the 3 after the type in the expected bytes.
    // Numbers go out low byte first: 1000 is 0x3E8 and appears as E8, 3.
    TheMessageFactory.SetLastMessageId(2);
    auto sit = TheMessageFactory.CreateMessage(nullptr, 11);
    sit->SetInt("tableId", 12);
    sit->SetInt("seatIdx", 2);
    sit->SetInt("cash", 1000);
    EXPECT_EQ(Save(*sit),
              Bytes({0x0B, 0, 3, 0, 0, 0, 0x0C, 0, 0, 0, 2, 0, 0, 0, 0xE8, 3, 0, 0, 0, 0}));

    // A type without fields is only its header: two bytes of type, 0x59 for 89, and four of
    // message id, here 1.
    TheMessageFactory.SetLastMessageId(0);
    EXPECT_EQ(Save(*TheMessageFactory.CreateMessage(nullptr, 89)), Bytes({0x59, 0, 1, 0, 0, 0}));
}

TEST(Catalogue, FieldLayoutSamples) {
    auto reg = TheMessageFactory.CreateMessage(nullptr, 36);
    const auto& fields = reg->Type().FieldDescriptors();
    ASSERT_EQ(fields.size(), 16u);
    for (const auto& field : fields)
        EXPECT_STREQ(field->TypeName(), std::string(field->Name()) == "gender" ? "int" : "string");

    // Indexes count from zero, so 15 is the sixteenth field; asking a type for a field it lacks
    // throws.
    EXPECT_EQ(TheMessageFactory.FindType(51)->FieldIndex("avatar"), 15u);
    EXPECT_THROW(TheMessageFactory.FindType(36)->FieldIndex("avatar"), std::logic_error);
}

TEST(Catalogue, ServerTypesRestoreAndListLimitHolds) {
    for (int id = 59; id <= 131; ++id) {
        if (id == 74)
            continue;
        auto message = TheMessageFactory.CreateMessage(nullptr, id);
        const std::string bytes = Save(*message);
        CByteInStream in(bytes.data(), bytes.size());
        EXPECT_NO_THROW(TheMessageFactory.RestoreFromStream(nullptr, in)) << id;
    }
    // "TableClosed" whose chat log announces 2049 lines, none of them present.
    const std::string closed = Bytes({62, 0, 1, 0, 0, 0, 5, 0, 0, 0, 0x01, 0x08});
    // The last two bytes are the count, 0x0801 or 2049 with the low byte first. The length error
    // shows that the count itself is refused, before running out of bytes could be reported.
    CByteInStream in(closed.data(), closed.size());
    EXPECT_THROW(TheMessageFactory.RestoreFromStream(nullptr, in), std::length_error);
}

TEST(Catalogue, SharedConstants) {
    EXPECT_EQ(NoIndex, 255u);
    EXPECT_EQ(ClientVersionText, "1.4.2006-12-08");
}
