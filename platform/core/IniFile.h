#pragma once

#include <string>

namespace Platform {

// The value of key in section of an INI file, or the default when the file,
// the section or the key is missing. Section and key names are matched
// without regard to case, the first match wins, and a value is cut to 4095
// characters.
std::string ReadIniString(const std::string& file, const std::string& section,
                          const std::string& key, const std::string& defaultValue);

} // namespace Platform
