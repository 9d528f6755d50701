/*
 * Tests the client's view of a table: its wire form, queries, chip arithmetic and text dumps.
 * Saved, RoundTrip and LoadInto carry records to bytes and back, while Wire spells out the
 * expected bytes by hand, so a change that alters saving and loading alike is still caught.
 * SampleState supplies one filled state to both the wire test and the dump test, whose expected
 * texts must therefore change together with it.
 */
#include "RecordTestSupport.h"
#include "protocol/AnimationEvent.h"
#include "protocol/ClientGameState.h"
#include "protocol/RecordText.h"

#include <limits>
#include <stdexcept>

using namespace Poker;

namespace {

// The flags, cards, nick and avatar keep their defaults; player id 0 makes a seat without a
// player.
CClientSeat Seat(int playerId, int cash, int bet = 0) {
    CClientSeat seat;
    seat.playerId = playerId;
    seat.cash = cash;
    seat.bet = bet;
    return seat;
}

// Most values differ from their neighbours, so exchanged fields show up in the bytes. One seat is
// occupied and one empty, because the two have different wire forms, and the cards of -1 stand for
// hidden ones.
CClientGameState SampleState() {
    CClientGameState state;
    state.tableState = 1;
    CClientSeat seat = Seat(77, 1500, 200);
    seat.flags = 0x0142;
    seat.cards = {-1, -1};
    seat.nick = "zed";
    seat.avatar = -1;
    state.seats = {seat, CClientSeat()};
    state.desk.cards = {51, 0, 32};
    state.desk.pot = 900;
    state.desk.rake = 10;
    state.sidePots = {300, 400};
    state.availableActions = {9, 1, 3};
    state.dealerIdx = 0;
    state.activeIdx = 1;
    state.clientIdx = 0;
    state.gameId = 1000;
    state.tableId = 2000;
    state.tournLevel = 3;
    state.roundN = 2;
    state.callFunds = 100;
    state.minRaiseFunds = 200;
    state.maxRaiseFunds = 5000;
    state.stepFunds = 50;
    state.breaked = true;
    state.breakedSec = 30;
    state.secPerMove = 20;
    state.secRemains = 15;
    state.losing = true;
    state.highCName = "Pair";
    return state;
}

// A state whose seats hold their index in every field.
CClientGameState NumberedSeats(int count, int base) {
    CClientGameState state;
    // The numbers start at base: NumberedSeats(6, 50) ends with player 55 holding 5500.
    for (int i = 0; i < count; ++i)
        state.seats.push_back(Seat(base + i, 100 * (base + i)));
    return state;
}

} // namespace

TEST(GameState, DefaultIs58BytesAndComesBack) {
    const CClientGameState state;
    const std::string wire = Saved(state);
    // The bytes add up as 1 for the table state, 1 for the seat count, 9 for the desk, 1 each for
    // the pot and action counts, 3 for the seat indexes, 12 for the ids, 2 for level and round, 16
    // for the funds, 1 for breaked, 6 for the times, 1 for losing and 2 for each empty string.
    ASSERT_EQ(wire.size(), 58u);
    EXPECT_EQ(CDesk().Size(), 9u);
    EXPECT_EQ(wire.substr(47, 2), Wire().I16(-1).Bytes()); // breakedSec
    const CClientGameState back = RoundTrip(state);
    EXPECT_EQ(back.breakedSec, -1);
    // The index travels as a single byte, so 255 must come back as 255 and not as -1.
    EXPECT_EQ(back.clientIdx, static_cast<int>(NoIndex));
}

TEST(GameState, WireForm) {
    // Lists start with a one-byte count. The actions were given as 9, 1, 3 but are expected in
    // rising order, since a set holds them. The zero between the table id and the level is the
    // tournament id, which SampleState leaves unset.
    const std::string expected = Wire()
                                     .I8(1)
                                     .I8(2)
                                     // an occupied seat: 0, base seat, player, nick, avatar
                                     .I8(0)
                                     .I16(0x0142)
                                     .I32(1500)
                                     .I32(200)
                                     .I8(2)
                                     .I8(0xFF)
                                     .I8(0xFF)
                                     .I32(77)
                                     .Str("zed")
                                     .I8(0xFF)
                                     .I8(1) // an empty seat
                                     .I8(3)
                                     .I8(51)
                                     .I8(0)
                                     .I8(32)
                                     .I32(900)
                                     .I32(10)
                                     .I8(2)
                                     .I32(300)
                                     .I32(400)
                                     .I8(3)
                                     .I8(1)
                                     .I8(3)
                                     .I8(9)
                                     .I8(0)
                                     .I8(1)
                                     .I8(0)
                                     .I32(1000)
                                     .I32(2000)
                                     .I32(0)
                                     .I8(3)
                                     .I8(2)
                                     .I32(100)
                                     .I32(200)
                                     .I32(5000)
                                     .I32(50)
                                     .I8(1)
                                     .I16(30)
                                     .I16(20)
                                     .I16(15)
                                     .I8(1)
                                     .Str("Pair")
                                     .Str("");
    // The bytes alone don't show how they are read back: the hidden cards are sent as 0xFF and
    // must load as -1, not 255.
    EXPECT_EQ(Saved(SampleState()), expected);
    const CClientGameState back = RoundTrip(SampleState());
    EXPECT_EQ(back.seats[0].cards, (std::vector<int>{-1, -1}));
    EXPECT_EQ(back.desk.cards, (std::vector<int>{51, 0, 32}));
    EXPECT_EQ(back.sidePots, (std::vector<int>{300, 400}));
}

TEST(GameState, EmptySeatTravelsAsOneByte) {
    // The nick is lost on saving, as the seat counts as empty in spite of it.
    CClientSeat seat;
    seat.nick = "left behind"; // not part of the empty test
    EXPECT_EQ(Saved(seat), Wire().I8(1).Bytes());

    // Any non-zero flag byte resets whatever the seat held.
    CClientSeat target = Seat(5, 700, 20);
    // Fills the target first, so that anything the load fails to reset stays visible.
    target.cards = {3};
    target.nick = "old";
    LoadInto(target, Wire().I8(2));
    EXPECT_EQ(Saved(target), Wire().I8(1).Bytes());
    EXPECT_EQ(target.nick, "");
    EXPECT_EQ(target.avatar, -2);

    // Chips without a player are not an empty seat.
    EXPECT_EQ(Saved(Seat(0, 500)).size(), 1u + 11u + 4u + 2u + 1u);
    // The 19 bytes above are the flag byte, 11 for the base seat (flags 2, cash 4, bet 4, card
    // count 1), 4 for the player id, 2 for the empty nick and 1 for the avatar.
    EXPECT_EQ(RoundTrip(Seat(0, 500)).cash, 500);
}

TEST(GameState, LoadResizesSeatsAndKeepsTheOnesThatStay) {
    CClientGameState state = NumberedSeats(9, 1);
    // Kept to show that loading fewer seats reuses the existing objects: the first seat holds new
    // values afterwards but stays at the same address.
    const CClientSeat* first = &state.seats[0];
    LoadInto(state, Saved(NumberedSeats(6, 50)));
    ASSERT_EQ(state.seats.size(), 6u);
    EXPECT_EQ(&state.seats[0], first);
    EXPECT_EQ(state.seats[0].playerId, 50);
    EXPECT_EQ(state.seats[5].cash, 5500);

    // Growing again must fill the added seats from the stream too: the last one gets player 20 + 8
    // = 28.
    LoadInto(state, Saved(NumberedSeats(9, 20)));
    ASSERT_EQ(state.seats.size(), 9u);
    EXPECT_EQ(state.seats[8].playerId, 28);
}

TEST(GameState, ActionsFormASet) {
    CClientGameState state;
    // Offset 12 follows from the default layout: table state 1, seat count 1, desk 9 and pot count
    // 1 come before the action count.
    std::string wire = Saved(state);
    // Replace the empty action list (offset 12) with the codes 9, 3, 9.
    wire.replace(12, 1, Wire().I8(3).I8(9).I8(3).I8(9).Bytes());
    LoadInto(state, wire);
    EXPECT_EQ(state.availableActions, (std::set<int>{3, 9}));
    EXPECT_TRUE(state.IsActionAvailable(9));
    EXPECT_FALSE(state.IsActionAvailable(1));
    // The repeated 9 is dropped on loading, so the state now takes 58 + 2 bytes although the input
    // had 61.
    EXPECT_EQ(state.Size(), 60u);
}

TEST(GameState, Queries) {
    // With no seats the count and the largest bet are 0, the one-card test holds because no seat
    // can break it, and the default client index of 255 is out of range.
    CClientGameState state;
    EXPECT_EQ(state.OccupiedSeatCount(), 0u);
    EXPECT_EQ(state.MaxBet(), 0);
    EXPECT_TRUE(state.EachPlayingSeatHasOneCard());
    EXPECT_THROW(state.ClientSeat(), std::out_of_range);

    // Occupied means having a player id, so the middle seat doesn't count despite its 100 in cash.
    // The negative bet must not pull the maximum below 0.
    state.seats = {Seat(1, 0, -5), Seat(0, 100), Seat(3, 0, 0)};
    EXPECT_EQ(state.OccupiedSeatCount(), 2u);
    EXPECT_EQ(state.MaxBet(), 0);
    state.seats[2].bet = 40;
    EXPECT_EQ(state.MaxBet(), 40);

    state.clientIdx = 2;
    EXPECT_EQ(state.ClientSeat().playerId, 3);
    // One past the last of the three seats must throw, as the default index did.
    state.clientIdx = 3;
    EXPECT_THROW(state.ClientSeat(), std::out_of_range);

    // Only seats that were dealt in are looked at: the third has no card, yet does no harm until
    // its own flag is set.
    state.seats[0].flags = CBaseSeat::DealtInFlag;
    state.seats[0].cards = {7};
    EXPECT_TRUE(state.EachPlayingSeatHasOneCard());
    state.seats[2].flags = CBaseSeat::DealtInFlag;
    EXPECT_FALSE(state.EachPlayingSeatHasOneCard()); // no card
    state.seats[2].cards = {1, 2};
    EXPECT_FALSE(state.EachPlayingSeatHasOneCard());
}

// Cards count as known only if the seat was dealt in, holds at least one card, and none of them is
// -1.
TEST(GameState, HasKnownCards) {
    CClientSeat seat = Seat(1, 0);
    seat.cards = {12};
    EXPECT_FALSE(seat.HasKnownCards()); // not dealt in
    seat.flags = CBaseSeat::DealtInFlag;
    EXPECT_TRUE(seat.HasKnownCards());
    seat.cards = {12, -1};
    EXPECT_FALSE(seat.HasKnownCards());
    seat.cards.clear();
    EXPECT_FALSE(seat.HasKnownCards());
}

TEST(GameState, ChipMoves) {
    CClientSeat seat = Seat(1, 1000, 50);
    // A negative amount moves nothing, and one above the cash is cut to it: of the 5000 asked for
    // below, only the remaining 700 go, making the bet 350 + 700 = 1050.
    seat.PutToBet(-5);
    EXPECT_EQ(seat.cash, 1000);
    EXPECT_EQ(seat.bet, 50);
    seat.PutToBet(300);
    EXPECT_EQ(seat.cash, 700);
    EXPECT_EQ(seat.bet, 350);
    seat.PutToBet(5000);
    EXPECT_EQ(seat.cash, 0);
    EXPECT_EQ(seat.bet, 1050);
    seat.ReturnBet();
    EXPECT_EQ(seat.cash, 1050);
    EXPECT_EQ(seat.bet, 0);
    seat.PutToBet(50);
    // ClearBet drops the bet without paying it back, so the cash stays at 1050 - 50 = 1000;
    // ReturnBet above added the bet to it.
    seat.ClearBet();
    EXPECT_EQ(seat.cash, 1000);
    EXPECT_EQ(seat.bet, 0);
}

// Server amounts near the top of the range: the sums stay in range instead of
// wrapping to a negative bet or cash.
TEST(GameState, ChipMovesNearTheTopOfTheRangeClamp) {
    constexpr int Most = std::numeric_limits<int>::max();
    // The bet has room for only 10 more. It stops at the maximum while the cash still loses the
    // full 100, and returning the bet then stops the cash at the maximum as well.
    CClientSeat seat = Seat(1, Most, Most - 10);
    seat.PutToBet(100);
    EXPECT_EQ(seat.bet, Most);
    EXPECT_EQ(seat.cash, Most - 100);
    seat.ReturnBet();
    EXPECT_EQ(seat.cash, Most);
    EXPECT_EQ(seat.bet, 0);
}

TEST(GameState, CountsBeyondOneByteAreRefused) {
    CClientGameState state;
    // 255 is the largest count one byte can hold. Each default seat is empty and takes one byte,
    // which gives the 58 + 255.
    state.seats.resize(255);
    EXPECT_EQ(Saved(state).size(), 58u + 255u);
    state.seats.resize(256);
    CByteOutStream out;
    EXPECT_THROW(state.Save(out), std::length_error);

    CClientGameState pots;
    pots.sidePots.assign(256, 1);
    EXPECT_THROW(pots.Save(out), std::length_error);

    CClientGameState actions;
    // These are the 256 values of a signed byte, so every code can be sent and only their number
    // is too large. Without 0, the remaining 255 pass.
    for (int code = -128; code < 128; ++code)
        actions.availableActions.insert(code);
    EXPECT_THROW(actions.Save(out), std::length_error);
    actions.availableActions.erase(0);
    EXPECT_EQ(RoundTrip(actions).availableActions.size(), 255u);

    CClientSeat seat = Seat(1, 0);
    seat.cards.assign(256, 0);
    EXPECT_THROW(seat.Save(out), std::length_error);
    CDesk desk;
    desk.cards.assign(256, 0);
    EXPECT_THROW(desk.Save(out), std::length_error);
}

TEST(GameState, AnimationEventWireOrder) {
    CAnimationEvent event;
    EXPECT_EQ(event.seatIdx, static_cast<int>(NoIndex));
    // The four values differ, so the expected bytes fix the order: type, action, funds and finally
    // the seat.
    event.type = 7;
    event.seatIdx = 4;
    event.action = 2;
    event.funds = 2500;
    EXPECT_EQ(Saved(event), Wire().I8(7).I8(2).I32(2500).I8(4).Bytes());
    RoundTrip(event);
}

TEST(CardTexts, Cards) {
    struct Case {
        int card;
        const char* text;
    };
    // A card is four times the rank plus the suit: 13 is 3 * 4 + 1, the five of diamonds. The ten
    // is written "10" here, not "T". Numbers outside the deck lose their rank but keep a suit
    // letter, which matches their two lowest bits: -2 gives 2, hence "h".
    const Case cases[] = {{-1, "##"}, {51, "As"}, {32, "10c"}, {0, "2c"},
                          {-2, "h"},  {13, "5d"}, {52, "c"},   {-128, "c"}};
    for (const auto& c : cases)
        EXPECT_EQ(CardToText(c.card), c.text) << c.card;
    EXPECT_EQ(CardsToText({}), "{}");
    EXPECT_EQ(CardsToText({51, -1, 40}), "{As ## Qc}");
}

TEST_F(RecordTextTest, PadMoney) {
    // The last argument is a minimum width, filled with spaces on the left. A longer text is not
    // cut: the lowest int needs twelve characters and gets them despite a width of 10.
    EXPECT_EQ(PadMoney(123456, -1, 10), "   1234.56");
    EXPECT_EQ(PadMoney(0, -1, 3), "  0");
    EXPECT_EQ(PadMoney(-2147483647 - 1, -1, 10), "-21474836.48");
    EXPECT_EQ(PadMoney(150, 'R', 0), "1.50");
}

TEST_F(RecordTextTest, SeatDumps) {
    CClientSeat seat = Seat(0, 1500);
    seat.flags = 0x12; // bits 1 and 4
    seat.cards = {-1, -1};
    // The qualified call picks the base seat's dump, which the client seat's own text repeats
    // before adding the player's fields.
    EXPECT_EQ(seat.CBaseSeat::ToString(), "[_D___P____         15          0 {## ##} ]");
    EXPECT_EQ(seat.ToString(), seat.CBaseSeat::ToString() + " playerId=0 nick='' gnd=M avatar=-2");
    // Sets the ten lowest bits at once, which must bring out all the letters and turn gnd from M
    // to F.
    seat.flags = 0x3FF;
    EXPECT_EQ(seat.ToString().substr(0, 11), "[ADBLXPCRTW");
    EXPECT_NE(seat.ToString().find(" gnd=F "), std::string::npos);
    EXPECT_EQ(CClientSeat().ToString(), "---");
    // The named bits keep their letters: away is 'A', a held seat 'T'.
    seat.flags = CBaseSeat::SittingOutFlag | CBaseSeat::HeldSeatFlag | CBaseSeat::AvatarChangedFlag;
    EXPECT_EQ(seat.ToString().substr(0, 11), "[A_______T_");
}

TEST_F(RecordTextTest, StateDesksAndEvents) {
    // Amounts are in hundredths and whole ones lose their decimals: 900 prints as 9 and 10 as .10.
    // The actions appear by rising code, and the empty seat is reduced to dashes.
    EXPECT_EQ(SampleState().ToString(),
              "CClientGameState( tableState=1\n"
              "    (0) [_D______T_         15          2 {## ##} ] playerId=77 nick='zed' gnd=F "
              "avatar=-1\n"
              "    (1) ---\n"
              "CDesk({As 2c 10c} pot = 9, rake = .10)\n"
              "Side pots [ 3 4 ]\n"
              "Available[pa.fold pa.call pa.raise ] )\n"
              "dealerIdx=0   activeIdx=1   clientIdx=0\n"
              "gameId=1000   tableId=2000   tournId=0\n"
              "tournLevel=3   roundN=2\n"
              "callFunds=1   minRaiseFunds=2   maxRaiseFunds=50   stepFunds=.50\n"
              "breaked=1   breakedSec=30   secPerMove=20   secRemains=15\n"
              "losing=1 highCName=Pair lowCName=");
    // A default state has no seat lines at all, and its unset indexes show as 255.
    EXPECT_EQ(CClientGameState().ToString(),
              "CClientGameState( tableState=0\n"
              "CDesk({} pot = 0, rake = 0)\n"
              "Side pots [ ]\n"
              "Available[] )\n"
              "dealerIdx=255   activeIdx=255   clientIdx=255\n"
              "gameId=0   tableId=0   tournId=0\n"
              "tournLevel=0   roundN=0\n"
              "callFunds=0   minRaiseFunds=0   maxRaiseFunds=0   stepFunds=0\n"
              "breaked=0   breakedSec=-1   secPerMove=0   secRemains=0\n"
              "losing=0 highCName= lowCName=");

    // A code without a name of its own prints as "default" instead of failing, and so does the
    // unknown event type 42 below.
    CClientGameState unknownAction;
    unknownAction.availableActions = {99};
    EXPECT_NE(unknownAction.ToString().find("Available[default ] )"), std::string::npos);

    // Unlike the state's dump, this one prints the funds as the plain number 250, not as 2.50.
    CAnimationEvent event;
    event.type = 3;
    event.action = -1;
    event.funds = 250;
    EXPECT_EQ(event.ToString(),
              "CAnimationEvent( type=at.bets-to-pot, action=-1, funds=[int] 250, seatIdx=255 )");
    event.type = 42;
    EXPECT_EQ(event.ToString().substr(0, 29), "CAnimationEvent( type=default");
}
