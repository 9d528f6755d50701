/*
 * Keeps the alive flag and the list of sends not yet begun, both under one mutex. Whoever takes a
 * send off the list decides its outcome: BeginServing claims it for handling, while Withdraw and
 * Release finish it with 0.
 */
#include "platform/core/WindowSlot.h"

#include "platform/core/SentMessage.h"

#include <algorithm>

namespace Platform {

CWindowSlot::CWindowSlot(WindowHandle handle, IMessageTarget& target,
                         std::shared_ptr<CThreadMessageQueue> queue)
    : m_handle(handle), m_target(&target), m_queue(std::move(queue)) {}

bool CWindowSlot::IsAlive() {
    std::lock_guard lock(m_mutex);
    return m_alive;
}

bool CWindowSlot::Deliver(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
    if (!IsAlive())
        return false;
    // Runs without the mutex: a handler may release its own window, and Release locks the same
    // mutex.
    result = m_target->OnWindowMessage(message, wParam, lParam);
    return true;
}

bool CWindowSlot::AddPending(const std::shared_ptr<CSentMessage>& sent) {
    std::lock_guard lock(m_mutex);
    // Tested under the lock that Release takes, so no send is filed after the list was emptied and
    // left waiting.
    if (!m_alive)
        return false;
    m_pending.push_back(sent);
    return true;
}

bool CWindowSlot::RemovePending(const CSentMessage& sent) {
    std::lock_guard lock(m_mutex);
    auto it = std::find_if(m_pending.begin(), m_pending.end(),
                           [&](const auto& pending) { return pending.get() == &sent; });
    if (it == m_pending.end())
        return false;
    m_pending.erase(it);
    return true;
}

bool CWindowSlot::BeginServing(const CSentMessage& sent) {
    return RemovePending(sent);
}

void CWindowSlot::Withdraw(CSentMessage& sent) {
    if (RemovePending(sent))
        sent.Finish(0);
}

void CWindowSlot::Release() {
    std::vector<std::shared_ptr<CSentMessage>> abandoned;
    {
        std::lock_guard lock(m_mutex);
        m_alive = false;
        abandoned.swap(m_pending);
    }
    for (auto& sent : abandoned)
        sent->Finish(0);
}

} // namespace Platform
