#pragma once

#include <cstdint>
#include <string>

// A failure of the document access: a result code and, where the failing call
// gave one, a description. It is deliberately not a std::exception: the skin
// readers tell it apart from their own errors and turn it into the skin read
// error (the description, else the code's text), while a std::exception
// passes through them unchanged.
class CComError {
public:
    using HResult = std::int32_t;

    // The codes the document access raises.
    static constexpr HResult Pointer = static_cast<HResult>(0x80004003);      // E_POINTER
    static constexpr HResult TypeMismatch = static_cast<HResult>(0x80020005); // DISP_E_TYPEMISMATCH
    static constexpr HResult Overflow = static_cast<HResult>(0x8002000A);     // DISP_E_OVERFLOW

    explicit CComError(HResult code, std::string description = {})
        : m_code(code), m_description(std::move(description)) {}

    HResult Code() const { return m_code; }
    const std::string& Description() const { return m_description; }

    // The fixed text of the code, without a line end: "Invalid pointer",
    // "Type mismatch.", "Out of present range.", "IDispatch error #N" for the
    // codes an interface defines, else "Unknown error 0x...".
    std::string ErrorMessage() const;

    // What a reader shows: the description when there is one, else the
    // code's text.
    std::string Detail() const;

private:
    HResult m_code;
    std::string m_description;
};
