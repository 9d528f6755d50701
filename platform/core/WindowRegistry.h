#pragma once

#include "platform/core/IMessageTarget.h"
#include "platform/core/WindowHandle.h"

#include <cstdint>
#include <memory>
#include <mutex>
#include <unordered_map>

namespace Platform {

class CWindowSlot;

// The process-wide table from window handle to window. The lock guards the
// table only; nothing is called while it is held.
class CWindowRegistry {
public:
    static CWindowRegistry& Instance();

    // The calling thread becomes the window's thread: every message to the
    // window is handled there.
    WindowHandle Register(IMessageTarget& target);
    // On the window's thread. Posts still queued are dropped, sends not yet
    // begun return at once, and the window is never called again. An unknown
    // handle is ignored; the window of another thread that still runs is a
    // logic error.
    void Unregister(WindowHandle handle);
    std::shared_ptr<CWindowSlot> Find(WindowHandle handle);

private:
    CWindowRegistry() = default;

    std::mutex m_mutex;
    std::unordered_map<WindowHandle, std::shared_ptr<CWindowSlot>> m_windows;
    std::uint64_t m_lastHandle = 0;
};

} // namespace Platform
