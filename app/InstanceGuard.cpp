/*
 * Gives a process one of two roles, decided in Open. With the lock taken it listens on a local
 * socket, and new connections reach ServeRequest through Qt's newConnection signal. With the lock
 * held elsewhere it only notes that, and ActivateOtherInstance then connects to the path that Open
 * stored. Close undoes the role, but the stored path and the observer stay.
 */
#include "app/InstanceGuard.h"

#include "net/DavServices.h"
#include "platform/ui/WindowHelpers.h"

#include <QLocalServer>
#include <QLocalSocket>
#include <cstdlib>
#include <filesystem>
#include <iostream>

CInstanceGuard TheInstanceGuard;

namespace {

// Milliseconds, for each blocking wait on its own.
constexpr int RequestWaitMs = 1000;

// An empty folder stays empty, so it never turns into the root folder "/".
std::string WithSlash(std::string folder) {
    if (!folder.empty() && folder.back() != '/')
        folder += '/';
    return folder;
}

} // namespace

CInstanceGuard::CInstanceGuard() = default;

CInstanceGuard::~CInstanceGuard() {
    Close();
}

std::string CInstanceGuard::DefaultFolder() {
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    // Only an absolute path counts; an unset, empty or relative value falls through to the cache
    // folder.
    if (runtime && runtime[0] == '/')
        return WithSlash(runtime);
    try {
        return UserCacheFolder();
    } catch (const std::exception&) {
        return {};
    }
}

void CInstanceGuard::Open(const std::string& folder) {
    // A second Open first gives up the role of the one before, so its flag and counter start
    // afresh.
    Close();
    if (folder.empty()) {
        std::cerr << "no folder for the single-instance lock, running without it\n";
        return;
    }
    const std::string base = WithSlash(folder);
    std::error_code error;
    // create_directories returns true only when it made a folder, so one that was already there
    // keeps its permissions.
    if (std::filesystem::create_directories(base, error))
        std::filesystem::permissions(base, std::filesystem::perms::owner_all, error);
    // Stored before the lock is tried, because the HeldElsewhere case needs it too, for the
    // request to the other client.
    m_socketPath = base + SocketName;
    switch (m_lock.Lock(base + LockFileName)) {
    case Platform::CLockFile::Result::Taken:
        Listen(m_socketPath);
        break;
    case Platform::CLockFile::Result::HeldElsewhere:
        m_otherInstance = true;
        break;
    case Platform::CLockFile::Result::Failed:
        std::cerr << "single-instance lock not available, running without it: " << m_lock.Error()
                  << '\n';
        break;
    }
}

void CInstanceGuard::Listen(const std::string& socketPath) {
    // Holding the lock, this client owns the name: a socket file left there is
    // a dead client's.
    QLocalServer::removeServer(QString::fromStdString(socketPath));
    m_server = std::make_unique<QLocalServer>();
    // Limits the socket to the same user; Qt applies the option only if it is set before listen.
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    // The server is also the context object, so the connection ends when the server is deleted and
    // the captured this is not used after that.
    QObject::connect(m_server.get(), &QLocalServer::newConnection, m_server.get(),
                     [this] { ServeRequest(); });
    if (!m_server->listen(QString::fromStdString(socketPath))) {
        std::cerr << "single-instance socket " << socketPath << ": "
                  << m_server->errorString().toStdString() << '\n';
        // Only the server is given up. The lock stays held, so later starts still find another
        // instance.
        m_server.reset();
    }
}

void CInstanceGuard::ServeRequest() {
    while (QLocalSocket* client = m_server->nextPendingConnection()) {
        // The request needs no answer; whatever a peer sends only brings the
        // window forward, so the connection is closed unread.
        client->disconnectFromServer();
        client->deleteLater();
        ++m_requests;
        // A QPointer becomes null when its widget is deleted, so a window that is already gone is
        // skipped.
        if (m_mainWindow)
            Platform::BringWindowToFront(*m_mainWindow);
        if (m_observer)
            m_observer();
    }
}

bool CInstanceGuard::ActivateOtherInstance() const {
    if (!m_otherInstance)
        return false;
    QLocalSocket socket;
    socket.connectToServer(QString::fromStdString(m_socketPath));
    if (!socket.waitForConnected(RequestWaitMs))
        return false;
    socket.write(ActivateRequest);
    // Pushes the bytes out without relying on an event loop. It ends when nothing is left or when
    // a wait fails or times out; the bytes still unsent tell the two apart.
    while (socket.bytesToWrite() > 0 && socket.waitForBytesWritten(RequestWaitMs)) {
    }
    const bool sent = socket.bytesToWrite() == 0;
    socket.disconnectFromServer();
    return sent;
}

void CInstanceGuard::SetMainWindow(QWidget* window) {
    m_mainWindow = window;
}

void CInstanceGuard::Close() {
    // The server goes before the lock: once unlocked, another start may take the lock and create
    // its own socket under the same name.
    m_server.reset();
    m_lock.Unlock();
    m_otherInstance = false;
    m_mainWindow = nullptr;
    m_requests = 0;
}
