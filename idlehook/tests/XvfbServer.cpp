/*
 * Starts Xvfb as a child process, learns its display number through descriptor 3 and ends it in
 * the destructor. A server that exits on SIGTERM needs no further cleaning here; after Kill, the
 * destructor collects the process first and then removes the files it left.
 */
#include "idlehook/tests/XvfbServer.h"

#include <csignal>
#include <stdexcept>
#include <unistd.h>

CXvfbServer::CXvfbServer(const std::vector<std::string>& extraArguments) {
    std::vector<std::string> argv{"Xvfb",     "-displayfd", "3", "-nolisten", "tcp",
                                  "-noreset", "-screen",    "0", "640x480x24"};
    argv.insert(argv.end(), extraArguments.begin(), extraArguments.end());
    m_process =
        std::make_unique<CChildProcess>(argv, CChildProcess::Pipes{.fd3 = true, .quiet = true});
    // The reply is the bare number, so "99" becomes display ":99". An empty line means that no
    // number came within 20 seconds.
    m_number = m_process->ReadLine(3, std::chrono::seconds(20));
    if (m_number.empty())
        throw std::runtime_error("Xvfb did not start");
    m_display = ":" + m_number;
}

CXvfbServer::~CXvfbServer() {
    if (!m_killed) {
        m_process->Signal(SIGTERM);
        if (m_process->WaitExit(std::chrono::seconds(5)))
            return;
        Kill();
    }
    m_process->WaitExit(std::chrono::seconds(5));
    RemoveFilesOfKilledServer();
}

void CXvfbServer::Kill() {
    m_process->Signal(SIGKILL);
    m_process->WaitUntilEnded(std::chrono::seconds(5));
    m_killed = true;
}

// A server ended by SIGKILL leaves its lock file and socket behind.
void CXvfbServer::RemoveFilesOfKilledServer() const {
    unlink(("/tmp/.X" + m_number + "-lock").c_str());
    unlink(("/tmp/.X11-unix/X" + m_number).c_str());
}
