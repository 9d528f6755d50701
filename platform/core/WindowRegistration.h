#pragma once

#include "platform/core/IMessageTarget.h"
#include "platform/core/WindowHandle.h"

namespace Platform {

// A window's handle for as long as the window is there. Made and released on
// the window's thread; releasing it (at the latest in the destructor) is the
// moment the window is gone for post and send.
class CWindowRegistration {
public:
    explicit CWindowRegistration(IMessageTarget& target);
    ~CWindowRegistration();
    CWindowRegistration(const CWindowRegistration&) = delete;
    CWindowRegistration& operator=(const CWindowRegistration&) = delete;

    WindowHandle Handle() const { return m_handle; }
    bool IsReleased() const { return m_handle.IsNull(); }
    // Idempotent.
    void Release();

private:
    WindowHandle m_handle;
};

} // namespace Platform
