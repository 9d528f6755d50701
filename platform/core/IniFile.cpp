#include "platform/core/IniFile.h"

#include "platform/core/ShellHelpers.h"

#include <algorithm>
#include <cctype>
#include <fstream>

namespace {

// Longer values are cut, as the profile calls' buffers cut them.
constexpr std::size_t MaxValueLength = 4095;

std::string Lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

std::string LookupKey(std::string_view section, std::string_view key) {
    std::string joined;
    joined.reserve(section.size() + key.size() + 1);
    joined.append(section).append(1, '\n').append(key);
    return Lower(std::move(joined));
}

std::string Trim(std::string_view text) {
    constexpr std::string_view blanks = " \t\r\n";
    const auto first = text.find_first_not_of(blanks);
    if (first == std::string_view::npos)
        return {};
    return std::string(text.substr(first, text.find_last_not_of(blanks) - first + 1));
}

// A ';' after a blank starts a comment; one inside a word (a URL) is text.
std::string_view DropInlineComment(std::string_view value) {
    for (std::size_t i = 1; i < value.size(); ++i)
        if (value[i] == ';' && (value[i - 1] == ' ' || value[i - 1] == '\t'))
            return value.substr(0, i);
    return value;
}

// A value written between matching quotes is read without them.
std::string Unquote(std::string value) {
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
        value.back() == value.front())
        return value.substr(1, value.size() - 2);
    return value;
}

} // namespace

// Read line by line with no length limit, so that a long value can never
// spill into what would look like further keys.
CIniFile::CIniFile(const std::filesystem::path& path) {
    std::ifstream in(path);
    std::string section;
    for (std::string raw; std::getline(in, raw);) {
        const std::string line = Trim(raw);
        if (line.empty() || line[0] == ';')
            continue;
        if (line[0] == '[') {
            const auto close = line.find(']');
            if (close != std::string::npos)
                section = Trim(std::string_view(line).substr(1, close - 1));
            continue;
        }
        const auto equals = line.find('=');
        if (equals == std::string::npos)
            continue;
        std::string value = Unquote(Trim(DropInlineComment(std::string_view(line).substr(equals + 1))));
        if (value.size() > MaxValueLength)
            value.resize(MaxValueLength);
        m_values.emplace(LookupKey(section, Trim(std::string_view(line).substr(0, equals))),
                         std::move(value));
    }
}

CIniFile CIniFile::NextToProgram(std::string_view fileName) {
    return CIniFile(Platform::GetProgramDirectory() + std::string(fileName));
}

std::string CIniFile::GetString(std::string_view section, std::string_view key,
                                std::string_view defaultValue) const {
    const auto it = m_values.find(LookupKey(section, key));
    return it == m_values.end() ? std::string(defaultValue) : it->second;
}
