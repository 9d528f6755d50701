#pragma once

#include <mutex>

// A lock that the thread holding it may take again, as the connection code
// does when a window holds a connection's lock while it queues a request that
// takes the same lock.
class CCriticalSection {
public:
    CCriticalSection() = default;
    CCriticalSection(const CCriticalSection&) = delete;
    CCriticalSection& operator=(const CCriticalSection&) = delete;

    void Lock() { m_mutex.lock(); }
    void Unlock() { m_mutex.unlock(); }

private:
    std::recursive_mutex m_mutex;
};
