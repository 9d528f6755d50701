#include "idlehook/SharedSection.h"

#include <cctype>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <limits.h>
#include <stdexcept>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Restmon {

namespace {

constexpr mode_t SectionMode = 0600;

std::runtime_error SystemFailure(const std::string& what, const std::string& name) {
    return std::runtime_error(what + " \"" + name + "\": " + std::strerror(errno));
}

// ":0.1" and ":0" are the same server; the screen is the digits after the
// last dot that follows the last colon.
std::string WithoutScreen(const std::string& display) {
    const auto colon = display.rfind(':');
    const auto dot = display.rfind('.');
    if (colon == std::string::npos || dot == std::string::npos || dot < colon)
        return display;
    return display.substr(0, dot);
}

// Object names may hold any byte but "/" and NUL; escaping the unusual ones
// keeps two displays from sharing a name.
std::string Escaped(const std::string& text) {
    static const char hex[] = "0123456789abcdef";
    std::string result;
    for (unsigned char c : text) {
        if (std::isalnum(c) || c == ':' || c == '.' || c == '-' || c == '_') {
            result += static_cast<char>(c);
        } else {
            result += '%';
            result += hex[c >> 4];
            result += hex[c & 15];
        }
    }
    return result;
}

} // namespace

std::string CSharedSection::NameFor(const std::string& display) {
    if (display.empty())
        throw std::runtime_error("DISPLAY is not set");
    const std::string name =
        "/orbelle-restmon." + std::to_string(geteuid()) + "." + Escaped(WithoutScreen(display));
    if (name.size() > NAME_MAX)
        throw std::runtime_error("the DISPLAY name is too long");
    return name;
}

CSharedSection::CSharedSection(const std::string& name, Mode mode) : m_name(name) {
    const int fd = OpenObject(mode);
    try {
        CheckObject(fd);
    } catch (...) {
        close(fd);
        throw;
    }
    void* memory =
        mmap(nullptr, sizeof(RestmonSharedData), PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
    const int mapError = errno;
    close(fd);
    if (memory == MAP_FAILED) {
        errno = mapError;
        throw SystemFailure("cannot map the shared section", m_name);
    }
    m_data = static_cast<RestmonSharedData*>(memory);
}

CSharedSection::~CSharedSection() {
    munmap(m_data, sizeof(RestmonSharedData));
}

int CSharedSection::OpenObject(Mode mode) const {
    if (mode == Mode::OpenOrCreate) {
        const int fd = shm_open(m_name.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, SectionMode);
        if (fd >= 0) {
            // The umask may have taken bits away; the record starts as zeros.
            if (fchmod(fd, SectionMode) != 0 || ftruncate(fd, sizeof(RestmonSharedData)) != 0) {
                const auto failure = SystemFailure("cannot set up the shared section", m_name);
                close(fd);
                throw failure;
            }
            return fd;
        }
        if (errno != EEXIST)
            throw SystemFailure("cannot create the shared section", m_name);
    }
    const int fd = shm_open(m_name.c_str(), O_RDWR | O_CLOEXEC, 0);
    if (fd < 0)
        throw SystemFailure("cannot open the shared section", m_name);
    return fd;
}

void CSharedSection::CheckObject(int fd) const {
    struct stat status {};
    if (fstat(fd, &status) != 0)
        throw SystemFailure("cannot examine the shared section", m_name);
    if (status.st_uid != geteuid())
        throw std::runtime_error("the shared section \"" + m_name + "\" belongs to another user");
    if ((status.st_mode & 07777) != SectionMode)
        throw std::runtime_error("the shared section \"" + m_name + "\" is not of mode 0600");
    // Size 0 is an object whose creator has not sized it yet: both set the
    // same size, and the new bytes are zeros.
    if (status.st_size == 0 && ftruncate(fd, sizeof(RestmonSharedData)) == 0)
        status.st_size = sizeof(RestmonSharedData);
    if (status.st_size != static_cast<off_t>(sizeof(RestmonSharedData)))
        throw std::runtime_error("the shared section \"" + m_name + "\" has the wrong size");
}

} // namespace Restmon
