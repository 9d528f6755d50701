#pragma once

#include <exception>
#include <string>

namespace Res {

// A failure of the res.xml provider or of one of its records; what() gives
// the message text.
class CResException : public std::exception {
public:
    explicit CResException(std::string message) : m_message(std::move(message)) {}

    const char* what() const noexcept override { return m_message.c_str(); }

private:
    std::string m_message;
};

// A check that only a programming error or a lookup after unloading can
// fail: its name followed by where it is, "m_pNode is NULL [.\resources:93]".
CResException InternalCheckError(const std::string& check, int line);

} // namespace Res
