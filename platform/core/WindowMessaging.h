#pragma once

#include "platform/core/WindowHandle.h"
#include "platform/core/WindowMessages.h"

// Post and send: how any thread reaches a window. The window's own thread
// handles every message; no other thread ever calls into it.
namespace Platform {

// Queues the message for the window's thread and returns at once. False when
// the window is gone (the message is dropped); a post that finds the window
// gone by the time it is taken is dropped too.
bool PostMessage(WindowHandle window, UINT message, WPARAM wParam = 0, LPARAM lParam = 0);

// On the window's thread: calls the window at once. From another thread:
// waits until the window's thread has handled the message and returns the
// handler's result; that thread serves sends in every loop it runs, modal
// ones included, and while it waits in a send of its own. A send to a window
// that is gone, or that goes while the send waits its turn, returns 0 at once.
// A send already being handled waits for its handler, whose wParam and lParam
// may point into the sender's data.
LRESULT SendMessage(WindowHandle window, UINT message, WPARAM wParam = 0, LPARAM lParam = 0);

// Whether the handle names a window that is still there.
bool IsWindow(WindowHandle window);

// Asks the calling thread's main loop to end with this exit code, after what
// is already queued.
void PostQuitMessage(int exitCode);

} // namespace Platform
