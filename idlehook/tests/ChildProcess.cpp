/*
 * Starts a program with posix_spawnp and talks to it through pipes, keeping the parent's ends in
 * the object. Both waits poll every 5 ms against a steady-clock deadline; WaitExit also reaps the
 * child and sets m_pid to -1, after which Signal and the destructor leave that process id alone.
 * ReadLine buffers what it reads, separately for standard output and fd 3. RunXdotool uses the
 * same class for a single command.
 */
#include "idlehook/tests/ChildProcess.h"

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sstream>
#include <stdexcept>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

extern char** environ;

namespace {

struct Pipe {
    int read = -1;
    int write = -1;
    explicit Pipe(bool wanted) {
        int fds[2];
        // Close-on-exec keeps these descriptors out of the started program; the copies that dup2
        // puts on 0, 1 and 3 do not carry the flag. An unwanted pipe leaves both ends at -1, which
        // the later steps skip.
        if (wanted && pipe2(fds, O_CLOEXEC) == 0) {
            read = fds[0];
            write = fds[1];
        }
    }
};

void CloseIfOpen(int& fd) {
    if (fd >= 0)
        close(fd);
    fd = -1;
}

} // namespace

CChildProcess::CChildProcess(const std::vector<std::string>& argv, Pipes pipes) {
    Pipe input(pipes.input), output(pipes.output), fd3(pipes.fd3);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (input.read >= 0)
        posix_spawn_file_actions_adddup2(&actions, input.read, 0);
    if (output.write >= 0)
        posix_spawn_file_actions_adddup2(&actions, output.write, 1);
    if (fd3.write >= 0)
        posix_spawn_file_actions_adddup2(&actions, fd3.write, 3);
    if (pipes.quiet)
        posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);

    std::vector<char*> args;
    for (const auto& arg : argv)
        args.push_back(const_cast<char*>(arg.c_str()));
    args.push_back(nullptr);
    const int failure = posix_spawnp(&m_pid, args[0], &actions, nullptr, args.data(), environ);
    posix_spawn_file_actions_destroy(&actions);

    // The parent has to drop its copies of the child's ends: while it held a write end itself,
    // ReadLine could not see the end of that stream.
    CloseIfOpen(input.read);
    CloseIfOpen(output.write);
    CloseIfOpen(fd3.write);
    m_input = input.write;
    m_output = output.read;
    m_fd3 = fd3.read;
    // posix_spawnp returns the error number itself, so the message is made from that and not from
    // errno.
    if (failure != 0) {
        m_pid = -1;
        throw std::runtime_error("cannot start " + argv[0] + ": " + std::strerror(failure));
    }
}

CChildProcess::~CChildProcess() {
    // A zero timeout still makes one waitpid attempt, which reaps a child that has already ended;
    // one still running is killed and gets up to 5 s to be reaped.
    if (m_pid > 0 && !WaitExit(std::chrono::milliseconds(0))) {
        Signal(SIGKILL);
        WaitExit(std::chrono::seconds(5));
    }
    CloseIfOpen(m_input);
    CloseIfOpen(m_output);
    CloseIfOpen(m_fd3);
}

void CChildProcess::Signal(int signal) const {
    if (m_pid > 0)
        kill(m_pid, signal);
}

std::optional<int> CChildProcess::WaitExit(std::chrono::milliseconds timeout) {
    if (m_pid <= 0)
        return 0;
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    for (;;) {
        int status = 0;
        if (waitpid(m_pid, &status, WNOHANG) == m_pid) {
            // Once reaped, the id may go to an unrelated process, so it is forgotten here; a
            // further WaitExit returns 0 at once.
            m_pid = -1;
            return status;
        }
        if (std::chrono::steady_clock::now() >= deadline)
            return std::nullopt;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

bool CChildProcess::WaitUntilEnded(std::chrono::milliseconds timeout) const {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    for (;;) {
        siginfo_t info{};
        // WNOWAIT leaves the child waitable. With WNOHANG, waitid also returns 0 when nothing has
        // ended yet, so the zeroed si_pid tells the two cases apart.
        if (waitid(P_PID, static_cast<id_t>(m_pid), &info, WEXITED | WNOHANG | WNOWAIT) == 0 &&
            info.si_pid == m_pid)
            return true;
        if (std::chrono::steady_clock::now() >= deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

void CChildProcess::WriteLine(const std::string& line) const {
    const std::string text = line + "\n";
    if (write(m_input, text.data(), text.size()) != static_cast<ssize_t>(text.size()))
        throw std::runtime_error("cannot write to the child process");
}

std::string CChildProcess::ReadLine(int fd, std::chrono::milliseconds timeout) {
    const int source = fd == 3 ? m_fd3 : m_output;
    std::string& pending = m_pending[fd == 3 ? 1 : 0];
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    for (;;) {
        // Buffered text is searched before the clock is looked at: after one read of "12\n34\n"
        // this call returns "12", and the next returns "34" without polling, even with a zero
        // timeout.
        const auto end = pending.find('\n');
        if (end != std::string::npos) {
            std::string line = pending.substr(0, end);
            pending.erase(0, end + 1);
            return line;
        }
        // The remaining time is worked out anew each round, so a line arriving in pieces cannot
        // stretch the deadline. A partial line stays pending for the next call.
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        pollfd wait{source, POLLIN, 0};
        if (left.count() <= 0 || poll(&wait, 1, static_cast<int>(left.count())) <= 0)
            return {};
        char buffer[256];
        const ssize_t got = read(source, buffer, sizeof buffer);
        if (got <= 0)
            return {};
        pending.append(buffer, static_cast<std::size_t>(got));
    }
}

bool IsOnPath(const std::string& name) {
    const char* path = std::getenv("PATH");
    std::istringstream folders(path ? path : "/usr/bin:/bin");
    for (std::string folder; std::getline(folders, folder, ':');)
        if (!folder.empty() && access((folder + "/" + name).c_str(), X_OK) == 0)
            return true;
    return false;
}

void RunXdotool(const std::vector<std::string>& arguments) {
    std::vector<std::string> argv{"xdotool"};
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    CChildProcess xdotool(argv, {});
    const auto status = xdotool.WaitExit(std::chrono::seconds(10));
    // WEXITSTATUS has a meaning only after a normal exit, hence WIFEXITED first. After a timeout,
    // the destructor kills xdotool as the exception leaves.
    if (!status || !WIFEXITED(*status) || WEXITSTATUS(*status) != 0)
        throw std::runtime_error("xdotool failed");
}
