/*
 * Checks the client's in-memory model: per-table passwords in an id-keyed container, the offset
 * between local and server clock, server statistics and the player's details. Messages are made by
 * the factory, filled by field name and passed to the loading methods, and the model's fields are
 * then compared. Clock tests build the server's time from the current time, so they allow for a
 * second passing between two readings.
 */
#include "net/ClientDataModel.h"

#include "protocol/MessageFactory.h"

#include <ctime>
#include <gtest/gtest.h>
#include <stdexcept>

using namespace std::chrono_literals;

namespace {

// Type 52 carries the statistics fields and type 51 the player's; each also serves as the wrong
// type in the other's test.
constexpr int UserDetailsType = 51;
constexpr int LobbyStateType = 52;

// The time `fromNow` away from now, as UTC or local text in the given format.
std::string TimeText(std::chrono::seconds fromNow, bool utc, const char* format) {
    // The resulting text holds whole seconds, which is why the comparisons below allow a
    // difference of one.
    const std::time_t at =
        std::chrono::system_clock::to_time_t(std::chrono::system_clock::now() + fromNow);
    std::tm parts{};
    if (utc)
        gmtime_r(&at, &parts);
    else
        localtime_r(&at, &parts);
    char text[32];
    std::strftime(text, sizeof text, format, &parts);
    return text;
}

// The server's time is given to the model as UTC with a date; the text the model shows is local
// time of day without one.
std::string UtcText(std::chrono::seconds fromNow) {
    return TimeText(fromNow, true, "%Y-%m-%d %H:%M:%S");
}
std::string LocalTimeOfDay(std::chrono::seconds fromNow) {
    return TimeText(fromNow, false, "%H:%M:%S");
}

TEST(ClientDataModel, TablePasswordsAreRememberedPerTableForTheRun) {
    CClientDataModel model;
    EXPECT_EQ(model.GetTablePassword(7), "");
    EXPECT_EQ(model.ClientActiveTables.Find(7), nullptr) << "asking adds no entry";

    model.SetTablePassword(7, "first");
    // Setting a password again replaces it under the same entry, so ids 7 and 8 make a size of 2.
    model.SetTablePassword(7, "second");
    model.SetTablePassword(8, "other");
    EXPECT_EQ(model.ClientActiveTables.Size(), 2u);
    EXPECT_EQ(model.GetTablePassword(7), "second");
    EXPECT_EQ(model.ClientActiveTables.Find(7)->id, 7);

    model.SetTablePassword(7, "");
    EXPECT_EQ(model.GetTablePassword(7), "");
    EXPECT_NE(model.ClientActiveTables.Find(7), nullptr) << "a forgotten password keeps its entry";
    EXPECT_EQ(model.GetTablePassword(8), "other");
}

TEST(ClientDataModel, AddingUnderAnIdThatHoldsAnItemIsALogicError) {
    CIdContainer<int, CClientTableDataModel> tables("ClientActiveTables");
    tables.Add(5, std::make_unique<CClientTableDataModel>(5));
    try {
        tables.Add(5, std::make_unique<CClientTableDataModel>(5));
        // ADD_FAILURE records the failure and goes on, so the size below is checked as well.
        ADD_FAILURE() << "added twice";
    } catch (const std::logic_error& e) {
        EXPECT_STREQ(e.what(), "ERROR: (CIdContainer<int, class CClientTableDataModel>) The item "
                               "with id=5 already exist in container.");
    }
    EXPECT_EQ(tables.Size(), 1u);
}

TEST(ClientDataModel, ServerClockOffsetKeepsItsSignAndShiftsTheClock) {
    // The offset is local time minus server time: a server 90 seconds behind gives 90. The last
    // case, 2 days and 3661 seconds, shows that the offset is not cut down to a time of day.
    const struct {
        std::chrono::seconds serverAhead;
        std::chrono::seconds offset;
    } cases[] = {{-90s, 90s}, {3s, -3s}, {0s, 0s}, {-2 * 86400s - 3661s, 2 * 86400s + 3661s}};
    for (const auto& c : cases) {
        CClientDataModel model;
        // If the second turns between building the text and reading the clock, the offset comes
        // out one larger, 91 instead of 90.
        model.SetServerTime(UtcText(c.serverAhead));
        // The clock may tick between the two readings.
        EXPECT_LE((model.serverTimeOffset - c.offset).count(), 1) << c.offset.count();
        EXPECT_GE((model.serverTimeOffset - c.offset).count(), 0) << c.offset.count();
        const std::string before = LocalTimeOfDay(c.serverAhead);
        const std::string shown = model.GetServerTimeText();
        const std::string after = LocalTimeOfDay(c.serverAhead);
        // An offset that came out one larger puts the shown time a second behind, which the last
        // alternative accepts.
        EXPECT_TRUE(shown == before || shown == after ||
                    shown == LocalTimeOfDay(c.serverAhead - 1s))
            << shown << " between " << before << " and " << after;
    }
}

TEST(ClientDataModel, UnreadableServerTimeKeepsTheOffset) {
    CClientDataModel model;
    model.SetServerTime(UtcText(-90s));
    // Taken as measured, since it may be 90 or 91; the failed call must leave it the same.
    const auto offset = model.serverTimeOffset;
    try {
        model.SetServerTime("yesterday noon");
        ADD_FAILURE() << "accepted";
    } catch (const std::logic_error& e) {
        EXPECT_STREQ(e.what(), "Wrong date time format: yesterday noon");
    }
    EXPECT_EQ(model.serverTimeOffset, offset);
}

TEST(ClientDataModel, LobbyStateFillsTheStatisticsAndNothingElseDoes) {
    auto state = TheMessageFactory.CreateMessage(nullptr, LobbyStateType);
    const char* names[] = {"upTime",        "sessions",     "loggedInSessions",
                           "activePlayers", "activeTables", "activeTournaments"};
    // Six different values, 10 to 15, so two fields swapped in Load would be noticed.
    for (int i = 0; i < 6; ++i)
        state->SetInt(names[i], 10 + i);
    CServerStats stats;
    stats.Load(*state);
    EXPECT_EQ(stats.upTime, 10);
    EXPECT_EQ(stats.sessions, 11);
    EXPECT_EQ(stats.loggedInSessions, 12);
    EXPECT_EQ(stats.activePlayers, 13);
    EXPECT_EQ(stats.activeTables, 14);
    EXPECT_EQ(stats.activeTournaments, 15);

    const CServerStats loaded = stats;
    // A message of another type is passed over without an exception, unlike LoadUserDetails, which
    // throws on one.
    stats.Load(*TheMessageFactory.CreateMessage(nullptr, UserDetailsType));
    EXPECT_EQ(stats, loaded);
    stats.Clear();
    EXPECT_EQ(stats, CServerStats());
}

TEST(ClientDataModel, UserDetailsFillThePlayerAndAFailedLoginResetsItsId) {
    auto details = TheMessageFactory.CreateMessage(nullptr, UserDetailsType);
    details->SetString("nickName", "ace");
    details->SetString("firstName", "Alice");
    details->SetString("familyName", "Liddell");
    details->SetString("middleName", "P");
    details->SetString("city", "Oxford");
    details->SetString("phoneNumber", "555");
    details->SetString("club", "Hearts");
    details->SetInt("avatar", -1);
    // The gender travels as the character's code, 70 for F.
    details->SetInt("gender", 'F');
    details->SetString("country", "not copied");

    CClientDataModel model;
    // Set first so that LoadUserDetails can be seen to leave it alone.
    model.SetPlayerId(1001);
    model.LoadUserDetails(*details);
    EXPECT_EQ(model.nick, "ace");
    EXPECT_EQ(model.name, "Alice");
    EXPECT_EQ(model.familyName, "Liddell");
    EXPECT_EQ(model.middleName, "P");
    EXPECT_EQ(model.city, "Oxford");
    EXPECT_EQ(model.phoneNumber, "555");
    EXPECT_EQ(model.club, "Hearts");
    EXPECT_EQ(model.avatar, -1);
    EXPECT_EQ(model.gender, 'F');
    EXPECT_EQ(model.PlayerId(), 1001) << "the id comes from the login's result";
    EXPECT_EQ(model.ToString().find("Hearts"), std::string::npos) << "the club is not dumped";

    // A message without the player's fields changes nothing.
    EXPECT_THROW(model.LoadUserDetails(*TheMessageFactory.CreateMessage(nullptr, LobbyStateType)),
                 std::logic_error);
    EXPECT_EQ(model.nick, "ace");

    model.ResetPlayerId();
    EXPECT_EQ(model.PlayerId(), 0);
}

} // namespace
