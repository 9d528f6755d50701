#pragma once

#include "net/IDavClientEventSink.h"
#include "platform/core/WindowHandle.h"

// Tells a window that a download ended: sends it WM_DAV_REQUEST_DONE with the
// entry as wParam and returns once the window's thread has handled it (at
// once when the window is gone).
class CDavClientWndProxy : public IDavClientEventSink {
public:
    explicit CDavClientWndProxy(Platform::WindowHandle window) : m_window(window) {}

    void onRequestDone(const CDavRequestState& entry) override;

private:
    Platform::WindowHandle m_window;
};
