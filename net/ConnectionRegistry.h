#pragma once

#include "net/CriticalSection.h"

#include <map>
#include <string>

class CGameConnection;

// The shared connections by server key ("address:port"). A connection adds
// its entry when it is made and removes it in the same step in which its
// thread decides to end, both under ConnectionRegistryLock, so a connection
// found here always goes on. The lock is taken before any window's or
// connection's lock.
extern CCriticalSection ConnectionRegistryLock;
extern std::map<std::string, CGameConnection*> ConnectionRegistry;
