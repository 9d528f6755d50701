// The program as the README starts it: a child process on a free port.
#include "protocol/MessageFactory.h"
#include "tools/testserver/tests/TestClient.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <poll.h>
#include <regex>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

// The program with its stdout and stderr on pipes; killed if still running
// at the end.
class CServerProcess {
public:
    // Starts the child at once and keeps the read ends of both pipes. The program path goes in
    // before the argv pointers are taken, since inserting later could move the strings they point
    // to.
    explicit CServerProcess(std::vector<std::string> arguments) {
        arguments.insert(arguments.begin(), TESTSERVER_PROGRAM);
        std::vector<char*> argv;
        for (auto& argument : arguments)
            argv.push_back(argument.data());
        // The spawned program finds the end of its arguments by this null pointer.
        argv.push_back(nullptr);
        int out[2], err[2];
        if (pipe(out) != 0 || pipe(err) != 0)
            throw std::runtime_error("pipe");
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        // These actions run in the child: its stdout and stderr become the write ends, and the
        // read ends, which belong to the parent, are closed there.
        posix_spawn_file_actions_adddup2(&actions, out[1], 1);
        posix_spawn_file_actions_adddup2(&actions, err[1], 2);
        posix_spawn_file_actions_addclose(&actions, out[0]);
        posix_spawn_file_actions_addclose(&actions, err[0]);
        const int failed = posix_spawn(&m_pid, argv[0], &actions, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        // The parent must drop its copies of the write ends, or Errors would never see the end of
        // the stream, even after the child has exited.
        close(out[1]);
        close(err[1]);
        m_out = out[0];
        m_err = err[0];
        if (failed)
            throw std::runtime_error("cannot start the program");
    }
    // A child that Wait has already collected left m_pid at -1 and is skipped here. Otherwise it
    // is killed and then reaped, so that no zombie stays behind.
    ~CServerProcess() {
        if (m_pid > 0) {
            kill(m_pid, SIGKILL);
            waitpid(m_pid, nullptr, 0);
        }
        close(m_out);
        close(m_err);
    }

    // The first line on stdout, without its end; empty when none comes.
    std::string FirstLine() {
        // Reads byte by byte so that nothing after the newline is taken; the next call then starts
        // at the next line, which the three-server test needs. The 20 seconds apply to each byte,
        // not to the line.
        std::string line;
        char c;
        pollfd ready = {m_out, POLLIN, 0};
        while (poll(&ready, 1, 20000) == 1 && read(m_out, &c, 1) == 1 && c != '\n')
            line.push_back(c);
        return line;
    }

    // Reads until the end of the stream, so it blocks while the child still holds its stderr open.
    // Text written before the exit stays in the pipe and can be read after Wait.
    std::string Errors() {
        std::string text;
        char buffer[512];
        for (ssize_t got; (got = read(m_err, buffer, sizeof buffer)) > 0;)
            text.append(buffer, static_cast<std::size_t>(got));
        return text;
    }

    // The exit status after the signal, or -1 when it does not end in time.
    int Stop(int signal) {
        // Call this before the child has been collected: m_pid is -1 afterwards, and kill takes -1
        // to mean every process it may signal.
        kill(m_pid, signal);
        return Wait();
    }

    // Polls 200 times with 50 ms between, about 10 seconds in all. A child ended by a signal gives
    // 128 plus its number, so an unhandled SIGTERM (15) shows as 143, distinct from the 0 of an
    // orderly stop.
    int Wait() {
        for (int i = 0; i < 200; ++i) {
            int status = 0;
            if (waitpid(m_pid, &status, WNOHANG) == m_pid) {
                // The process id may be reused once the child is collected, so the destructor must
                // not signal it.
                m_pid = -1;
                return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
            }
            usleep(50'000);
        }
        return -1;
    }

private:
    pid_t m_pid = -1;
    int m_out = -1;
    int m_err = -1;
};

// The process id at the end of the name keeps test programs running at the same time from sharing
// a file.
std::filesystem::path TempFile(const std::string& name) {
    return std::filesystem::temp_directory_path() / (name + "-" + std::to_string(getpid()));
}

std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// A server's name behind the port when it has one ("listening ... lobby").
std::uint16_t PortOf(const std::string& line, const std::string& name = {}) {
    std::smatch match;
    const std::string suffix = name.empty() ? "" : " " + name;
    if (!std::regex_match(line, match, std::regex(R"(listening 127\.0\.0\.1:(\d+))" + suffix)))
        return 0;
    return static_cast<std::uint16_t>(std::stoi(match[1]));
}

} // namespace

TEST(Program, PrintsItsPortServesTlsAndStopsOnSignal) {
    const auto ca = TempFile("program-ca.pem");
    // Each signal gets a fresh child, as the first one ends with its signal.
    for (int signal : {SIGTERM, SIGINT}) {
        CServerProcess program({"--port", "0", "--ca-out", ca.string()});
        // Asking for port 0 leaves the choice to the system, so the real number has to be read
        // from the output. The CA file is read after this line, so the program must have written
        // it before printing.
        const std::uint16_t port = PortOf(program.FirstLine());
        ASSERT_NE(port, 0) << program.Errors();
        EXPECT_NO_THROW(CTestClient(port, {ReadFile(ca)}));
        EXPECT_EQ(program.Stop(signal), 0);
    }
    std::filesystem::remove(ca);
}

// The README's demo: the lobby scenario with the whole catalogue.
TEST(Program, RunsTheLobbyScenario) {
    const auto ca = TempFile("lobby-ca.pem");
    CServerProcess program(
        {"--scenario", TESTSERVER_SCENARIOS "/lobby.json", "--ca-out", ca.string()});
    const std::uint16_t port = PortOf(program.FirstLine());
    ASSERT_NE(port, 0) << program.Errors();
    CTestClient client(port, {ReadFile(ca)});
    // This message comes unasked on connect and has to be taken first, or it would be mistaken for
    // the answer to the login.
    EXPECT_EQ(client.Receive(TheMessageFactory)->Type().Name(), "ConfigureClient");

    // No Receive follows this message, because the scenario has no action for it; the next frame
    // read belongs to the login.
    auto version = TheMessageFactory.CreateMessage(nullptr, 6);
    version->SetString("clientVersion", "DEMO20070302");
    client.Send(*version);
    auto login = TheMessageFactory.CreateMessage(nullptr, 4);
    login->SetString("login", "alice");
    client.Send(*login);
    auto result = client.Receive(TheMessageFactory);
    EXPECT_EQ(result->Type().Name(), "Result");
    EXPECT_TRUE(result->IsReplyTo(login.get()));
    EXPECT_EQ(result->GetInt("resultCode"), 2);
    EXPECT_EQ(result->GetString("text"), "1001");
    // One login brings two answers, Result and then AuthState, and both carry the id of the same
    // request.
    auto auth = client.Receive(TheMessageFactory);
    EXPECT_EQ(auth->Type().Name(), "AuthState");
    EXPECT_TRUE(auth->IsReplyTo(login.get()));
    auto list = TheMessageFactory.CreateMessage(nullptr, 15);
    client.Send(*list);
    auto tables = client.Receive(TheMessageFactory);
    EXPECT_EQ(tables->Type().Name(), "TablesList");
    EXPECT_TRUE(tables->IsReplyTo(list.get()));

    EXPECT_EQ(program.Stop(SIGTERM), 0);
    std::filesystem::remove(ca);
}

// run.sh's demo: three servers, one line each, all trusted through one CA.
TEST(Program, ServesTheDemoWorld) {
    const auto ca = TempFile("world-ca.pem");
    CServerProcess program({"--world", TESTSERVER_SCENARIOS "/demo-world.json", "--pace", "0.05",
                            "--ca-out", ca.string()});
    // The lines are read in the order in which the program prints them, so this list must keep
    // that order.
    for (const char* name : {"lobby", "game", "tournament"}) {
        const std::uint16_t port = PortOf(program.FirstLine(), name);
        ASSERT_NE(port, 0) << name << program.Errors();
        EXPECT_NO_THROW(CTestClient(port, {ReadFile(ca)})) << name;
    }
    EXPECT_EQ(program.Stop(SIGTERM), 0);
    std::filesystem::remove(ca);
}

TEST(Program, BadStartsExitWithAReason) {
    const auto bad = TempFile("bad-scenario.json");
    // The temporary stream closes at the end of this statement, so the file is complete before a
    // child reads it.
    std::ofstream(bad) << R"({"onConnect": [{"do": "sned"}]})";
    // Status 2 goes with faults in the arguments themselves and prints the usage; status 1 goes
    // with files that cannot be used. A certificate without its key is 2, while a pair that cannot
    // be read is 1.
    const struct {
        std::vector<std::string> arguments;
        int status;
        const char* error;
    } cases[] = {
        {{"--port", "70000"}, 2, "usage:"},
        {{"--bogus"}, 2, "usage:"},
        {{"--cert", "c.pem"}, 2, "usage:"},
        {{"--scenario", bad.string()}, 1, "unknown action \"sned\""},
        {{"--scenario", "/nonexistent.json"}, 1, "cannot read /nonexistent.json"},
        {{"--world", "/nonexistent.json"}, 1, "cannot read the demo world /nonexistent.json"},
        {{"--world", bad.string()}, 1, "the demo world lacks \"account\""},
        {{"--world", "w.json", "--pace", "0"}, 2, "usage:"},
        {{"--cert", "/nonexistent.pem", "--key", "/nonexistent.pem"},
         1,
         "cannot read /nonexistent.pem"},
    };
    for (const auto& c : cases) {
        CServerProcess program(c.arguments);
        // Wait comes first so that the child has ended and Errors meets the end of the stream.
        EXPECT_EQ(program.Wait(), c.status) << c.arguments[0];
        EXPECT_NE(program.Errors().find(c.error), std::string::npos) << c.arguments[0];
    }
    std::filesystem::remove(bad);
}
