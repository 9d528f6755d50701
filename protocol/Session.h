#pragma once

#include <atomic>
#include <cstdint>

namespace Poker {

// The logged-in state of one server connection. Owned by its connection;
// every message made for or read from that connection points at it. The flag
// is written by the connection thread and read by the user-interface thread.
class CSession {
public:
    explicit CSession(const void* owner = nullptr) : m_owner(owner) {}
    virtual ~CSession() = default;
    CSession(const CSession&) = delete;
    CSession& operator=(const CSession&) = delete;

    virtual bool IsLoggedIn() const { return m_loggedIn.load(); }
    virtual void SetLoggedIn() { m_loggedIn.store(true); }
    virtual void ClearLoggedIn() { m_loggedIn.store(false); }

    // The number a message dump shows as its session id: the owner's address.
    std::uintptr_t Id() const { return reinterpret_cast<std::uintptr_t>(m_owner); }

private:
    const void* m_owner;
    std::atomic<bool> m_loggedIn{false};
};

} // namespace Poker
