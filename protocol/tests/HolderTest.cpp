/*
 * Checks how holders keep a value with its set flag and turn it into bytes and back. The helpers
 * save into a memory stream, comparing the announced size with the bytes written, and load from a
 * given byte string. A small record serves as the element of list holders, whose count limit
 * applies to loading and saving alike. The descriptors are checked for their type names and the
 * holder they create.
 */
#include "TestMessages.h"
#include "protocol/ByteInStream.h"
#include "protocol/ByteOutStream.h"
#include "protocol/FieldDescriptor.h"

#include <gtest/gtest.h>

using namespace Poker;

namespace {

// A minimal record: an int and a text.
struct Pair : ISerializable {
    static constexpr const char* RecordTypeName = "Pair";
    static constexpr const char* ListTypeName = "Pairs";
    int number = 0;
    std::string text;
    void Save(std::ostream& os) const override {
        TheSerializer<int>.Save(os, number);
        TheSerializer<std::string>.Save(os, text);
    }
    // Reads the fields in the order Save wrote them; nothing in the bytes marks where one ends, so
    // both must change together.
    void Load(std::istream& is) override {
        TheSerializer<int>.Load(is, number);
        TheSerializer<std::string>.Load(is, text);
    }
    // Four bytes for the int, then the text with its length prefix. It must match what Save
    // writes: an "x" takes 2 + 1 bytes, so that record has 7.
    std::uint32_t Size() const override { return 4 + TheSerializer<std::string>.Size(text); }
    std::string ToString() const override { return "Pair( " + std::to_string(number) + " )"; }
};

std::string Save(const CHolder& holder) {
    CByteOutStream out;
    holder.Save(out);
    EXPECT_EQ(holder.Size(), out.size());
    return out.bytes();
}

void Load(CHolder& holder, const std::string& bytes) {
    CByteInStream in(bytes.data(), bytes.size());
    holder.Load(in);
}

// Builds the wire form of a list: a two-byte count, low byte first, then 7 bytes per record. 2048
// becomes 0x00 0x08. Numbers keep just their low byte, so they repeat after 255.
std::string PairList(int count) {
    std::string wire = Bytes({count & 0xFF, (count >> 8) & 0xFF});
    for (int i = 0; i < count; ++i)
        wire += Bytes({i & 0xFF, 0, 0, 0, 1, 0, 'x'});
    return wire;
}

} // namespace

TEST(Holder, IntHolderSetFlag) {
    CVHolder<int> holder;
    // An unset holder still writes its four bytes, and the flag itself is not sent.
    EXPECT_EQ(Save(holder), Bytes({0, 0, 0, 0}));
    EXPECT_FALSE(holder.IsSet());
    holder.Set(5);
    EXPECT_EQ(Save(holder), Bytes({5, 0, 0, 0}));
    EXPECT_TRUE(holder.IsSet());
}

// The holder keeps a bool but sends one char. Any such byte other than zero should load as true,
// here 2.
TEST(Holder, BoolAsCharReadsNonZeroAsTrue) {
    CAsHolder<bool, char> holder;
    EXPECT_EQ(Save(holder), Bytes({0}));
    Load(holder, Bytes({2}));
    EXPECT_TRUE(holder.Get());
    EXPECT_TRUE(holder.IsSet());
    EXPECT_EQ(holder.ToString(), "true");
}

TEST(Holder, FailedLoadKeepsFlag) {
    CVHolder<int> holder;
    // Two of the int's four bytes are there, so the read fails midway. The flag may be raised only
    // once the value has been read.
    EXPECT_THROW(Load(holder, Bytes({1, 2})), std::ios_base::failure);
    EXPECT_FALSE(holder.IsSet());
}

TEST(Holder, DescriptorTypeNames) {
    EXPECT_STREQ(CValueFieldDescriptor<int>("a").TypeName(), "int");
    EXPECT_STREQ(CValueFieldDescriptor<std::string>("a").TypeName(), "string");
    // The name follows the type held, not the char sent. The extra parentheses keep the macro from
    // splitting its argument at the template's comma.
    EXPECT_STREQ((CValueAsFieldDescriptor<int, char>("a").TypeName()), "int");
    EXPECT_STREQ((CValueAsFieldDescriptor<bool, char>("a").TypeName()), "bool");
    EXPECT_STREQ(CSelfFieldDescriptor<Pair>("a").TypeName(), "Pair");
    EXPECT_STREQ(CVectorFieldDescriptor<Pair>("a").TypeName(), "Pairs");
    auto holder = CValueAsFieldDescriptor<int, char>("a").CreateHolder();
    EXPECT_NE((dynamic_cast<CAsHolder<int, char>*>(holder.get())), nullptr);
}

TEST(VecHolder, EmptyListIsSetAndPrintsHeaderOnly) {
    CVecHolder<Pair> holder;
    EXPECT_EQ(Save(holder), Bytes({0, 0}));
    // With no elements there is none unset, so an empty list counts as set.
    EXPECT_TRUE(holder.IsSet());
    EXPECT_EQ(holder.ToString(), "array[ 0 ]");
}

TEST(VecHolder, ToStringListsElements) {
    CVecHolder<Pair> holder;
    Load(holder, PairList(2));
    EXPECT_EQ(holder.ToString(), "array[ 2 ]\n      [0] => Pair( 0 )\n      [1] => Pair( 1 )");
}

TEST(VecHolder, CountLimitIsCheckedBeforeAnyElement) {
    CVecHolder<Pair> accepted;
    Load(accepted, PairList(2048));
    EXPECT_EQ(accepted.Elements().size(), 2048u);

    // Count 2049 with no element bytes behind it: the length error, not a stream failure.
    CVecHolder<Pair> refused;
    try {
        Load(refused, Bytes({0x01, 0x08}));
        // Returns from the test without throwing, so the handler below doesn't run. An exception
        // of another type isn't caught here and fails the test as well.
        FAIL() << "no exception";
    } catch (const std::length_error& e) {
        EXPECT_STREQ(e.what(), "ERROR: The maximum length of serialized vector exceed");
    }
}

TEST(VecHolder, ReloadResizesAndFlagsEveryElement) {
    CVecHolder<Pair> holder;
    // Starts with more elements than will be loaded, all unset, so that leftovers or old flags
    // would show. Loading has to replace the list: two elements, not five or seven.
    for (int i = 0; i < 5; ++i)
        holder.Elements().emplace_back(false, Pair{});
    EXPECT_FALSE(holder.IsSet());
    Load(holder, PairList(2));
    ASSERT_EQ(holder.Elements().size(), 2u);
    for (const auto& [flag, pair] : holder.Elements()) {
        EXPECT_TRUE(flag);
        EXPECT_EQ(pair.text, "x");
    }
    EXPECT_EQ(holder.Elements()[1].second.number, 1);
}

TEST(VecHolder, SavingMoreThanPeerAcceptsThrows) {
    CVecHolder<Pair> holder;
    // One over the limit of 2048. The sender must refuse the list itself, as a holder loading it
    // would throw.
    holder.Elements().resize(2049);
    CByteOutStream out;
    EXPECT_THROW(holder.Save(out), std::length_error);
}
