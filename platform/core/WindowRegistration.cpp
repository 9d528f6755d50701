/*
 * Ties a registry entry to an object's lifetime: construction enters the target, and the first
 * release or the destructor takes it out.
 */
#include "platform/core/WindowRegistration.h"

#include "platform/core/WindowRegistry.h"

namespace Platform {

CWindowRegistration::CWindowRegistration(IMessageTarget& target)
    : m_handle(CWindowRegistry::Instance().Register(target)) {}

CWindowRegistration::~CWindowRegistration() {
    Release();
}

void CWindowRegistration::Release() {
    if (m_handle.IsNull())
        return;
    auto handle = m_handle;
    // Cleared before the registry call, so a later Release, such as the destructor's, returns
    // early.
    m_handle = WindowHandle();
    CWindowRegistry::Instance().Unregister(handle);
}

} // namespace Platform
