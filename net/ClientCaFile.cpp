#include "net/ClientCaFile.h"

#include <filesystem>
#include <ini.h>
#include <strings.h>

namespace {

int TakeCaFile(void* user, const char* section, const char* name, const char* value) {
    if (strcasecmp(section, "Connection") == 0 && strcasecmp(name, "CAFile") == 0)
        *static_cast<std::string*>(user) = value;
    return 1;
}

} // namespace

std::string ReadClientCaFile(const std::string& iniPath) {
    std::string value;
    if (ini_parse(iniPath.c_str(), TakeCaFile, &value) < 0 || value.empty())
        return {};
    const std::filesystem::path path(value);
    if (path.is_absolute())
        return value;
    return (std::filesystem::path(iniPath).parent_path() / path).string();
}
