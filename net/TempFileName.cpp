/*
 * Creates the temporary file at once with mkostemp, so its name is taken from the moment it is
 * chosen.
 */
#include "net/TempFileName.h"

#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <system_error>
#include <unistd.h>

std::string TempFilePattern(const std::string& folder) {
    std::string base = folder;
    if (base.empty()) {
        std::error_code error;
        base = std::filesystem::temp_directory_path(error).string();
    }
    if (base.empty() || base.back() != '/')
        base += '/';
    return base + "orbXXXXXX";
}

std::string MakeTempFileName(const std::string& folder) {
    std::string path = TempFilePattern(folder);
    // mkostemp writes the unique letters over the six X characters in path itself.
    const int fd = ::mkostemp(path.data(), O_CLOEXEC);
    if (fd < 0)
        return {};
    ::close(fd);
    return path;
}
