#include "net/DavClient.h"

#include "net/DavRequestState.h"
#include "net/HttpDate.h"
#include "net/TempFileName.h"

#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <list>
#include <mutex>
#include <ne_dates.h>
#include <ne_request.h>
#include <ne_session.h>
#include <ne_socket.h>
#include <ne_uri.h>
#include <optional>
#include <stdexcept>
#include <sys/stat.h>
#include <system_error>
#include <thread>
#include <unistd.h>
#include <utility>

// One entry of the list of running downloads.
struct CDavClient::CRunning {
    std::unique_ptr<CDavRequestState> entry;
    bool joinable = true; // false once its worker has begun telling the sinks
};

// What the client and its workers share; the last of them to let go frees it.
struct CDavClient::CShared {
    explicit CShared(const CDavClientSettings& settings) : settings(settings) {}

    const CDavClientSettings settings;
    std::mutex lock;                 // the client's lock: guards everything below
    std::condition_variable drained; // a worker has ended
    std::list<CRunning> running;
    int workers = 0; // started and not yet ended
    bool terminating = false;
    bool clientGone = false;
};

namespace {

using SessionPtr = std::unique_ptr<ne_session, decltype(&ne_session_destroy)>;
using RequestPtr = std::unique_ptr<ne_request, decltype(&ne_request_destroy)>;

std::string SessionError(ne_session* session) {
    return ne_get_error(session);
}

std::string TooLargeText(std::size_t most) {
    return "Response too large - more than " + std::to_string(most) + " bytes";
}

// An address split into its parts; only addresses with a host and a path are
// kept.
class CParsedUrl {
public:
    explicit CParsedUrl(const std::string& url) {
        const bool parsed = ne_uri_parse(url.c_str(), &m_uri) == 0;
        if (!parsed || !m_uri.host || !*m_uri.host || !m_uri.path || !*m_uri.path) {
            ne_uri_free(&m_uri);
            throw std::runtime_error("Could not parse URL - " + url);
        }
    }
    ~CParsedUrl() { ne_uri_free(&m_uri); }
    CParsedUrl(const CParsedUrl&) = delete;
    CParsedUrl& operator=(const CParsedUrl&) = delete;

    const ne_uri& Uri() const { return m_uri; }

private:
    ne_uri m_uri{};
};

// A response from ne_begin_request on. Its body is counted as the library
// reads it, and refused once it passes the cap. It is ended with
// ne_end_request only when its body was read to the end; a response cut short
// has its connection closed instead (as the library does itself when a read
// fails), since ending it would read chunk trailers from a connection in an
// unknown state.
class CResponse {
public:
    using Clock = std::chrono::steady_clock;

    CResponse(ne_request* request, ne_session* session, const CDavClientSettings& settings)
        : m_request(request), m_session(session), m_most(settings.maxBodyBytes),
          m_boundSeconds(settings.downloadTimeoutSeconds),
          m_deadline(Clock::now() + std::chrono::seconds(m_boundSeconds)) {
        ne_add_response_body_reader(request, ne_accept_always, &CResponse::CountBlock, this);
        if (ne_begin_request(request) != NE_OK)
            throw std::runtime_error("ne_begin_request failed - " + SessionError(session));
        m_begun = true;
    }
    ~CResponse() {
        if (m_begun && !m_ended)
            ne_close_connection(m_session);
    }
    CResponse(const CResponse&) = delete;
    CResponse& operator=(const CResponse&) = delete;

    int Status() const { return ne_get_status(m_request)->code; }

    // The server's time of the file, when it gave one that reads.
    std::optional<time_t> LastModified() const {
        const char* value = ne_get_response_header(m_request, "Last-Modified");
        const time_t time = value ? ne_httpdate_parse(value) : static_cast<time_t>(-1);
        return time == static_cast<time_t>(-1) ? std::nullopt : std::optional<time_t>(time);
    }

    // Writes the body to fd, or reads it to no purpose when fd is negative.
    void ReadBody(int fd) {
        RefuseDeclaredOversize();
        const int result =
            fd >= 0 ? ne_read_response_to_fd(m_request, fd) : ne_discard_response(m_request);
        if (result == NE_OK)
            return;
        if (m_received > m_most)
            throw std::runtime_error(TooLargeText(m_most));
        if (m_expired)
            throw std::runtime_error("Download took longer than " + std::to_string(m_boundSeconds) +
                                     " seconds");
        const char* call = fd >= 0 ? "ne_read_response_to_fd" : "ne_discard_response";
        throw std::runtime_error(std::string(call) + " failed - " + SessionError(m_session));
    }

    void End() {
        m_ended = true;
        if (ne_end_request(m_request) != NE_OK)
            throw std::runtime_error("ne_end_request failed - " + SessionError(m_session));
    }

private:
    // The library has already checked that the length is a number.
    void RefuseDeclaredOversize() const {
        const char* length = ne_get_response_header(m_request, "Content-Length");
        if (length && std::strtoull(length, nullptr, 10) > m_most)
            throw std::runtime_error(TooLargeText(m_most));
    }

    // Each block also checks the download's overall bound: the read time-out
    // alone lets a body that trickles in last for ever.
    static int CountBlock(void* self, const char*, std::size_t length) {
        auto& response = *static_cast<CResponse*>(self);
        response.m_received += length;
        response.m_expired = Clock::now() > response.m_deadline;
        return response.m_received > response.m_most || response.m_expired ? -1 : 0;
    }

    ne_request* const m_request;
    ne_session* const m_session;
    const std::size_t m_most;
    const int m_boundSeconds;
    const Clock::time_point m_deadline;
    std::size_t m_received = 0;
    bool m_expired = false;
    bool m_begun = false;
    bool m_ended = false;
};

// A new file beside the target that replaces the target only through Commit;
// otherwise it is removed.
class CTempFile {
public:
    explicit CTempFile(const std::string& targetPath) {
        const std::string folder = std::filesystem::path(targetPath).parent_path().string();
        m_path = MakeTempFileName(folder);
        if (m_path.empty())
            throw std::runtime_error("Cannot create - " + TempFilePattern(folder));
        m_fd = ::open(m_path.c_str(), O_RDWR | O_CLOEXEC);
        if (m_fd < 0) {
            ::unlink(m_path.c_str());
            throw std::runtime_error("Cannot create - " + m_path);
        }
    }
    ~CTempFile() {
        if (m_fd >= 0)
            ::close(m_fd);
        if (!m_path.empty())
            ::unlink(m_path.c_str());
    }
    CTempFile(const CTempFile&) = delete;
    CTempFile& operator=(const CTempFile&) = delete;

    int Fd() const { return m_fd; }

    // Only the time that If-Modified-Since sends later; a failure costs a
    // download, nothing more.
    void SetModificationTime(time_t time) const {
        const timespec times[2] = {{0, UTIME_OMIT}, {time, 0}};
        ::futimens(m_fd, times);
    }

    void Commit(const std::string& targetPath) {
        const bool closed = ::close(std::exchange(m_fd, -1)) == 0;
        if (!closed || ::rename(m_path.c_str(), targetPath.c_str()) != 0)
            throw std::runtime_error("Cannot move - " + m_path + " to " + targetPath);
        m_path.clear();
    }

private:
    std::string m_path;
    int m_fd = -1;
};

std::optional<time_t> FileModificationTime(const std::string& path) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode))
        return std::nullopt;
    return info.st_mtime;
}

void AddIfModifiedSince(ne_request* request, time_t time) {
    const std::string date = FormatHttpDate(time);
    if (!date.empty())
        ne_add_request_header(request, "If-Modified-Since", date.c_str());
}

} // namespace

void CDavClient::InitNeon() {
    if (ne_sock_init() != 0)
        throw std::runtime_error("CDavClient::InitNeon");
}

CDavClient::CDavClient(const CDavClientSettings& settings)
    : m_shared(std::make_shared<CShared>(settings)) {}

CDavClient::~CDavClient() {
    CShared& shared = *m_shared;
    std::unique_lock lock(shared.lock);
    shared.terminating = true;
    shared.drained.wait_for(lock, shared.settings.exitWait, [&] { return shared.workers == 0; });
    // Workers still running keep the shared state; they tell no sink now.
    shared.clientGone = true;
}

void CDavClient::executeRequest(std::unique_ptr<CDavRequest> request,
                                std::unique_ptr<IDavClientEventSink> sink) {
    CShared& shared = *m_shared;
    std::lock_guard lock(shared.lock);
    if (shared.terminating)
        throw std::runtime_error("Cannot add request. Dav client is terminating");
    for (CRunning& running : shared.running) {
        CDavRequestState& entry = *running.entry;
        if (!running.joinable || entry.request->kind != request->kind ||
            entry.request->url != request->url)
            continue;
        if (request->kind != DavDelete && entry.request->localPath != request->localPath)
            throw std::runtime_error("A Put or Get request with the same URL and different local "
                                     "path is already running");
        entry.sinks.push_back(std::move(sink));
        return;
    }
    CRunning& running = shared.running.emplace_back();
    running.entry = std::make_unique<CDavRequestState>(std::move(request), std::move(sink));
    try {
        // The DavWorkerThread: it owns a share of the state and frees its entry.
        std::thread(&CDavClient::workerThread, m_shared, &running).detach();
    } catch (const std::system_error&) {
        shared.running.pop_back();
        throw std::runtime_error("CDavClient::executeRequest() - _beginthread failed");
    }
    ++shared.workers;
}

void CDavClient::workerThread(std::shared_ptr<CShared> shared, CRunning* running) {
    CDavRequestState& entry = *running->entry;
    try {
        performRequest(entry, shared->settings);
    } catch (const std::exception& error) {
        entry.failed = true;
        entry.errorText = error.what();
    } catch (...) {
        entry.failed = true;
        entry.errorText = "Unknown error";
    }
    {
        // From here on the sinks do not change: a new request for this
        // address starts a download of its own.
        std::lock_guard lock(shared->lock);
        running->joinable = false;
    }
    tellSinks(*shared, entry);
    std::unique_ptr<CDavRequestState> finished;
    {
        std::lock_guard lock(shared->lock);
        finished = std::move(running->entry);
        shared->running.remove_if([running](const CRunning& item) { return &item == running; });
    }
    finished.reset(); // the request and the sinks go before the client may
    std::lock_guard lock(shared->lock);
    --shared->workers;
    shared->drained.notify_all();
}

void CDavClient::tellSinks(CShared& shared, const CDavRequestState& entry) {
    for (const auto& sink : entry.sinks) {
        {
            std::lock_guard lock(shared.lock);
            if (shared.clientGone)
                return;
        }
        try {
            sink->onRequestDone(entry);
        } catch (...) {
            // A requester's fault ends neither the worker nor the other requesters.
        }
    }
}

void CDavClient::performRequest(CDavRequestState& entry, const CDavClientSettings& settings) {
    const CDavRequest& request = *entry.request;
    const CParsedUrl url(request.url);
    const ne_uri& uri = url.Uri();
    if (!uri.scheme || std::strcmp(uri.scheme, "http") != 0)
        throw std::runtime_error(std::string("Unsupported protocol - ") +
                                 (uri.scheme ? uri.scheme : ""));
    if (request.kind != DavGet)
        throw std::runtime_error("Unsupported request kind - " + std::to_string(request.kind));
    SessionPtr session(ne_session_create("http", uri.host, uri.port ? uri.port : 80),
                       &ne_session_destroy);
    ne_set_connect_timeout(session.get(), settings.connectTimeoutSeconds);
    ne_set_read_timeout(session.get(), settings.readTimeoutSeconds);
    entry.status = getFile(request.localPath, uri.path, session.get(), request.checkModified,
                           entry.fileChanged, settings);
}

std::int32_t CDavClient::getFile(const std::string& localPath, const std::string& remotePath,
                                 ne_session* session, bool checkModified, bool& fileChanged,
                                 const CDavClientSettings& settings) {
    std::optional<time_t> cachedTime;
    if (checkModified) {
        fileChanged = true;
        cachedTime = FileModificationTime(localPath);
    }
    RequestPtr request(ne_request_create(session, "GET", remotePath.c_str()), &ne_request_destroy);
    if (cachedTime)
        AddIfModifiedSince(request.get(), *cachedTime);
    CResponse response(request.get(), session, settings);
    const int status = response.Status();
    if (status != 200) {
        // Only a picture replaces the cached one: 304 confirms it, and an
        // error page is no picture.
        response.ReadBody(-1);
        response.End();
        if (status == 304 && cachedTime)
            fileChanged = false;
        return status;
    }
    CTempFile file(localPath);
    response.ReadBody(file.Fd());
    const std::optional<time_t> serverTime = response.LastModified();
    response.End();
    // The server's own time, so that its next If-Modified-Since matches
    // exactly and does not depend on this machine's clock.
    if (serverTime)
        file.SetModificationTime(*serverTime);
    file.Commit(localPath);
    return status;
}
