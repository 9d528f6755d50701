/*
 * Reads the library's tick, polls it with a time limit and makes real input through xdotool, for
 * tests that run on an Xvfb of their own. Ticks are 32-bit milliseconds that wrap, so their order
 * is judged by AtOrAfter and not by a plain comparison. A check usually takes
 * MomentAfterStoredTick, causes input, then waits in TickReaches for that moment.
 */
#include "idlehook/tests/XServerTest.h"

#include "idlehook/Restmon.h"
#include "idlehook/SharedSection.h"

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <sys/mman.h>
#include <thread>

std::uint32_t TestTick() {
    timespec now{};
    clock_gettime(CLOCK_BOOTTIME, &now);
    // The outer cast keeps the low 32 bits, so the tick starts again from 0 after 2^32 ms, about
    // 49.7 days of uptime.
    return static_cast<std::uint32_t>(static_cast<std::uint64_t>(now.tv_sec) * 1000 +
                                      static_cast<std::uint64_t>(now.tv_nsec) / 1000000);
}

bool AtOrAfter(std::uint32_t tick, std::uint32_t moment) {
    // The unsigned difference wraps and its sign gives the order: tick 5 against moment 4294967290
    // gives 11, so 5 is later. This holds while the two are less than 2^31 ms, about 24.8 days,
    // apart.
    return static_cast<std::int32_t>(tick - moment) >= 0;
}

std::uint32_t LastInputTime() {
    return static_cast<std::uint32_t>(RestmonGetLastInputTime());
}

bool TickReaches(std::uint32_t moment, std::chrono::milliseconds timeout) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (!AtOrAfter(LastInputTime(), moment)) {
        if (std::chrono::steady_clock::now() >= deadline)
            return false;
        std::this_thread::sleep_for(5ms);
    }
    return true;
}

bool TickStaysAt(std::uint32_t value, std::chrono::milliseconds time) {
    const auto end = std::chrono::steady_clock::now() + time;
    while (std::chrono::steady_clock::now() < end) {
        if (LastInputTime() != value)
            return false;
        std::this_thread::sleep_for(10ms);
    }
    // One more read catches a change made during the last sleep.
    return LastInputTime() == value;
}

std::uint32_t MomentAfterStoredTick() {
    const std::uint32_t stored = LastInputTime();
    // Waits until the clock has left the stored millisecond, since a stamp made within it would
    // equal the old tick.
    while (AtOrAfter(stored, TestTick()))
        std::this_thread::sleep_for(1ms);
    return TestTick();
}

namespace {

bool ListenerThreadRuns() {
    for (const auto& task : std::filesystem::directory_iterator("/proc/self/task")) {
        std::ifstream comm(task.path() / "comm");
        std::string name;
        if (std::getline(comm, name) && name == "restmon")
            return true;
    }
    return false;
}

} // namespace

bool ListenerThreadEnds(std::chrono::milliseconds timeout) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (ListenerThreadRuns()) {
        if (std::chrono::steady_clock::now() >= deadline)
            return false;
        std::this_thread::sleep_for(5ms);
    }
    return true;
}

void PressKey() {
    RunXdotool({"key", "a"});
}

void MovePointer() {
    // Each move goes elsewhere: a move to where the pointer is makes no event.
    static int step = 0;
    ++step;
    // Step 1 goes to 17,25. The largest coordinates are 353 and 215, which stay inside the 640x480
    // screen.
    RunXdotool(
        {"mousemove", std::to_string(10 + step % 50 * 7), std::to_string(20 + step % 40 * 5)});
}

CDisplayScope::CDisplayScope(const std::string& display) : m_display(display) {
    setenv("DISPLAY", display.c_str(), 1);
}

CDisplayScope::~CDisplayScope() {
    try {
        shm_unlink(Restmon::CSharedSection::NameFor(m_display).c_str());
    } catch (const std::exception&) {
        // A name no section can have: nothing was made.
    }
    unsetenv("DISPLAY");
}

void CXServerTest::SetUp() {
    if (!CXvfbServer::IsInstalled())
        FAIL() << "Xvfb is not installed: scripts/setup.sh installs it";
    m_server = std::make_unique<CXvfbServer>();
    m_display = std::make_unique<CDisplayScope>(m_server->Display());
}

void CXServerTest::TearDown() {
    // The scope goes before the server, the reverse of SetUp. After a failed SetUp both pointers
    // may be null, and reset then does nothing.
    m_display.reset();
    m_server.reset();
}
