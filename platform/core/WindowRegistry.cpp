#include "platform/core/WindowRegistry.h"

#include "platform/core/ThreadMessageQueue.h"
#include "platform/core/WindowSlot.h"

#include <stdexcept>

namespace Platform {

CWindowRegistry& CWindowRegistry::Instance() {
    // Never destroyed: threads may still post while the process exits.
    static auto* registry = new CWindowRegistry;
    return *registry;
}

WindowHandle CWindowRegistry::Register(IMessageTarget& target) {
    auto queue = CThreadMessageQueue::Current();
    std::lock_guard lock(m_mutex);
    auto handle = WindowHandle::FromValue(++m_lastHandle);
    m_windows.emplace(handle, std::make_shared<CWindowSlot>(handle, target, std::move(queue)));
    return handle;
}

void CWindowRegistry::Unregister(WindowHandle handle) {
    std::shared_ptr<CWindowSlot> slot;
    {
        std::lock_guard lock(m_mutex);
        auto it = m_windows.find(handle);
        if (it == m_windows.end())
            return;
        // A window whose thread has ended may go anywhere: nothing can be
        // delivering to it any more.
        const auto& queue = it->second->Queue();
        if (!queue->IsOwnerThread() && !queue->IsClosed())
            throw std::logic_error("a window is released on a thread other than its own");
        slot = std::move(it->second);
        m_windows.erase(it);
    }
    slot->Release();
}

std::shared_ptr<CWindowSlot> CWindowRegistry::Find(WindowHandle handle) {
    std::lock_guard lock(m_mutex);
    auto it = m_windows.find(handle);
    return it == m_windows.end() ? nullptr : it->second;
}

} // namespace Platform
