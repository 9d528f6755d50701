/*
 * Keeps one play-money balance behind a mutex and checks logins against the setup, which is
 * constant and so needs no lock.
 */
#include "tools/testserver/demo/DemoAccount.h"

namespace TestServer {

bool CDemoAccount::Accepts(const std::string& login, const std::string& password,
                           const std::string& oldAuth) const {
    if (login != m_setup.login)
        return false;
    return password == m_setup.password || (!oldAuth.empty() && oldAuth == m_setup.auth);
}

int CDemoAccount::Balance() const {
    std::lock_guard lock(m_lock);
    return m_cash;
}

bool CDemoAccount::Take(int cents) {
    std::lock_guard lock(m_lock);
    // Check and subtraction share one lock, so two simultaneous buy-ins cannot spend the same
    // cents.
    if (cents < 0 || cents > m_cash)
        return false;
    m_cash -= cents;
    return true;
}

void CDemoAccount::Give(int cents) {
    std::lock_guard lock(m_lock);
    m_cash += cents;
}

} // namespace TestServer
