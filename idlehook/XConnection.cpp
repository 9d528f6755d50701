#include "idlehook/XConnection.h"

#include <mutex>
#include <set>
#include <stdexcept>
#include <string>

// Xlibint.h, for the per-connection error hook, defines min and max.
#include <X11/Xlib.h>
#include <X11/Xlibint.h>
#undef min
#undef max

namespace Restmon {

namespace {

// Every connection of this library lives on the thread that made it, so the
// error hook, which gets no pointer of its own, reports through the thread.
thread_local int t_lastErrorCode = 0;

int OnProtocolError(Display*, xError* error, XExtCodes*, int* result) {
    t_lastErrorCode = error->errorCode;
    *result = 0;
    return 1; // handled: the process-wide handler is not called
}

// This Xlib's default I/O error handler exits before the connection's own
// exit handler is called, and that handler is process-wide. So one handler is
// put in front of it: it returns for this library's connections and passes
// every other one on to the handler it replaced, which the host keeps.
std::mutex s_connectionsLock;
std::set<Display*> s_connections; // guarded by s_connectionsLock
XIOErrorHandler s_previousIoHandler = nullptr;

int OnAnyIoError(Display* display) {
    {
        std::lock_guard lock(s_connectionsLock);
        if (s_connections.count(display) != 0)
            return 0;
    }
    return s_previousIoHandler ? s_previousIoHandler(display) : 0;
}

void InstallIoHandler() {
    static std::once_flag installed;
    std::call_once(installed, [] { s_previousIoHandler = XSetIOErrorHandler(&OnAnyIoError); });
}

} // namespace

CXConnection::CXConnection(const std::string& display) {
    InstallIoHandler();
    m_display = XOpenDisplay(display.c_str());
    if (!m_display)
        throw std::runtime_error("cannot open the display \"" + display + "\"");
    {
        std::lock_guard lock(s_connectionsLock);
        s_connections.insert(m_display);
    }
    XSetIOErrorExitHandler(m_display, &CXConnection::OnIoError, this);
    if (XExtCodes* codes = XAddExtension(m_display))
        XESetError(m_display, codes->extension, &OnProtocolError);
}

CXConnection::~CXConnection() {
    // Closing a lost connection sends nothing; Xlib knows it is lost.
    XCloseDisplay(m_display);
    std::lock_guard lock(s_connectionsLock);
    s_connections.erase(m_display);
}

int CXConnection::FileDescriptor() const {
    return ConnectionNumber(m_display);
}

bool CXConnection::Failed() const {
    return m_lost || t_lastErrorCode != 0;
}

void CXConnection::CheckFailure(const char* what) const {
    if (m_lost)
        throw std::runtime_error(std::string("the X server went away while setting up ") + what);
    if (t_lastErrorCode != 0)
        throw std::runtime_error(std::string("the X server refused ") + what + " (error " +
                                 std::to_string(t_lastErrorCode) + ")");
}

void CXConnection::Sync(const char* what) {
    t_lastErrorCode = 0;
    XSync(m_display, False);
    CheckFailure(what);
}

void CXConnection::OnIoError(Display*, void* self) {
    static_cast<CXConnection*>(self)->m_lost = true;
}

} // namespace Restmon
