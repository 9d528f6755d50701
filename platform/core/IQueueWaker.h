#pragma once

namespace Platform {

// How a thread's queue rouses the loop that serves it when that loop does not
// sleep on the queue itself (the Qt loop sleeps in Qt's event dispatcher).
// Wake is called from any thread, with the queue's lock held: it must only
// schedule, never dispatch.
class IQueueWaker {
public:
    virtual void Wake() = 0;

protected:
    ~IQueueWaker() = default;
};

} // namespace Platform
