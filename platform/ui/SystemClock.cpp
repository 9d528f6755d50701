/*
 * Supplies time and timers to the window layer. Tick counts come from the steady clock, and each
 * timer key owns one QTimer in a map. Clock() returns the override when one is set, else a single
 * system clock made at first use.
 */
#include "platform/ui/SystemClock.h"

#include <QTimer>
#include <atomic>
#include <chrono>

namespace Platform {

namespace {

std::atomic<IClock*> g_override{nullptr};

} // namespace

CSystemClock::CSystemClock() = default;

CSystemClock::~CSystemClock() = default;

// Keeps the low 32 bits, so the count wraps after about 49.7 days; compare two counts by their
// difference.
std::uint32_t CSystemClock::TickCount() const {
    return static_cast<std::uint32_t>(TickCount64());
}

std::uint64_t CSystemClock::TickCount64() const {
    const auto now = std::chrono::steady_clock::now().time_since_epoch();
    return static_cast<std::uint64_t>(
        std::chrono::duration_cast<std::chrono::milliseconds>(now).count());
}

void CSystemClock::StartTimer(CTimerKey key, unsigned milliseconds, TimerPrecision precision,
                              std::function<void()> tick) {
    // Starting a running key again reuses its QTimer; the old callback is disconnected first, or
    // both would fire.
    auto& timer = m_timers[key];
    if (timer)
        timer->disconnect();
    else
        timer = std::make_unique<QTimer>();
    timer->setTimerType(precision == TimerPrecision::Precise ? Qt::PreciseTimer : Qt::CoarseTimer);
    QObject::connect(timer.get(), &QTimer::timeout, timer.get(), std::move(tick));
    timer->start(static_cast<int>(milliseconds));
}

void CSystemClock::StopTimer(CTimerKey key) {
    auto it = m_timers.find(key);
    if (it == m_timers.end())
        return;
    // The timer may be the one whose signal is running now.
    it->second->stop();
    it->second->disconnect();
    // Deletion waits for the event loop, and release() keeps the erase below from deleting the
    // timer at once.
    it->second.release()->deleteLater();
    m_timers.erase(it);
}

IClock& Clock() {
    static CSystemClock system;
    IClock* chosen = g_override.load();
    return chosen ? *chosen : system;
}

void SetClock(IClock* clock) {
    g_override = clock;
}

} // namespace Platform
