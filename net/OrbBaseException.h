#pragma once

#include <exception>
#include <string>

// A failure with a code and a readable text; what() is the text.
class COrbBaseException : public std::exception {
public:
    explicit COrbBaseException(std::string text, int code = -1)
        : m_code(code), m_text(std::move(text)) {}

    const char* what() const noexcept override { return m_text.c_str(); }
    int Code() const { return m_code; }
    const std::string& Text() const { return m_text; }

private:
    int m_code;
    std::string m_text;
};
