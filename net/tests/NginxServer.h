#pragma once

#include <cstdint>
#include <ctime>
#include <string>
#include <sys/types.h>
#include <vector>

// A real nginx on 127.0.0.1 at a free port, a child process of the test with a
// configuration, pid file and logs of its own in folder. It serves the files
// below folder + "www/", with Last-Modified from their times, and two fixed
// answers: "avatars/500.png" is a server error with an HTML body, and
// "avatars/777.png" is sent at 4 KiB a second so that a download of it lasts.
// When nginx cannot be started, Failure() says why and nothing runs.
class CNginxServer {
public:
    static constexpr std::uint32_t ServerErrorId = 500;
    static constexpr std::uint32_t SlowId = 777;

    explicit CNginxServer(const std::string& folder);
    ~CNginxServer();
    CNginxServer(const CNginxServer&) = delete;
    CNginxServer& operator=(const CNginxServer&) = delete;

    bool IsRunning() const { return m_pid > 0; }
    const std::string& Failure() const { return m_failure; }
    // "http://127.0.0.1:<port>/"
    std::string BaseUrl() const;

    // Writes www/avatars/<name> with these bytes and this modification time.
    void PutAvatar(const std::string& name, const std::string& bytes, std::time_t modified) const;
    // The access log so far, one "<request line> <status>" per answer.
    std::vector<std::string> AccessLog() const;

private:
    bool Start();
    void Stop();
    void WriteConfig() const;
    bool WaitUntilListening();

    std::string m_folder;
    std::uint16_t m_port = 0;
    pid_t m_pid = -1;
    std::string m_failure;
};
