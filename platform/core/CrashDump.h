#pragma once

#include <cstddef>

namespace Platform {

// The exit code of a process that crashed; its parent sees status 254.
inline constexpr int CrashExitCode = -2;

// Turns a fault into a dump file and the crash exit code: SIGSEGV, SIGBUS,
// SIGFPE, SIGILL and SIGABRT run the handler on an alternate stack (of the
// calling thread, which a stack overflow needs), and std::terminate (an
// exception nothing caught) ends the same way. Signal handlers are
// process-wide, so a fault on any thread writes the dump naming that thread.
// Install once, first thing in main, before any other thread exists.
void InstallCrashHandler();

// Writes the dump for what happened and ends the process with CrashExitCode
// without unwinding and without a message; ends it so also when no dump can
// be written. Async-signal-safe. `signal` is 0 and `address` null for a crash
// that is not a signal; `reason` says what it was (may be null).
[[noreturn]] void CrashAndExit(int signal, const void* address, const char* reason) noexcept;

// Writes "DUMP-<pid>-<tid>-YYYYMMDD-HHMMSS.dmp" of this moment's local time
// with its terminating zero; false when it does not fit. Async-signal-safe
// once InstallCrashHandler has run (it notes the local time's UTC offset,
// which the handler cannot ask the C library for).
bool MakeDumpFileName(char* buffer, std::size_t capacity) noexcept;

// Writes the dump into the current folder: the signal, the fault address,
// the thread, a backtrace and the memory map. One dump at a time (a second
// thread that faults meanwhile waits; the first ends the process). True when
// the file was written. Async-signal-safe.
bool WriteCrashDump(int signal, const void* address, const char* reason) noexcept;

} // namespace Platform
