/*
 * Checks that the last-input tick is shared between processes on one display. The test process
 * calls the library directly, while CPeer drives a second process by writing a command to its
 * input and reading one line back. The tests vary which process listens: a tick stored by one must
 * be visible in the other, and the death of one must not stop the other's listening.
 */
#include "idlehook/Restmon.h"
#include "idlehook/tests/XServerTest.h"

#include <csignal>
#include <memory>

namespace {

// The peer program: a second process using the library on the same display.
class CPeer {
public:
    CPeer() : m_process({RESTMON_PEER_PATH}, CChildProcess::Pipes{.input = true, .output = true}) {}

    std::string Ask(const std::string& command) {
        m_process.WriteLine(command);
        return m_process.ReadLine(1, 5s);
    }
    // Drops the five characters of "tick ", so "tick 1234" gives 1234; a shorter reply makes
    // substr throw and fails the test.
    std::uint32_t Tick() { return static_cast<std::uint32_t>(std::stoul(Ask("tick").substr(5))); }
    void Kill() {
        m_process.Signal(SIGKILL);
        m_process.WaitExit(5s);
    }

private:
    CChildProcess m_process;
};

using RestmonProcessesTest = CXServerTest;

TEST_F(RestmonProcessesTest, AnotherProcessListensForThisOne) {
    CPeer peer;
    ASSERT_EQ(peer.Ask("init"), "init 1");
    // Taken after the peer's init, so the stamp made by that call cannot pass for the key press.
    const std::uint32_t before = MomentAfterStoredTick();
    PressKey();
    EXPECT_TRUE(TickReaches(before)) << "this process reads the tick the peer's listener wrote";
    EXPECT_EQ(peer.Ask("term"), "term");
}

TEST_F(RestmonProcessesTest, AnotherProcessReadsThisOnesTick) {
    ASSERT_EQ(RestmonInit(), 1);
    CPeer peer;
    const std::uint32_t before = MomentAfterStoredTick();
    MovePointer();
    ASSERT_TRUE(TickReaches(before));
    EXPECT_EQ(peer.Tick(), LastInputTime());
    RestmonTerm();
}

TEST_F(RestmonProcessesTest, AKilledProcessTakesOnlyItsOwnListener) {
    auto peer = std::make_unique<CPeer>();
    ASSERT_EQ(peer->Ask("init"), "init 1");
    ASSERT_EQ(RestmonInit(), 1);
    peer->Kill();
    peer.reset();

    std::uint32_t before = MomentAfterStoredTick();
    PressKey();
    EXPECT_TRUE(TickReaches(before)) << "this process still listens";
    RestmonTerm();

    // Both gone: a fresh process starts over the object left behind.
    CPeer fresh;
    // Taken before init this time, because the stamp made by the call itself is what gets checked.
    before = MomentAfterStoredTick();
    ASSERT_EQ(fresh.Ask("init"), "init 1");
    EXPECT_TRUE(AtOrAfter(LastInputTime(), before)) << "its Init stamps the shared tick";
    before = MomentAfterStoredTick();
    PressKey();
    EXPECT_TRUE(TickReaches(before)) << "it listens";
}

} // namespace
