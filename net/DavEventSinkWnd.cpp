/*
 * Turns the message's wParam back into the entry and passes it on by reference.
 */
#include "net/DavEventSinkWnd.h"

#include "net/DavRequestState.h"

Platform::LRESULT CDavEventSinkWnd::OnDavRequestDone(Platform::WPARAM wParam, Platform::LPARAM) {
    OnAvatarDownloaded(*reinterpret_cast<const CDavRequestState*>(wParam));
    return 0;
}
