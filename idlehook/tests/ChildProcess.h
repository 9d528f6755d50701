#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <sys/types.h>
#include <vector>

// A program the test starts, with pipes to its standard input, its standard
// output and, for servers that report on a descriptor of their own, its fd 3.
// A child still running at destruction is killed and reaped.
class CChildProcess {
public:
    struct Pipes {
        bool input = false;
        bool output = false;
        bool fd3 = false;
        bool quiet = false; // standard error to /dev/null
    };

    // Throws std::runtime_error when the program cannot be started.
    CChildProcess(const std::vector<std::string>& argv, Pipes pipes);
    ~CChildProcess();
    CChildProcess(const CChildProcess&) = delete;
    CChildProcess& operator=(const CChildProcess&) = delete;

    pid_t Pid() const { return m_pid; }
    void Signal(int signal) const;
    // The wait status, or none when it is still running after the timeout.
    std::optional<int> WaitExit(std::chrono::milliseconds timeout);
    // Waits for the end but leaves the child unreaped, so that its process id
    // stays taken (a lock file naming it stays valid) until WaitExit.
    bool WaitUntilEnded(std::chrono::milliseconds timeout) const;

    void WriteLine(const std::string& line) const;
    // One line without its end from standard output (fd 1) or fd 3; empty
    // after the timeout or at the end of the stream.
    std::string ReadLine(int fd, std::chrono::milliseconds timeout);

private:
    pid_t m_pid = -1;
    int m_input = -1;
    int m_output = -1;
    int m_fd3 = -1;
    std::string m_pending[2];
};

// True when name is an executable file in a folder of PATH.
bool IsOnPath(const std::string& name);

// Runs xdotool with these arguments and waits for it to succeed.
void RunXdotool(const std::vector<std::string>& arguments);
