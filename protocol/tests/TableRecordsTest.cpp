/*
 * Checks how table records are written, copied and printed. One sample table feeds most of the
 * tests: its bytes are compared with a hand-built sequence, then cut up to show that the permanent
 * and state parts write the same fields when saved alone. Changing the sample therefore shifts
 * expected bytes, offsets and dump texts together.
 */
#include "RecordTestSupport.h"
#include "protocol/TableInfo.h"

using namespace Poker;

namespace {

// Mostly distinct values make swapped fields show up as wrong bytes. The negative maxCash covers
// the sign, and handsPerHour 200 is above 127, so its single byte has the top bit set. Options 5
// has the bits 1 and 4 set, which the dump shows as two true flags around a false one.
CTableInfo SampleTable() {
    CTableInfo table;
    table.id = 1234567;
    table.tour = 42;
    table.type = 'T';
    table.name = "Gold";
    table.baseStake = 250;
    table.potType = 'U';
    table.mt = 'R';
    table.speed = 12;
    table.seats = 10;
    table.options = 5;
    table.players = 7;
    table.minCash = 1000;
    table.maxCash = -1;
    table.chDisabled = true;
    table.paused = true;
    table.handsPerHour = 200;
    table.avgPot = 12345;
    return table;
}

} // namespace

TEST(TableRecords, FullRecordWireOrder) {
    const std::string expected = Wire()
                                     .I32(1234567)
                                     .I32(42)
                                     .I8('T')
                                     .Str("Gold")
                                     .I32(250)
                                     .I8('U')
                                     .I8('R')
                                     .I8(12)
                                     .I8(10)
                                     .I8(5)
                                     .I8(7)
                                     .I32(1000)
                                     .I32(-1)
                                     .I8(1)
                                     .I8(1)
                                     .I8(200)
                                     .I32(12345);
    EXPECT_EQ(Saved(SampleTable()), expected);
    RoundTrip(SampleTable());
}

TEST(TableRecords, PartsCarryTheIdAndTheirOwnFields) {
    const CTableInfo table = SampleTable();
    const std::string full = Saved(table);
    // The name makes the length vary: "Gold" takes 2 + 4 bytes. The test stops here on a wrong
    // total, because the cuts below rely on it.
    ASSERT_EQ(full.size(), 40u);

    // Each part alone is the id and its own fields, as in the whole record.
    CTableInfoPermanent permanent;
    permanent = table;
    // The first 24 bytes are id 4, tour 4, type 1, name 6, baseStake 4 and five single-byte
    // fields. A longer sample name would move this boundary.
    EXPECT_EQ(Saved(permanent), full.substr(0, 24));
    CTableInfoState state;
    state = table;
    // The state part repeats the four id bytes and then has the last 16 bytes of the full record,
    // 20 in all.
    EXPECT_EQ(Saved(state), full.substr(0, 4) + full.substr(24));
    EXPECT_EQ(Loaded<CTableInfoState>(Saved(state)).avgPot, 12345);
    EXPECT_EQ(Loaded<CTableInfoPermanent>(Saved(permanent)).name, "Gold");
}

TEST(TableRecords, DefaultsAndSize) {
    const CTableInfo table;
    EXPECT_EQ(table.name, "Unnamed table");
    // The default name has 13 characters against 4 in "Gold", so the size is 40 + 9.
    EXPECT_EQ(table.Size(), 49u);
    const CTableInfo back = RoundTrip(table);
    EXPECT_EQ(back.type, 'H');
    EXPECT_EQ(back.seats, 6);
}

TEST(TableRecords, CopiesAreIndependent) {
    const CTableInfo original = SampleTable();
    CTableInfo copy(original);
    EXPECT_EQ(Saved(copy), Saved(original));
    CTableInfo assigned;
    assigned = original;
    EXPECT_EQ(Saved(assigned), Saved(original));
    // The name is changed after the copy, so storage shared between the records would show up in
    // the original.
    assigned.name = "Other";
    EXPECT_EQ(original.name, "Gold");
    EXPECT_EQ(copy.id, 1234567);
}

TEST_F(RecordTextTest, TableDumps) {
    // The id is padded to six characters, and zero amounts print without decimals.
    EXPECT_EQ(CTableInfo().ToString(),
              "Table[     0], type=gt.holdem, tour=0, name=Unnamed table, baseStake=0, "
              "potType=pt.fixed, mt=mt.play-money, speed=gs.normal, seats=6, protect=false, "
              "permanent=false, balance=false, players=0, cash=0-0, chDisabled=false, "
              "paused=false, H/hr=0, avgPot=0");
    // Amounts are held in hundredths: 250 prints as 2.50 and 1000 as 10. The cash range is 10, a
    // dash, then -.01 for -1, hence the double dash. A seven-digit id is wider than the padding
    // and is printed whole.
    EXPECT_EQ(SampleTable().ToString(),
              "Table[1234567], type=gt.stud-hl, tour=42, name=Gold, baseStake=2.50, "
              "potType=pt.unlimited, mt=mt.real-money, speed=gs.very-slow, seats=10, "
              "protect=true, permanent=false, balance=true, players=7, cash=10--.01, "
              "chDisabled=true, paused=true, H/hr=200, avgPot=123.45");

    CTableInfoState state;
    state.id = 9;
    state.players = 3;
    EXPECT_EQ(state.ToString(), "Table[     9], players=3, cash=0-0, chDisabled=false, "
                                "paused=false, H/hr=0, avgPot=0");
    CTableInfoPermanent unknown;
    // Neither code has an entry in its text table, so the dump prints the fallback key "default"
    // instead of failing.
    unknown.type = 'X';
    unknown.speed = 1;
    EXPECT_NE(unknown.ToString().find("type=default"), std::string::npos);
    EXPECT_NE(unknown.ToString().find("speed=default"), std::string::npos);
}
