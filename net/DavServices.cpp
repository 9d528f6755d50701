/*
 * Sets up the download client and its two cache folders, takes them down in reverse order, and
 * derives the per-user base folder from the environment.
 */
#include "net/DavServices.h"

#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <system_error>

namespace {

constexpr const char* ClientFolderName = "orbelle-poker/";

bool IsAbsolute(const char* path) {
    return path && path[0] == '/';
}

// A folder that already exists is no error, so later runs pass.
std::unique_ptr<CCacheFolder> MakeCache(const std::string& folder) {
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error)
        throw std::runtime_error("Cannot create directory - " + folder);
    return std::make_unique<CCacheFolder>(folder);
}

} // namespace

// The folder must end in "/", since the cache names are appended directly.
void CDavServices::Open(const std::string& clientCacheFolder, const CDavClientSettings& settings) {
    CDavClient::InitNeon();
    m_avatarCache = MakeCache(clientCacheFolder + "cache/avatar");
    m_clubBgrCache = MakeCache(clientCacheFolder + "cache/clubbgr");
    m_client = std::make_unique<CDavClient>(settings);
}

// Resetting an empty pointer does nothing, so repeated calls are harmless.
void CDavServices::Close() {
    m_client.reset();
    m_clubBgrCache.reset();
    m_avatarCache.reset();
}

std::string UserCacheFolder(const char* xdgCacheHome, const char* home) {
    std::string base;
    if (IsAbsolute(xdgCacheHome))
        base = xdgCacheHome;
    else if (IsAbsolute(home))
        base = std::string(home) + "/.cache";
    else
        throw std::runtime_error("No folder for the cache: neither XDG_CACHE_HOME nor HOME is set");
    // Both branches begin with "/", so back() never sees an empty string; "/a/" keeps its single
    // slash, "/a" gains one.
    if (base.back() != '/')
        base += '/';
    return base + ClientFolderName;
}

std::string UserCacheFolder() {
    return UserCacheFolder(std::getenv("XDG_CACHE_HOME"), std::getenv("HOME"));
}
