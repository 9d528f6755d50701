#pragma once

#include <chrono>
#include <condition_variable>
#include <mutex>

// Counts threads that run on their own (detached) so that whoever frees what
// they use can first wait for them to end.
class CRunningThreads {
public:
    CRunningThreads() = default;
    // Waits a bounded time for the threads still running.
    ~CRunningThreads();
    CRunningThreads(const CRunningThreads&) = delete;
    CRunningThreads& operator=(const CRunningThreads&) = delete;

    // On the creating thread, before the thread is started.
    void Enter();
    // The last thing the thread does; it touches nothing of its own after.
    void Leave();
    // True when none runs any more, false when the time ran out first.
    bool WaitUntilNone(std::chrono::milliseconds timeout);

private:
    std::mutex m_mutex;
    std::condition_variable m_left;
    int m_count = 0;
};

// The connection threads of the process.
extern CRunningThreads ConnectionThreads;
