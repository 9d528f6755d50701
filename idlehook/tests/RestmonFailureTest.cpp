#include "idlehook/Restmon.h"
#include "idlehook/SharedSection.h"
#include "idlehook/tests/XServerTest.h"

#include <arpa/inet.h>
#include <csignal>
#include <fcntl.h>
#include <functional>
#include <netinet/in.h>
#include <sys/mman.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

namespace {

// Runs RestmonInit and expects the failure: 0, in time, with the message and
// this reason on stderr.
void ExpectInitFails(const std::string& reason) {
    testing::internal::CaptureStderr();
    const auto start = std::chrono::steady_clock::now();
    const int result = RestmonInit();
    const auto elapsed = std::chrono::steady_clock::now() - start;
    const std::string errors = testing::internal::GetCapturedStderr();
    EXPECT_EQ(result, 0);
    EXPECT_LT(elapsed, 2500ms);
    EXPECT_NE(errors.find("Restmon initialization failed"), std::string::npos) << errors;
    EXPECT_NE(errors.find(reason), std::string::npos) << errors;
}

// The failure, and a Term after it does nothing.
void ExpectInitFailsAndTermIsHarmless(const std::string& reason) {
    ExpectInitFails(reason);
    RestmonTerm();
}

// A display number without a server: no lock file, no socket.
std::string FreeDisplay() {
    for (int number = 30000 + getpid() % 20000;; ++number) {
        const std::string n = std::to_string(number);
        if (access(("/tmp/.X" + n + "-lock").c_str(), F_OK) != 0 &&
            access(("/tmp/.X11-unix/X" + n).c_str(), F_OK) != 0)
            return ":" + n;
    }
}

// A TCP display that takes connections and never answers.
class CSilentDisplay {
public:
    CSilentDisplay() : m_socket(socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0)) {
        for (int number = 100; number < 1000; ++number) {
            sockaddr_in address{};
            address.sin_family = AF_INET;
            address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
            address.sin_port = htons(static_cast<std::uint16_t>(6000 + number));
            if (bind(m_socket, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
                listen(m_socket, 8) == 0) {
                m_display = "127.0.0.1:" + std::to_string(number);
                return;
            }
        }
    }
    // Closing the listener resets the waiting connection, which ends the
    // abandoned start.
    ~CSilentDisplay() { close(m_socket); }
    const std::string& Display() const { return m_display; }

private:
    int m_socket;
    std::string m_display;
};

TEST(RestmonFailureTest, WithoutDisplay) {
    unsetenv("DISPLAY");
    ExpectInitFailsAndTermIsHarmless("DISPLAY is not set");
}

TEST(RestmonFailureTest, NoServerBehindDisplay) {
    CDisplayScope display(FreeDisplay());
    ExpectInitFailsAndTermIsHarmless("cannot open the display");
}

TEST(RestmonFailureTest, DisplayThatDoesNotAnswer) {
    {
        CSilentDisplay silent;
        ASSERT_FALSE(silent.Display().empty());
        CDisplayScope display(silent.Display());
        ExpectInitFailsAndTermIsHarmless("did not answer in time");
    }
    EXPECT_TRUE(ListenerThreadEnds()) << "the abandoned start ends once its connection is reset";
    RestmonTerm(); // joins the ended start's thread now rather than at exit
}

TEST(RestmonFailureTest, ServerWithoutRecord) {
    if (!CXvfbServer::IsInstalled())
        FAIL() << "Xvfb is not installed: scripts/setup.sh installs it";
    CXvfbServer server({"-extension", "RECORD"});
    CDisplayScope display(server.Display());
    ExpectInitFailsAndTermIsHarmless("no RECORD extension");
}

// A pre-made object that is not what the library makes is refused.
struct Premade {
    const char* name;
    mode_t mode;
    off_t size;
    uid_t owner; // 0: this user
    const char* reason;
};

void PrintTo(const Premade& premade, std::ostream* out) { *out << premade.name; }

class RestmonPremadeSectionTest : public testing::TestWithParam<Premade> {};

TEST_P(RestmonPremadeSectionTest, IsRefused) {
    const Premade& premade = GetParam();
    if (premade.owner != 0 && geteuid() != 0)
        GTEST_SKIP() << "giving an object to another user needs root";
    CDisplayScope display(FreeDisplay());
    const std::string name = Restmon::CSharedSection::NameFor(getenv("DISPLAY"));
    const int fd = shm_open(name.c_str(), O_RDWR | O_CREAT | O_EXCL, 0600);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(fchmod(fd, premade.mode), 0);
    ASSERT_EQ(ftruncate(fd, premade.size), 0);
    if (premade.owner != 0) {
        ASSERT_EQ(fchown(fd, premade.owner, premade.owner), 0);
    }
    close(fd);
    ExpectInitFailsAndTermIsHarmless(premade.reason);
    EXPECT_EQ(RestmonGetLastInputTime(), 0u) << "nothing is read from it either";
}

INSTANTIATE_TEST_SUITE_P(Objects, RestmonPremadeSectionTest,
                         testing::Values(Premade{"WrongSize", 0600, 100, 0, "has the wrong size"},
                                         Premade{"WrongMode", 0644, 4, 0, "is not of mode 0600"},
                                         Premade{"AnotherUsers", 0600, 4, 65534,
                                                 "belongs to another user"}),
                         [](const auto& info) { return std::string(info.param.name); });

using RestmonCountTest = CXServerTest;

// The failed Init and the unmatched Term leave no count behind: the one Term
// after a good Init stops listening.
TEST_F(RestmonCountTest, FailedInitAndStrayTermCountNothing) {
    RestmonTerm();
    {
        CDisplayScope dead(FreeDisplay());
        ExpectInitFailsAndTermIsHarmless("cannot open the display");
    }
    CDisplayScope display(m_server->Display());
    ASSERT_EQ(RestmonInit(), 1);
    RestmonTerm();
    const std::uint32_t stored = LastInputTime();
    MomentAfterStoredTick();
    PressKey();
    EXPECT_TRUE(TickStaysAt(stored));
}

TEST(RestmonServerKillTest, EndsTheListenerNotTheProcess) {
    if (!CXvfbServer::IsInstalled())
        FAIL() << "Xvfb is not installed: scripts/setup.sh installs it";
    // A number from outside the ones -displayfd hands out, so that no other
    // test's server takes the display (and its shared tick) over once this
    // one is killed.
    CXvfbServer server({FreeDisplay()});
    CDisplayScope display(server.Display());
    ASSERT_EQ(RestmonInit(), 1);
    const std::uint32_t stamped = LastInputTime();
    server.Kill();

    EXPECT_TRUE(ListenerThreadEnds());
    EXPECT_EQ(LastInputTime(), stamped) << "the tick stays";
    {
        // A further Init does not count on the lost listener: it starts a new
        // one, which fails here (a display number nobody can take over).
        CDisplayScope dead(FreeDisplay());
        ExpectInitFails("cannot open the display");
    }

    const auto start = std::chrono::steady_clock::now();
    RestmonTerm();
    EXPECT_LT(std::chrono::steady_clock::now() - start, 500ms);
}

} // namespace
