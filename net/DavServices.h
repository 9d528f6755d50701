#pragma once

#include "net/CacheFolder.h"
#include "net/DavClient.h"
#include "net/DavClientSettings.h"

#include <memory>
#include <string>

// The avatar cache, the club background cache (made at start-up, used by
// nothing yet) and the client that fills them. Built empty before main; Open
// and Close run on the user-interface thread.
class CDavServices {
public:
    CDavServices() = default;
    ~CDavServices() { Close(); }
    CDavServices(const CDavServices&) = delete;
    CDavServices& operator=(const CDavServices&) = delete;

    // Starts the HTTP library and makes "cache/avatar" and "cache/clubbgr"
    // below clientCacheFolder (with their parents), a cache for each and the
    // client. Throws std::runtime_error when a folder cannot be made.
    void Open(const std::string& clientCacheFolder, const CDavClientSettings& settings = {});
    // Deletes the client first (it waits, for a bounded time, for running
    // downloads) and then the caches. The entry function calls it after its
    // windows are gone and before it returns; the destructor calls it too.
    void Close();

    // Null before Open and after Close.
    CCacheFolder* AvatarCache() const { return m_avatarCache.get(); }
    CCacheFolder* ClubBgrCache() const { return m_clubBgrCache.get(); }
    CDavClient* Client() const { return m_client.get(); }

private:
    std::unique_ptr<CCacheFolder> m_avatarCache;
    std::unique_ptr<CCacheFolder> m_clubBgrCache;
    std::unique_ptr<CDavClient> m_client;
};

// The client's folder in the user's cache, with a trailing "/":
// "$XDG_CACHE_HOME/orbelle-poker/", or "$HOME/.cache/orbelle-poker/" when that
// variable is unset or not an absolute path. Throws std::runtime_error when
// neither gives a folder.
std::string UserCacheFolder(const char* xdgCacheHome, const char* home);
// The same from the process's environment.
std::string UserCacheFolder();

extern CDavServices DavServices;
