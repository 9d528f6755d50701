#pragma once

#include "platform/core/IMessageTarget.h"
#include "platform/core/WindowHandle.h"

#include <memory>
#include <mutex>
#include <vector>

namespace Platform {

class CSentMessage;
class CThreadMessageQueue;

// The facility's record of one registered window. Messages in flight hold it
// by shared pointer, so it outlives the window; once released it never calls
// the window again. The target is called only on the owning thread, and the
// release happens there too, so a delivery that found the slot alive finishes
// before the window can go. The lock guards the alive flag and the sends not
// yet begun, which other threads add.
class CWindowSlot {
public:
    CWindowSlot(WindowHandle handle, IMessageTarget& target,
                std::shared_ptr<CThreadMessageQueue> queue);

    WindowHandle Handle() const { return m_handle; }
    const std::shared_ptr<CThreadMessageQueue>& Queue() const { return m_queue; }
    bool IsAlive();

    // Owning thread: calls the window when it is still there.
    bool Deliver(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result);

    // Any thread: files a send; false when the window is gone.
    bool AddPending(const std::shared_ptr<CSentMessage>& sent);
    // Owning thread: claims a filed send for handling; false when it was
    // abandoned or withdrawn.
    bool BeginServing(const CSentMessage& sent);
    // Any thread: removes a filed send that never reached the queue and
    // releases its sender.
    void Withdraw(CSentMessage& sent);

    // Owning thread: the window is gone; sends not yet begun return at once.
    void Release();

private:
    bool RemovePending(const CSentMessage& sent);

    const WindowHandle m_handle;
    IMessageTarget* const m_target;
    const std::shared_ptr<CThreadMessageQueue> m_queue;
    std::mutex m_mutex;
    bool m_alive = true;
    std::vector<std::shared_ptr<CSentMessage>> m_pending;
};

} // namespace Platform
