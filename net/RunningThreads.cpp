#include "net/RunningThreads.h"

CRunningThreads::~CRunningThreads() {
    WaitUntilNone(std::chrono::seconds(5));
}

void CRunningThreads::Enter() {
    std::lock_guard lock(m_mutex);
    ++m_count;
}

// Notified under the lock: a waiter that sees zero may free this object as
// soon as the lock is released.
void CRunningThreads::Leave() {
    std::lock_guard lock(m_mutex);
    if (--m_count == 0)
        m_left.notify_all();
}

bool CRunningThreads::WaitUntilNone(std::chrono::milliseconds timeout) {
    std::unique_lock lock(m_mutex);
    return m_left.wait_for(lock, timeout, [this] { return m_count == 0; });
}
