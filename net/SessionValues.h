#pragma once

#include "net/CriticalSection.h"
#include "net/CriticalSectionLock.h"

#include <cstdint>
#include <string>
#include <vector>

// The session values that every connection thread and the user-interface
// thread share. Each read or write of them, and of lastSessionAuth of
// ClientConfig, holds SessionValuesLock, which is taken last of all locks and
// held only for the copy; never while a sink is called.
extern CCriticalSection SessionValuesLock;

// Set by a login that succeeded on any connection, cleared by one that was
// refused or ended by the server; while set, every connect logs in again.
extern bool ReloginOnConnect;
// The login name the player typed.
extern std::string CurrentLogin;
// A copy of CurrentLogin taken under its lock.
inline std::string GetCurrentLogin() {
    CCriticalSectionLock lock(&SessionValuesLock);
    return CurrentLogin;
}
// The password of CurrentLogin as the credential cipher encrypted it; the
// clear text exists only in the "Login" message made at each connect.
extern std::vector<std::uint8_t> RememberedPasswordBlob;
