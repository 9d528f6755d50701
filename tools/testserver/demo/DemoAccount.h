#pragma once

#include <mutex>
#include <string>

namespace TestServer {

struct SAccountSetup {
    std::string login;
    std::string password;
    std::string auth; // the session token a successful login hands out
    int playerId = 0;
    std::string nick;
    int playCash = 0; // cents
};

// The demo player's account, shared by the lobby and the game server: the
// play-money balance goes down with a buy-in and up when the player leaves.
// Any connection thread may call it.
class CDemoAccount {
public:
    explicit CDemoAccount(SAccountSetup setup)
        : m_setup(std::move(setup)), m_cash(m_setup.playCash) {}

    const SAccountSetup& Setup() const { return m_setup; }
    // A login by name and password, or by the token of an earlier one.
    bool Accepts(const std::string& login, const std::string& password,
                 const std::string& oldAuth) const;
    int Balance() const;
    // False, and nothing taken, when the balance is short.
    bool Take(int cents);
    void Give(int cents);

private:
    const SAccountSetup m_setup;
    mutable std::mutex m_lock; // guards m_cash
    int m_cash;
};

} // namespace TestServer
