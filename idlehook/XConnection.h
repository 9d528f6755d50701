#pragma once

#include <string>

typedef struct _XDisplay Display;

namespace Restmon {

// One Xlib connection, used on one thread only. The X server going away must
// not end the host process, and Xlib's default handlers exit: this connection
// has its own I/O exit handler, which only marks it lost (with a process-wide
// I/O handler in front that lets it return), and takes its own protocol
// errors before the process-wide error handler would see them.
class CXConnection {
public:
    // Throws std::runtime_error when the display cannot be opened.
    explicit CXConnection(const std::string& display);
    ~CXConnection();
    CXConnection(const CXConnection&) = delete;
    CXConnection& operator=(const CXConnection&) = delete;

    Display* Get() const { return m_display; }
    int FileDescriptor() const;
    bool Lost() const { return m_lost; }

    // The connection was lost, or a request was refused with an X error.
    bool Failed() const;
    // Throws, naming what, when Failed.
    void CheckFailure(const char* what) const;
    // Waits for the server to handle every request so far, then CheckFailure.
    void Sync(const char* what);

private:
    static void OnIoError(Display* display, void* self);

    Display* m_display = nullptr;
    bool m_lost = false;
};

} // namespace Restmon
