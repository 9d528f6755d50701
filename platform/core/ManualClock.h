#pragma once

#include "platform/core/IClock.h"

#include <atomic>
#include <map>
#include <optional>
#include <vector>

namespace Platform {

// A clock that stands still until the test moves it: Advance fires every
// timer expiry in the time passed, in order of due time (a timer due several
// times fires several times), and the tick count follows. The test reads
// which timers run and at which interval. The tick count may be read from
// any thread; everything else is the user-interface thread's.
class CManualClock : public IClock {
public:
    struct CRunningTimer {
        CTimerKey key;
        unsigned interval = 0;
        TimerPrecision precision = TimerPrecision::Coarse;
    };

    explicit CManualClock(std::uint32_t start = 0) : m_now(start) {}

    std::uint32_t TickCount() const override { return static_cast<std::uint32_t>(m_now.load()); }
    std::uint64_t TickCount64() const override { return m_now.load(); }
    void StartTimer(CTimerKey key, unsigned milliseconds, TimerPrecision precision,
                    std::function<void()> tick) override;
    void StopTimer(CTimerKey key) override;

    // Moves time on by that much, firing what falls due on the way.
    void Advance(std::uint32_t milliseconds);

    std::vector<CRunningTimer> RunningTimers() const;
    // The interval of the timer; nothing when it does not run.
    std::optional<unsigned> IntervalOf(CTimerKey key) const;

private:
    struct CTimer {
        unsigned interval;
        TimerPrecision precision;
        std::uint64_t due;
        std::function<void()> tick;
    };

    std::atomic<std::uint64_t> m_now;
    std::uint64_t m_elapsed = 0; // unwrapped time since the clock was made
    std::map<CTimerKey, CTimer> m_timers;
};

} // namespace Platform
