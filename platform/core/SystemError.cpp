/*
 * Turns errno values into text and exceptions; ThrowLastWindowsError reads errno when called, so
 * nothing that may change it can run between the failing call and this one.
 */
#include "platform/core/SystemError.h"

#include <cerrno>
#include <cstring>
#include <stdexcept>

namespace Platform {

std::string SystemErrorText(int err) {
    // This glibc function returns null for an unknown code, and a std::string must not be built
    // from null.
    const char* text = strerrordesc_np(err);
    return text ? text : "";
}

void ThrowSystemError(int code) {
    auto text = SystemErrorText(code);
    if (text.empty())
        throw std::runtime_error("Windows error " + std::to_string(code) + ".");
    if (text.size() > 1023)
        text.resize(1023);
    throw std::runtime_error(text);
}

void ThrowLastWindowsError() {
    ThrowSystemError(errno);
}

} // namespace Platform
