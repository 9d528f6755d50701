/*
 * Calls a pair of installed hooks at the start and end of a scope.
 */
#include "platform/core/WaitCursorScope.h"

namespace Platform {

namespace {
CWaitCursorScope::Hook g_show = nullptr;
CWaitCursorScope::Hook g_restore = nullptr;
} // namespace

// The restore hook is kept from construction, so a scope ends with the one that was paired with
// its show, even if SetHooks has changed both since.
CWaitCursorScope::CWaitCursorScope() : m_restore(g_show ? g_restore : nullptr) {
    if (m_restore)
        g_show();
}

CWaitCursorScope::~CWaitCursorScope() {
    if (m_restore)
        m_restore();
}

void CWaitCursorScope::SetHooks(Hook show, Hook restore) {
    g_show = show;
    g_restore = restore;
}

} // namespace Platform
