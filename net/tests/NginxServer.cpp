/*
 * Runs a private nginx child process for a test and ends it again. The constructor makes the
 * folders and calls Start() up to three times; a try picks a port, writes the configuration for
 * it, spawns nginx and polls until the port accepts a connection. The shared state is m_pid: above
 * zero while there is a child to signal and reap, -1 otherwise. Paths are joined by plain
 * concatenation, so the folder name must end with a slash.
 */
#include "NginxServer.h"

#include "TestFiles.h"
#include "TestServer.h"

#include <arpa/inet.h>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <netinet/in.h>
#include <spawn.h>
#include <sstream>
#include <sys/socket.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

extern char** environ;

namespace fs = std::filesystem;
using namespace std::chrono_literals;

namespace {

// A bare connect that sends no request, so polling with it adds no line to the access log.
bool Connects(std::uint16_t port) {
    const int socket = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(port);
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    const bool connected =
        ::connect(socket, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    ::close(socket);
    return connected;
}

std::string NginxProgram() {
    for (const char* path : {"/usr/sbin/nginx", "/usr/local/sbin/nginx", "/usr/bin/nginx"})
        if (::access(path, X_OK) == 0)
            return path;
    return {};
}

} // namespace

CNginxServer::CNginxServer(const std::string& folder) : m_folder(folder) {
    fs::create_directories(m_folder + "www/avatars");
    fs::create_directories(m_folder + "temp");
    // A free port can be taken by someone else before nginx binds it.
    for (int attempt = 0; attempt < 3 && !Start(); ++attempt) {
    }
}

CNginxServer::~CNginxServer() {
    Stop();
}

std::string CNginxServer::BaseUrl() const {
    return "http://127.0.0.1:" + std::to_string(m_port) + "/";
}

void CNginxServer::PutAvatar(const std::string& name, const std::string& bytes,
                             std::time_t modified) const {
    WriteFileWithTime(m_folder + "www/avatars/" + name, bytes, modified);
}

std::vector<std::string> CNginxServer::AccessLog() const {
    std::vector<std::string> lines;
    std::istringstream log(ReadWholeFile(m_folder + "access.log"));
    for (std::string line; std::getline(log, line);)
        lines.push_back(line);
    return lines;
}

bool CNginxServer::Start() {
    const std::string program = NginxProgram();
    if (program.empty()) {
        m_failure = "no nginx program (Debian package nginx-light)";
        return false;
    }
    // The port must be set before WriteConfig(), which puts m_port into the listen line.
    m_port = UnusedPort();
    WriteConfig();
    const std::string prefix = m_folder, config = m_folder + "nginx.conf";
    const std::string errorLog = m_folder + "error.log", output = m_folder + "output.log";
    std::vector<std::string> arguments = {program, "-p", prefix, "-c", config, "-e", errorLog};
    std::vector<char*> argv;
    // argv points into the strings of arguments, so that vector must stay unchanged until
    // posix_spawn has returned.
    for (auto& argument : arguments)
        argv.push_back(argument.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, output.c_str(),
                                     O_WRONLY | O_CREAT | O_APPEND, 0600);
    // The actions run in this order in the child: stdout is opened on output.log, then stderr
    // becomes a copy of it, so both land in one file.
    posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
    const int spawned = posix_spawn(&m_pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // posix_spawn returns the error number itself instead of setting errno, and m_pid has no
    // defined value after a failure.
    if (spawned != 0) {
        m_pid = -1;
        m_failure = "cannot start " + program + ": " + std::strerror(spawned);
        return false;
    }
    return WaitUntilListening();
}

bool CNginxServer::WaitUntilListening() {
    const auto until = std::chrono::steady_clock::now() + 5s;
    while (std::chrono::steady_clock::now() < until) {
        int status = 0;
        // WNOHANG gives 0 while the child runs and its pid once it has ended and been reaped. From
        // then on the system may reuse that pid, so it is forgotten here and Stop() cannot signal
        // a stranger.
        if (::waitpid(m_pid, &status, WNOHANG) == m_pid) {
            m_pid = -1;
            m_failure = "nginx ended at start: " + ReadWholeFile(m_folder + "error.log") +
                        ReadWholeFile(m_folder + "output.log");
            return false;
        }
        if (Connects(m_port))
            return true;
        std::this_thread::sleep_for(10ms);
    }
    Stop();
    m_failure = "nginx did not listen within 5 s";
    return false;
}

void CNginxServer::Stop() {
    // kill() takes 0 and -1 as whole groups of processes, so neither may reach it.
    if (m_pid <= 0)
        return;
    ::kill(m_pid, SIGTERM);
    const auto until = std::chrono::steady_clock::now() + 3s;
    // The loop ends when the child is reaped; after 3 s SIGKILL, which cannot be ignored, lets the
    // blocking wait finish.
    while (::waitpid(m_pid, nullptr, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > until) {
            ::kill(m_pid, SIGKILL);
            ::waitpid(m_pid, nullptr, 0);
            break;
        }
        std::this_thread::sleep_for(10ms);
    }
    m_pid = -1;
}

void CNginxServer::WriteConfig() const {
    const std::string& f = m_folder;
    std::ofstream config(f + "nginx.conf", std::ios::trunc);
    // Without a daemon or master, nginx stays one process under the spawned pid. If it went to the
    // background, the spawned process would end and WaitUntilListening() would report a failed
    // start.
    config << "daemon off;\n"
              "master_process off;\n"
              "worker_processes 1;\n"
              "pid "
           << f << "nginx.pid;\n"
           << "error_log " << f << "error.log;\n"
           << "events { worker_connections 64; }\n"
              "http {\n"
              "  log_format requests '$request $status';\n"
              "  access_log "
           << f << "access.log requests;\n"
           << "  client_body_temp_path " << f << "temp/body;\n"
           << "  proxy_temp_path " << f << "temp/proxy;\n"
           << "  fastcgi_temp_path " << f << "temp/fastcgi;\n"
           << "  uwsgi_temp_path " << f << "temp/uwsgi;\n"
           << "  scgi_temp_path " << f << "temp/scgi;\n"
           << "  types { image/png png; }\n"
              "  server {\n"
              "    listen 127.0.0.1:"
           << m_port << ";\n"
           << "    root " << f << "www;\n"
           << "    location = /avatars/" << ServerErrorId
           << ".png { return 500 '<html>server error</html>'; }\n"
           << "    location = /avatars/" << SlowId << ".png { limit_rate 4k; }\n"
           << "  }\n"
              "}\n";
}
