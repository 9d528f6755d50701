#include "platform/core/SystemError.h"

#include <cerrno>
#include <cstring>
#include <stdexcept>

namespace Platform {

std::string SystemErrorText(int code) {
    char buffer[1024];
    // The GNU form: returns the text, which may or may not be in the buffer.
    const char* text = strerror_r(code, buffer, sizeof buffer);
    std::string result = text ? text : "";
    if (result.rfind("Unknown error", 0) == 0)
        return {};
    return result;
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
