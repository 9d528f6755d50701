#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <string_view>

// The values of one settings file in INI form, read once when the object is
// made. Lookups ignore the letter case of section and key names, and the first
// of two equal keys wins, as the profile-string calls this stands in for did.
// A file that is missing or cannot be read holds no values, so every lookup
// gives its default. Immutable after construction; any thread may read it.
class CIniFile {
public:
    explicit CIniFile(const std::filesystem::path& path);

    // The settings file of that name in the folder of the running program.
    static CIniFile NextToProgram(std::string_view fileName);

    std::string GetString(std::string_view section, std::string_view key,
                          std::string_view defaultValue) const;

private:
    std::map<std::string, std::string> m_values; // lower-case "section\nkey" -> value
};
