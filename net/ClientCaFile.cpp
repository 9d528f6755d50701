/*
 * Reads one settings value and resolves a relative path: "certs/ca.pem" in "/opt/app/Client.ini"
 * gives "/opt/app/certs/ca.pem".
 */
#include "net/ClientCaFile.h"

#include "platform/core/IniFile.h"

#include <filesystem>

std::string ReadClientCaFile(const std::string& iniPath) {
    const std::string value = CIniFile(iniPath).GetString("Connection", "CAFile", "");
    if (value.empty())
        return {};
    const std::filesystem::path path(value);
    if (path.is_absolute())
        return value;
    return (std::filesystem::path(iniPath).parent_path() / path).string();
}
