#pragma once

#include "tools/testserver/ConnectionService.h"
#include "tools/testserver/demo/Outbox.h"

#include <nlohmann/json.hpp>

namespace TestServer {

class CDemoAccount;
class CMessageBuilder;

// The lobby server's answers that depend on the account: the login and the
// balance, which the game server's buy-ins change. Everything else the
// lobby's scenario answers.
class CLobbyService : public IConnectionService {
public:
    // details: more "UserDetails" fields by name; lobbyState: "LobbyState" fields.
    CLobbyService(CDemoAccount& account, const CMessageBuilder& builder, nlohmann::json details,
                  nlohmann::json lobbyState);

    void Opened(std::size_t connection) override;
    bool Receive(std::size_t connection, const Poker::CMessage& request) override;
    std::vector<std::unique_ptr<Poker::CMessage>> Take(std::size_t connection) override;
    void Closed(std::size_t connection) override;

private:
    void Login(std::size_t connection, const Poker::CMessage& request);
    void SendDetails(std::size_t connection, std::uint32_t requestId);

    CDemoAccount& m_account;
    const CMessageBuilder& m_builder;
    const nlohmann::json m_details;
    const nlohmann::json m_lobbyState;
    COutbox m_outbox;
};

} // namespace TestServer
