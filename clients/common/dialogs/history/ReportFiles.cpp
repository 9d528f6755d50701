/*
 * Writes bytes to files with POSIX calls that report failure by their result, and picks the folder
 * for report pages.
 */
#include "clients/common/dialogs/history/ReportFiles.h"

#include <QDir>
#include <cerrno>
#include <fcntl.h>
#include <filesystem>
#include <unistd.h>

bool WriteAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR)
            continue;
        // A write of zero bytes counts as a failure too, since retrying it could loop forever.
        if (written <= 0)
            return false;
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

bool SaveBytesAs(const std::string& path, std::string_view bytes) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (fd < 0)
        return false;
    // The result is kept and tested only after close has run. Testing it first would skip close
    // after a failed write and leak the descriptor.
    const bool written = WriteAll(fd, bytes);
    // A failed close can be the first word of a write that did not reach the
    // disk.
    return ::close(fd) == 0 && written;
}

std::string ReportTempFolder() {
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    std::error_code error;
    // With the error argument is_directory does not throw; a folder that cannot be examined counts
    // as absent.
    if (!runtime.isEmpty() && QDir::isAbsolutePath(runtime) &&
        std::filesystem::is_directory(runtime.toStdString(), error))
        return runtime.toStdString();
    return QDir::tempPath().toStdString();
}
