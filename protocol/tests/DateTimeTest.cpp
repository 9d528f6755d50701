/*
 * Tests the reading and writing of the server's time texts, which are in UTC. Tables of cases go
 * through the formatters, the zone bias and SecondsBetween, and the last tests compare
 * utcNowAsString with the system clock. ScopedTimeZone switches the process to a named zone for
 * one scope, so that a result wrongly depending on local time, or wrongly ignoring it, differs
 * from the expected one.
 */
#include "protocol/DateTime.h"

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <gtest/gtest.h>
#include <optional>
#include <regex>
#include <stdexcept>
#include <string>

namespace {

// Sets TZ for the life of the object and puts the old value back.
class ScopedTimeZone {
public:
    // The old value is copied into a string before setenv, which may invalidate the pointer getenv
    // returned. tzset makes the C library read the new zone.
    explicit ScopedTimeZone(const char* zone) {
        if (const char* old = std::getenv("TZ"))
            m_old = old;
        setenv("TZ", zone, 1);
        tzset();
    }
    ~ScopedTimeZone() {
        if (m_old)
            setenv("TZ", m_old->c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
    }
    // A copy would restore the old zone a second time, possibly while another object's zone should
    // still hold.
    ScopedTimeZone(const ScopedTimeZone&) = delete;
    ScopedTimeZone& operator=(const ScopedTimeZone&) = delete;

private:
    // Empty when TZ was not set at all, which the destructor must tell apart from TZ set to an
    // empty text.
    std::optional<std::string> m_old;
};

TEST(ServerTimeFormats, WriteTheTextAsSentInEnglish) {
    ScopedTimeZone zone("Europe/Berlin"); // no conversion to local time
    struct Case {
        const char* text;
        const char* shortText;
        const char* timeOfDay;
    };
    // Midnight and half past noon check that hour 0 and hour 12 both print as 12. The last case
    // shows that one-digit months, days and hours are read, and come out padded.
    const Case cases[] = {
        {"2007-03-02 13:05:09.000", "Mar-02 01:05PM", "01:05:09PM"},
        {"2007-03-02 13:05:09", "Mar-02 01:05PM", "01:05:09PM"},
        {"2007-12-31 00:00:00", "Dec-31 12:00AM", "12:00:00AM"},
        {"2008-02-29 12:30:59", "Feb-29 12:30PM", "12:30:59PM"},
        {"2007-3-2 1:05:09", "Mar-02 01:05AM", "01:05:09AM"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FormatShortDateTime(c.text), c.shortText) << c.text;
        EXPECT_EQ(FormatTimeOfDay(c.text), c.timeOfDay) << c.text;
    }
}

// Besides the null date of 1900 this covers missing parts, values out of range such as 29 February
// in the non-leap year 2007, other separators, and anything before or after the text. A fraction
// of ".000" alone is accepted elsewhere, but ".5" or a doubled ".000" is not.
TEST(ServerTimeFormats, GiveAnEmptyTextForTheNullDateAndUnreadableTexts) {
    for (const char* text :
         {"", "1900-01-01 00:00:00", "1900-01-01 00:00:00.000", ".000", "2007-03-02",
          "2007-03-02 13:05", "2007-02-29 10:00:00", "2007-13-01 10:00:00", "2007-03-02 24:00:00",
          "2007-03-02 13:60:00", "07-03-02 13:05:09", "2007/03/02 13:05:09", "2007-03-02T13:05:09",
          " 2007-03-02 13:05:09", "2007-03-02 13:05:09.5", "2007-03-02 13:05:09 PM",
          "2007-03-02 13:05:09.000.000", "Mar 2 2007 13:05:09", "garbage"}) {
        EXPECT_EQ(FormatShortDateTime(text), "") << text;
        EXPECT_EQ(FormatTimeOfDay(text), "") << text;
        EXPECT_EQ(FormatLocalDateTime(text), "") << text;
    }
}

TEST(FormatLocalDateTime, ConvertsFromUtcToTheLocalZone) {
    struct Case {
        const char* zone;
        const char* text;
        const char* local;
    };
    // Berlin is one hour ahead in March and two in July, so both offsets are covered; the last
    // case carries the result over midnight into the next year.
    const Case cases[] = {
        {"UTC", "2007-03-02 13:05:09.000", "2007-03-02 13:05:09"},
        {"Europe/Berlin", "2007-03-02 13:05:09", "2007-03-02 14:05:09"},
        {"Europe/Berlin", "2007-07-02 13:05:09", "2007-07-02 15:05:09"},
        {"Europe/Berlin", "2007-12-31 23:30:00", "2008-01-01 00:30:00"},
    };
    for (const Case& c : cases) {
        ScopedTimeZone zone(c.zone);
        EXPECT_EQ(FormatLocalDateTime(c.text), c.local) << c.zone << " " << c.text;
    }
}

// The bias leaves daylight saving out: New York stays at -300 in July, not -240. With zones from
// both hemispheres, a run in January or in July meets one that is on daylight time.
TEST(GetTimeZoneBias, GivesTheStandardOffsetInMinutes) {
    struct Case {
        const char* zone;
        int bias;
    };
    // Sydney saves daylight in January, New York in July.
    const Case cases[] = {{"UTC", 0},
                          {"Europe/Berlin", 60},
                          {"America/New_York", -300},
                          {"Australia/Sydney", 600},
                          {"Asia/Kolkata", 330}};
    for (const Case& c : cases) {
        ScopedTimeZone zone(c.zone);
        EXPECT_EQ(GetTimeZoneBias(), c.bias) << c.zone;
    }
}

TEST(SecondsBetween, SubtractsTheSecondTextFromTheFirst) {
    struct Case {
        const char* first;
        const char* second;
        std::int64_t seconds;
    };
    const Case cases[] = {
        {"2007-03-02 12:00:10", "2007-03-02 12:00:00", 10},
        {"2007-03-02 12:00:00", "2007-03-02 12:00:10", -10},
        {"2007-03-03 00:00:00", "2007-03-02 23:59:59", 1},
        {"2008-03-01 00:00:00", "2008-02-28 00:00:00", 2 * 86400},
        // Daylight saving starts in Berlin at 01:00 UTC that night.
        {"2007-03-25 03:00:00", "2007-03-25 00:00:00", 3 * 3600},
        {"2007-10-28 03:00:00", "2007-10-28 00:00:00", 3 * 3600},
    };
    // The same differences must come out in both zones. Read as Berlin local time, the night in
    // March would give two hours and the one in October four, instead of three.
    for (const char* name : {"UTC", "Europe/Berlin"}) {
        ScopedTimeZone zone(name);
        for (const Case& c : cases)
            EXPECT_EQ(SecondsBetween(c.first, c.second), c.seconds)
                << name << " " << c.first << " - " << c.second;
    }
}

TEST(SecondsBetween, ThrowsNamingTheTextThatIsNoDate) {
    struct Case {
        const char* first;
        const char* second;
        const char* bad;
    };
    // Unlike the formatters, SecondsBetween refuses the ".000" ending. The error must quote
    // whichever argument is wrong, so the bad text stands first in some cases and second in
    // others.
    const Case cases[] = {
        {"2007-03-02 12:00:10.000", "2007-03-02 12:00:00", "2007-03-02 12:00:10.000"},
        {"2007-03-02 12:00:10", "2007-03-02 12:00:00.000", "2007-03-02 12:00:00.000"},
        {"", "2007-03-02 12:00:00", ""},
        {"2007-03-02", "2007-03-02 12:00:00", "2007-03-02"},
        {"2007-03-02 12:00:00", "x-y-z 1:2:3", "x-y-z 1:2:3"},
    };
    for (const Case& c : cases) {
        try {
            SecondsBetween(c.first, c.second);
            ADD_FAILURE() << "no error for " << c.first << " - " << c.second;
        } catch (const std::logic_error& e) {
            EXPECT_EQ(e.what(), std::string("Wrong date time format: ") + c.bad);
        }
    }
}

TEST(utcNowAsString, GivesTheCurrentUtcTimeAsAServerText) {
    ScopedTimeZone zone("Europe/Berlin");
    const auto SystemNow = [] {
        return std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    };
    // The clock is read before and after the call, so the text must lie between the two readings
    // even if a second passes meanwhile. Berlin time taken for UTC would be at least 3600 seconds
    // too late and exceed the upper one.
    const std::time_t before = SystemNow();
    const std::string now = utcNowAsString();
    const std::time_t after = SystemNow();
    EXPECT_TRUE(std::regex_match(now, std::regex(R"(\d{4}-\d\d-\d\d \d\d:\d\d:\d\d)"))) << now;
    const std::int64_t sinceEpoch = SecondsBetween(now, "1970-01-01 00:00:00");
    EXPECT_GE(sinceEpoch, before);
    EXPECT_LE(sinceEpoch, after);
}

// The server clock's offset is measured against the system clock, so the text
// must come from the same clock: just after a second begins, a coarser clock
// still shows the second before.
TEST(utcNowAsString, AgreesWithTheSystemClockJustAfterASecondBegins) {
    using namespace std::chrono;
    // Cutting the time to whole seconds and adding one gives the start of the next second. The
    // empty loop spins until then, since a sleep could wake too late to hit the moment just after
    // it.
    const auto second = time_point_cast<seconds>(system_clock::now()) + 1s;
    while (system_clock::now() < second) {
    }
    const std::string now = utcNowAsString();
    // Not an equality, because a slow run may already be in a later second.
    EXPECT_GE(SecondsBetween(now, "1970-01-01 00:00:00"), second.time_since_epoch().count()) << now;
}

} // namespace
