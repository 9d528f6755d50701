/*
 * Tests the tournament, tournament player and participation records, and the payout and bet
 * tables. The record tests compare a record's saved bytes with a sequence spelled out by hand
 * through Wire, then send it through RoundTrip and check fields or the text dump. The table tests
 * call the lookups at the edges of their ranges and also reach them through
 * CTournamentInfo::PrizeForPlaces. The sample builders and SampleTournamentWire hold the same
 * values, so they must change together.
 */
#include "RecordTestSupport.h"
#include "protocol/ParticipationInfo.h"
#include "protocol/PlayerInTournamentInfo.h"
#include "protocol/TournamentInfoEx.h"
#include "protocol/TournamentTables.h"

#include <stdexcept>

using namespace Poker;

namespace {

CTournamentInfo SampleTournament() {
    CTournamentInfo info;
    info.id = 77;
    info.name = "Sunday";
    info.ttype = 'G';
    info.state = 'R';
    info.start = "2007-03-02 13:05:09";
    info.buyIn = 1000;
    info.entryFee = 100;
    info.entrants = 10;
    info.players = 8;
    info.gtype = 'O';
    info.moneyType = 'R';
    info.ptype = 'P';
    info.speed = 3;
    info.maxPl = 60;
    info.options = 7;
    return info;
}

// The run 11 to 18 gives each number its own value, so a swap shows, and the negative 17 covers
// the sign.
CTournamentInfoEx SampleTournamentEx() {
    CTournamentInfoEx info(SampleTournament());
    info.level = 4;
    info.lastEvent = "e";
    info.seatingTime = 11;
    info.levelTime = 12;
    info.playingTime = 13;
    info.breakTime = 14;
    info.regularPeriod = 15;
    info.minPlayers = 16;
    info.startFunds = -17;
    info.tableSize = 18;
    info.registrationDate = "r";
    return info;
}

// The expected bytes in wire order: state comes right after the name, while ttype, set early in
// the sample, follows ptype near the end.
Wire SampleTournamentWire() {
    return Wire()
        .I32(77)
        .Str("Sunday")
        .I8('R')
        .Str("2007-03-02 13:05:09")
        .I32(1000)
        .I32(100)
        .I32(10)
        .I32(8)
        .I8('O')
        .I8('R')
        .I8(3)
        .I8('P')
        .I8('G')
        .I32(60)
        .I8(7);
}

} // namespace

TEST(TournamentRecords, WireOrderDiffersFromDeclaredOrder) {
    EXPECT_EQ(Saved(SampleTournament()), SampleTournamentWire().Bytes());
    RoundTrip(SampleTournament());

    const std::string ex = Wire(SampleTournamentWire())
                               .I8(4)
                               .Str("e")
                               .I32(11)
                               .I32(13) // playing time before break and level time
                               .I32(14)
                               .I32(12)
                               .I32(15)
                               .I32(16)
                               .I32(-17)
                               .I32(18)
                               .Str("r");
    EXPECT_EQ(Saved(SampleTournamentEx()), ex);
    const CTournamentInfoEx back = RoundTrip(SampleTournamentEx());
    // A swap made only when reading would leave the bytes above right; 12 and 13 would then change
    // places here.
    EXPECT_EQ(back.levelTime, 12);
    EXPECT_EQ(back.playingTime, 13);
}

TEST(TournamentRecords, Defaults) {
    const CTournamentInfoEx back = RoundTrip(CTournamentInfoEx());
    EXPECT_EQ(back.entryFee, -1);
    EXPECT_EQ(back.ttype, 'S');
    EXPECT_EQ(back.state, 'A');
    EXPECT_EQ(back.seatingTime, 90);
    EXPECT_EQ(back.breakTime, 240);
    // With empty strings the base takes 31 bytes of numbers and flags plus 2 for each of its two
    // strings, 35 in all. The extension adds one byte, eight 4-byte numbers and two more strings:
    // 1 + 32 + 4 = 37, giving 72.
    EXPECT_EQ(CTournamentInfo().Size(), 35u);
    EXPECT_EQ(CTournamentInfoEx().Size(), 72u);

    // Made from a plain record: its fields, and the added defaults.
    const CTournamentInfoEx made(SampleTournament());
    EXPECT_EQ(made.name, "Sunday");
    EXPECT_EQ(made.maxPl, 60);
    EXPECT_EQ(made.levelTime, 300);
    EXPECT_EQ(made.startFunds, 100000);
    EXPECT_EQ(made.tableSize, 6);

    CTournamentInfoEx assigned;
    assigned = SampleTournamentEx();
    EXPECT_EQ(Saved(assigned), Saved(SampleTournamentEx()));
}

TEST(TournamentRecords, Dumps) {
    EXPECT_EQ(SampleTournament().ToString(),
              "CTournamentInfo( id=77, name=Sunday, state=R, players=8/10, br , ttype=G, gtype=O, "
              "ptype=P, maxPl=60, start=2007-03-02 13:05:09, [private]  )");
    EXPECT_EQ(CTournamentInfo().ToString(), "CTournamentInfo( id=0, name=, state=A, players=0/0, "
                                            "pl , ttype=S, gtype=H, ptype=F, maxPl=0, start= )");
    // The extended details are the base's details with the added fields appended, in wire order
    // rather than in the order the sample sets them.
    EXPECT_EQ(SampleTournamentEx().DetailsText(),
              SampleTournament().DetailsText() +
                  ", level=4, lastEvent=e, seatingTime=11, playingTime=13, breakTime=14, "
                  "levelTime=12, isRegular=1, regularPeriod=15, minPlayers=16, startFunds=-17, "
                  "tableSize=18, registrationDate=r");
    // The extended record keeps the base's frame around its own details.
    EXPECT_EQ(SampleTournamentEx().ToString(),
              "CTournamentInfo( " + SampleTournamentEx().DetailsText() + " )");
}

TEST(TournamentTables, WinShareLookups) {
    struct Case {
        int place;
        int entrants;
        double share;
    };
    // Places count from 0, so place 0 is the winner. Zero entrants give the winner everything, as
    // 3 do, and a place past the paid ones gets 0.
    const Case cases[] = {
        {0, 3, 1},
        {1, 3, 0},
        {0, 0, 1},
        {12, 250, 0.0095}, // row 10-14 of column 201-300
        {20, 250, 0.006},
        {29, 300, 0.006},
        {200, 5000, 0},
        {6, 1501, 0.0325},
        {0, 1500, 0.25}, // 1500 is the last of 1001-1500
        {149, 2147483647, 0.001},
    };
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(WinShare(c.place, c.entrants), c.share) << c.place << " of " << c.entrants;

    // A negative input gives index -1; 1501 entrants give 14, the last of the fifteen columns that
    // the next test goes through.
    EXPECT_EQ(PlaceRangeIndex(150), 20);
    EXPECT_EQ(PlaceRangeIndex(-1), -1);
    EXPECT_EQ(EntrantRangeIndex(1501), 14);
    EXPECT_EQ(EntrantRangeIndex(-5), -1);
}

TEST(TournamentTables, EveryEntrantColumnPaysOutThePool) {
    // One entrant count per column; each place's share times the places it covers.
    const int columns[] = {3, 7, 20, 30, 50, 100, 200, 300, 400, 500, 600, 800, 1000, 1500, 1501};
    for (int entrants : columns) {
        double total = 0;
        for (int place = 0; place < 150; ++place)
            total += WinShare(place, entrants);
        // Summing fractions such as 0.0095 leaves a rounding error, hence a tolerance instead of
        // equality.
        EXPECT_NEAR(total, 1.0, 1e-9) << "entrants " << entrants;
    }
}

TEST(TournamentTables, WinShareRefusesOutsideTheTable) {
    try {
        WinShare(-1, 10);
        // FAIL leaves the test at once, so a call that returns normally cannot pass unnoticed.
        FAIL() << "no error";
    } catch (const std::logic_error& error) {
        EXPECT_STREQ(error.what(), "ERROR: Wrong parameters for WinShare -1, 10");
    }
    EXPECT_THROW(WinShare(0, -1), std::logic_error);
    CTournamentInfo info;
    info.entrants = -3;
    EXPECT_THROW(info.PrizeForPlaces(0, 0), std::logic_error);
}

TEST(TournamentTables, PrizeForPlaces) {
    CTournamentInfo info;
    info.buyIn = 1000;
    info.entrants = 10; // pool 10000, column 8-20
    EXPECT_EQ(info.PrizeForPlaces(0, 0), 5000);
    EXPECT_EQ(info.PrizeForPlaces(1, 1), 3000);
    EXPECT_EQ(info.PrizeForPlaces(2, 2), 2000);
    // A range of places splits its combined prizes evenly, rounding down: 10000 / 3 gives 3333. A
    // reversed range, or one beyond the paid places, gives 0.
    EXPECT_EQ(info.PrizeForPlaces(0, 2), 3333);
    EXPECT_EQ(info.PrizeForPlaces(3, 2), 0);
    EXPECT_EQ(info.PrizeForPlaces(3, 9), 0);

    // A pool past 32 bits: 30000 entrants of 1000.00 each.
    info.buyIn = 100000;
    info.entrants = 30000;
    // The pool is 3000000000, above the 32-bit signed limit of 2147483647; the winner's 0.225 of
    // it fits again.
    EXPECT_EQ(info.PrizeForPlaces(0, 0), 675000000);
}

TEST(TournamentTables, LevelLowBets) {
    EXPECT_EQ(TournamentLevelLowBet(0), 1000);
    EXPECT_EQ(TournamentLevelLowBet(11), 100000);
    EXPECT_EQ(TournamentLevelLowBet(23), 4000000);
    // Levels run from 0 to 23. Past the end gives 0, and -1 converted to unsigned is a huge level
    // that ends up there too.
    EXPECT_EQ(TournamentLevelLowBet(24), 0);
    EXPECT_EQ(TournamentLevelLowBet(static_cast<unsigned>(-1)), 0);
}

TEST(TournamentRecords, PlayerInTournament) {
    CPlayerInTournamentInfo player;
    player.refId = 5;
    player.id = 6;
    player.nick = "ann";
    player.outLevel = 3;
    player.cash = 150;
    player.place = 2;
    player.placeTo = 4;
    player.participated = true;
    EXPECT_EQ(Saved(player),
              Wire().I32(5).I32(6).Str("ann").I8(3).I32(150).I16(2).I16(4).I8(1).Bytes());
    RoundTrip(player);
    // The dump divides cash by 100, so 150 shows as 1.50, while the saved bytes hold 150 itself.
    EXPECT_EQ(player.ToString(), "CPlayerInTournamentInfo( id=6, nick=ann, outLevel=3, cash=1.50, "
                                 "place=2, placeTo=4, participated=1 )");

    const CPlayerInTournamentInfo none;
    // With an empty nick the fields before place take 4 + 4 + 2 + 1 + 4 = 15 bytes, so the slice
    // holds place and placeTo, each -1 as 0xFFFF.
    EXPECT_EQ(Saved(none).substr(15, 4), Wire().I16(0xFFFF).I16(0xFFFF).Bytes());
    EXPECT_EQ(RoundTrip(none).place, -1);
    EXPECT_EQ(none.ToString(), "CPlayerInTournamentInfo( id=0, nick=, outLevel=-1, cash=0, "
                               "place=-1, placeTo=-1, participated=0 )");
}

TEST(TournamentRecords, Participation) {
    CParticipationInfo part;
    part.plId = 9;
    part.bet = -200;
    part.pot = 800;
    part.cards = {51, -1, 0};
    part.isOut = true;
    part.outRnd = 2;
    part.isWin = false;
    part.rake = 1500;
    // Both flags go out before outRnd, unlike in the dump. The cards follow a one-byte count, and
    // -1 travels as 0xFF.
    EXPECT_EQ(Saved(part), Wire()
                               .I32(9)
                               .I32(-200)
                               .I32(800)
                               .I8(1)
                               .I8(0)
                               .I8(2)
                               .I32(1500)
                               .I8(3)
                               .I8(51)
                               .I8(0xFF)
                               .I8(0)
                               .Bytes());
    EXPECT_EQ(RoundTrip(part).cards, part.cards);
    // In the dump card 51 is As, 0 is 2c and -1 is ##; rake 1500 shows as 1.5.
    EXPECT_EQ(part.ToString(), "CParticipationInfo( plId=9, bet=-200, pot=800, isOut=true, "
                               "outRnd=2, rake=1.5, isWin=false, {As ## 2c} )");

    // A negative card count reads as no cards and leaves the next bytes unread.
    std::string negative = Saved(CParticipationInfo());
    // An empty card list ends the record with its count byte, so replacing the last byte makes the
    // count 0x80, which is -128 when signed.
    negative.back() = static_cast<char>(0x80);
    negative += "\x05";
    CByteInStream in(negative.data(), negative.size());
    CParticipationInfo read;
    // Starting with two cards shows that loading clears the old list.
    read.cards = {1, 2};
    read.Load(in);
    EXPECT_TRUE(read.cards.empty());
    EXPECT_EQ(in.Remaining(), 1u);
}
