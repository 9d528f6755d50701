#pragma once

#include "platform/core/WindowHandle.h"

#include <cstdint>
#include <functional>

namespace Platform {

// Names one timer: the window it belongs to and its id there.
struct CTimerKey {
    WindowHandle window;
    std::uintptr_t id = 0;
    friend bool operator==(const CTimerKey&, const CTimerKey&) = default;
    friend bool operator<(const CTimerKey& a, const CTimerKey& b) {
        return a.window.Value() != b.window.Value() ? a.window.Value() < b.window.Value()
                                                    : a.id < b.id;
    }
};

// Coarse timers may fire a little late to save wake-ups; animation steps ask
// for precise ones.
enum class TimerPrecision { Coarse, Precise };

// Time as the windows see it: the tick count and the timers behind WM_TIMER.
// The window layer uses one clock for the whole process (Platform::Clock());
// tests put a CManualClock in its place, so nothing they check waits for real
// time to pass.
class IClock {
public:
    virtual ~IClock() = default;

    // Milliseconds since an arbitrary start, wrapping at 2^32 like the
    // system's tick count. Any thread.
    virtual std::uint32_t TickCount() const = 0;
    // The same milliseconds without the wrap, for spans that may outlast
    // 2^32 ms. Any thread.
    virtual std::uint64_t TickCount64() const = 0;

    // Starts the timer, or restarts it with the new interval; tick runs on the
    // user-interface thread at every expiry until the timer is stopped. A tick
    // may start or stop any timer, itself included. User-interface thread only.
    virtual void StartTimer(CTimerKey key, unsigned milliseconds, TimerPrecision precision,
                            std::function<void()> tick) = 0;
    // Nothing when the timer does not run. User-interface thread only.
    virtual void StopTimer(CTimerKey key) = 0;
};

} // namespace Platform
