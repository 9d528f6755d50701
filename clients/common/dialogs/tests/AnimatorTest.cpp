/*
 * Checks how a table turns the events sent along with a game state into moving sprites, sounds,
 * marks and timers, and when the state itself becomes the shown one. A test builds states with the
 * small helpers, passes them to Receive, moves a manual clock forward and then looks at the
 * table's queue, sprites, running timers and recorded calls. The state shown stays in the queue,
 * so a size of 1 means that nothing is left to play. The table, the skin and the clock belong to
 * the fixture, and the clock has to be installed before a table is made.
 */
#include "clients/common/dialogs/tests/GameStates.h"
#include "clients/common/dialogs/tests/TableFixture.h"

#include <QLabel>
#include <QTemporaryDir>
#include <algorithm>
#include <climits>
#include <cstdlib>
#include <gtest/gtest.h>

using namespace GameStates;
using Poker::CClientGameState;

namespace {

// Used both as the seat of events that concern the whole table and as the clientIdx of an
// observer.
constexpr int NoSeat = static_cast<int>(NoIndex);

// Hands, showdowns and pots of two seats.
CClientGameState WithBets(int first, int second) {
    auto state = Playing(2);
    state.seats[0].bet = first;
    state.seats[1].bet = second;
    return state;
}

// The whole pot is also the only side pot, so 0 is the one valid pot index. The tests use table
// state 0 for waiting, 1 for a hand in play and 2 for the showdown.
CClientGameState WithPot(int tableState, int pot) {
    auto state = Playing(2, tableState);
    state.desk.pot = pot;
    state.sidePots = {pot};
    return state;
}

// The cards are not checked here, so the test of bad steps can pass codes outside the deck through
// the same kind of state.
CClientGameState WithSeatCards(std::vector<int> cards) {
    auto state = Playing(2);
    state.seats[0].cards = std::move(cards);
    return state;
}

CClientGameState WithBoard(std::vector<int> cards) {
    auto state = Playing(2);
    state.desk.cards = std::move(cards);
    return state;
}

CClientGameState WithDealer(int dealer) {
    auto state = Playing(2);
    state.dealerIdx = dealer;
    return state;
}

// The pot is what remains once the rake is taken: a pot of 300 with a rake of 30 is passed as 270
// and 30.
CClientGameState WithRake(int tableState, int pot, int rake) {
    auto state = WithPot(tableState, pot);
    state.desk.rake = rake;
    return state;
}

} // namespace

// Gives each test a two-seat table on a manual clock, with its settings kept in a temporary
// folder. Tests may replace m_table, but a clock they install themselves must be swapped back for
// m_clock before it goes out of scope.
class Animator : public ::testing::Test {
protected:
    // The order matters: the settings folder and the clock are in place before the table exists.
    // The old variable is copied into a string because setenv may invalidate the pointer that
    // getenv returned.
    Animator() {
        if (const char* old = std::getenv("XDG_CONFIG_HOME"))
            m_oldConfig = old;
        ::setenv("XDG_CONFIG_HOME", m_config.path().toLocal8Bit().constData(), 1);
        Platform::SetClock(&m_clock);
        m_table = std::make_unique<CTestTable>(m_skin, FixtureTable(2));
    }
    // The table goes first, while the clock it was made with is still installed. An old value that
    // was empty ends up unset, which the XDG rules treat the same way.
    ~Animator() override {
        m_table.reset();
        Platform::SetClock(nullptr);
        if (m_oldConfig.empty())
            ::unsetenv("XDG_CONFIG_HOME");
        else
            ::setenv("XDG_CONFIG_HOME", m_oldConfig.c_str(), 1);
    }

    // Passes the table's own m_animation and m_sound along, so a test switches either off by
    // setting the member before it calls this.
    void Receive(const CClientGameState& state,
                 const std::vector<Poker::CAnimationEvent>& events = {}) {
        m_table->ReceiveGameState(*Message(state, events), m_table->m_animation, m_table->m_sound);
    }
    // Empty when the timer is not running, so the tests also use it to ask whether a timer exists
    // at all.
    std::optional<unsigned> Interval(std::uintptr_t id) const {
        return m_clock.IntervalOf({m_table->Handle(), id});
    }
    // Finds the timer by id alone, whatever table it belongs to, and also answers false when no
    // such timer runs.
    bool IsPrecise(std::uintptr_t id) const {
        for (const auto& timer : m_clock.RunningTimers())
            if (timer.key.id == id)
                return timer.precision == Platform::TimerPrecision::Precise;
        return false;
    }
    // Lets the step timer run until it stops; the number of its ticks.
    int RunSteps(int limit = 200) {
        // The interval is read anew on each pass, so the loop follows a move into the next one
        // even if that ticks at another rate. The limit ends the loop if the timer never stops;
        // the result is then the limit itself.
        int ticks = 0;
        while (const auto interval = Interval(AnimatorTimers::Step)) {
            m_clock.Advance(*interval);
            if (++ticks == limit)
                break;
        }
        return ticks;
    }
    // File names without their folders, in the order they were started. For a name without a slash
    // rfind gives npos, and npos + 1 wraps to 0, which keeps the whole name.
    std::vector<std::string> Sounds() {
        std::vector<std::string> names;
        for (const auto& file : m_skin.Player().Started())
            names.push_back(file.substr(file.rfind('/') + 1));
        return names;
    }
    // Reads the stored value back through the registry layer instead of asking the table, so it
    // shows what was really written. Empty if the key cannot be opened or the value does not exist
    // yet.
    std::optional<Platform::DWORD> LastGameId() const {
        Platform::CRegistryKey key;
        Platform::DWORD value = 0;
        if (key.Create(Platform::OrbellePokerKey) != Platform::ERROR_SUCCESS ||
            key.QueryDWORDValue("LastGameID", value) != Platform::ERROR_SUCCESS)
            return std::nullopt;
        return value;
    }

    QTemporaryDir m_config;
    std::string m_oldConfig;
    // Time moves only through Advance, which lets a test stop one millisecond before a timer is
    // due.
    Platform::CManualClock m_clock{1000};
    // One skin serves all tables of a test, so its list of started sounds keeps growing when
    // m_table is replaced.
    CFixtureSkin m_skin;
    std::unique_ptr<CTestTable> m_table;
};

// Shows one state, sends the next with its events and follows the move from its first tick to the
// end. Cases without a step timer must already be finished when Receive returns.
TEST_F(Animator, PlaysEachScriptedStep) {
    const struct {
        const char* name;
        CClientGameState shown, next;
        std::vector<Poker::CAnimationEvent> events;
        // Sprites of the first move only. Two cards give 1, as they fly one after the other, while
        // the bets of two seats give 2, as they travel together.
        std::size_t sprites;
        unsigned stepMs; // 0: no step timer
        std::vector<std::string> sounds;
        // Redraws of the whole table caused by the second state: one, plus one for each move that
        // ends. Two cards therefore give 3, and a case without a move gives 1.
        int fullRedraws;
    } cases[] = {
        {"card to a player",
         Playing(2),
         WithSeatCards({12}),
         {Event(1, 0)},
         1,
         16,
         {"movecard.wav"},
         2},
        {"card to the board",
         Playing(2),
         WithBoard({40}),
         {Event(2, NoSeat)},
         1,
         16,
         {"movecard.wav"},
         2},
        {"bets to the pot",
         WithBets(100, 200),
         WithPot(1, 300),
         {Event(3, NoSeat, 0)},
         2,
         31,
         {"movemoney.wav"},
         2},
        {"bets to the pot without bets",
         Playing(2),
         WithPot(1, 0),
         {Event(3, NoSeat, 0)},
         0,
         0,
         {},
         1},
        {"the dealer button",
         WithDealer(0),
         WithDealer(1),
         {Event(5, NoSeat)},
         1,
         31,
         {"movecard.wav"},
         2},
        {"a pot to the winner",
         WithPot(2, 300),
         WithPot(2, 0),
         {Event(7, 1, 0, 300)},
         1,
         31,
         {"movemoney.wav"},
         2},
        {"a pot to the rake",
         WithPot(2, 300),
         WithRake(2, 270, 30),
         {Event(8, NoSeat, 0, 30)},
         1,
         31,
         {"movemoney.wav"},
         2},
        {"an action and a bet",
         Playing(2),
         WithBets(0, 200),
         {Event(9, 0, 1), Event(4, 1, 0, 200), Event(6, 1)},
         0,
         0,
         {"fold.wav"},
         1},
        {"two cards",
         Playing(2),
         WithSeatCards({12, 13}),
         {Event(1, 0), Event(1, 0)},
         1,
         16,
         {"movecard.wav", "movecard.wav"},
         3},
        {"nothing to do", Playing(2), Playing(2), {Event(0, 0), Event(6, 0)}, 0, 0, {}, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        m_table = std::make_unique<CTestTable>(m_skin, FixtureTable(2));
        Receive(c.shown);
        // Sounds from earlier cases are still in the list, so only those past this count belong to
        // the second state.
        const std::size_t played = m_skin.Player().Started().size();
        // Reset after the first state, whose own redraw must not count.
        m_table->m_fullRedraws = 0;
        Receive(c.next, c.events);
        EXPECT_EQ(m_table->Sprites().size(), c.sprites);
        EXPECT_EQ(Interval(AnimatorTimers::Step).value_or(0), c.stepMs);
        if (c.stepMs != 0) {
            EXPECT_TRUE(IsPrecise(AnimatorTimers::Step));
            // The state shown before and the one whose events are being played.
            EXPECT_EQ(m_table->QueueSize(), 2u);
            // Only the sprites' rectangles are asked to be painted per step.
            m_table->m_invalidated.clear();
            m_clock.Advance(c.stepMs);
            // Each sprite asks for two rectangles, the place it left and the one it reached, so
            // two stacks of bets give 4.
            EXPECT_EQ(m_table->m_invalidated.size(), 2 * c.sprites);
            EXPECT_EQ(m_table->m_fullRedraws, 1);
        }
        // Returns at once when there was no step timer, so the checks below hold for both kinds of
        // case.
        RunSteps();
        EXPECT_FALSE(m_table->IsAnimating());
        EXPECT_FALSE(Interval(AnimatorTimers::Step));
        EXPECT_TRUE(m_table->Sprites().empty());
        EXPECT_EQ(m_table->QueueSize(), 1u);
        const auto sounds = Sounds();
        EXPECT_EQ(
            std::vector<std::string>(sounds.begin() + static_cast<long>(played), sounds.end()),
            c.sounds);
        EXPECT_EQ(m_table->m_fullRedraws, c.fullRedraws);
    }
}

TEST_F(Animator, ACardFliesInSixteenStepsAndLandsOnItsPoint) {
    Receive(Playing(2));
    Receive(WithSeatCards({12}), {Event(1, 0)});
    ASSERT_EQ(m_table->Sprites().size(), 1u);
    // Asked while the card is still in the air. Once it has landed, seat 0 holds one more card.
    const auto target = m_table->TableDrawing().NextSeatCardPoint(0);
    const CAnimationSprite sprite = m_table->Sprites()[0];
    EXPECT_EQ(QPoint(sprite.targetX, sprite.targetY), target);
    // The card starts centred on x = 400, so its left edge lies half a card's width before that.
    EXPECT_EQ(sprite.startX, 400 - CFixtureSkin::CardWidth / 2);
    EXPECT_EQ(sprite.startY, 110);
    // 16 ms a step: the move takes about a quarter of a second. The last
    // step jumps to the target once less than a step is left.
    EXPECT_EQ(RunSteps(), 15);
    // The card has joined the shown state by the time the timer stops.
    EXPECT_EQ(m_table->ShownState()->seats[0].cards, std::vector<int>{12});
}

TEST_F(Animator, ThePaintShowsTheSpriteOverTheFrameWithoutIt) {
    Receive(Playing(2));
    Receive(WithSeatCards({12}), {Event(1, 0)});
    // 5 of the 15 ticks, so the card is well on its way but has not landed.
    for (int step = 0; step < 5; ++step)
        m_clock.Advance(16);
    ASSERT_TRUE(m_table->IsAnimating());
    const CAnimationSprite& sprite = m_table->Sprites()[0];
    const QPoint inside(sprite.x + 2, sprite.y + 2);
    const QImage painted = PaintedTable(*m_table);
    EXPECT_EQ(FixtureColor::CardAt(painted.pixel(inside)), -1);
    // Sprites are added only when the table is painted; the frame below must still show bare
    // background here. Setting the alpha bits limits the comparison to the colours.
    EXPECT_EQ(m_table->TableDrawing().Frame().pixel(inside) | 0xFF000000u,
              FixtureColor::Background.rgb());
    // The step asked for the old and the new place of the card only.
    ASSERT_GE(m_table->m_invalidated.size(), 2u);
    const QRect last = m_table->m_invalidated.back();
    EXPECT_EQ(last, QRect(sprite.x, sprite.y, CFixtureSkin::CardWidth, CFixtureSkin::CardHeight));
    EXPECT_EQ(m_table->m_invalidated.end()[-2],
              QRect(sprite.previousX, sprite.previousY, CFixtureSkin::CardWidth,
                    CFixtureSkin::CardHeight));
}

// Drives sprites directly, without a table or a clock. The first has no distance to cover and must
// still report that it is done.
TEST_F(Animator, ASpriteAtItsTargetIsDoneAtTheFirstTick) {
    CAnimationSprite sprite;
    sprite.Place(10, 20, 10, 20);
    sprite.Step(16);
    EXPECT_TRUE(sprite.done);
    CAnimationSprite diagonal;
    diagonal.Place(0, 0, 300, 100);
    int steps = 0;
    // The bound of 100 turns a sprite that never arrives into a failed check rather than an
    // endless loop.
    while (!diagonal.done && steps < 100) {
        diagonal.Step(16);
        ++steps;
    }
    EXPECT_EQ(steps, 15);
    EXPECT_EQ(QPoint(diagonal.x, diagonal.y), QPoint(300, 100));
    // A move along one axis in the negative direction. 160 pixels take 16 steps while the diagonal
    // of about 316 takes 15, so the size of a step follows the distance.
    CAnimationSprite across;
    across.Place(0, 0, 0, -160);
    for (steps = 0; !across.done && steps < 100; ++steps)
        across.Step(16);
    EXPECT_EQ(steps, 16);
}

// The events still run in order, and each makes its sound, but all of them are finished inside
// Receive.
TEST_F(Animator, WithAnimationOffTheQueueDrainsAtOnceWithSoundsOnly) {
    m_table->m_animation = false;
    Receive(WithBets(100, 200));
    Receive(WithPot(1, 300),
            {Event(3, NoSeat, 0), Event(2, NoSeat), Event(5, NoSeat), Event(9, 1, 3)});
    EXPECT_EQ(m_table->QueueSize(), 1u);
    EXPECT_TRUE(m_table->Sprites().empty());
    EXPECT_FALSE(Interval(AnimatorTimers::Step));
    EXPECT_EQ(Sounds(), (std::vector<std::string>{"movemoney.wav", "movecard.wav", "movecard.wav",
                                                  "call.wav"}));
    // The four sounds from above remain in the list, so an unchanged count means that the two new
    // events were silent.
    m_table->m_sound = false;
    Receive(Playing(2), {Event(2, NoSeat), Event(9, 1, 1)});
    EXPECT_EQ(Sounds().size(), 4u);
}

// Events that need no move are applied as soon as their state arrives, up to the first one that
// does. Here the action and the bet show while the first card still flies, and the board card
// waits for its turn.
TEST_F(Animator, AStateArrivingDuringAMoveWaitsButItsLeadingStepsApplyAtOnce) {
    Receive(Playing(2));
    Receive(WithSeatCards({12}), {Event(1, 0)});
    auto later = WithSeatCards({12});
    later.seats[1].bet = 50;
    later.seats[1].cash = 950;
    Receive(later, {Event(9, 1, 3), Event(4, 1, 0, 50), Event(2, NoSeat)});
    // The shown state, the one whose card is flying and the one that waits.
    EXPECT_EQ(m_table->QueueSize(), 3u);
    EXPECT_TRUE(m_table->IsAnimating());
    EXPECT_EQ(m_table->ShownState()->seats[1].bet, 50);
    EXPECT_EQ(m_table->ShownState()->seats[1].cash, 950);
    EXPECT_EQ(m_table->SeatActionMarks()[1].action, 3u);
    EXPECT_EQ(m_table->m_calls.back(), "UpdateSeatTexts");
    EXPECT_EQ(RunSteps(), 30); // the first card, then the board card
    EXPECT_EQ(m_table->QueueSize(), 1u);
}

TEST_F(Animator, TheWinnersChipsGoToTheCashASecondAfterTheyArrive) {
    Receive(WithPot(2, 300));
    // The server's state already has the won amount in the cash; the chips
    // lie on the table as a bet until they are put into it.
    auto after = WithPot(2, 0);
    after.seats[1].cash = 1300;
    Receive(after, {Event(7, 1, 0, 300)});
    // Stops with the step timer. The timer for the won chips starts when they arrive, so its full
    // second still lies ahead.
    RunSteps();
    EXPECT_EQ(m_table->ShownState()->seats[1].bet, 300);
    // The 1300 sent by the server less the 300 that lie on the table as a bet.
    EXPECT_EQ(m_table->ShownState()->seats[1].cash, 1000);
    EXPECT_EQ(Interval(AnimatorTimers::WonChips).value_or(0), 1000u);
    m_clock.Advance(999);
    EXPECT_EQ(m_table->ShownState()->seats[1].bet, 300);
    m_clock.Advance(1);
    EXPECT_EQ(m_table->ShownState()->seats[1].bet, 0);
    EXPECT_EQ(m_table->ShownState()->seats[1].cash, 1300);
    EXPECT_FALSE(Interval(AnimatorTimers::WonChips));
}

// The marks are looked at every 100 ms rather than having a timer each. After 2400 ms the mark is
// still there, and the tick at 2500 ms clears it and, with no mark left, ends the timer.
TEST_F(Animator, AnActionMarkGoesAfter2500Ms) {
    Receive(Playing(2));
    Receive(Playing(2), {Event(9, 0, 2)});
    EXPECT_EQ(Interval(AnimatorTimers::ActionMarks).value_or(0), 100u);
    // Other calls may follow this one, so the whole list is searched instead of its end.
    EXPECT_NE(std::find(m_table->m_calls.begin(), m_table->m_calls.end(), "SetSeatActionText 0 2"),
              m_table->m_calls.end());
    m_clock.Advance(2400);
    EXPECT_EQ(m_table->SeatActionMarks()[0].action, 2u);
    m_clock.Advance(100);
    EXPECT_EQ(m_table->SeatActionMarks()[0].action, 0u);
    EXPECT_EQ(m_table->m_calls.back(), "SetSeatActionText 0 0");
    EXPECT_FALSE(Interval(AnimatorTimers::ActionMarks));
}

TEST_F(Animator, TheCongratulationShowsFor4000MsForTheOwnSeatOnly) {
    auto seated = WithPot(2, 0);
    seated.clientIdx = 1;
    Receive(seated);
    // Seat 0 wins, but the client sits at seat 1.
    Receive(seated, {Event(10, 0)});
    EXPECT_FALSE(m_table->IsCongratulationShown());
    Receive(seated, {Event(10, 1)});
    EXPECT_TRUE(m_table->IsCongratulationShown());
    EXPECT_EQ(Sounds(), std::vector<std::string>{"congratulation.wav"});
    EXPECT_EQ(Interval(AnimatorTimers::Congratulation).value_or(0), 4000u);
    m_clock.Advance(3999);
    EXPECT_TRUE(m_table->IsCongratulationShown());
    m_clock.Advance(1);
    EXPECT_FALSE(m_table->IsCongratulationShown());
    // An observer is never congratulated, even for an event without a seat.
    auto watching = WithPot(2, 0);
    // The client's seat and the event's seat are now the same value, so comparing the two would
    // not be enough to keep the notice away.
    watching.clientIdx = NoSeat;
    Receive(watching, {Event(10, NoSeat)});
    EXPECT_FALSE(m_table->IsCongratulationShown());
    // With no congratulation shown and no chips waiting, the two timer messages still give their
    // own results, 0 and 1.
    EXPECT_EQ(m_table->Dispatch(Platform::WM_TIMER, AnimatorTimers::Congratulation), 0);
    EXPECT_EQ(m_table->Dispatch(Platform::WM_TIMER, AnimatorTimers::WonChips), 1);
}

// A breakedSec of zero or more is counted down once a second, and the timer ends at zero while the
// notice stays. A negative value selects the text about the administrator and starts no timer. The
// notice goes when a state arrives that is not paused.
TEST_F(Animator, ThePauseNoticeCountsDownAndNamesTheAdministrator) {
    auto paused = Playing(2);
    paused.breaked = true;
    paused.breakedSec = 2;
    Receive(paused);
    ASSERT_NE(m_table->PauseTip(), nullptr);
    EXPECT_TRUE(m_table->PauseTip()->IsShown());
    EXPECT_EQ(m_table->PauseTip()->Widget().text().toStdString(),
              "The table has been paused (00:00:02)");
    EXPECT_EQ(Interval(AnimatorTimers::PauseCountdown).value_or(0), 1000u);
    m_clock.Advance(1000);
    EXPECT_EQ(m_table->PauseTip()->Widget().text().toStdString(),
              "The table has been paused (00:00:01)");
    m_clock.Advance(1000);
    EXPECT_EQ(m_table->PauseTip()->Widget().text().toStdString(),
              "The table has been paused (00:00:00)");
    EXPECT_FALSE(Interval(AnimatorTimers::PauseCountdown));

    paused.breakedSec = -1;
    Receive(paused);
    ASSERT_NE(m_table->PauseTip(), nullptr);
    EXPECT_EQ(m_table->PauseTip()->Widget().text().toStdString(),
              "The table has been paused by an administrator");
    EXPECT_FALSE(Interval(AnimatorTimers::PauseCountdown));
    Receive(Playing(2));
    EXPECT_EQ(m_table->PauseTip(), nullptr);
}

// A game id is stored when a hand begins for a seated client, and not while the table is waiting.
TEST_F(Animator, TheLastGameIdIsWrittenOncePerNewHandWhileSeated) {
    auto waiting = Playing(2, 0);
    waiting.clientIdx = 0;
    Receive(waiting);
    EXPECT_FALSE(LastGameId());
    auto hand = Playing(2, 1);
    hand.clientIdx = 0;
    hand.gameId = 41;
    Receive(hand);
    EXPECT_EQ(LastGameId(), 41u);
    {
        // Puts a different number in the store. If the same hand were written again, 41 would come
        // back in place of 1.
        Platform::CRegistryKey key;
        key.Create(Platform::OrbellePokerKey);
        key.SetDWORDValue("LastGameID", 1);
    }
    Receive(hand); // the same hand goes on
    EXPECT_EQ(LastGameId(), 1u);
    // The waiting state ends hand 41, so that 42 counts as a new one.
    Receive(waiting);
    hand.gameId = 42;
    Receive(hand);
    EXPECT_EQ(LastGameId(), 42u);
    EXPECT_EQ(m_table->CurrentGameId(), 42);
    EXPECT_EQ(m_table->PreviousGameId(), 41);
    // Watching only: nothing is written.
    waiting.clientIdx = hand.clientIdx = NoSeat;
    Receive(waiting);
    hand.gameId = 43;
    Receive(hand);
    EXPECT_EQ(LastGameId(), 42u);
    // For an observer the table still follows the current hand; only the stored number stays at
    // 42.
    EXPECT_EQ(m_table->CurrentGameId(), 43);
}

TEST_F(Animator, BestHandsAtShowdown) {
    // Board A♠ K♠ 7♦ 2♣ 3♥ (code rank * 4 + suit, ranks from 2).
    auto showdown = Playing(2, 2);
    // For example 12 * 4 + 3 = 51 is the ace of spades and 0 the two of clubs; the suits run
    // clubs, diamonds, hearts, spades.
    showdown.desk.cards = {12 * 4 + 3, 11 * 4 + 3, 5 * 4 + 1, 0 * 4 + 0, 1 * 4 + 2};
    showdown.seats[0].cards = {12 * 4 + 0, 12 * 4 + 1}; // aces: three of a kind
    showdown.seats[1].cards = {10 * 4 + 0, 9 * 4 + 1};  // Q J: ace high
    showdown.clientIdx = 1;
    Receive(showdown);
    EXPECT_TRUE(m_table->IsShowdownView());
    EXPECT_TRUE(m_table->IsSeatCardInBestHigh(0, 12 * 4 + 0));
    // The queen does belong to seat 1's own best five, A K Q J 7, but that hand loses to three
    // aces, and only the winning hand is marked.
    EXPECT_FALSE(m_table->IsSeatCardInBestHigh(1, 10 * 4 + 0));
    EXPECT_TRUE(m_table->IsInBestHigh(12 * 4 + 3));
    // The winning five are A A A K 7, which leaves out the two and the three.
    EXPECT_FALSE(m_table->IsInBestHigh(0 * 4 + 0));
    EXPECT_FALSE(m_table->IsInBestLow(0 * 4 + 0)); // hold'em has no low hand
    // The own hand, for the combination hints.
    m_table->UpdateHandRanks();
    EXPECT_EQ(m_table->OwnBestHigh().category, CHandRank::HighCard);
    // In play nothing is marked.
    Receive(Playing(2, 1));
    EXPECT_FALSE(m_table->IsInBestHigh(12 * 4 + 3));
}

// Steps with seats, pots, amounts or cards out of range must neither stop the queue nor leave a
// move running. Each is followed by a plain action at seat 0, whose mark shows that the queue got
// past it.
TEST_F(Animator, HostileStepsAreSkippedAndTheQueueDrains) {
    auto onePot = WithPot(2, 300);
    auto badCards = Playing(2);
    // Valid codes run from 0 to 51. 77 and -128 lie outside and become -1, as does 52 on the
    // board, while 51 and 3 are kept.
    badCards.seats[0].cards = {77, -128, 51};
    badCards.desk.cards = {52, 3};
    const struct {
        const char* name;
        CClientGameState shown, next;
        // One case uses INT_MIN as the amount, which has no positive counterpart in an int, so it
        // cannot simply be negated.
        Poker::CAnimationEvent event;
    } cases[] = {
        {"card to seat 200", Playing(2), Playing(2), Event(1, 200)},
        {"card to no seat", Playing(2), Playing(2), Event(1, NoSeat)},
        {"bets to pot 9", WithBets(10, 20), Playing(2), Event(3, NoSeat, 9)},
        {"bets to pot -1", WithBets(10, 20), Playing(2), Event(3, NoSeat, -1)},
        {"pot 9 of one to a player", onePot, onePot, Event(7, 1, 9, 100)},
        {"pot 1 of one to a player", onePot, onePot, Event(7, 1, 1, 100)},
        {"pot to seat 200", onePot, onePot, Event(7, 200, 0, 100)},
        {"a pot to a player of minus everything", onePot, onePot, Event(7, 1, 0, INT_MIN)},
        {"pot 9 to the rake", onePot, onePot, Event(8, NoSeat, 9, 10)},
        {"the button from seat 200", WithDealer(200), WithDealer(1), Event(5, NoSeat)},
        {"the button to seat 200", WithDealer(0), WithDealer(200), Event(5, NoSeat)},
        {"a bet at seat 200", Playing(2), Playing(2), Event(4, 200, 0, 10)},
        {"an action at seat 200", Playing(2), Playing(2), Event(9, 200, 1)},
        {"unknown cards", Playing(2), badCards, Event(2, NoSeat)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        m_table = std::make_unique<CTestTable>(m_skin, FixtureTable(2));
        Receive(c.shown);
        Receive(c.next, {c.event, Event(9, 0, 1)});
        RunSteps();
        EXPECT_FALSE(m_table->IsAnimating());
        EXPECT_EQ(m_table->QueueSize(), 1u);
        EXPECT_EQ(m_table->SeatActionMarks()[0].action, 1u); // the step after it played
        // Draws the state that was reached, including one whose dealer is seat 200, since painting
        // has to cope with such values too.
        m_table->TableDrawing().Draw();
    }
    // Looks at the table of the last case, so "unknown cards" has to stay at the end of the list.
    EXPECT_EQ(m_table->ShownState()->seats[0].cards, (std::vector<int>{-1, -1, 51}));
    EXPECT_EQ(m_table->ShownState()->desk.cards, (std::vector<int>{-1, 3}));
}

TEST_F(Animator, AFailingMoveIsDroppedAndTheQueueGoesOn) {
    // Without chip pictures the rake's stack cannot be made.
    m_table->TableGraphics().ChipSkin().chips.Clear();
    Receive(Playing(2, 2));
    // The rake's move fails to start and is dropped in the same pass, which then starts the board
    // card. The 15 ticks below are those of a single move.
    Receive(Playing(2, 2), {Event(8, NoSeat, 0, 30), Event(2, NoSeat)});
    EXPECT_TRUE(m_table->IsAnimating()); // the board card moves
    EXPECT_EQ(RunSteps(), 15);
    EXPECT_EQ(m_table->QueueSize(), 1u);
    EXPECT_FALSE(Interval(AnimatorTimers::Step));
}

TEST_F(Animator, StoppingKillsTheTimersAndDropsTheSprites) {
    Receive(Playing(2));
    // The action is applied at once and starts the timer of the marks, then the card starts the
    // step timer, so both are running when the animation is stopped.
    Receive(WithSeatCards({12}), {Event(9, 0, 1), Event(1, 0)});
    m_table->StopAnimation();
    EXPECT_FALSE(m_table->IsAnimating());
    EXPECT_TRUE(m_table->Sprites().empty());
    EXPECT_FALSE(Interval(AnimatorTimers::Step));
    EXPECT_FALSE(Interval(AnimatorTimers::ActionMarks));
    // The queue waits for the next pass.
    EXPECT_EQ(m_table->QueueSize(), 2u);
    m_table->ProcessQueue(true, true);
    RunSteps();
    EXPECT_EQ(m_table->QueueSize(), 1u);
}

// The tick count is 32 bits wide and starts 4096 ms before it wraps. 5000 ms later it reads 904,
// yet 15000 of the 20000 ms must be left, and after 25000 ms the rest is 0 rather than negative.
TEST_F(Animator, TheClockSurvivesAWrapOfTheTickCount) {
    Platform::CManualClock late(0xFFFFF000u);
    Platform::SetClock(&late);
    m_table = std::make_unique<CTestTable>(m_skin, FixtureTable(2));
    Receive(Playing(2));
    EXPECT_EQ(m_table->ClockTotal(), 20000);
    EXPECT_EQ(m_table->ClockLeftAt(0xFFFFF000u + 5000u), 15000);
    EXPECT_EQ(m_table->ClockLeftAt(0xFFFFF000u + 25000u), 0);
    // The table goes while the late clock still exists, and m_clock is put back because late is a
    // local that ends with this test.
    m_table.reset();
    Platform::SetClock(&m_clock);
}

// A state for another table id must leave no trace: nothing is queued and no seat can be chosen.
TEST_F(Animator, AnotherTablesStateIsIgnored) {
    auto other = Playing(2);
    other.tableId = 78;
    Receive(other);
    EXPECT_EQ(m_table->QueueSize(), 0u);
    EXPECT_FALSE(m_table->CanChooseSeat());
    Receive(Playing(2));
    EXPECT_TRUE(m_table->CanChooseSeat());
    // The first call recorded comes from the table's own state, so the foreign one caused none.
    EXPECT_EQ(m_table->m_calls.front(), "OnHandStarted");
}
