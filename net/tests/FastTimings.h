#pragma once

#include "net/ConnectionTimings.h"

// Outages, pauses and reconnects of test connections take milliseconds.
inline CConnectionTimings FastTimings() {
    using namespace std::chrono_literals;
    CConnectionTimings timings;
    timings.pollSlice = 20ms;
    timings.pauseStep = 5ms;
    timings.connectFailurePauseSteps = 10;
    timings.writeFailurePauseSteps = 20;
    timings.readFailurePauseSteps = 10;
    timings.idleSleep = 2ms;
    timings.socketTimeout = 2s;
    return timings;
}
