// Properties that every record shares: default sizes, sign and zero
// extension of narrow fields, truncated input, and the catalogue's names.
#include "RecordTestSupport.h"
#include "protocol/AnimationEvent.h"
#include "protocol/ChatMessageInfo.h"
#include "protocol/ClientGameState.h"
#include "protocol/FieldDescriptor.h"
#include "protocol/GameInfo.h"
#include "protocol/ListenerInfo.h"
#include "protocol/ParticipationInfo.h"
#include "protocol/PlayerInTournamentInfo.h"
#include "protocol/PlayerInfo.h"
#include "protocol/ServerInfo.h"
#include "protocol/TableEvent.h"
#include "protocol/TableInfo.h"
#include "protocol/TablePlayerInfo.h"
#include "protocol/TournamentInfoEx.h"

#include <functional>
#include <ios>
#include <memory>

using namespace Poker;

namespace {

// Hides the record's class behind two functions that return the common interface, so records of
// different classes fit in one list and one loop can test them all. Each call builds a new record,
// so a test may change what it gets.
struct Kind {
    const char* name;
    std::function<std::unique_ptr<ISerializable>()> make;   // defaults
    std::function<std::unique_ptr<ISerializable>()> sample; // a value in every field
};

// R is named at each call, which lets a generic lambda without captures turn into the plain
// function pointer expected here. With R left to deduction, such a lambda would not match.
template <class R> Kind KindOf(const char* name, void (*fill)(R&)) {
    return {name, [] { return std::make_unique<R>(); },
            [fill] {
                // The function pointer is captured by value, so the stored function stays valid
                // after KindOf returns.
                auto record = std::make_unique<R>();
                fill(*record);
                return record;
            }};
}

// Serves twice, as the sample of a lone seat and for a seat inside the game state, so both cover
// the same fields.
void FillSeat(CClientSeat& s) {
    // 0x412 has bits in both of its bytes, so losing the high byte in saving or loading would
    // change the value.
    s.flags = 0x412;
    s.cash = 900;
    s.bet = 100;
    // -1 lies outside the card numbers 0 to 51, so the sample also covers a negative card byte.
    s.cards = {5, -1};
    s.playerId = 8;
    s.nick = "n";
    s.avatar = 3;
}

// Every record class.
const std::vector<Kind>& Kinds() {
    // clang-format off
    static const std::vector<Kind> kinds = {
        KindOf<CTableInfoState>("CTableInfoState", [](auto& r) { r.id = 1, r.players = 2, r.avgPot = 3, r.paused = true; }),
        KindOf<CTableInfoPermanent>("CTableInfoPermanent", [](auto& r) { r.id = 1, r.name = "p", r.seats = 9, r.mt = 'R'; }),
        KindOf<CTableInfo>("CTableInfo", [](auto& r) { r.id = 1, r.tour = 2, r.name = "t", r.maxCash = -1, r.handsPerHour = 80; }),
        KindOf<CTournamentInfo>("CTournamentInfo", [](auto& r) { r.id = 1, r.name = "n", r.start = "s", r.ptype = 'U', r.maxPl = 9; }),
        KindOf<CTournamentInfoEx>("CTournamentInfoEx", [](auto& r) { r.id = 1, r.level = 3, r.lastEvent = "l", r.registrationDate = "d"; }),
        KindOf<CPlayerInTournamentInfo>("CPlayerInTournamentInfo", [](auto& r) { r.refId = 1, r.nick = "n", r.place = 4, r.participated = true; }),
        KindOf<CParticipationInfo>("CParticipationInfo", [](auto& r) { r.plId = 1, r.cards = {1, 2}, r.isWin = true, r.rake = 7; }),
        KindOf<CPlayerInfo>("CPlayerInfo", [](auto& r) { r.id = 1, r.nick = "n", r.phoneNumber = "p", r.blocked = true, r.gender = 'M'; }),
        KindOf<CTablePlayerInfo>("CTablePlayerInfo", [](auto& r) { r.playerId = 1, r.PlayerCity = "c", r.cash = 5; }),
        KindOf<CServerInfo>("CServerInfo", [](auto& r) { r.id = 1, r.address = "a", r.rerminating = true, r.tables = 4; }),
        KindOf<CTableEvent>("CTableEvent", [](auto& r) { r.tableId = 1, r.eventType = 6, r.text = "t"; }),
        KindOf<CChatMessageInfo>("CChatMessageInfo", [](auto& r) { r.level = 1, r.author = "a", r.message = "m"; }),
        KindOf<CGameInfo>("CGameInfo", [](auto& r) { r.id = 1, r.endTime = "e", r.cards = {3}; }),
        KindOf<CListenerInfo>("CListenerInfo", [](auto& r) { r.name = "n", r.socket = 0, r.port = 443, r.certFile = "c"; }),
        KindOf<CClientGameState>("CClientGameState", [](auto& r) {
            // Seat 0 stays at its defaults and saves as a single byte, while seat 1 is filled. The
            // sample thus covers the short and the long form of a seat side by side, and a loader
            // that misjudged the short one would misread what follows.
            r.seats.resize(2);
            FillSeat(r.seats[1]);
            r.desk.cards = {1};
            r.sidePots = {5};
            r.availableActions = {2, 8};
            // Points at the filled seat.
            r.clientIdx = 1;
            r.lowCName = "x";
        }),
        KindOf<CClientSeat>("CClientSeat", FillSeat),
        KindOf<CDesk>("CDesk", [](auto& r) { r.cards = {51, 50}, r.pot = 3, r.rake = 1; }),
        KindOf<CAnimationEvent>("CAnimationEvent", [](auto& r) { r.type = 2, r.seatIdx = 1, r.funds = -4; }),
    };
    // clang-format on
    return kinds;
}

// A field read back from a record whose default bytes were patched.
struct Extension {
    // Labels the case in a failure message, since the test loops over a table.
    const char* what;
    // The saved bytes with the patch already applied.
    std::string wire;
    // Loads the bytes into a new record and widens the chosen field, which hides the record's
    // class from the table.
    std::function<long long(const std::string&)> read;
    // Wide enough to hold the signed and the unsigned reading of a field apart, such as -1 and
    // 255.
    long long expected;
};

// Builds a case by saving the base record and overwriting the bytes of one field. For the table
// type, offset 8 of a default CTableInfo becomes 0x80 and the field must read as -128. The offsets
// are tied to the wire layout: a field added or widened before the target moves it, and the offset
// has to follow.
template <class R>
Extension Extends(const char* what, const R& base, std::size_t offset, const std::string& patch,
                  long long (*field)(const R&), long long expected) {
    std::string wire = Saved(base);
    // As many bytes are replaced as the patch holds, so the total length and the place of later
    // fields stay the same.
    wire.replace(offset, patch.size(), patch);
    // Loading through Loaded also checks that the patched record is read to its last byte.
    return {what, wire, [field](const std::string& bytes) { return field(Loaded<R>(bytes)); },
            expected};
}

// The patches set the top bit, where signed and unsigned readings part: this byte is -128 or 128.
const std::string B80 = "\x80";
// Reads as -1 when signed and 255 when unsigned.
const std::string BFF = "\xFF";
// Reads as -1 or 65535. Both bytes are equal, so the byte order plays no part.
const std::string BFFFF = "\xFF\xFF";
// The length is given because the text starts with a zero byte, which would otherwise end it at
// once. Low byte first, this is 0x8000: -32768 when signed, 32768 when unsigned.
const std::string B0080 = std::string("\x00\x80", 2);

// A default seat saves as one byte, leaving no flags, card or avatar to patch. With a player and
// one card the fields are written out: the flags start at offset 1, the card is at 12 and the
// avatar at 19.
CClientSeat OccupiedSeat() {
    CClientSeat seat;
    seat.playerId = 1;
    seat.cards = {0};
    return seat;
}

// A default desk has no card byte. With one card, it sits at offset 1, behind the count.
CDesk OneCardDesk() {
    CDesk desk;
    desk.cards = {0};
    return desk;
}

} // namespace

// Pins the size of each record at its defaults, where a string costs its two length bytes and a
// card list its count byte. CTableEvent, for one, is 4 for the id, 1 for the type and 2 for the
// empty text, 7 in all. The same bytes are then loaded into another default record and must save
// unchanged.
TEST_F(RecordTextTest, DefaultSizes) {
    // In the same order as Kinds(), so a new record class needs an entry at the same place in both
    // lists.
    const std::pair<const char*, std::uint32_t> sizes[] = {
        {"CTableInfoState", 20},
        {"CTableInfoPermanent", 33},
        {"CTableInfo", 49},
        {"CTournamentInfo", 35},
        {"CTournamentInfoEx", 72},
        {"CPlayerInTournamentInfo", 20},
        {"CParticipationInfo", 20},
        {"CPlayerInfo", 24},
        {"CTablePlayerInfo", 12},
        {"CServerInfo", 18},
        {"CTableEvent", 7},
        {"CChatMessageInfo", 14},
        {"CGameInfo", 17},
        {"CListenerInfo", 12},
        {"CClientGameState", 58},
        {"CClientSeat", 1},
        {"CDesk", 9},
        {"CAnimationEvent", 7},
    };
    // A fatal check, because the loop below indexes both lists with one counter and would run past
    // the shorter one.
    ASSERT_EQ(std::size(sizes), Kinds().size());
    for (std::size_t i = 0; i < Kinds().size(); ++i) {
        const Kind& kind = Kinds()[i];
        // Stops at the first name out of step, since the sizes after it would be compared with the
        // wrong records.
        ASSERT_STREQ(kind.name, sizes[i].first);
        const auto record = kind.make();
        const std::string wire = Saved(*record);
        EXPECT_EQ(wire.size(), sizes[i].second) << kind.name;
        const auto back = kind.make();
        LoadInto(*back, wire);
        // The records are known here just by their interface, so their saved bytes stand in for a
        // comparison of fields.
        EXPECT_EQ(Saved(*back), wire) << kind.name;
    }
}

// Shows for each narrow field whether its sign survives widening. The same two bytes 00 80 give
// -32768 for breakedSec and 32768 for secRemains, so the members must keep the signedness of their
// wire type. Flags read any non-zero byte as true: 0x02, 0x80 and 0xFF all give 1.
TEST(RecordWire, NarrowFieldsExtendAsTheirWireType) {
    // clang-format off
    const Extension cases[] = {
        Extends<CTableInfo>("table type", {}, 8, B80, [](auto& r) -> long long { return r.type; }, -128),
        Extends<CTableInfo>("table speed", {}, 30, BFF, [](auto& r) -> long long { return r.speed; }, 255),
        Extends<CTableInfo>("table players", {}, 33, BFF, [](auto& r) -> long long { return r.players; }, 255),
        Extends<CTableInfo>("chat disabled", {}, 42, "\x02", [](auto& r) -> long long { return r.chDisabled; }, 1),
        Extends<CTournamentInfo>("tournament state", {}, 6, B80, [](auto& r) -> long long { return r.state; }, -128),
        Extends<CTournamentInfo>("tournament speed", {}, 27, BFF, [](auto& r) -> long long { return r.speed; }, 255),
        Extends<CTournamentInfo>("tournament options", {}, 34, BFF, [](auto& r) -> long long { return r.options; }, -1),
        Extends<CTournamentInfoEx>("tournament level", {}, 35, BFF, [](auto& r) -> long long { return r.level; }, 255),
        Extends<CPlayerInTournamentInfo>("out level", {}, 10, B80, [](auto& r) -> long long { return r.outLevel; }, -128),
        Extends<CPlayerInTournamentInfo>("place", {}, 15, B0080, [](auto& r) -> long long { return r.place; }, -32768),
        Extends<CPlayerInTournamentInfo>("place to", {}, 17, BFFFF, [](auto& r) -> long long { return r.placeTo; }, -1),
        Extends<CParticipationInfo>("out round", {}, 14, BFF, [](auto& r) -> long long { return r.outRnd; }, 255),
        Extends<CPlayerInfo>("player avatar", {}, 22, B80, [](auto& r) -> long long { return r.avatar; }, -128),
        Extends<CPlayerInfo>("player gender", {}, 23, BFF, [](auto& r) -> long long { return r.gender; }, -1),
        Extends<CServerInfo>("server type", {}, 8, B80, [](auto& r) -> long long { return r.type; }, -128),
        Extends<CServerInfo>("server tourns", {}, 14, BFFFF, [](auto& r) -> long long { return r.tourns; }, 65535),
        Extends<CServerInfo>("server tables", {}, 16, BFFFF, [](auto& r) -> long long { return r.tables; }, 65535),
        Extends<CTableEvent>("event type", {}, 4, BFF, [](auto& r) -> long long { return r.eventType; }, -1),
        Extends<CListenerInfo>("listener socket", {}, 4, B80, [](auto& r) -> long long { return r.socket; }, -128),
        Extends<CListenerInfo>("listener protocol", {}, 5, BFF, [](auto& r) -> long long { return r.protocol; }, -1),
        Extends<CAnimationEvent>("animation type", {}, 0, B80, [](auto& r) -> long long { return r.type; }, -128),
        Extends<CAnimationEvent>("animation action", {}, 1, BFF, [](auto& r) -> long long { return r.action; }, -1),
        Extends<CAnimationEvent>("animation seat", {}, 6, B80, [](auto& r) -> long long { return r.seatIdx; }, 128),
        Extends<CClientGameState>("table state", {}, 0, B80, [](auto& r) -> long long { return r.tableState; }, -128),
        Extends<CClientGameState>("dealer", {}, 13, B80, [](auto& r) -> long long { return r.dealerIdx; }, 128),
        Extends<CClientGameState>("client seat", {}, 15, BFF, [](auto& r) -> long long { return r.clientIdx; }, 255),
        Extends<CClientGameState>("tournament level", {}, 28, BFF, [](auto& r) -> long long { return r.tournLevel; }, 255),
        Extends<CClientGameState>("round", {}, 29, B80, [](auto& r) -> long long { return r.roundN; }, 128),
        Extends<CClientGameState>("paused", {}, 46, BFF, [](auto& r) -> long long { return r.breaked; }, 1),
        Extends<CClientGameState>("pause seconds", {}, 47, B0080, [](auto& r) -> long long { return r.breakedSec; }, -32768),
        Extends<CClientGameState>("seconds per move", {}, 49, BFFFF, [](auto& r) -> long long { return r.secPerMove; }, 65535),
        Extends<CClientGameState>("seconds left", {}, 51, B0080, [](auto& r) -> long long { return r.secRemains; }, 32768),
        Extends<CClientGameState>("losing", {}, 53, B80, [](auto& r) -> long long { return r.losing; }, 1),
        Extends<CClientSeat>("seat flags", OccupiedSeat(), 1, BFFFF, [](auto& r) -> long long { return r.flags; }, 65535),
        Extends<CClientSeat>("seat card", OccupiedSeat(), 12, B80, [](auto& r) -> long long { return r.cards.at(0); }, -128),
        Extends<CClientSeat>("seat avatar", OccupiedSeat(), 19, BFF, [](auto& r) -> long long { return r.avatar; }, -1),
        Extends<CDesk>("desk card", OneCardDesk(), 1, BFF, [](auto& r) -> long long { return r.cards.at(0); }, -1),
    };
    // clang-format on
    for (const auto& c : cases)
        EXPECT_EQ(c.read(c.wire), c.expected) << c.what;
}

// The count byte is signed, so 0x80 and 0xFF are -128 and -1 and mean no cards, not 128 or 255 of
// them.
TEST(RecordWire, SignedCardCountsBelowOneReadNoCards) {
    for (const std::string& count : {B80, BFF}) {
        CGameInfo game;
        std::string wire = Saved(game);
        // A game without cards ends with its count byte, so the last byte is the one to patch. The
        // record must be saved before it is given cards, or that byte would be a card.
        wire.back() = count[0];
        // Leftover cards show that loading clears the list instead of leaving it as it was.
        game.cards = {4, 5};
        LoadInto(game, wire);
        EXPECT_TRUE(game.cards.empty());
    }
    CGameInfo many;
    // 127 is the largest count a signed byte can hold.
    many.cards.assign(127, 1);
    EXPECT_EQ(RoundTrip(many).cards.size(), 127u);
    many.cards.push_back(1);
    CByteOutStream out;
    // A count of 128 would read back as -128 and lose the cards, so saving refuses it with an
    // exception.
    EXPECT_THROW(many.Save(out), std::length_error);
}

TEST_F(RecordTextTest, SamplesRoundTrip) {
    for (const Kind& kind : Kinds()) {
        const auto sample = kind.sample();
        const std::string wire = Saved(*sample);
        // Guards the test itself: a sample equal to the defaults would pass the round trip even if
        // loading stored nothing.
        EXPECT_NE(wire, Saved(*kind.make())) << kind.name;
        const auto back = kind.make();
        LoadInto(*back, wire);
        EXPECT_EQ(Saved(*back), wire) << kind.name;
        // Comparing the dumps as well catches a difference that the saved bytes do not show.
        EXPECT_EQ(back->ToString(), sample->ToString()) << kind.name;
    }
}

// Every record cut short at every byte fails with the stream's exception.
TEST(RecordWire, TruncatedInputThrows) {
    for (const Kind& kind : Kinds()) {
        // Samples are used instead of defaults so that cuts also fall inside strings, card lists
        // and nested seats, not just between fixed fields.
        const std::string wire = Saved(*kind.sample());
        // Cut 0 is empty input. The full length is left out because it loads without error.
        for (std::size_t cut = 0; cut < wire.size(); ++cut) {
            CByteInStream in(wire.data(), cut);
            // A new target for each cut keeps what an earlier, partly finished load stored from
            // affecting the next one.
            const auto target = kind.make();
            EXPECT_THROW(target->Load(in), std::ios_base::failure)
                << kind.name << " cut at " << cut;
        }
    }
}

// The descriptors report the type names used in the catalogue. A lone record reports its class
// name, while a vector may have a name of its own, so the names are spelled out case by case.
TEST(RecordWire, CatalogueNames) {
    EXPECT_STREQ(CSelfFieldDescriptor<CClientGameState>("f").TypeName(), "CClientGameState");
    EXPECT_STREQ(CSelfFieldDescriptor<CServerInfo>("f").TypeName(), "CServerInfo");
    EXPECT_STREQ(CSelfFieldDescriptor<CPlayerInfo>("f").TypeName(), "CPlayerInfo");
    // The vector form has a plural name, unlike the single CPlayerInfo above it.
    EXPECT_STREQ(CVectorFieldDescriptor<CPlayerInfo>("f").TypeName(), "CPlayersInfo");
    EXPECT_STREQ(CSelfFieldDescriptor<CTableEvent>("f").TypeName(), "CTableEvent");
    EXPECT_STREQ(CSelfFieldDescriptor<CTableInfo>("f").TypeName(), "CTableInfo");
    EXPECT_STREQ(CVectorFieldDescriptor<CTableInfo>("f").TypeName(), "CTablesInfo");
    EXPECT_STREQ(CSelfFieldDescriptor<CGameInfo>("f").TypeName(), "CGameInfo");
    EXPECT_STREQ(CSelfFieldDescriptor<CTournamentInfoEx>("f").TypeName(), "CTournamentInfoEx");
    EXPECT_STREQ(CSelfFieldDescriptor<CPlayerInTournamentInfo>("f").TypeName(),
                 "CPlayerInTournamentInfo");
    EXPECT_STREQ(CVectorFieldDescriptor<CPlayerInTournamentInfo>("f").TypeName(),
                 "CPlayersInTournamentInfo");
    EXPECT_STREQ(CVectorFieldDescriptor<CChatMessageInfo>("f").TypeName(), "CChatMessagesInfo");
    // This vector reports the name of its element, so a plural cannot be assumed for vectors.
    EXPECT_STREQ(CVectorFieldDescriptor<CAnimationEvent>("f").TypeName(), "CAnimationEvent");
    EXPECT_STREQ(CVectorFieldDescriptor<CTablePlayerInfo>("f").TypeName(), "CTablePlayerInfo");
    EXPECT_STREQ(CVectorFieldDescriptor<CParticipationInfo>("f").TypeName(), "CParticipationInfo");
    EXPECT_STREQ(CVectorFieldDescriptor<CTournamentInfo>("f").TypeName(), "CTournamentsInfo");
    EXPECT_STREQ(CVectorFieldDescriptor<CListenerInfo>("f").TypeName(), "CListenerInfo");
    EXPECT_STREQ(CVectorFieldDescriptor<CTableInfoState>("f").TypeName(), "CTableInfoState");
}
