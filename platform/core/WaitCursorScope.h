#pragma once

namespace Platform {

// Shows the wait cursor for its lifetime, for code below the window layer
// that makes the player wait. The window layer provides the cursor when its
// loop starts; without one the scope does nothing. User-interface thread only.
class CWaitCursorScope {
public:
    using Hook = void (*)();

    CWaitCursorScope();
    ~CWaitCursorScope();
    CWaitCursorScope(const CWaitCursorScope&) = delete;
    CWaitCursorScope& operator=(const CWaitCursorScope&) = delete;

    // Both or neither; null removes them.
    static void SetHooks(Hook show, Hook restore);

private:
    Hook m_restore;
};

} // namespace Platform
