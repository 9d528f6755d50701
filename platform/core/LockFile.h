#pragma once

#include <string>

namespace Platform {

// An exclusive advisory lock (flock) on a file, held while the object holds
// it. The kernel drops it when the process ends, however it ends, so a
// crashed holder never keeps the lock. Two opens of the file exclude each
// other also within one process.
class CLockFile {
public:
    enum class Result { Taken, HeldElsewhere, Failed };

    CLockFile() = default;
    ~CLockFile() { Unlock(); }
    CLockFile(const CLockFile&) = delete;
    CLockFile& operator=(const CLockFile&) = delete;

    // Opens the file (made mode 0600 when missing) and takes the lock without
    // waiting. Failed: the file cannot be opened or locked for another
    // reason; Error() then names why.
    Result Lock(const std::string& path);
    void Unlock();
    bool IsHeld() const { return m_fd >= 0; }
    const std::string& Error() const { return m_error; }

private:
    int m_fd = -1;
    std::string m_error;
};

} // namespace Platform
