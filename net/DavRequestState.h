#pragma once

#include "net/DavRequest.h"
#include "net/IDavClientEventSink.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// One running download and the requesters that wait for it. Owned by the
// client's list from the request until its worker has told every sink; the
// worker alone writes the results, before it tells the sinks.
class CDavRequestState {
public:
    CDavRequestState(std::unique_ptr<CDavRequest> request,
                     std::unique_ptr<IDavClientEventSink> sink)
        : request(std::move(request)) {
        sinks.push_back(std::move(sink));
    }

    std::unique_ptr<CDavRequest> request;
    bool failed = false;
    std::int32_t status = 0; // the answer's HTTP status; 0 until known
    std::string errorText;   // why it failed
    // False only after the server answered 304 to If-Modified-Since: the
    // cached file is the current one.
    bool fileChanged = false;
    // In the order they asked; guarded by the client's lock until the worker
    // starts telling them, after which nobody joins this entry.
    std::vector<std::unique_ptr<IDavClientEventSink>> sinks;
};
