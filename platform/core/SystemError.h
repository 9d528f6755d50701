#pragma once

#include <string>

namespace Platform {

// The system's English text for an errno value, whatever the locale (the
// socket layer's texts come from here too); empty when it has none.
std::string SystemErrorText(int err);

// Throws a standard exception with the system's text for the code (at most
// 1023 characters), or "Windows error %d." when the system has no text.
[[noreturn]] void ThrowSystemError(int code);

// The same for the calling thread's last error (errno).
[[noreturn]] void ThrowLastWindowsError();

} // namespace Platform
