/*
 * Hands the finished entry to a window by address, which stays valid because the send blocks.
 */
#include "net/DavClientWndProxy.h"

#include "platform/core/WindowMessaging.h"

void CDavClientWndProxy::onRequestDone(const CDavRequestState& entry) {
    Platform::SendMessage(m_window, Platform::WM_DAV_REQUEST_DONE,
                          reinterpret_cast<Platform::WPARAM>(&entry), 0);
}
