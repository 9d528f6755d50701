/*
 * Checks window timers against a clock that the tests move by hand, so no test waits in real time.
 * The fixture installs its clock with SetClock, a RecordingWindow logs the messages it receives,
 * and Ticks picks the timer ids out of that log in arrival order. Advance runs the due ticks
 * before it returns, which is why the log can be compared straight after it.
 */
#include "UiTestSupport.h"
#include "platform/core/ManualClock.h"
#include "platform/ui/SystemClock.h"

#include <gtest/gtest.h>

using namespace Platform;
using namespace UiTest;

namespace {

// Window timers run on a clock the test drives.
class ManualClockTest : public ::testing::Test {
protected:
    // The clock member is already built when this body runs, and the destructor body takes it out
    // of use before the member dies.
    ManualClockTest() { SetClock(&clock); }
    ~ManualClockTest() override { SetClock(nullptr); }

    std::vector<WPARAM> Ticks(const RecordingWindow& window) {
        std::vector<WPARAM> ids;
        for (const auto& seen : window.seen)
            if (seen.message == WM_TIMER)
                ids.push_back(seen.wParam);
        return ids;
    }

    CManualClock clock{1000};
};

} // namespace

TEST_F(ManualClockTest, TestsSeeWhichTimersRunAtWhichIntervalAndDriveThem) {
    RecordingWindow window;
    window.Create();
    const auto handle = window.Handle();
    ASSERT_TRUE(window.SetTimer(9078, 1000));
    ASSERT_TRUE(window.SetTimer(1001, 3, TimerPrecision::Precise)); // raised to 10 ms
    EXPECT_EQ(clock.IntervalOf({handle, 9078}), 1000u);
    EXPECT_EQ(clock.IntervalOf({handle, 1001}), 10u);
    const auto running = clock.RunningTimers();
    ASSERT_EQ(running.size(), 2u);
    EXPECT_EQ(running[0].precision, TimerPrecision::Precise);
    EXPECT_EQ(running[1].precision, TimerPrecision::Coarse);

    // From 1000 the 10 ms timer is due at 1010 and 1020, both within the step to 1025; 9078 is not
    // due until 2000.
    clock.Advance(25);
    EXPECT_EQ(Ticks(window), (std::vector<WPARAM>{1001, 1001}));
    EXPECT_EQ(clock.TickCount(), 1025u);
    window.KillTimer(1001);
    clock.Advance(975);
    EXPECT_EQ(Ticks(window), (std::vector<WPARAM>{1001, 1001, 9078}));
    window.SetTimer(9078, 500); // a restart counts from now
    // Restarted at 2000, the timer is due at 2500: 2499 brings nothing, and the last millisecond
    // brings the tick.
    clock.Advance(499);
    EXPECT_EQ(Ticks(window).size(), 3u);
    clock.Advance(1);
    EXPECT_EQ(Ticks(window).size(), 4u);
    window.DestroyWindow();
    EXPECT_TRUE(clock.RunningTimers().empty());
}

TEST_F(ManualClockTest, ATickMayKillItsOwnTimerAndStartAnother) {
    // The handler reaches its window through this pointer, which is set before the timer that uses
    // it can run.
    RecordingWindow* self = nullptr;
    RecordingWindow window([&](UINT message, WPARAM wParam, LPARAM, LRESULT&) {
        if (message == WM_TIMER && wParam == 1002) {
            self->KillTimer(1002);
            self->SetTimer(1003, 20);
        }
        return true;
    });
    self = &window;
    window.Create();
    window.SetTimer(1002, 1000);
    // 1002 fires at 2000 and starts 1003, whose ticks at 2020 and 2040 fall within the same
    // Advance; 2060 lies past its end at 2050.
    clock.Advance(1050);
    EXPECT_EQ(Ticks(window), (std::vector<WPARAM>{1002, 1003, 1003}));
    EXPECT_FALSE(window.HasTimer(1002));
    EXPECT_FALSE(clock.IntervalOf({window.Handle(), 1002}));
}

TEST_F(ManualClockTest, DeletingAWindowStopsItsTimers) {
    auto window = std::make_unique<RecordingWindow>();
    window->Create();
    window->SetTimer(5, 100);
    window.reset();
    EXPECT_TRUE(clock.RunningTimers().empty());
    clock.Advance(1000); // nothing left to call
}

TEST_F(ManualClockTest, TimersOfSeveralWindowsFireInDueOrderAndTheTickCountWraps) {
    CManualClock late(0xFFFFFFF0u);
    SetClock(&late);
    std::vector<std::pair<int, std::uint32_t>> fired; // window, tick count
    auto recorder = [&](int number) {
        return [&fired, &late, number](UINT message, WPARAM, LPARAM, LRESULT&) {
            if (message == WM_TIMER)
                fired.emplace_back(number, late.TickCount());
            return true;
        };
    };
    RecordingWindow first(recorder(1));
    RecordingWindow second(recorder(2));
    first.Create();
    second.Create();
    first.SetTimer(1, 30);
    second.SetTimer(1, 20);
    // The clock starts 16 ms before the 32-bit wrap, so 20 ms later it reads 4. After 60 ms, at
    // 0x2C, both timers are due and window 1 ticks first.
    late.Advance(60);
    const std::vector<std::pair<int, std::uint32_t>> expected{
        {2, 0x4u}, {1, 0xEu}, {2, 0x18u}, {1, 0x2Cu}, {2, 0x2Cu}};
    EXPECT_EQ(fired, expected);
    EXPECT_EQ(late.TickCount(), 0x2Cu);
    EXPECT_EQ(late.TickCount64(), 0x10000002Cull) << "the 64-bit count goes on past the wrap";
    first.DestroyWindow();
    second.DestroyWindow();
    // late is a local, so the fixture's clock goes back in before late is destroyed.
    SetClock(&clock);
}
