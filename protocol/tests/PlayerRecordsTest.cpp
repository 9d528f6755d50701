/*
 * Pins the wire layout and text dump of the player, chat, server, table event, game and listener
 * records. Each test fills a record, compares its saved bytes with a sequence written out field by
 * field, sends it through a round trip and compares the dump. The round trip alone would miss two
 * fields swapped in both saving and loading, which is why the bytes are spelled out. Tests whose
 * dumps use converter texts run in the fixture that resets those texts.
 */
#include "RecordTestSupport.h"
#include "protocol/ChatMessageInfo.h"
#include "protocol/GameInfo.h"
#include "protocol/ListenerInfo.h"
#include "protocol/PlayerInfo.h"
#include "protocol/ServerInfo.h"
#include "protocol/TableEvent.h"
#include "protocol/TablePlayerInfo.h"

using namespace Poker;

TEST(PlayerRecords, PlayerInfoSendsTheNickAfterTheNames) {
    CPlayerInfo player;
    player.id = 3;
    player.nick = "nk";
    player.name = "na";
    player.familyName = "fa";
    player.middleName = "mi";
    player.city = "ci";
    player.phoneNumber = "ph";
    player.chatDisabled = true;
    player.upTime = 60;
    player.avatar = -1;
    player.gender = 'F';
    // Strings go out as a two-byte length and their characters, the flags as one byte each. Avatar
    // -1 fits one byte as 0xFF, and the gender is sent after it.
    EXPECT_EQ(Saved(player), Wire()
                                 .I32(3)
                                 .Str("na")
                                 .Str("fa")
                                 .Str("mi")
                                 .Str("nk")
                                 .Str("ci")
                                 .Str("ph")
                                 .I8(1)
                                 .I8(0)
                                 .I32(60)
                                 .I8(0xFF)
                                 .I8('F')
                                 .Bytes());
    const CPlayerInfo back = RoundTrip(player);
    EXPECT_EQ(back.nick, "nk");
    EXPECT_EQ(back.middleName, "mi");
    // The dump has its own order, with gender before avatar, and leaves out the family name,
    // middle name and phone number.
    EXPECT_EQ(player.ToString(), "CPlayerInfo( id=3, name=na, nick=nk, city=ci, chatDisabled=true, "
                                 "blocked=false, upTime=60, gender=F, avatar=-1 )");
    // The defaults are not all zero: gender is a space and avatar is -2, which stays distinct from
    // the -1 used above.
    EXPECT_EQ(CPlayerInfo().ToString(),
              "CPlayerInfo( id=0, name=, nick=, city=, chatDisabled=false, "
              "blocked=false, upTime=0, gender= , avatar=-2 )");
}

TEST(PlayerRecords, TablePlayerAndChatLine) {
    CTablePlayerInfo seat;
    seat.playerId = 12;
    seat.PlayerNick = "bob";
    seat.PlayerCity = "Oslo";
    seat.cash = -5;
    EXPECT_EQ(Saved(seat), Wire().I32(12).Str("bob").Str("Oslo").I32(-5).Bytes());
    // The round trip makes its checks inside, so the returned copy can be dropped.
    RoundTrip(seat);
    EXPECT_EQ(seat.ToString(),
              "CTablePlayerInfo( playerId=12, PlayerNick=bob, PlayerCity=Oslo, cash=[int] -5 )");

    CChatMessageInfo line;
    line.level = -1;
    line.creationTime = "t";
    line.authorId = 4;
    line.author = "a";
    line.message = "hi";
    EXPECT_EQ(Saved(line), Wire().I32(-1).Str("t").I32(4).Str("a").Str("hi").Bytes());
    RoundTrip(line);
    // There is no space before the closing bracket here, unlike in the other dumps.
    EXPECT_EQ(line.ToString(),
              "CChatMessageInfo( level=-1, creationTime=t, authorId=4, author=a, message=hi)");
}

TEST_F(RecordTextTest, ServerAndTableEvent) {
    CServerInfo server;
    server.id = 2;
    server.slot = "s1";
    server.address = "10.0.0.1";
    server.type = 'O';
    server.rerminating = true;
    server.upTime = 99;
    server.tourns = 3;
    // 65535 is the largest value two bytes hold; read back as signed it would become -1.
    server.tables = 65535;
    EXPECT_EQ(
        Saved(server),
        Wire().I32(2).Str("s1").Str("10.0.0.1").I8('O').I8(1).I32(99).I16(3).I16(65535).Bytes());
    EXPECT_EQ(RoundTrip(server).tables, 65535);
    // The type letter is shown through the converter texts, and the flag prints as yes or no where
    // the player record prints true or false.
    EXPECT_EQ(server.ToString(), "CServerInfo( id=2, slot=s1, address=10.0.0.1, type=gt.omaha, "
                                 "rerminating=yes, upTime=99, tourns=3, tables=65535 )");
    EXPECT_EQ(CServerInfo().ToString(), "CServerInfo( id=0, slot=, address=, type=gt.holdem, "
                                        "rerminating=no, upTime=0, tourns=0, tables=0 )");

    CTableEvent event;
    event.tableId = 8;
    event.eventType = -3;
    event.text = "closing";
    // The event type takes one byte, so -3 is sent as 0xFD and must regain its sign on loading,
    // which the round trip below checks.
    EXPECT_EQ(Saved(event), Wire().I32(8).I8(-3).Str("closing").Bytes());
    RoundTrip(event);
    EXPECT_EQ(event.ToString(), "CTableEvent( tableId=8, eventType=-3, text=closing )");
}

TEST_F(RecordTextTest, GameInfo) {
    CGameInfo game;
    game.id = 100;
    game.tabId = 7;
    game.startTime = "a";
    game.endTime = "b";
    game.rake = 150;
    // A card is 4 * rank + suit. 51 is rank 12, suit 3, shown as As; 32 is rank 8, suit 0, shown
    // as 10c. On the wire one count byte comes before one byte per card.
    game.cards = {51, 32};
    EXPECT_EQ(Saved(game),
              Wire().I32(100).I32(7).Str("a").Str("b").I32(150).I8(2).I8(51).I8(32).Bytes());
    EXPECT_EQ(RoundTrip(game).cards, game.cards);
    EXPECT_EQ(game.ToString(), "CGameInfo( id=100, tabId=7, rake=1.50, {As 10c}, [a - b] )");
    // A zero rake prints without a fraction, and an empty hand keeps its braces.
    EXPECT_EQ(CGameInfo().ToString(), "CGameInfo( id=0, tabId=0, rake=0, {}, [ - ] )");
}

TEST(PlayerRecords, ListenerKinds) {
    CListenerInfo listener;
    listener.name = "main";
    listener.channel = "c";
    listener.socket = 2;
    listener.protocol = 7;
    listener.port = 8443;
    listener.certFile = "cert.pem";
    EXPECT_EQ(Saved(listener),
              Wire().Str("main").Str("c").I8(2).I8(7).I32(8443).Str("cert.pem").Bytes());
    RoundTrip(listener);
    EXPECT_EQ(listener.ToString(), "CListenerInfo( name=main, channel=c, socket=Simple, "
                                   "protocol=Binary, port=8443, cert-file=cert.pem )");
    // The default socket is SSL, so a listener left unset does not show as Simple.
    EXPECT_EQ(CListenerInfo().ToString(), "CListenerInfo( name=, channel=, socket=SSL, "
                                          "protocol=Binary, port=0, cert-file= )");
    // Protocol 7 printed Binary above and 1 prints XML. The socket and port take no part in this
    // choice, so the search looks for that piece alone.
    listener.protocol = 1;
    EXPECT_NE(listener.ToString().find("protocol=XML"), std::string::npos);
}
