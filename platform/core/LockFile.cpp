/*
 * Holds a whole-file flock through one open descriptor, so that having the descriptor and having
 * the lock are the same state.
 */
#include "platform/core/LockFile.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace Platform {

CLockFile::Result CLockFile::Lock(const std::string& path) {
    // Any lock already held is dropped first, so a call that fails leaves the object holding
    // nothing, even if it asked for the same path again.
    Unlock();
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0) {
        m_error = path + ": " + std::strerror(errno);
        return Result::Failed;
    }
    int result = 0;
    do
        result = ::flock(fd, LOCK_EX | LOCK_NB);
    while (result != 0 && errno == EINTR);
    if (result == 0) {
        m_fd = fd;
        m_error.clear();
        return Result::Taken;
    }
    // close may overwrite errno, so the reason is saved before it.
    const int error = errno;
    ::close(fd);
    m_error = path + ": " + std::strerror(error);
    return error == EWOULDBLOCK ? Result::HeldElsewhere : Result::Failed;
}

void CLockFile::Unlock() {
    if (m_fd < 0)
        return;
    ::close(m_fd); // closing the last descriptor of the open file drops the lock
    m_fd = -1;
}

} // namespace Platform
