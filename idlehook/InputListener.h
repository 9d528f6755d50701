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
// One thread of its own makes both X connections (control and data), sets up
// the context and then waits in poll on the data connection and on an eventfd
// that Stop writes. Every X call happens on that thread, so the connections
// need no lock. A start that has not finished by its deadline is abandoned:
// the thread is let go, stops once its X call returns and frees what it made.
class CInputListener {
public:
    // Throws std::runtime_error with the reason when listening cannot begin by
    // the deadline; nothing of it is left running then but an abandoned thread.
    CInputListener(const std::string& display, std::shared_ptr<CSharedSection> section,
                   std::chrono::steady_clock::time_point deadline);
    // Stops and joins the thread, which ends within one poll wake-up.
    ~CInputListener();
    CInputListener(const CInputListener&) = delete;
    CInputListener& operator=(const CInputListener&) = delete;

    // False once the X server has gone away.
    bool IsListening() const;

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
        std::string failure;           // guarded by lock
        int wakeFd = -1;               // an eventfd, written once by Stop
    };

    void Wake() const;
    static void Run(std::shared_ptr<Shared> shared, std::string display,
                    std::shared_ptr<CSharedSection> section);
    // True when the starter still waits: listening goes on.
    static bool Report(Shared& shared, State state, const std::string& failure = {});

    std::shared_ptr<Shared> m_shared;
    std::thread m_thread;
};

} // namespace Restmon
