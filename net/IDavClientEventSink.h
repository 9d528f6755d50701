#pragma once

class CDavRequestState;

// A requester waiting for a download. Owned by the running entry, which
// deletes it after telling it.
class IDavClientEventSink {
public:
    virtual ~IDavClientEventSink() = default;

    // Called once, on the download's worker thread, without the client's lock
    // (so the handler may make further requests). The entry is valid only
    // during the call.
    virtual void onRequestDone(const CDavRequestState& entry) = 0;
};
