#pragma once

#include "idlehook/tests/ChildProcess.h"

#include <memory>
#include <string>
#include <vector>

// A real X server for one test: Xvfb on a display it picks itself
// (-displayfd) unless the arguments name one, reachable through its local
// socket only.
class CXvfbServer {
public:
    static bool IsInstalled() { return IsOnPath("Xvfb"); }

    // Throws std::runtime_error when Xvfb does not start in time.
    explicit CXvfbServer(const std::vector<std::string>& extraArguments = {});
    ~CXvfbServer();

    // ":N"
    const std::string& Display() const { return m_display; }
    // Ends the server at once, the way a crash would. Its display number stays
    // taken until destruction (its lock file names a process not yet reaped),
    // so that no other test's server takes it over meanwhile.
    void Kill();

private:
    void RemoveFilesOfKilledServer() const;

    std::unique_ptr<CChildProcess> m_process;
    std::string m_number;
    std::string m_display;
    bool m_killed = false;
};
