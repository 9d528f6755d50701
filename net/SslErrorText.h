#pragma once

#include <string>

// The SSL library's text for the oldest error queued on the calling thread;
// the queue is emptied. `fallback` when nothing is queued. The client's socket
// layer and the test server both report SSL failures with it.
std::string OpenSslErrorText(const std::string& fallback);
