#include "platform/core/CrashDump.h"

#include <atomic>
#include <csignal>
#include <cstdint>
#include <ctime>
#include <exception>
#include <execinfo.h>
#include <fcntl.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace Platform {

namespace {

// Everything below runs inside a signal handler: no allocation, no stdio, no
// locks of the C library. Texts are put together in fixed buffers.

constexpr int CrashSignals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};
constexpr int MaxFrames = 64;

// The thread that writes the dump (0: none). The lock that keeps two faults
// from writing at the same time; a fault inside the writer on its own thread
// ends the process at once rather than waiting for itself.
std::atomic<long> g_dumpOwner{0};
// Seconds east of UTC, noted at install: localtime_r is not safe in a handler.
std::atomic<long> g_utcOffset{0};

long ThreadId() noexcept {
    return static_cast<long>(::syscall(SYS_gettid));
}

// A small text buffer that never overflows: what does not fit is dropped.
class CText {
public:
    CText(char* buffer, std::size_t capacity) : m_buffer(buffer), m_capacity(capacity) {}

    CText& Add(const char* text) {
        while (text && *text)
            Put(*text++);
        return *this;
    }
    CText& Number(long long value, int width = 0) {
        char digits[24];
        int count = 0;
        const bool negative = value < 0;
        unsigned long long rest = negative ? 0ULL - static_cast<unsigned long long>(value)
                                           : static_cast<unsigned long long>(value);
        do {
            digits[count++] = static_cast<char>('0' + rest % 10);
            rest /= 10;
        } while (rest != 0);
        if (negative)
            Put('-');
        for (int pad = count; pad < width; ++pad)
            Put('0');
        while (count > 0)
            Put(digits[--count]);
        return *this;
    }
    CText& Hex(std::uintptr_t value) {
        Add("0x");
        for (int shift = static_cast<int>(sizeof value * 8) - 4; shift >= 0; shift -= 4)
            Put("0123456789abcdef"[(value >> shift) & 0xf]);
        return *this;
    }
    bool Overflowed() const { return m_overflow; }
    std::size_t Length() const { return m_length; }
    const char* Terminated() {
        m_buffer[m_length < m_capacity ? m_length : m_capacity - 1] = '\0';
        return m_buffer;
    }

private:
    void Put(char c) {
        if (m_length + 1 < m_capacity)
            m_buffer[m_length++] = c;
        else
            m_overflow = true;
    }

    char* m_buffer;
    std::size_t m_capacity;
    std::size_t m_length = 0;
    bool m_overflow = false;
};

struct CCivilTime {
    long long year;
    int month, day, hour, minute, second;
};

// The calendar date of a count of seconds since 1970 (days-from-civil
// inverted), for a clock the handler may read.
CCivilTime CivilTime(long long seconds) noexcept {
    long long days = seconds / 86400;
    long long rest = seconds % 86400;
    if (rest < 0) {
        rest += 86400;
        --days;
    }
    days += 719468;
    const long long era = (days >= 0 ? days : days - 146096) / 146097;
    const long long dayOfEra = days - era * 146097;
    const long long yearOfEra =
        (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const long long dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    const long long mp = (5 * dayOfYear + 2) / 153;
    const int day = static_cast<int>(dayOfYear - (153 * mp + 2) / 5 + 1);
    const int month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    const long long year = yearOfEra + era * 400 + (month <= 2 ? 1 : 0);
    return {year,
            month,
            day,
            static_cast<int>(rest / 3600),
            static_cast<int>(rest / 60 % 60),
            static_cast<int>(rest % 60)};
}

const char* SignalName(int signal) noexcept {
    switch (signal) {
    case SIGSEGV:
        return "SIGSEGV";
    case SIGBUS:
        return "SIGBUS";
    case SIGFPE:
        return "SIGFPE";
    case SIGILL:
        return "SIGILL";
    case SIGABRT:
        return "SIGABRT";
    default:
        return "none";
    }
}

void WriteAll(int fd, const char* data, std::size_t length) noexcept {
    while (length > 0) {
        const ssize_t written = ::write(fd, data, length);
        if (written <= 0)
            return;
        data += written;
        length -= static_cast<std::size_t>(written);
    }
}

void WriteText(int fd, CText& text) noexcept {
    WriteAll(fd, text.Terminated(), text.Length());
}

void CopyFile(int fd, const char* path) noexcept {
    const int source = ::open(path, O_RDONLY | O_CLOEXEC);
    if (source < 0)
        return;
    char chunk[4096];
    for (ssize_t got; (got = ::read(source, chunk, sizeof chunk)) > 0;)
        WriteAll(fd, chunk, static_cast<std::size_t>(got));
    ::close(source);
}

void WriteDumpBody(int fd, int signal, const void* address, const char* reason) noexcept {
    char buffer[512];
    CText head(buffer, sizeof buffer);
    head.Add("Orbelle Poker crash dump\nsignal: ").Number(signal).Add(" (").Add(SignalName(signal));
    head.Add(")\nreason: ").Add(reason ? reason : "fault");
    head.Add("\nfault address: ").Hex(reinterpret_cast<std::uintptr_t>(address));
    head.Add("\nprocess: ").Number(::getpid()).Add("\nthread: ").Number(ThreadId());
    head.Add("\n\nbacktrace:\n");
    WriteText(fd, head);
    void* frames[MaxFrames];
    const int count = ::backtrace(frames, MaxFrames);
    ::backtrace_symbols_fd(frames, count, fd);
    static const char maps[] = "\nmemory map:\n";
    WriteAll(fd, maps, sizeof maps - 1);
    CopyFile(fd, "/proc/self/maps");
}

// Takes the dump lock; false when this thread holds it already (a fault
// inside the writer).
bool EnterDumpLock() noexcept {
    const long self = ThreadId();
    for (;;) {
        long expected = 0;
        if (g_dumpOwner.compare_exchange_strong(expected, self))
            return true;
        if (expected == self)
            return false;
        const timespec pause{0, 1000000};
        ::nanosleep(&pause, nullptr);
    }
}

void OnCrashSignal(int signal, siginfo_t* info, void*) {
    CrashAndExit(signal, info ? info->si_addr : nullptr, "fault");
}

[[noreturn]] void OnTerminate() noexcept {
    CrashAndExit(0, nullptr, "an exception that nothing caught");
}

void InstallAlternateStack() {
    // Leaked on purpose: the stack must outlive every handler that may run.
    static char* stack = new char[64 * 1024];
    stack_t alternate{};
    alternate.ss_sp = stack;
    alternate.ss_size = 64 * 1024;
    ::sigaltstack(&alternate, nullptr);
}

} // namespace

bool MakeDumpFileName(char* buffer, std::size_t capacity) noexcept {
    if (!buffer || capacity == 0)
        return false;
    timespec now{};
    ::clock_gettime(CLOCK_REALTIME, &now);
    const CCivilTime t = CivilTime(static_cast<long long>(now.tv_sec) + g_utcOffset.load());
    CText name(buffer, capacity);
    name.Add("DUMP-").Number(::getpid()).Add("-").Number(ThreadId()).Add("-");
    name.Number(t.year, 4).Number(t.month, 2).Number(t.day, 2).Add("-");
    name.Number(t.hour, 2).Number(t.minute, 2).Number(t.second, 2).Add(".dmp");
    name.Terminated();
    return !name.Overflowed();
}

bool WriteCrashDump(int signal, const void* address, const char* reason) noexcept {
    if (!EnterDumpLock())
        return false;
    char name[260];
    bool written = false;
    if (MakeDumpFileName(name, sizeof name)) {
        const int fd = ::open(name, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
        if (fd >= 0) {
            WriteDumpBody(fd, signal, address, reason);
            written = ::close(fd) == 0;
        }
    }
    g_dumpOwner.store(0);
    return written;
}

void CrashAndExit(int signal, const void* address, const char* reason) noexcept {
    WriteCrashDump(signal, address, reason);
    ::_exit(CrashExitCode);
}

void InstallCrashHandler() {
    tm local{};
    const std::time_t now = std::time(nullptr);
    if (::localtime_r(&now, &local))
        g_utcOffset = local.tm_gmtoff;
    // The first backtrace loads the unwinder, which must not happen in a
    // handler.
    void* frame = nullptr;
    ::backtrace(&frame, 1);
    InstallAlternateStack();
    struct sigaction action {};
    action.sa_sigaction = OnCrashSignal;
    // SA_NODEFER: a fault inside the writer comes back in and ends the process
    // instead of being held blocked.
    action.sa_flags = SA_SIGINFO | SA_ONSTACK | SA_NODEFER;
    sigemptyset(&action.sa_mask);
    for (const int signal : CrashSignals)
        ::sigaction(signal, &action, nullptr);
    std::set_terminate(OnTerminate);
}

} // namespace Platform
