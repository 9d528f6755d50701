// The tournament lobby's pure tables: texts, state views, prizes, sort
// modes, button states and the routing of the information request.
#include "clients/common/dialogs/tournament/PlayerInTournamentLess.h"
#include "clients/common/dialogs/tournament/TournamentLobbyTexts.h"
#include "clients/common/dialogs/tournament/TournamentLobbyUIState.h"
#include "clients/common/dialogs/tournament/TournamentStateView.h"
#include "protocol/Money.h"
#include "protocol/TextConverter.h"
#include "protocol/TournamentTables.h"

#include <algorithm>
#include <chrono>
#include <climits>
#include <gtest/gtest.h>

namespace {

// Feeds hand-built tournaments, players and tables to free functions and compares the returned
// strings, indexes and flags with expected values; no window or connection is opened. Tests start
// from the two builders of the fixture, change the fields that matter and check the result. Label
// values arrive as optional strings, where an absent value means that the label keeps its present
// text, which differs from an empty string. Places and levels are zero-based in the data and
// one-based in the texts. SetUp must run first, because both the expectations and the tested
// functions' words depend on the converter tables.
class TournamentTexts : public ::testing::Test {
protected:
    // Runs before each test, as every TEST_F gets a fresh fixture. The tests look up game, limit,
    // money and type words in the global converters, so these must be filled before the first
    // GetByValue.
    void SetUp() override { InitTextConverters(); }

    // Returned by value, so a test can alter its copy without touching another. The numbers differ
    // on purpose of telling labels apart: 10 entrants, 4 players and 60 places cannot be mistaken
    // for one another in a view. Times are in seconds, so 300 shows as 5:00 and 90 as 1:30.
    static Poker::CTournamentInfoEx Tournament(int state) {
        Poker::CTournamentInfoEx t;
        t.id = 77;
        t.name = "Sunday";
        t.state = state;
        t.ttype = 'S';
        t.buyIn = 1000;
        t.entryFee = -1;
        t.entrants = 10;
        t.players = 4;
        t.maxPl = 60;
        t.moneyType = 'P';
        t.levelTime = 300;
        t.breakTime = 240;
        t.playingTime = 3605;
        t.seatingTime = 90;
        t.level = 2;
        return t;
    }
    // Place and placeTo are the two ends of a zero-based range of final places: 0, 0 is the sole
    // winner, and 0, 1 is a tie for the first two. The running and prize tests use -1, -1 for a
    // player who has no final place yet.
    static Poker::CPlayerInTournamentInfo Player(int id, const char* nick, int cash, int place,
                                                 int placeTo) {
        Poker::CPlayerInTournamentInfo p;
        p.id = id;
        p.nick = nick;
        p.cash = cash;
        p.place = place;
        p.placeTo = placeTo;
        return p;
    }
    // Turns an absent value into the visible marker "<kept>", so that one vector comparison can
    // tell "leave the label alone" from "clear the label".
    static std::vector<std::string> Texts(const std::vector<std::optional<std::string>>& values) {
        std::vector<std::string> out;
        for (const auto& value : values)
            out.push_back(value ? *value : "<kept>");
        return out;
    }
};

TEST_F(TournamentTexts, ClocksRanksAndNames) {
    EXPECT_EQ(FormatMinutesSeconds(0), "0:00");
    EXPECT_EQ(FormatMinutesSeconds(65), "1:05");
    // Minutes are not carried into hours: 3605 seconds are 60 full minutes and 5 seconds.
    EXPECT_EQ(FormatMinutesSeconds(3605), "60:05");
    EXPECT_EQ(RankText(0, 0), "1");
    // Both ends of the range are raised by one, so 3 to 4 reads "4-5"; equal ends give a single
    // number.
    EXPECT_EQ(RankText(3, 4), "4-5");
    Poker::CTournamentInfo t = Tournament('G');
    EXPECT_EQ(TournamentDisplayName(t), "Sunday");
    t.options = Poker::CTournamentInfo::PrivateOption;
    EXPECT_EQ(TournamentDisplayName(t), "Sunday [private]");
}

// Without an entry fee (-1 or 0) neither the information text nor the
// questions name one; from 1 up both do.
TEST_F(TournamentTexts, InformationTitleAndQuestionsNameTheFeeFromOneUp) {
    Poker::CTournamentInfo t = Tournament('G');
    // The expected words come from the same converters as the tested text. The test therefore
    // fixes the order, spacing and punctuation, and a reworded table entry does not break it.
    const std::string game = TheGameTypeConverter.GetByValue(t.gtype).text;
    const std::string limit = ThePotTypeConverter.GetByValue(t.ptype).text;
    const std::string money = TheMoneyTypeConverter.GetByValue(t.moneyType).text;
    for (int fee : {-1, 0}) {
        t.entryFee = fee;
        EXPECT_EQ(TournamentLobbyInfoText(t), "#77 " + game + " " + limit + " " + money + "\n" +
                                                  FormatMoney(1000, 'P') + " Buy In");
        EXPECT_EQ(RegistrationQuestion(t, false),
                  "Are you sure you want to register in the \"Sunday\" (#77)\ntournament (" +
                      FormatMoney(1000, 'P') + " of " + money + " money)?");
    }
    t.entryFee = 100;
    EXPECT_EQ(TournamentLobbyInfoText(t), "#77 " + game + " " + limit + " " + money + "\n" +
                                              FormatMoney(1000, 'P') + " Buy In " +
                                              FormatMoney(100, 'P') + " Entry Fee");
    // The flag says whether the player is registered already, and so turns the question from
    // "register in" to "unregister from".
    EXPECT_EQ(RegistrationQuestion(t, true),
              "Are you sure you want to unregister from the \"Sunday\" (#77)\ntournament (" +
                  FormatMoney(1000, 'P') + " + " + FormatMoney(100, 'P') + " of " + money +
                  " money)?");
    EXPECT_EQ(StartQuestion(t), "Are you sure you want to play the \"Sunday\" (#77)\ntournament (" +
                                    FormatMoney(1000, 'P') + " + " + FormatMoney(100, 'P') +
                                    " of " + money + " money)?");
    // The entry fee is still 100 here, yet the invitation names the buy-in alone, unlike the two
    // questions above.
    EXPECT_EQ(InvitationQuestion(t), "You have been registered in the \"Sunday\" (#77)\n"
                                     "tournament (" +
                                         FormatMoney(1000, 'P') + " of " + money +
                                         " money).\nDo you really want to play the tournament?");
    const std::string type = TheTournamentTypeConverter.GetByValue('S').text;
    // The name is passed in both calls; with the flag false it must not appear in the title.
    EXPECT_EQ(TournamentLobbyTitle(t, false, "bob"), "Sunday (" + type + ") - Tournament Lobby");
    EXPECT_EQ(TournamentLobbyTitle(t, true, "bob"),
              "Sunday (" + type + ") - Tournament Lobby (Logged in as bob)");
}

TEST_F(TournamentTexts, NamesCompareIgnoringLetterCaseByteByByte) {
    EXPECT_TRUE(SameNameIgnoringCase("Alice", "aLICE"));
    EXPECT_FALSE(SameNameIgnoringCase("Alice", "Alicia"));
    // One name is the beginning of the other, so a comparison that stopped at the end of the
    // shorter one would wrongly find them equal.
    EXPECT_FALSE(SameNameIgnoringCase("Alice", "Alic"));
    // Bytes of 0x80 and up are compared as they stand, never as negatives.
    EXPECT_TRUE(SameNameIgnoringCase("J\xC3\xBCrgen", "j\xC3\xBCRGEN"));
    // These are the UTF-8 forms of the small and the capital u umlaut. They count as different
    // names, since letter case is ignored for ASCII letters alone.
    EXPECT_FALSE(SameNameIgnoringCase("\xC3\xBC", "\xC3\x9C"));
}

TEST_F(TournamentTexts, EachStateViewFillsItsValueLabels) {
    const std::string speed = TheGameSpeedConverter.GetByValue(5).text;
    struct Case {
        int state;
        int ttype;
        // In label order, with "<kept>" standing for an absent value; the size doubles as the
        // expected length of the view's layout.
        std::vector<std::string> values;
    };
    // No tables or players are passed, so the counts come from the tournament itself: the seating
    // row shows its 4 players, not a sum over tables. The first label depends on ttype: 'G' fills
    // it and 'S' leaves it empty.
    const std::vector<Case> cases{
        {'A', 'G', {"Sit&Go tournament", "", "60", speed, "5:00", "4:00", "60:05"}},
        {'G', 'G', {"Sit&&Go tournament", "1:30", "60", "10", speed, "5:00", "4:00", "60:05"}},
        {'S', 'S', {"", "<kept>", "60", "4", speed, "5:00", "4:00", "60:05"}},
        {'C', 'S', {"", "System"}},
    };
    for (const Case& c : cases) {
        Poker::CTournamentInfoEx t = Tournament(c.state);
        t.ttype = c.ttype;
        EXPECT_EQ(Texts(StateViewValues(t, {}, {})), c.values) << char(c.state);
        // An assertion that ends the test, because an index of -1 cast to size_t below would read
        // far outside the layouts.
        ASSERT_GE(StateViewIndex(c.state), 0);
        EXPECT_EQ(StateViewLayouts[static_cast<std::size_t>(StateViewIndex(c.state))].length,
                  static_cast<int>(c.values.size()));
    }
    Poker::CTournamentInfoEx cancelled = Tournament('C');
    // The same cancelled state gave "System" in the table above; this option alone changes the
    // second label to "Admin".
    cancelled.options = Poker::CTournamentInfo::RegularOption;
    EXPECT_EQ(*StateViewValues(cancelled, {}, {})[1], "Admin");
    // An unknown state yields no values and the index -1, so callers have to check the index
    // before they use it on the layouts.
    EXPECT_TRUE(StateViewValues(Tournament('X'), {}, {}).empty());
    EXPECT_EQ(StateViewIndex('X'), -1);
}

// Seating counts the players of the listed tables; with none listed it
// shows the server's count.
TEST_F(TournamentTexts, SeatingCountsThePlayersOfAllListedTables) {
    std::vector<Poker::CTableInfo> tables(2);
    tables[0].players = 3;
    tables[1].players = 5;
    // The tournament's own count is 4, so 3 + 5 = 8 can come from the tables alone.
    EXPECT_EQ(*StateViewValues(Tournament('S'), tables, {})[3], "8");
    EXPECT_EQ(SeatedPlayers(tables), 8);
}

TEST_F(TournamentTexts, RunningShowsLevelStakesAndTheCashOfPlayersInPlay) {
    const Poker::CTournamentInfoEx t = Tournament('R');
    // The third player holds the most cash but already has place 5. He must be left out, which
    // makes 1500 the largest and 500 the smallest stack.
    const std::vector<Poker::CPlayerInTournamentInfo> players{
        Player(1, "a", 500, -1, -1), Player(2, "b", 1500, -1, -1), Player(3, "c", 9999, 5, 5)};
    const auto values = StateViewValues(t, {}, players);
    ASSERT_EQ(values.size(), 9u);
    // Level 2 is shown as 3, while the stakes below are looked up with the unraised 2, and those
    // of the next level with 3.
    EXPECT_EQ(*values[1], "3");
    EXPECT_EQ(*values[3], "10");
    EXPECT_EQ(*values[4], "4");
    EXPECT_EQ(*values[5], FormatMoney(TournamentLevelLowBet(2), 'P') + "/" +
                              FormatMoney(2 * TournamentLevelLowBet(2), 'P'));
    EXPECT_EQ(*values[6], FormatMoney(TournamentLevelLowBet(3), 'P') + "/" +
                              FormatMoney(2 * TournamentLevelLowBet(3), 'P'));
    EXPECT_EQ(*values[7], FormatMoney(1500, 'P'));
    EXPECT_EQ(*values[8], FormatMoney(500, 'P'));
    // Nobody in play: no largest cash, the smallest keeps its text.
    const auto done = StateViewValues(t, {}, {Player(3, "c", 9999, 0, 0)});
    EXPECT_EQ(*done[7], "");
    EXPECT_FALSE(done[8].has_value());
}

TEST_F(TournamentTexts, DoneShowsThePoolAndThePrizesInPlaceOrder) {
    Poker::CTournamentInfoEx t = Tournament('D');
    // The winner stands second in the list and the runner-up third, so the prizes come out right
    // only if place, not list position, decides.
    std::vector<Poker::CPlayerInTournamentInfo> players{
        Player(1, "c", 0, 2, 2), Player(2, "a", 0, 0, 0), Player(3, "b", 0, 1, 1)};
    for (int i = 4; i <= 10; ++i)
        players.push_back(Player(i, "x", 0, i - 1, i - 1));
    // 1000 x 10: half, three tenths and a fifth of the pool.
    auto values = StateViewValues(t, {}, players);
    // The pool is 1000 x 10 = 10000, shown as "100" because amounts are in hundredths; the shares
    // 5000, 3000 and 2000 become "50", "30" and "20".
    EXPECT_EQ(Texts(values), (std::vector<std::string>{"", "", "10", "100", "50", "30", "20"}));
    // Four players: the first two places win.
    t.entrants = 4;
    values = StateViewValues(t, {},
                             {Player(1, "a", 0, 0, 0), Player(2, "b", 0, 1, 1),
                              Player(3, "c", 0, 2, 2), Player(4, "d", 0, 3, 3)});
    // The last argument is the number of prizes wanted, an upper bound: two players are passed, so
    // two prizes return.
    const std::vector<int> prizes =
        FinishedPrizes(t, {Player(1, "a", 0, 0, 0), Player(2, "b", 0, 1, 1)}, 3);
    ASSERT_EQ(prizes.size(), 2u);
    EXPECT_EQ(*values[4], FormatMoney(prizes[0], 'P'));
    EXPECT_EQ(*values[5], FormatMoney(prizes[1], 'P'));
    // Once there is at least one prize, a label without one gets a dash instead of keeping its
    // text.
    EXPECT_EQ(*values[6], "-");
    // No prize above 0: the three labels keep what they showed.
    values = StateViewValues(t, {}, {Player(1, "a", 0, -1, -1)});
    // Tests whether the optionals hold a value, not what they hold: even an empty string would
    // fail here.
    EXPECT_FALSE(values[4] || values[5] || values[6]);
}

TEST_F(TournamentTexts, SharedPlacesSplitTheirPrizesAndHugeRangesEndAtOnce) {
    const Poker::CTournamentInfoEx t = Tournament('D');
    const std::vector<int> shared =
        FinishedPrizes(t, {Player(1, "a", 0, 0, 1), Player(2, "b", 0, 0, 1)}, 3);
    ASSERT_EQ(shared.size(), 2u);
    EXPECT_EQ(shared[0], shared[1]);
    EXPECT_EQ(shared[0], t.PrizeForPlaces(0, 1));
    // A range to 2^31-1 is cut at the field: no loop over it.
    const auto start = std::chrono::steady_clock::now();
    const std::vector<int> huge = FinishedPrizes(t, {Player(1, "a", 0, 0, INT_MAX)}, 3);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(1));
    ASSERT_EQ(huge.size(), 1u);
    // With 10 entrants the last place is 9, so the range 0 to 2147483647 must pay the same as 0 to
    // 9.
    EXPECT_EQ(huge[0], t.PrizeForPlaces(0, t.entrants - 1));
    // A pool beyond 32 bits shows whole.
    Poker::CTournamentInfoEx big = t;
    big.buyIn = INT_MAX;
    big.entrants = 1000;
    // The braces make the first factor 64 bits wide before multiplying; 2147483647 x 1000 would
    // overflow an int.
    EXPECT_EQ(*StateViewValues(big, {}, {})[3], FormatMoney(std::int64_t{INT_MAX} * 1000, 'P'));
}

TEST_F(TournamentTexts, SortModesFollowTheColumnLayout) {
    // The second argument is the number of columns. With three, the last two both sort by cash;
    // with two, the last sorts by place.
    EXPECT_EQ(SortModeForColumn(0, 3), PlayerSortMode::Nick);
    EXPECT_EQ(SortModeForColumn(1, 3), PlayerSortMode::Cash);
    EXPECT_EQ(SortModeForColumn(2, 3), PlayerSortMode::Cash); // "Rank" while running
    EXPECT_EQ(SortModeForColumn(0, 2), PlayerSortMode::Nick);
    EXPECT_EQ(SortModeForColumn(1, 2), PlayerSortMode::Place);
    std::vector<Poker::CPlayerInTournamentInfo> players{
        Player(1, "b", 30, 2, 2), Player(2, "\xC3\xA9", 10, 0, 0), Player(3, "a", 20, 1, 1)};
    // Sorts the shared vector in place, so each call starts from the order the previous one left.
    // The results don't depend on that, as no two players share a nick, cash or place.
    const auto order = [&](PlayerSortMode mode) {
        std::stable_sort(players.begin(), players.end(), CPlayerInTournamentLess(mode));
        std::vector<int> ids;
        for (const auto& p : players)
            ids.push_back(p.id);
        return ids;
    };
    // The nick of player 2 starts with byte 0xC3, which is 195 unsigned and follows 'a' (97); read
    // as a signed char it would be -61 and come first.
    EXPECT_EQ(order(PlayerSortMode::Nick), (std::vector<int>{3, 1, 2})); // bytes as unsigned
    EXPECT_EQ(order(PlayerSortMode::Cash), (std::vector<int>{2, 3, 1}));
    EXPECT_EQ(order(PlayerSortMode::Place), (std::vector<int>{2, 3, 1}));
}

TEST_F(TournamentTexts, ButtonsFollowTheStateAndTheFlags) {
    struct Case {
        const char* what;
        TournamentLobbyUIInput in;
        // When false, the two fields below are not compared, so their values in the "done" row
        // mean nothing.
        bool showOne;
        RegistrationButton shown;
        bool enabled;
    };
    TournamentLobbyUIInput registering;
    registering.state = 'G';
    registering.lobbyConnected = true;
    registering.playersReceived = true;
    TournamentLobbyUIInput running;
    running.state = 'R';
    running.serverConnected = true;
    running.registered = true;
    // Takes the input by value and returns the changed copy, so each row departs from an untouched
    // baseline.
    const auto with = [](TournamentLobbyUIInput in, auto change) {
        change(in);
        return in;
    };
    // Apart from the two baselines, a row changes one field, so a failing row names the condition
    // that is at fault.
    const std::vector<Case> cases{
        {"register", registering, true, RegistrationButton::Register, true},
        {"unregister", with(registering, [](auto& i) { i.registered = true; }), true,
         RegistrationButton::Unregister, true},
        {"waiting", with(registering, [](auto& i) { i.waiting = true; }), true,
         RegistrationButton::Register, false},
        {"private", with(registering, [](auto& i) { i.isPrivate = true; }), true,
         RegistrationButton::Register, false},
        {"no players yet", with(registering, [](auto& i) { i.playersReceived = false; }), true,
         RegistrationButton::Register, false},
        {"take seat", running, true, RegistrationButton::TakeSeat, true},
        {"seating", with(running, [](auto& i) { i.state = 'S'; }), true,
         RegistrationButton::TakeSeat, true},
        {"confirmed", with(running, [](auto& i) { i.startConfirmed = true; }), true,
         RegistrationButton::TakeSeat, false},
        {"busy", with(running, [](auto& i) { i.busy = true; }), true, RegistrationButton::TakeSeat,
         false},
        {"not registered", with(running, [](auto& i) { i.registered = false; }), true,
         RegistrationButton::TakeSeat, false},
        {"done", with(running, [](auto& i) { i.state = 'D'; }), false, RegistrationButton::Register,
         false},
    };
    for (const Case& c : cases) {
        const TournamentLobbyUIState out = ComputeTournamentLobbyUIState(c.in);
        EXPECT_EQ(out.showOne, c.showOne) << c.what;
        if (c.showOne) {
            EXPECT_EQ(out.shown, c.shown) << c.what;
            EXPECT_EQ(out.shownEnabled, c.enabled) << c.what;
        }
    }
    TournamentLobbyUIInput goTo = running;
    goTo.tableSelected = true;
    EXPECT_TRUE(ComputeTournamentLobbyUIState(goTo).goToEnabled);
    // Busy outweighs a selected table: the same input allowed the button a moment before.
    goTo.busy = true;
    EXPECT_FALSE(ComputeTournamentLobbyUIState(goTo).goToEnabled);
    EXPECT_TRUE(ComputeTournamentLobbyUIState(registering).cashierEnabled);
    // Changes the baseline itself, which is harmless here because the cases hold copies and have
    // been checked.
    registering.waiting = true;
    EXPECT_FALSE(ComputeTournamentLobbyUIState(registering).cashierEnabled);
}

TEST_F(TournamentTexts, InformationGoesToTheServerThatRunsTheTournament) {
    struct Case {
        int state;
        bool server;
        bool lobby;
        InfoRoute route;
    };
    // The tournament server is chosen in states 'R' and 'S' if it is connected, even without a
    // lobby. Otherwise the lobby answers if it is connected. A server connection alone does not
    // help in state 'G', which gives None.
    const Case cases[] = {
        {'R', true, true, InfoRoute::TournamentServer},
        {'S', true, false, InfoRoute::TournamentServer},
        {'R', false, true, InfoRoute::Lobby},
        {'G', true, true, InfoRoute::Lobby},
        {'D', true, true, InfoRoute::Lobby},
        {'G', true, false, InfoRoute::None},
        {'R', false, false, InfoRoute::None},
    };
    // The message joins the state letter and both flags, so "R01" is the running case without a
    // server but with a lobby.
    for (const Case& c : cases)
        EXPECT_EQ(ChooseInfoRoute(c.state, c.server, c.lobby), c.route)
            << char(c.state) << c.server << c.lobby;
}

} // namespace
