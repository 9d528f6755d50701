#pragma once

// The idle-detection library, libRestmon.so: the time of the last keyboard or
// pointer input anywhere on the X display named by DISPLAY, shared by every
// process of the same user on that display. These three functions are all it
// exports.

#define RESTMON_EXPORT __attribute__((visibility("default")))

// Starts this process's listener (the first call) or counts a further user.
// 1 while the listener runs; 0 after a failure, which is written to stderr.
// Returns within about 2 s whatever DISPLAY holds.
RESTMON_EXPORT int RestmonInit();

// Matches one successful RestmonInit; the last one stops the listener. Does
// nothing without a successful RestmonInit before it.
RESTMON_EXPORT void RestmonTerm();

// The input tick (milliseconds since boot, 32 bits, wrapping) of the last key,
// button or pointer motion on the display, or of the start of a listener when
// nothing happened since; 0 when no process of this user ever listened there.
RESTMON_EXPORT unsigned long RestmonGetLastInputTime();
