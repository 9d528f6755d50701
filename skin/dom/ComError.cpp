#include "skin/dom/ComError.h"

#include <array>
#include <cstdio>

namespace {

struct KnownCode {
    CComError::HResult code;
    const char* text;
};

constexpr std::array KnownCodes{
    KnownCode{CComError::Pointer, "Invalid pointer"},
    KnownCode{CComError::TypeMismatch, "Type mismatch."},
    KnownCode{CComError::Overflow, "Out of present range."},
};

// Codes an interface defines for itself (FACILITY_ITF from 0x200 on) have no
// system text; they are numbered from the start of that range.
constexpr std::uint32_t DispatchFirst = 0x80040200;
constexpr std::uint32_t DispatchLast = 0x8004FFFF;

} // namespace

std::string CComError::ErrorMessage() const {
    for (const KnownCode& known : KnownCodes)
        if (known.code == m_code)
            return known.text;
    const auto code = static_cast<std::uint32_t>(m_code);
    char text[48];
    if (code >= DispatchFirst && code <= DispatchLast)
        std::snprintf(text, sizeof text, "IDispatch error #%u", code - DispatchFirst);
    else
        std::snprintf(text, sizeof text, "Unknown error 0x%0X", code);
    return text;
}

std::string CComError::Detail() const {
    return m_description.empty() ? ErrorMessage() : m_description;
}
