#pragma once

#include "platform/core/WindowMessages.h"

#include <atomic>
#include <memory>

namespace Platform {

class CThreadMessageQueue;
class CWindowSlot;

// One send from another thread, shared by the sender (which waits for it),
// the receiving thread's queue and the window's list of sends not yet begun.
// It finishes exactly once: answered by the handler, or abandoned because the
// window went first.
class CSentMessage {
public:
    CSentMessage(std::shared_ptr<CWindowSlot> window, UINT message, WPARAM wParam, LPARAM lParam,
                 std::shared_ptr<CThreadMessageQueue> sender);

    // On the window's thread: runs the handler unless the send was abandoned.
    // The sender is released even when the handler throws.
    void Serve();
    // Releases the sender with this result.
    void Finish(LRESULT result);

    bool IsFinished() const { return m_finished.load(std::memory_order_acquire); }
    LRESULT Result() const { return m_result; }
    const std::shared_ptr<CWindowSlot>& Window() const { return m_window; }

private:
    const std::shared_ptr<CWindowSlot> m_window;
    const UINT m_message;
    const WPARAM m_wParam;
    const LPARAM m_lParam;
    const std::shared_ptr<CThreadMessageQueue> m_sender;
    LRESULT m_result = 0;
    std::atomic<bool> m_finished{false};
};

} // namespace Platform
