// The texts of the lobby's list cells and labels.
#include "clients/common/dialogs/LobbyListTexts.h"
#include "protocol/TextConverter.h"

#include <climits>
#include <cstdlib>
#include <ctime>
#include <gtest/gtest.h>
#include <optional>

namespace {

// Runs the converter setup before each test, so a test gives the same result alone as after the
// others.
class LobbyTexts : public ::testing::Test {
protected:
    void SetUp() override { InitTextConverters(); }
};

// Amounts are whole cents: the base stake 50 reads as ".50", its double as "1", and the average
// pot 1250 as "12.50". A test changes one field of this row and keeps the rest.
Poker::CTableInfo OakTable() {
    Poker::CTableInfo row;
    row.name = "Oak";
    row.baseStake = 50;
    row.mt = 'P';
    row.potType = 'F';
    row.players = 3;
    row.seats = 6;
    row.speed = 3;
    row.handsPerHour = 72;
    row.avgPot = 1250;
    return row;
}

// Column 8 lies past the last one and has to give an empty text. Amounts below 1 lose their
// leading zero and whole amounts their decimals, hence ".50/1".
TEST_F(LobbyTexts, TableCellsByColumn) {
    Poker::CTableInfo row = OakTable();
    const std::pair<int, const char*> cells[] = {
        {0, "Oak"},  {1, ".50/1"}, {2, "Play Money"}, {3, "3/6"}, {4, "F"},
        {5, "Fast"}, {6, "72"},    {7, "12.50"},      {8, ""},
    };
    for (auto [column, text] : cells)
        EXPECT_EQ(TableItemText(row, column), text) << column;
    EXPECT_EQ(TableInfoText(row), ".50/1 F");
    // The private mark is a suffix of the name in column 0.
    row.options = Poker::CTableInfo::ProtectOption;
    EXPECT_EQ(TableItemText(row, 0), "Oak [private]");
}

// The high stake is twice the base in 64 bits: it never wraps negative.
TEST_F(LobbyTexts, TheHighStakeOfAHugeBaseDoesNotWrap) {
    Poker::CTableInfo row = OakTable();
    // 2147483647 doubled is 4294967294, shown as 42949672.94. In 32 bits the doubling would give
    // -2.
    row.baseStake = INT_MAX;
    EXPECT_EQ(TableStakesText(row), "21474836.47/42949672.94");
}

TEST_F(LobbyTexts, LongNamesAreCutTwoCharactersShortOfTheBufferOnACharacterBoundary) {
    // A name of 259 characters stays whole, while one of 260 drops to 258, so a cut name does not
    // come out at 259.
    EXPECT_EQ(CutToListBuffer(std::string(259, 'a')).size(), 259u);
    EXPECT_EQ(CutToListBuffer(std::string(260, 'a')).size(), 258u);
    EXPECT_EQ(CutToListBuffer(std::string(400, 'a')).size(), 258u);
    std::string wide;
    for (int i = 0; i < 300; ++i)
        wide += "\xC3\xA9"; // é, two bytes each
    // 300 characters are 600 bytes here. The cut leaves 516 bytes, which shows that it counts
    // characters and not bytes.
    const std::string cut = CutToListBuffer(wide);
    EXPECT_EQ(cut.size(), 2u * 258);
    // The last two bytes must still form one whole character.
    EXPECT_EQ(cut.substr(cut.size() - 2), "\xC3\xA9");
    Poker::CTableInfo row = OakTable();
    row.name = std::string(300, 'n');
    EXPECT_EQ(TableItemText(row, 0).size(), 258u);
}

// Sets TZ for the life of the object and puts the old value back.
class TimeZone {
public:
    // The old value is copied first because setenv may overwrite what getenv points to. tzset
    // makes the C library read the new zone.
    explicit TimeZone(const char* zone) {
        if (const char* old = std::getenv("TZ"))
            m_old = old;
        setenv("TZ", zone, 1);
        tzset();
    }
    ~TimeZone() {
        if (m_old)
            setenv("TZ", m_old->c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
    }

private:
    // Empty when TZ was not set at all; the destructor then removes it, since an empty TZ is not
    // the same as none.
    std::optional<std::string> m_old;
};

// The type picks the column layout: 'S' has a start column and 'G' has none.
Poker::CTournamentInfo Tournament(int type) {
    Poker::CTournamentInfo row;
    row.name = "Sunday";
    row.ttype = type;
    row.state = 'G';
    row.start = "2007-03-02 13:05:00";
    row.entrants = 4;
    row.maxPl = 10;
    row.gtype = 'H';
    row.buyIn = 1000;
    row.entryFee = 100;
    row.moneyType = 'R';
    row.options = Poker::CTournamentInfo::PrivateOption;
    return row;
}

TEST_F(LobbyTexts, ScheduledTournamentsShowTheirLocalStartAndRegisteredCount) {
    // In this notation the sign is reversed: CET-1 is one hour ahead of UTC, without summer time.
    // The stored 13:05 therefore shows as 02:05PM on a machine in any zone.
    const TimeZone zone("CET-1");
    const Poker::CTournamentInfo row = Tournament('S');
    const std::pair<int, const char*> cells[] = {
        {0, "Sunday [private]"}, {1, "Registering"}, {2, "Mar-02 02:05PM"},
        {3, "Hold'em"},          {4, "4"},           {5, "10"},
    };
    for (auto [column, text] : cells)
        EXPECT_EQ(TournamentItemText(row, column), text) << column;
    EXPECT_EQ(TournamentInfoText(row), "10 + 1 F");
}

// Without the start column the game moves to column 2, and column 3 joins 4 entrants and 10 places
// as "4/10".
TEST_F(LobbyTexts, SitAndGoRowsHaveNoStartColumnAndShowRegisteredOfMaximum) {
    const Poker::CTournamentInfo row = Tournament('G');
    const std::pair<int, const char*> cells[] = {
        {1, "Registering"}, {2, "Hold'em"}, {3, "4/10"}, {4, "10"}, {5, ""},
    };
    for (auto [column, text] : cells)
        EXPECT_EQ(TournamentItemText(row, column), text) << column;
}

// The second argument picks the fact and the third its caption (0) or value (1). Item 4 is past
// the end and gives an empty text.
TEST_F(LobbyTexts, TournamentDetailsHaveFourCaptionedFacts) {
    const Poker::CTournamentInfo row = Tournament('S');
    const char* captions[] = {"State", "Money type", "Pot Type", "Speed"};
    const char* values[] = {"Registering", "Real Money", "F", "Normal"};
    for (int item = 0; item < 4; ++item) {
        EXPECT_EQ(TournamentDetailsText(row, item, 0), captions[item]);
        EXPECT_EQ(TournamentDetailsText(row, item, 1), values[item]);
    }
    EXPECT_EQ(TournamentDetailsText(row, 4, 0), "");
}

} // namespace
