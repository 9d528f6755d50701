#include "platform/core/IniFile.h"

#include <fstream>
#include <strings.h>

namespace Platform {

namespace {

constexpr std::size_t MaxValueLength = 4095;

std::string Trim(const std::string& text) {
    const char* blanks = " \t\r\n";
    auto first = text.find_first_not_of(blanks);
    if (first == std::string::npos)
        return {};
    return text.substr(first, text.find_last_not_of(blanks) - first + 1);
}

bool SameName(const std::string& a, const std::string& b) {
    return strcasecmp(a.c_str(), b.c_str()) == 0;
}

// A value written between matching quotes is read without them.
std::string Unquote(const std::string& value) {
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
        value.back() == value.front())
        return value.substr(1, value.size() - 2);
    return value;
}

} // namespace

// Read line by line with no length limit: a long value must not spill into
// what looks like further keys, as it does with readers that cut lines.
std::string ReadIniString(const std::string& file, const std::string& section,
                          const std::string& key, const std::string& defaultValue) {
    std::ifstream in(file);
    bool inSection = false;
    for (std::string line; std::getline(in, line);) {
        line = Trim(line);
        if (line.empty() || line[0] == ';')
            continue;
        if (line[0] == '[') {
            auto close = line.find(']');
            inSection =
                close != std::string::npos && SameName(Trim(line.substr(1, close - 1)), section);
            continue;
        }
        auto equals = line.find('=');
        if (!inSection || equals == std::string::npos ||
            !SameName(Trim(line.substr(0, equals)), key))
            continue;
        auto value = Unquote(Trim(line.substr(equals + 1)));
        if (value.size() > MaxValueLength)
            value.resize(MaxValueLength);
        return value;
    }
    return defaultValue;
}

} // namespace Platform
