#pragma once

#include "platform/core/LockFile.h"

#include <QPointer>
#include <QWidget>
#include <functional>
#include <memory>
#include <string>

class QLocalServer;

// Keeps one client running per user: a lock file held with flock decides at
// once which start is first, also when two start together, and the kernel
// drops it when its client dies, so a crash never locks the player out. The
// first client listens on a local socket beside it; a later start connects,
// asks it to come to the front and ends. User-interface thread only; Open
// and Close run inside main, while the application object exists.
class CInstanceGuard {
public:
    static constexpr const char* LockFileName = "orbelle-poker.lock";
    static constexpr const char* SocketName = "orbelle-poker.socket";
    // The request a later start sends.
    static constexpr const char* ActivateRequest = "activate\n";

    CInstanceGuard();
    ~CInstanceGuard();
    CInstanceGuard(const CInstanceGuard&) = delete;
    CInstanceGuard& operator=(const CInstanceGuard&) = delete;

    // Takes the lock in the folder (made, mode 0700, when missing) and, when
    // it is taken, starts listening for requests. A lock that cannot be
    // taken for another reason than another client, or an empty folder,
    // leaves the guard empty: the client runs without it.
    void Open(const std::string& folder);
    // True when another client holds the lock.
    bool HasOtherInstance() const { return m_otherInstance; }
    // Asks the other client to come to the front; waits at most a second for
    // the request to go out. False when it could not be delivered.
    bool ActivateOtherInstance() const;
    // The window that a request brings to the front; none before the lobby
    // exists, when a request is only counted.
    void SetMainWindow(QWidget* window);
    QWidget* MainWindow() const { return m_mainWindow; }
    // Requests served since Open.
    int ActivationRequests() const { return m_requests; }
    // Called after each request is served (tests, diagnostics).
    void SetActivationObserver(std::function<void()> observer) { m_observer = std::move(observer); }
    // Stops listening and drops the lock.
    void Close();

    // $XDG_RUNTIME_DIR (per user, made by the session), else the user's cache
    // folder of the client; empty when neither can be found.
    static std::string DefaultFolder();

private:
    void Listen(const std::string& socketPath);
    void ServeRequest();

    Platform::CLockFile m_lock;
    std::unique_ptr<QLocalServer> m_server;
    std::string m_socketPath;
    QPointer<QWidget> m_mainWindow;
    std::function<void()> m_observer;
    bool m_otherInstance = false;
    int m_requests = 0;
};

// The process's one guard.
extern CInstanceGuard TheInstanceGuard;
