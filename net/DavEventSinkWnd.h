#pragma once

#include "platform/core/WindowMessages.h"

class CDavRequestState;

// The part of a window that waits for downloads: its handler of
// WM_DAV_REQUEST_DONE hands the finished entry to OnAvatarDownloaded. The
// handler runs on the window's thread while the download's worker waits, and
// the entry is valid only during the call.
class CDavEventSinkWnd {
public:
    // The message's wParam is the entry; returns 0, the message handled.
    Platform::LRESULT OnDavRequestDone(Platform::WPARAM wParam, Platform::LPARAM lParam);

protected:
    ~CDavEventSinkWnd() = default;

    // Keeps no pointer into the entry.
    virtual void OnAvatarDownloaded(const CDavRequestState& entry) = 0;
};
