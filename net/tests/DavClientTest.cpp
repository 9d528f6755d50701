/*
 * Runs avatar downloads through CDavClient and compares what the requester was told with what lies
 * in the cache folder afterwards and with what the server saw. One group of tests uses a real
 * nginx, the other a small test server whose answers are written byte by byte. Recording sinks
 * report on worker threads into a shared COutcomes, on which the test thread waits; the window
 * test gets its reports through a message loop instead. The server's address is the global
 * ClientConfig.DavUrl, so a test sets it before it makes a request, and the fixture clears it
 * afterwards.
 */
#include "net/DavClient.h"

#include "NginxServer.h"
#include "TestFiles.h"
#include "TestGate.h"
#include "TestMailbox.h"
#include "TestServer.h"
#include "net/CacheFolder.h"
#include "net/ClientConfig.h"
#include "net/DavClientWndProxy.h"
#include "net/DavEventSinkWnd.h"
#include "net/DavRequestState.h"
#include "net/HttpDate.h"
#include "net/PokerDavAvatarData.h"
#include "net/PokerDavRequestFactory.h"
#include "platform/core/PlainMessageLoop.h"
#include "platform/core/WindowRegistration.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <mutex>
#include <stdexcept>
#include <sys/stat.h>
#include <thread>

namespace fs = std::filesystem;
using namespace std::chrono_literals;

namespace {

// What one requester saw when its download ended.
struct Outcome {
    std::string requester;
    // Compared with other entries to tell whether two reports came from the same download; the
    // tests do not read through it later.
    const CDavRequestState* entry = nullptr;
    bool failed = false;
    int status = 0;
    std::string errorText;
    bool fileChanged = false;
};

// The requesters' reports, handed from the workers to the test thread.
class COutcomes {
public:
    void Add(Outcome outcome) {
        std::lock_guard lock(m_mutex);
        m_outcomes.push_back(std::move(outcome));
        m_changed.notify_all();
    }
    // Counts destroyed sinks, which is how the tests see that a requester was freed even when it
    // was never told anything.
    void SinkDeleted() {
        std::lock_guard lock(m_mutex);
        ++m_deletedSinks;
        m_changed.notify_all();
    }
    // The outcomes once there are at least count of them (fewer after 10 s).
    std::vector<Outcome> WaitFor(std::size_t count) {
        // The result is a copy made under the lock, so a report that comes in later does not
        // change what the caller is looking at. A time-out is not signalled, so callers check the
        // size.
        std::unique_lock lock(m_mutex);
        m_changed.wait_for(lock, 10s, [&] { return m_outcomes.size() >= count; });
        return m_outcomes;
    }
    // Returns false when ten seconds pass without that many deletions.
    bool WaitForDeletedSinks(int count) {
        std::unique_lock lock(m_mutex);
        return m_changed.wait_for(lock, 10s, [&] { return m_deletedSinks >= count; });
    }
    std::size_t Count() {
        std::lock_guard lock(m_mutex);
        return m_outcomes.size();
    }
    int DeletedSinks() {
        std::lock_guard lock(m_mutex);
        return m_deletedSinks;
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::vector<Outcome> m_outcomes;
    int m_deletedSinks = 0;
};

// Reports on the worker thread, then runs `then` there.
class CRecordingSink : public IDavClientEventSink {
public:
    // The sink shares ownership of the outcomes because a download can outlast its client: the
    // sink may be destroyed on a worker long after the client is gone, and its destructor still
    // reports.
    CRecordingSink(std::shared_ptr<COutcomes> outcomes, std::string name = {},
                   std::function<void()> then = {})
        : m_outcomes(std::move(outcomes)), m_name(std::move(name)), m_then(std::move(then)) {}
    ~CRecordingSink() override { m_outcomes->SinkDeleted(); }

    void onRequestDone(const CDavRequestState& entry) override {
        m_outcomes->Add(
            {m_name, &entry, entry.failed, entry.status, entry.errorText, entry.fileChanged});
        // Runs after the outcome is stored, so a request made from here is reported behind this
        // one.
        if (m_then)
            m_then();
    }

private:
    std::shared_ptr<COutcomes> m_outcomes;
    std::string m_name;
    std::function<void()> m_then;
};

// Gives -1 when the file cannot be examined, which matches none of the times the tests expect.
std::time_t ModifiedTime(const std::string& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 ? info.st_mtime : -1;
}

// Short waits, so that the failing cases end quickly.
CDavClientSettings FastSettings() {
    CDavClientSettings settings;
    settings.connectTimeoutSeconds = 2;
    settings.readTimeoutSeconds = 2;
    settings.exitWait = 5s;
    return settings;
}

class DavTest : public ::testing::Test {
protected:
    // Runs once for each group of tests, before the first client of that group exists.
    static void SetUpTestSuite() { CDavClient::InitNeon(); }

    DavTest() {
        fs::create_directory(m_folder.Path() + "cache");
        m_cache = std::make_unique<CCacheFolder>(m_folder.Path() + "cache");
    }
    // The address is global: without this the next test would start with that of a server already
    // stopped.
    ~DavTest() override { ClientConfig.DavUrl.clear(); }

    std::unique_ptr<CDavRequest> AvatarRequest(std::uint32_t id) const {
        return CPokerDavRequestFactory::Instance().CreateAvatarRequest(id, *m_cache);
    }
    std::string CachedPath(std::uint32_t id) const {
        return m_cache->GetFilePath(MakeAvatarFileName(id), false);
    }
    // What is in the picture's bucket folder besides the picture itself: no
    // download may leave a temporary file behind.
    std::vector<std::string> Strays(std::uint32_t id) const {
        // The directory iterator throws when the bucket folder does not exist, so call this only
        // after a download or a written file has created it.
        std::vector<std::string> names;
        for (const auto& item : fs::directory_iterator(fs::path(CachedPath(id)).parent_path()))
            if (item.path().filename() != MakeAvatarFileName(id))
                names.push_back(item.path().filename().string());
        return names;
    }

    // One download with a client of its own, to its end.
    Outcome Download(std::uint32_t id, const CDavClientSettings& settings = FastSettings()) {
        // Waits twice on purpose. The first wait keeps the client alive until the sink has
        // reported; the second looks again after the client's destructor has run, so a sink told
        // twice shows up as two outcomes.
        auto outcomes = std::make_shared<COutcomes>();
        {
            CDavClient client(settings);
            client.executeRequest(AvatarRequest(id), std::make_unique<CRecordingSink>(outcomes));
            outcomes->WaitFor(1);
        }
        const auto seen = outcomes->WaitFor(1);
        // Throws because gtest's fatal assertions return from the function without a value and so
        // cannot be used in one that returns an Outcome. No report at all and more than one both
        // end here.
        if (seen.size() != 1)
            throw std::runtime_error("no single outcome of the download");
        return seen.front();
    }

    CTempFolder m_folder{"net_tests_dav"};
    // Created in the constructor body, once its folder exists. Declared after m_folder, so it is
    // destroyed before the folder object is.
    std::unique_ptr<CCacheFolder> m_cache;
};

// Downloads from a real nginx.
class DavTransferTest : public DavTest {
protected:
    // A skip in SetUp also keeps the test body from running, so the bodies below can count on a
    // running nginx.
    void SetUp() override {
        if (!m_nginx.IsRunning())
            GTEST_SKIP() << "nginx could not be started, so the avatar downloads are not "
                            "tested: "
                         << m_nginx.Failure();
        ClientConfig.DavUrl = m_nginx.BaseUrl();
    }

    // The log lines of answers for the picture, once there are at least
    // `least` (nginx writes a line just after it has sent the answer).
    std::vector<std::string> Answers(std::uint32_t id, std::size_t least) const {
        // The trailing space matters: what follows it in the log line is returned as it stands. A
        // line "GET /avatars/7.png HTTP/1.1 200" gives "200".
        const std::string request = "GET /avatars/" + MakeAvatarFileName(id) + " HTTP/1.1 ";
        std::vector<std::string> answers;
        // Looks every 5 ms for at most two seconds and then returns what it has, which may be
        // fewer than asked for. The whole log is read again each time, so the list is emptied
        // first; otherwise the same line would be counted once per look.
        for (auto until = std::chrono::steady_clock::now() + 2s;
             answers.size() < least && std::chrono::steady_clock::now() < until;) {
            std::this_thread::sleep_for(5ms);
            answers.clear();
            for (const auto& line : m_nginx.AccessLog())
                if (line.rfind(request, 0) == 0)
                    answers.push_back(line.substr(request.size()));
        }
        return answers;
    }

    // Must stay above m_nginx, which is built from this path and has to be gone before the folder
    // is.
    CTempFolder m_serverFolder{"net_tests_nginx"};
    CNginxServer m_nginx{m_serverFolder.Path()};
};

// Sun, 13 Sep 2020 12:26:40 GMT. Being long past, it cannot be mistaken for the time at which a
// test wrote a file.
constexpr std::time_t ServerTime = 1600000000;

} // namespace

// The stored file has to carry the server's time and not the time of the download, because the
// next request for the picture sends the file's time back as If-Modified-Since.
TEST_F(DavTransferTest, FirstDownloadStoresThePictureWithTheServersTime) {
    const std::string picture(3000, 'p');
    m_nginx.PutAvatar("7.png", picture, ServerTime);
    const Outcome outcome = Download(7);
    EXPECT_FALSE(outcome.failed) << outcome.errorText;
    EXPECT_EQ(outcome.status, 200);
    EXPECT_TRUE(outcome.fileChanged);
    EXPECT_EQ(ReadWholeFile(CachedPath(7)), picture);
    EXPECT_EQ(ModifiedTime(CachedPath(7)), ServerTime);
    EXPECT_EQ(Strays(7), std::vector<std::string>{});
    EXPECT_EQ(Answers(7, 1), std::vector<std::string>{"200"});
}

TEST_F(DavTransferTest, UnchangedPictureCostsA304AndKeepsTheCachedFile) {
    m_nginx.PutAvatar("7.png", "server picture", ServerTime);
    ASSERT_EQ(Download(7).status, 200);
    // Same time, other bytes: a body written over it would show.
    WriteFileWithTime(CachedPath(7), "cached picture", ServerTime);
    const Outcome outcome = Download(7);
    EXPECT_FALSE(outcome.failed) << outcome.errorText;
    EXPECT_EQ(outcome.status, 304);
    EXPECT_FALSE(outcome.fileChanged);
    EXPECT_EQ(ReadWholeFile(CachedPath(7)), "cached picture");
    // The second answer can only be a 304 if the cached file's time went out with the request.
    EXPECT_EQ(Answers(7, 2), (std::vector<std::string>{"200", "304"}));
}

TEST_F(DavTransferTest, ChangedPictureReplacesTheCachedOne) {
    m_nginx.PutAvatar("7.png", "old picture", ServerTime);
    ASSERT_EQ(Download(7).status, 200);
    // An hour newer than the cached copy, so the date sent with the second request no longer
    // matches and nginx sends the picture again.
    m_nginx.PutAvatar("7.png", "new picture", ServerTime + 3600);
    const Outcome outcome = Download(7);
    EXPECT_EQ(outcome.status, 200);
    EXPECT_TRUE(outcome.fileChanged);
    EXPECT_EQ(ReadWholeFile(CachedPath(7)), "new picture");
    EXPECT_EQ(ModifiedTime(CachedPath(7)), ServerTime + 3600);
}

// An HTTP error status is still an answer: failed stays false and the status tells the requester
// what happened. The error page must not end up in the cache, neither over an existing picture nor
// as a new file.
TEST_F(DavTransferTest, ErrorAnswersLeaveTheCacheAsItWas) {
    struct Case {
        std::uint32_t id;
        int status;
        bool cached;
    };
    const Case cases[] = {
        {404, 404, true},
        {404, 404, false},
        {CNginxServer::ServerErrorId, 500, true},
        {CNginxServer::ServerErrorId, 500, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("status " + std::to_string(c.status) + (c.cached ? " cached" : " uncached"));
        // Both cases of an id use the same path, so the uncached one must first lose the file that
        // the cached one left. Removing a file that is not there is no error.
        fs::remove(CachedPath(c.id));
        if (c.cached)
            WriteFileWithTime(CachedPath(c.id), "cached picture", ServerTime);
        const Outcome outcome = Download(c.id);
        EXPECT_FALSE(outcome.failed) << outcome.errorText;
        EXPECT_EQ(outcome.status, c.status);
        // An error answer reports fileChanged as true although the cache is untouched, so the flag
        // alone does not mean that a new picture is there.
        EXPECT_TRUE(outcome.fileChanged);
        EXPECT_EQ(fs::exists(CachedPath(c.id)), c.cached);
        if (c.cached) {
            EXPECT_EQ(ReadWholeFile(CachedPath(c.id)), "cached picture");
            EXPECT_EQ(ModifiedTime(CachedPath(c.id)), ServerTime);
        }
        EXPECT_EQ(Strays(c.id), std::vector<std::string>{});
    }
}

// The cap itself is still allowed: with maxBodyBytes at 1024, a body of 1024 bytes is stored and
// one of 1025 is refused with the old picture left in place.
TEST_F(DavTransferTest, BodiesOverTheCapAreRefused) {
    CDavClientSettings settings = FastSettings();
    settings.maxBodyBytes = 1024;
    for (std::size_t size : {std::size_t{1024}, std::size_t{1025}}) {
        SCOPED_TRACE(std::to_string(size) + " bytes");
        const std::string picture(size, 'p');
        m_nginx.PutAvatar("9.png", picture, ServerTime);
        // One minute older than the server's picture. With the same time nginx would answer 304
        // and no body would be measured.
        WriteFileWithTime(CachedPath(9), "cached picture", ServerTime - 60);
        const Outcome outcome = Download(9, settings);
        const bool fits = size <= settings.maxBodyBytes;
        EXPECT_EQ(outcome.failed, !fits);
        EXPECT_EQ(outcome.errorText, fits ? "" : "Response too large - more than 1024 bytes");
        EXPECT_EQ(ReadWholeFile(CachedPath(9)), fits ? picture : "cached picture");
        EXPECT_EQ(Strays(9), std::vector<std::string>{});
    }
}

namespace {

// A table window's share of the download: its handler of WM_DAV_REQUEST_DONE
// notes what it saw, including the cached file it would show.
struct Notice {
    std::string window;
    const CDavRequestState* entry;
    std::uint32_t playerId;
    bool failed;
    bool fileChanged;
    std::string shownFile;
};

// Receives the message in OnWindowMessage and passes it to the inherited OnDavRequestDone, which
// the test relies on to call OnAvatarDownloaded with the finished entry. The notices have no lock:
// they are written while the test thread runs the message loop, and that thread also reads them.
class CAvatarWindow : public Platform::IMessageTarget, public CDavEventSinkWnd {
public:
    CAvatarWindow(std::string name, const CCacheFolder& cache, std::vector<Notice>& notices)
        : m_name(std::move(name)), m_cache(cache), m_notices(notices) {}

    Platform::LRESULT OnWindowMessage(Platform::UINT message, Platform::WPARAM wParam,
                                      Platform::LPARAM lParam) override {
        return message == Platform::WM_DAV_REQUEST_DONE ? OnDavRequestDone(wParam, lParam) : 0;
    }
    Platform::WindowHandle Handle() const { return m_registration.Handle(); }

private:
    void OnAvatarDownloaded(const CDavRequestState& entry) override {
        // A cast to a reference throws std::bad_cast when the request carries other user data, so
        // a wrong type cannot pass unnoticed.
        const auto& data = dynamic_cast<const CPokerDavAvatarData&>(*entry.request->userData);
        m_notices.push_back({m_name, &entry, data.playerId, entry.failed, entry.fileChanged,
                             m_cache.GetFilePath(MakeAvatarFileName(data.playerId), true)});
    }

    std::string m_name;
    const CCacheFolder& m_cache;
    std::vector<Notice>& m_notices;
    Platform::CWindowRegistration m_registration{*this}; // last: released first
};

} // namespace

// The second request is made while the slow answer to the first is still under way. It must join
// that download, so both windows are told in the order they asked, with the same entry, and the
// server logs one answer.
TEST_F(DavTransferTest, TwoWindowsOnOneAddressShareOneDownload) {
    const std::uint32_t id = CNginxServer::SlowId; // lasts about a second
    const std::string picture(6 * 1024, 'p');
    m_nginx.PutAvatar(MakeAvatarFileName(id), picture, ServerTime);
    Platform::CPlainMessageLoop loop;
    std::vector<Notice> notices;
    // Declared before the client, so the client is destroyed first and the windows still exist
    // while it waits for its downloads.
    CAvatarWindow first("first", *m_cache, notices), second("second", *m_cache, notices);
    CDavClient client(FastSettings());
    client.executeRequest(AvatarRequest(id), std::make_unique<CDavClientWndProxy>(first.Handle()));
    client.executeRequest(AvatarRequest(id), std::make_unique<CDavClientWndProxy>(second.Handle()));

    ASSERT_TRUE(loop.RunUntil([&] { return notices.size() == 2; }, 10s));
    EXPECT_EQ(notices[0].window, "first");
    EXPECT_EQ(notices[1].window, "second");
    EXPECT_EQ(notices[0].entry, notices[1].entry) << "both told by one download";
    for (const auto& notice : notices) {
        EXPECT_EQ(notice.playerId, id);
        EXPECT_FALSE(notice.failed);
        EXPECT_TRUE(notice.fileChanged);
        EXPECT_EQ(notice.shownFile, CachedPath(id));
    }
    EXPECT_EQ(ReadWholeFile(CachedPath(id)), picture);
    EXPECT_EQ(Answers(id, 1), std::vector<std::string>{"200"});
}

TEST_F(DavTransferTest, RequestMadeWhileRequestersAreToldGetsADownloadOfItsOwn) {
    m_nginx.PutAvatar("7.png", "picture", ServerTime);
    auto outcomes = std::make_shared<COutcomes>();
    CDavClient client(FastSettings());
    // The second request is made on the worker thread from inside the first requester's callback.
    // The download is over by then but its entry is still in use; a request added to that entry
    // might never be told, so it has to start a download with an entry of its own. The lambda
    // refers to outcomes and client, both of which outlive the call.
    client.executeRequest(
        AvatarRequest(7), std::make_unique<CRecordingSink>(outcomes, "first", [&] {
            client.executeRequest(AvatarRequest(7),
                                  std::make_unique<CRecordingSink>(outcomes, "second"));
        }));
    const auto seen = outcomes->WaitFor(2);
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].requester, "first");
    EXPECT_EQ(seen[0].status, 200);
    EXPECT_EQ(seen[1].requester, "second");
    // A 304 shows that the second request found the new file with its date, so the file was stored
    // before the first requester heard of it.
    EXPECT_EQ(seen[1].status, 304) << "the first download was in place before it was told";
    EXPECT_NE(seen[0].entry, seen[1].entry);
    EXPECT_EQ(Answers(7, 2), (std::vector<std::string>{"200", "304"}));
}

namespace {

// Downloads from a test server whose answers the test writes byte by byte.
class DavClientTest : public DavTest {
protected:
    // Serves one answer per connection after noting the request; holds it
    // until the gate opens when `held`.
    std::unique_ptr<CTestServer> Serve(std::string answer, bool held = false) {
        // The port is known only once the server exists, so the address is set after that. It ends
        // in a slash because the relative path, such as avatars/7.png, is joined to it.
        ClientConfig.DavUrl.clear();
        auto server = std::make_unique<CTestServer>(nullptr, [this, answer, held](CTestPeer& peer) {
            // Noted before the wait at the gate, so a test that takes the request from m_requests
            // knows that the download has reached the server and is held there.
            m_requests.Put(peer.Read(4096));
            if (held)
                m_gate.Wait();
            peer.Write(answer);
        });
        ClientConfig.DavUrl = "http://127.0.0.1:" + std::to_string(server->Port()) + "/";
        return server;
    }

    // The handler uses the mailbox and the gate from the server's side. They belong to the fixture
    // while each server is local to its test, so the server is destroyed first.
    CTestMailbox m_requests;
    CTestGate m_gate;
};

// The zero length makes the answer complete at the end of its headers, so the client has no body
// to wait for.
const std::string NotFound = "HTTP/1.1 404 Not Found\r\nContent-Length: 0\r\n\r\n";

} // namespace

TEST_F(DavClientTest, IfModifiedSinceCarriesTheCachedTimeInRfc1123Form) {
    const auto server = Serve("HTTP/1.1 304 Not Modified\r\nConnection: close\r\n\r\n");
    for (bool cached : {true, false}) {
        SCOPED_TRACE(cached ? "cached" : "not cached");
        fs::remove(CachedPath(7));
        if (cached)
            WriteFileWithTime(CachedPath(7), "cached picture", 784111777);
        const Outcome outcome = Download(7);
        const auto request = m_requests.Take();
        ASSERT_TRUE(request);
        EXPECT_EQ(request->rfind("GET /avatars/7.png HTTP/1.1\r\n", 0), 0u) << *request;
        // The line breaks on both sides make sure that the whole header line matches, with nothing
        // before or after the date.
        const bool sent =
            request->find("\r\nIf-Modified-Since: Sun, 06 Nov 1994 08:49:37 GMT\r\n") !=
            std::string::npos;
        EXPECT_EQ(sent, cached) << *request;
        EXPECT_FALSE(outcome.failed) << outcome.errorText;
        EXPECT_EQ(outcome.status, 304);
        // A 304 without a cached file is not taken as "unchanged": fileChanged is true, yet no
        // file appears.
        EXPECT_EQ(outcome.fileChanged, !cached);
        EXPECT_EQ(fs::exists(CachedPath(7)), cached);
    }
}

// Parallel downloads each send their own file's date: the text is made with
// no buffer shared between threads.
TEST(HttpDate, FormatsEachTimeOnItsOwnInEveryThread) {
    // The table holds the epoch itself and a leap day besides two ordinary dates, each with the
    // text worked out beforehand.
    const std::pair<std::time_t, const char*> cases[] = {
        {784111777, "Sun, 06 Nov 1994 08:49:37 GMT"},
        {0, "Thu, 01 Jan 1970 00:00:00 GMT"},
        {1709210096, "Thu, 29 Feb 2024 12:34:56 GMT"},
        {1600000000, "Sun, 13 Sep 2020 12:26:40 GMT"},
    };
    std::atomic<int> wrong{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < 8; ++t)
        threads.emplace_back([&, t] {
            for (int i = 0; i < 5000; ++i) {
                // Each thread starts at a different place in the table: in round 0, thread 0
                // formats case 0 and thread 1 case 1. Neighbouring threads thus tend to ask for
                // different dates at the same time, and a shared buffer would soon give one of
                // them the other's text.
                const auto& [time, text] = cases[(t + i) % std::size(cases)];
                if (FormatHttpDate(time) != text)
                    ++wrong;
            }
        });
    for (auto& thread : threads)
        thread.join();
    EXPECT_EQ(wrong, 0);
}

// A body that trickles in, a byte within every read time-out, is cut off at
// the download's overall bound.
TEST_F(DavClientTest, TricklingBodyHitsTheDownloadBound) {
    ClientConfig.DavUrl.clear();
    // The header promises 100 bytes, but at most 40 are sent, one every 100 ms. The body can
    // therefore never be complete, and no single read comes near its time-out of one second, which
    // leaves the overall bound as the one thing to end the download early.
    CTestServer server(nullptr, [this](CTestPeer& peer) {
        peer.Read(4096);
        peer.Write("HTTP/1.1 200 OK\r\nContent-Length: 100\r\n\r\n");
        for (int i = 0; i < 40 && !m_gate.IsOpen(); ++i) {
            std::this_thread::sleep_for(100ms);
            // Writing fails once the client has hung up, and the handler can stop.
            if (!peer.Write("p"))
                break;
        }
    });
    ClientConfig.DavUrl = "http://127.0.0.1:" + std::to_string(server.Port()) + "/";
    CDavClientSettings settings = FastSettings();
    settings.readTimeoutSeconds = 1;
    settings.downloadTimeoutSeconds = 1;
    const auto start = std::chrono::steady_clock::now();
    const Outcome outcome = Download(7, settings);
    const auto elapsed = std::chrono::steady_clock::now() - start;
    // Lets the handler leave its loop instead of going through all 40 rounds, which would take
    // four seconds.
    m_gate.Open();
    EXPECT_TRUE(outcome.failed);
    EXPECT_EQ(outcome.errorText, "Download took longer than 1 seconds") << outcome.errorText;
    // Less than the four seconds for which the server would go on sending, so it was the client
    // that ended the download.
    EXPECT_LT(elapsed, 3s);
    EXPECT_FALSE(fs::exists(CachedPath(7)));
    EXPECT_EQ(Strays(7), std::vector<std::string>{});
}

TEST_F(DavClientTest, StallingServerHitsTheReadTimeout) {
    // The server reads the request and then says nothing, not even a status line, until the gate
    // opens after the measurement.
    const auto server = Serve(NotFound, true);
    CDavClientSettings settings = FastSettings();
    settings.readTimeoutSeconds = 1;
    const auto start = std::chrono::steady_clock::now();
    const Outcome outcome = Download(7, settings);
    const auto elapsed = std::chrono::steady_clock::now() - start;
    m_gate.Open();
    EXPECT_TRUE(outcome.failed);
    // Only the beginning is compared, because the rest is the library's own description of the
    // error.
    EXPECT_EQ(outcome.errorText.rfind("ne_begin_request failed - ", 0), 0u) << outcome.errorText;
    // The lower bound shows that the client really waited for its one second and did not fail at
    // once for another reason; the 100 ms are slack for the clocks.
    EXPECT_GE(elapsed, 900ms);
    EXPECT_LT(elapsed, 4s);
    EXPECT_FALSE(fs::exists(CachedPath(7)));
}

// Without a Content-Length the body ends when the connection closes, so its size cannot be checked
// beforehand. The cap has to act on the bytes as they arrive, here 4096 against a limit of 1024.
TEST_F(DavClientTest, BodyOfUnknownLengthOverTheCapIsRefused) {
    const auto server =
        Serve("HTTP/1.1 200 OK\r\nConnection: close\r\n\r\n" + std::string(4096, 'p'));
    WriteFileWithTime(CachedPath(7), "cached picture", ServerTime);
    CDavClientSettings settings = FastSettings();
    settings.maxBodyBytes = 1024;
    const Outcome outcome = Download(7, settings);
    EXPECT_TRUE(outcome.failed);
    EXPECT_EQ(outcome.errorText, "Response too large - more than 1024 bytes");
    EXPECT_EQ(ReadWholeFile(CachedPath(7)), "cached picture");
    EXPECT_EQ(Strays(7), std::vector<std::string>{});
}

TEST_F(DavClientTest, AddressesThatCannotBeFetchedFail) {
    const std::string unused = std::to_string(UnusedPort());
    // An empty server address leaves only the relative path, which is no URL. The next two are
    // turned down for their scheme, and the last has a valid address but nobody listening on the
    // port.
    const std::pair<std::string, std::string> cases[] = {
        {"", "Could not parse URL - avatars/7.png"},
        {"https://127.0.0.1/", "Unsupported protocol - https"},
        {"ftp://127.0.0.1/", "Unsupported protocol - ftp"},
        {"http://127.0.0.1:" + unused + "/", "ne_begin_request failed - "},
    };
    for (const auto& [davUrl, text] : cases) {
        ClientConfig.DavUrl = davUrl;
        const Outcome outcome = Download(7);
        EXPECT_TRUE(outcome.failed) << davUrl;
        EXPECT_EQ(outcome.errorText.substr(0, text.size()), text) << davUrl;
    }

    ClientConfig.DavUrl = "http://127.0.0.1:" + unused + "/";
    auto outcomes = std::make_shared<COutcomes>();
    auto put = AvatarRequest(7);
    // Goes to the unused port on purpose: the error names the kind and not a failed connection, so
    // the kind is checked before anything is sent.
    put->kind = DavPut;
    {
        CDavClient client(FastSettings());
        client.executeRequest(std::move(put), std::make_unique<CRecordingSink>(outcomes));
    }
    const auto seen = outcomes->WaitFor(1);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_TRUE(seen[0].failed);
    EXPECT_EQ(seen[0].errorText, "Unsupported request kind - 0");
}

TEST_F(DavClientTest, SameAddressWithAnotherLocalPathIsRefused) {
    const auto server = Serve(NotFound, true);
    auto outcomes = std::make_shared<COutcomes>();
    CDavClient client(FastSettings());
    client.executeRequest(AvatarRequest(7), std::make_unique<CRecordingSink>(outcomes, "first"));
    // From here on the first download is known to be running and held by the server, so the next
    // request meets it for certain.
    ASSERT_TRUE(m_requests.Take());
    auto other = AvatarRequest(7);
    // Joining the running download would leave this second path unwritten, so the client must
    // refuse the request instead of sharing.
    other->localPath = m_folder.Path() + "elsewhere.png";
    try {
        client.executeRequest(std::move(other), std::make_unique<CRecordingSink>(outcomes));
        FAIL();
    } catch (const std::runtime_error& error) {
        EXPECT_EQ(std::string(error.what()),
                  "A Put or Get request with the same URL and different local path is already "
                  "running");
    }
    // The client took ownership of the refused request's sink and has deleted it by the time the
    // exception arrives. The first sink is still waiting for its answer, hence exactly one.
    EXPECT_EQ(outcomes->DeletedSinks(), 1);
    m_gate.Open();
    const auto seen = outcomes->WaitFor(1);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].status, 404);
}

TEST_F(DavClientTest, TerminatingClientRefusesRequestsAndDeletesThem) {
    const auto server = Serve(NotFound, true);
    auto outcomes = std::make_shared<COutcomes>();
    auto client = std::make_unique<CDavClient>(FastSettings());
    // A plain pointer is needed because unique_ptr's reset clears the stored pointer before it
    // deletes the object: within the destructor, client.get() would already be null.
    CDavClient* const terminating = client.get();
    std::string refusal; // written by the worker before the destructor returns
    client->executeRequest(AvatarRequest(7), std::make_unique<CRecordingSink>(outcomes, "", [&] {
                               try {
                                   terminating->executeRequest(
                                       AvatarRequest(8),
                                       std::make_unique<CRecordingSink>(outcomes));
                               } catch (const std::runtime_error& error) {
                                   refusal = error.what();
                               }
                           }));
    ASSERT_TRUE(m_requests.Take());
    // Opens the gate a little later, from another thread, because this one is by then inside the
    // client's destructor. The callback thus runs while the client is terminating.
    std::thread opener([this] {
        std::this_thread::sleep_for(100ms);
        m_gate.Open();
    });
    client.reset(); // waits for the download, whose requester asks again meanwhile
    opener.join();
    EXPECT_EQ(refusal, "Cannot add request. Dav client is terminating");
    EXPECT_EQ(outcomes->Count(), 1u);
    // Both sinks are freed, that of the finished download and that of the refused request, but
    // only the first was told anything.
    EXPECT_EQ(outcomes->DeletedSinks(), 2);
}

TEST_F(DavClientTest, ExitWaitsForDownloadsOnlyForABoundedTime) {
    const auto server = Serve("HTTP/1.1 200 OK\r\nContent-Length: 3\r\n\r\npng", true);
    auto outcomes = std::make_shared<COutcomes>();
    CDavClientSettings settings = FastSettings();
    // Far longer than the exit wait, so a destructor that returns early does so because of
    // exitWait and not because the read gave up.
    settings.readTimeoutSeconds = 10;
    settings.exitWait = 200ms;
    auto client = std::make_unique<CDavClient>(settings);
    client->executeRequest(AvatarRequest(7), std::make_unique<CRecordingSink>(outcomes));
    ASSERT_TRUE(m_requests.Take());
    const auto start = std::chrono::steady_clock::now();
    client.reset();
    const auto elapsed = std::chrono::steady_clock::now() - start;
    // A little under the 200 ms of exitWait to allow for clock differences; the upper bound is
    // well below the read time-out.
    EXPECT_GE(elapsed, 150ms);
    EXPECT_LT(elapsed, 2s);
    // The download outlives its client, ends when the server answers and
    // frees its requester without telling it.
    m_gate.Open();
    EXPECT_TRUE(outcomes->WaitForDeletedSinks(1));
    EXPECT_EQ(outcomes->Count(), 0u);
}
