#pragma once

#include <cstdint>

// The animator's timers on the table window, and how fast sprites step.
namespace AnimatorTimers {

inline constexpr std::uintptr_t Step = 1000;
inline constexpr std::uintptr_t ActionMarks = 1001;
inline constexpr std::uintptr_t PauseCountdown = 1002;
inline constexpr std::uintptr_t WonChips = 1003;
inline constexpr std::uintptr_t Congratulation = 1004;

inline constexpr unsigned ActionMarksMs = 100;
inline constexpr unsigned ActionMarkLifeMs = 2500;
inline constexpr unsigned PauseCountdownMs = 1000;
inline constexpr unsigned WonChipsMs = 1000;
inline constexpr unsigned CongratulationMs = 4000;

// The step intervals were tuned on a timer that ticked every 15.625 ms, so
// an interval of 1 ms really stepped once a tick: a card flew in about
// 250 ms, chips and the button in about 500 ms. The step timer runs at the
// tuned interval rounded up to whole ticks, which keeps those durations.
struct CStepInterval {
    int eventType;
    unsigned tunedMs;
    unsigned timerMs;
};

inline constexpr CStepInterval StepIntervals[] = {
    {1, 1, 16},  // card to a player
    {2, 1, 16},  // card to the board
    {3, 30, 31}, // bets to the pot
    {5, 30, 31}, // dealer button
    {7, 30, 31}, // pot to a player
    {8, 30, 31}, // pot to the rake
};

// Whole ticks of 15.625 ms (1000/64) covering the interval, in ms.
constexpr unsigned RoundedUpToTicks(unsigned ms) {
    const unsigned ticks = (ms * 64 + 999) / 1000;
    return (ticks * 1000 + 32) / 64;
}

constexpr bool TableIsConsistent() {
    for (const auto& interval : StepIntervals)
        if (RoundedUpToTicks(interval.tunedMs) != interval.timerMs)
            return false;
    return true;
}
static_assert(TableIsConsistent());

// The step timer's interval for the event type; 0 for a type that moves
// nothing.
constexpr unsigned StepTimerMs(int eventType) {
    for (const auto& interval : StepIntervals)
        if (interval.eventType == eventType)
            return interval.timerMs;
    return 0;
}

} // namespace AnimatorTimers
