#pragma once

#include <chrono>
#include <cstddef>
#include <functional>
#include <memory>

namespace Platform {

class CThreadMessageQueue;

// A message loop on a plain thread, for code and tests that have windows but
// no Qt (the window handlers of the connection layer). Made and run on the
// thread whose windows it serves; loops may nest, as a modal loop does, and
// every level serves sends. Exceptions from handlers leave the loop.
class CPlainMessageLoop {
public:
    CPlainMessageLoop();
    CPlainMessageLoop(const CPlainMessageLoop&) = delete;
    CPlainMessageLoop& operator=(const CPlainMessageLoop&) = delete;

    // Until the quit message; returns its exit code. A nested loop that takes
    // the quit message ends and queues it again for the loop below.
    int Run();
    // Until done() holds (checked after every message) or the time is up;
    // false on time-out or quit.
    bool RunUntil(const std::function<bool()>& done, std::chrono::milliseconds timeout);
    // Handles what is queued now without waiting; returns how many messages.
    std::size_t PumpPending();

private:
    enum class Step { Empty, Handled, Quit };
    Step HandleOne(int& exitCode);

    std::shared_ptr<CThreadMessageQueue> m_queue;
    int m_depth = 0;
};

} // namespace Platform
