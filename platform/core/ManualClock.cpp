/*
 * Simulates timers on a time that moves only inside Advance. Due times are kept on the scale of
 * m_elapsed, which starts at zero, while m_now is the count shown to callers and may start
 * anywhere. Both move by the same steps, so a tick reads the exact time at which it fell due.
 */
#include "platform/core/ManualClock.h"

#include <algorithm>

namespace Platform {

void CManualClock::StartTimer(CTimerKey key, unsigned milliseconds, TimerPrecision precision,
                              std::function<void()> tick) {
    // At least 1 ms: with an interval of zero the due time would never move on and Advance would
    // loop for ever.
    const unsigned interval = std::max(milliseconds, 1u);
    m_timers[key] = CTimer{interval, precision, m_elapsed + interval, std::move(tick)};
}

void CManualClock::StopTimer(CTimerKey key) {
    m_timers.erase(key);
}

void CManualClock::Advance(std::uint32_t milliseconds) {
    const std::uint64_t end = m_elapsed + milliseconds;
    for (;;) {
        // The earliest due timer; on equal times the one with the lower key.
        auto next = m_timers.end();
        for (auto it = m_timers.begin(); it != m_timers.end(); ++it)
            if (it->second.due <= end &&
                (next == m_timers.end() || it->second.due < next->second.due))
                next = it;
        if (next == m_timers.end())
            break;
        m_now += next->second.due - m_elapsed;
        m_elapsed = next->second.due;
        // Moved on before the tick runs, and from the due time, not from the end: a timer of 30
        // started at 0 fires in Advance(100) at 30, 60 and 90, and is left due at 120.
        next->second.due += next->second.interval;
        // A copy: the tick may stop or restart its own timer.
        auto tick = next->second.tick;
        tick();
    }
    m_now += end - m_elapsed;
    m_elapsed = end;
}

std::vector<CManualClock::CRunningTimer> CManualClock::RunningTimers() const {
    std::vector<CRunningTimer> running;
    for (const auto& [key, timer] : m_timers)
        running.push_back({key, timer.interval, timer.precision});
    return running;
}

std::optional<unsigned> CManualClock::IntervalOf(CTimerKey key) const {
    auto it = m_timers.find(key);
    if (it == m_timers.end())
        return std::nullopt;
    return it->second.interval;
}

} // namespace Platform
