#pragma once

#include <cstdint>

namespace Restmon {

// Milliseconds since boot (CLOCK_BOOTTIME, which goes on during suspend) cut to
// 32 bits: it wraps like the system tick, and ticks of different processes
// compare.
std::uint32_t CurrentInputTick();

} // namespace Restmon
