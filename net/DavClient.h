#pragma once

#include "net/DavClientSettings.h"
#include "net/DavRequest.h"
#include "net/IDavClientEventSink.h"

#include <cstdint>
#include <memory>
#include <string>

typedef struct ne_session_s ne_session;

class CDavRequestState;

// Downloads remote files into local ones over HTTP, one worker thread
// (DavWorkerThread) per distinct address. A request for an address that is
// already being fetched joins that download: each requester's sink is told,
// in the order they asked, on the worker thread.
//
// Threads: the user-interface thread makes and destroys the client and calls
// executeRequest; each worker runs one transfer and then tells its sinks. The
// list of running entries lives in a state that the client and its workers
// share, so a worker that outlives the client's bounded wait at exit touches
// nothing that has been freed; it no longer tells its sinks, whose windows
// have gone with the client.
class CDavClient {
public:
    // Once per process, before the first client: starts the library's socket
    // layer. Throws std::runtime_error "CDavClient::InitNeon".
    static void InitNeon();

    explicit CDavClient(const CDavClientSettings& settings = {});
    // Refuses new requests, then waits for running downloads up to
    // settings.exitWait.
    ~CDavClient();
    CDavClient(const CDavClient&) = delete;
    CDavClient& operator=(const CDavClient&) = delete;

    // User-interface thread. Takes ownership of both arguments on every path.
    // Throws std::runtime_error when the client is terminating, when a GET or
    // PUT of the same address with another local path is running, or when no
    // thread can be started.
    void executeRequest(std::unique_ptr<CDavRequest> request,
                        std::unique_ptr<IDavClientEventSink> sink);

private:
    struct CShared;
    struct CRunning;

    static void workerThread(std::shared_ptr<CShared> shared, CRunning* running);
    static void tellSinks(CShared& shared, const CDavRequestState& entry);
    // Throw std::runtime_error with the failure's text.
    static void performRequest(CDavRequestState& entry, const CDavClientSettings& settings);
    static std::int32_t getFile(const std::string& localPath, const std::string& remotePath,
                                ne_session* session, bool checkModified, bool& fileChanged,
                                const CDavClientSettings& settings);

    std::shared_ptr<CShared> m_shared;
};
