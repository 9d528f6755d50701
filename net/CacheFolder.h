#pragma once

#include <cstdint>
#include <string>

// A disk cache spread over 64 bucket folders ("000" to "063") below its root,
// a file's bucket chosen by the top six bits of the CRC-32 of its name. Used
// on the user-interface thread only.
class CCacheFolder {
public:
    // The root folder must exist: throws std::runtime_error
    // "Directory doesn't exist - '<root>'". A trailing "/" is added.
    explicit CCacheFolder(const std::string& root);

    const std::string& Root() const { return m_root; }

    // The bucket folder of a hash, with a trailing "/", made when missing.
    // Throws std::runtime_error "Cannot create directory - <folder>".
    std::string GetBucketFolder(std::uint32_t hash) const;

    // The path of the named file in its bucket (which is made); an empty
    // text when mustExist is set and there is no such file.
    std::string GetFilePath(const std::string& name, bool mustExist) const;

private:
    std::string m_root;
};
