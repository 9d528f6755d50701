#pragma once

#include <optional>
#include <string>

namespace TestServer {

// Bytes from pairs of hex digits, blanks between them allowed; none when the
// text is not that.
inline std::optional<std::string> ParseHex(const std::string& hex) {
    std::string digits;
    for (char c : hex)
        if (c != ' ')
            digits.push_back(c);
    if (digits.size() % 2 ||
        digits.find_first_not_of("0123456789abcdefABCDEF") != std::string::npos)
        return std::nullopt;
    std::string bytes;
    for (std::size_t i = 0; i < digits.size(); i += 2)
        bytes.push_back(static_cast<char>(std::stoi(digits.substr(i, 2), nullptr, 16)));
    return bytes;
}

} // namespace TestServer
