/*
 * Answers the two lobby requests that depend on the account, "Login" and "GetBalance", and leaves
 * the others to the caller by returning false. Answers are queued in the outbox under the
 * connection, and Take fetches them. Both requests end in SendDetails, which joins the fixed
 * details with the account's current values.
 */
#include "tools/testserver/demo/LobbyService.h"

#include "protocol/Message.h"
#include "tools/testserver/MessageBuilder.h"
#include "tools/testserver/demo/DemoAccount.h"
#include "tools/testserver/demo/GameMessages.h"

namespace TestServer {

CLobbyService::CLobbyService(CDemoAccount& account, const CMessageBuilder& builder,
                             nlohmann::json details, nlohmann::json lobbyState)
    : m_account(account), m_builder(builder), m_details(std::move(details)),
      m_lobbyState(std::move(lobbyState)) {}

void CLobbyService::Opened(std::size_t connection) {
    m_outbox.Open(connection);
}

std::vector<std::unique_ptr<Poker::CMessage>> CLobbyService::Take(std::size_t connection) {
    return m_outbox.Take(connection);
}

void CLobbyService::Closed(std::size_t connection) {
    m_outbox.Close(connection);
}

bool CLobbyService::Receive(std::size_t connection, const Poker::CMessage& request) {
    const std::string& type = request.Type().Name();
    if (type == "Login")
        Login(connection, request);
    else if (type == "GetBalance")
        SendDetails(connection, request.MessageId());
    else
        return false;
    return true;
}

void CLobbyService::Login(std::size_t connection, const Poker::CMessage& request) {
    if (!m_account.Accepts(request.GetString("login"), request.GetString("password"),
                           request.GetString("oldAuth"))) {
        // A refused login gets this one message and none of the account's data.
        m_outbox.Add(connection, GameMessages::Result(m_builder, request.MessageId(), 1,
                                                      "Wrong login name or password."));
        return;
    }
    const auto& account = m_account.Setup();
    // The order is Result, AuthState, UserDetails, LobbyState. The first two carry the id of the
    // login request; the other two go out with 0, as messages nobody asked for.
    m_outbox.Add(connection, GameMessages::Result(m_builder, request.MessageId(), 2,
                                                  std::to_string(account.playerId)));
    m_outbox.Add(connection,
                 m_builder.Build({"AuthState", {{"auth", account.auth}}}, request.MessageId()));
    SendDetails(connection, 0);
    m_outbox.Add(connection, m_builder.Build({"LobbyState", m_lobbyState}, 0));
}

void CLobbyService::SendDetails(std::size_t connection, std::uint32_t requestId) {
    // Works on a copy, since m_details is shared by all connections. The nick and the balance
    // replace fields of the same name, and the balance is read on every call, so changes since the
    // login show up.
    nlohmann::json fields = m_details;
    fields["nickName"] = m_account.Setup().nick;
    fields["playCash"] = m_account.Balance();
    m_outbox.Add(connection, m_builder.Build({"UserDetails", fields}, requestId));
}

} // namespace TestServer
