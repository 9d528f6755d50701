#include "platform/core/IniFile.h"

#include <algorithm>
#include <cctype>
#include <ini.h>
#include <system_error>

namespace {

std::string LookupKey(std::string_view section, std::string_view key) {
    std::string joined;
    joined.reserve(section.size() + key.size() + 1);
    joined.append(section).append(1, '\n').append(key);
    std::transform(joined.begin(), joined.end(), joined.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return joined;
}

// A value written between matching quotes is read without them, as the
// profile calls did.
std::string Unquote(std::string value) {
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
        value.back() == value.front())
        return value.substr(1, value.size() - 2);
    return value;
}

} // namespace

CIniFile::CIniFile(const std::filesystem::path& path) {
    // Lines that do not parse are skipped; the rest of the file still counts.
    ini_parse(path.c_str(), &CIniFile::OnValue, this);
}

int CIniFile::OnValue(void* self, const char* section, const char* key, const char* value) {
    static_cast<CIniFile*>(self)->m_values.emplace(LookupKey(section, key), Unquote(value));
    return 1;
}

CIniFile CIniFile::NextToProgram(std::string_view fileName) {
    return CIniFile(ProgramFolder() / fileName);
}

std::filesystem::path CIniFile::ProgramFolder() {
    std::error_code error;
    const auto program = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::filesystem::path() : program.parent_path();
}

std::string CIniFile::GetString(std::string_view section, std::string_view key,
                                std::string_view defaultValue) const {
    const auto it = m_values.find(LookupKey(section, key));
    return it == m_values.end() ? std::string(defaultValue) : it->second;
}
