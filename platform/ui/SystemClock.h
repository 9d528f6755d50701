#pragma once

#include "platform/core/IClock.h"

#include <map>
#include <memory>

class QTimer;

namespace Platform {

// The real clock: the monotonic clock's milliseconds and one QTimer per
// running timer, firing on the user-interface thread.
class CSystemClock : public IClock {
public:
    CSystemClock();
    ~CSystemClock() override;

    std::uint32_t TickCount() const override;
    std::uint64_t TickCount64() const override;
    void StartTimer(CTimerKey key, unsigned milliseconds, TimerPrecision precision,
                    std::function<void()> tick) override;
    void StopTimer(CTimerKey key) override;

private:
    std::map<CTimerKey, std::unique_ptr<QTimer>> m_timers;
};

// The clock the window layer uses: the system clock unless a test set
// another; SetClock(nullptr) goes back to the system clock. A window's running
// timers stay on the clock they were started on. The clock set must outlive
// the timers started on it. User-interface thread only (TickCount of the
// clock returned: any thread).
IClock& Clock();
void SetClock(IClock* clock);

} // namespace Platform
