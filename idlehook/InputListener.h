#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

namespace Restmon {

class CSharedSection;

// Listens to the device events of all clients of one X server through an
// XRecord context and stores the input tick of each one in the shared
// section, nothing else of it: neither key codes nor pointer positions.
//
// One thread of its own, named "restmon", makes both X connections (control
// and data), sets up the context and then waits in poll on the data
// connection and on an eventfd that the owner writes to stop it. Every X call
// happens on that thread, so the connections need no lock.
class CInputListener {
public:
    // Starts the thread.
    CInputListener(const std::string& display, std::shared_ptr<CSharedSection> section);
    // Stops the thread and joins it, within one poll wake-up; only a thread
    // abandoned while an X call blocks it is let go instead.
    ~CInputListener();
    CInputListener(const CInputListener&) = delete;
    CInputListener& operator=(const CInputListener&) = delete;

    // Returns once listening has begun; throws std::runtime_error with the
    // reason when it failed or the deadline passed. The start is abandoned
    // then: the thread stops once its X call returns, and frees what it made.
    void WaitUntilListening(std::chrono::steady_clock::time_point deadline);
    // False before the start, after a failure and once the X server has gone.
    bool IsListening() const;
    // False only while an abandoned start is still blocked in an X call.
    bool CanBeJoined() const;

private:
    enum class State { Starting, Listening, Failed, Ended };

    // What the thread and its starter share; the thread keeps it alive when
    // it is abandoned.
    struct Shared {
        Shared();
        ~Shared();
        std::mutex lock;
        std::condition_variable changed;
        State state = State::Starting; // guarded by lock
        bool abandoned = false;        // guarded by lock
        bool ended = false;            // guarded by lock
        std::string failure;           // guarded by lock
        int wakeFd = -1;               // an eventfd, written by Wake
    };

    void Wake() const;
    static void Run(std::shared_ptr<Shared> shared, std::string display,
                    std::shared_ptr<CSharedSection> section);
    // True when the starter still waits: listening goes on.
    static bool Report(Shared& shared, State state, const std::string& failure = {});

    std::shared_ptr<Shared> m_shared;
    std::string m_display;
    std::thread m_thread;
};

} // namespace Restmon
