/*
 * Maps a file name to its place in the cache: the CRC-32 of the name picks a bucket folder, which
 * is made on demand, and the name is appended unchanged.
 */
#include "net/CacheFolder.h"

#include "protocol/Numbers.h"

#include <cstdio>
#include <filesystem>
#include <stdexcept>
#include <system_error>

namespace fs = std::filesystem;

CCacheFolder::CCacheFolder(const std::string& root) : m_root(root) {
    std::error_code error;
    if (!fs::is_directory(root, error))
        throw std::runtime_error("Directory doesn't exist - '" + root + "'");
    if (!m_root.empty() && m_root.back() != '/')
        m_root += '/';
}

std::string CCacheFolder::GetBucketFolder(std::uint32_t hash) const {
    char bucket[8];
    // The shift leaves 0 to 63, so hash 0xFC000000 gives "063".
    std::snprintf(bucket, sizeof bucket, "%03u", static_cast<unsigned>(hash >> 26));
    const std::string folder = m_root + bucket;
    std::error_code error;
    fs::create_directories(folder, error);
    // The folder's presence decides, not the error code, so one that already existed counts as
    // success.
    if (!fs::is_directory(folder, error))
        throw std::runtime_error("Cannot create directory - " + folder);
    return folder + "/";
}

std::string CCacheFolder::GetFilePath(const std::string& name, bool mustExist) const {
    const std::string path = GetBucketFolder(Crc32(name.data(), name.size())) + name;
    std::error_code error;
    if (mustExist && !fs::exists(path, error))
        return {};
    return path;
}
