/*
 * Runs the thread's message queue as a loop in three forms: until quit, until a condition or
 * deadline, or until nothing is queued. They share HandleOne, which takes a single step, and
 * differ in how they treat an empty queue and a quit message. m_depth counts the loops of this
 * object now running, which tells Run whether another one below it still needs the quit.
 */
#include "platform/core/PlainMessageLoop.h"

#include "platform/core/ThreadMessageQueue.h"
#include "platform/core/WindowMessaging.h"
#include "platform/core/WindowSlot.h"

#include <stdexcept>

namespace Platform {

namespace {

// The destructor counts down again, so the depth stays right when a handler's exception leaves the
// loop.
struct DepthGuard {
    int& depth;
    explicit DepthGuard(int& d) : depth(d) { ++depth; }
    ~DepthGuard() { --depth; }
};

} // namespace

CPlainMessageLoop::CPlainMessageLoop() : m_queue(CThreadMessageQueue::Current()) {}

CPlainMessageLoop::Step CPlainMessageLoop::HandleOne(int& exitCode) {
    if (!m_queue->IsOwnerThread())
        throw std::logic_error("a message loop runs on another thread than its own");
    // Sends go first because their senders are blocked until answered; a post is taken only when
    // no send was waiting.
    if (m_queue->ServeSentMessages())
        return Step::Handled;
    CPostedMessage posted;
    if (!m_queue->TakePosted(posted))
        return Step::Empty;
    if (posted.window) {
        LRESULT ignored = 0;
        posted.window->Deliver(posted.message, posted.wParam, posted.lParam, ignored);
        return Step::Handled;
    }
    if (posted.message != WM_QUIT)
        return Step::Handled;
    exitCode = static_cast<int>(posted.wParam);
    return Step::Quit;
}

int CPlainMessageLoop::Run() {
    DepthGuard depth(m_depth);
    for (;;) {
        int exitCode = 0;
        switch (HandleOne(exitCode)) {
        case Step::Quit:
            // The guard has already counted this loop: at depth 1 the quit is used up here, at 2
            // or more it is queued again.
            if (m_depth > 1)
                PostQuitMessage(exitCode); // the loop below ends too
            return exitCode;
        case Step::Empty:
            m_queue->WaitForWork();
            break;
        case Step::Handled:
            break;
        }
    }
}

bool CPlainMessageLoop::RunUntil(const std::function<bool()>& done,
                                 std::chrono::milliseconds timeout) {
    DepthGuard depth(m_depth);
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (!done()) {
        int exitCode = 0;
        switch (HandleOne(exitCode)) {
        case Step::Quit:
            // Queued again at any depth, since this wait does not use up the quit: a Run around it
            // or after it still has to see it.
            PostQuitMessage(exitCode);
            return false;
        case Step::Empty: {
            auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                deadline - std::chrono::steady_clock::now());
            // Less than a millisecond left rounds down to 0 and counts as time up. done() is asked
            // once more because the condition may have come true during the wait.
            if (left.count() <= 0 || !m_queue->WaitForWorkFor(left))
                return done();
            break;
        }
        case Step::Handled:
            break;
        }
    }
    return true;
}

std::size_t CPlainMessageLoop::PumpPending() {
    DepthGuard depth(m_depth);
    std::size_t handled = 0;
    int exitCode = 0;
    for (;;) {
        auto step = HandleOne(exitCode);
        if (step == Step::Empty)
            return handled;
        if (step == Step::Quit) {
            PostQuitMessage(exitCode);
            return handled;
        }
        ++handled;
    }
}

} // namespace Platform
