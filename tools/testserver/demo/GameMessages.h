/*
 * Declares the functions that build the game server's record-carrying messages; each returns a new
 * message that the caller owns.
 */
#pragma once

#include "protocol/AnimationEvent.h"
#include "protocol/ClientGameState.h"
#include "protocol/TablePlayerInfo.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Poker {
// A declaration is enough for these signatures, but code that destroys a returned message needs
// the full type from protocol/Message.h.
class CMessage;
}

namespace TestServer {

class CMessageBuilder;

// The game server's messages that carry records the scenario builder does
// not fill by member names.
namespace GameMessages {

// The services send code 0 for a request carried out, 1 with a text for a refusal, and 2 with the
// player id as text for an accepted login.
std::unique_ptr<Poker::CMessage> Result(const CMessageBuilder& builder, std::uint32_t requestId,
                                        int code, const std::string& text = {});
std::unique_ptr<Poker::CMessage> GameState(const CMessageBuilder& builder,
                                           const Poker::CClientGameState& state,
                                           const std::vector<Poker::CAnimationEvent>& events);
std::unique_ptr<Poker::CMessage> Chat(const CMessageBuilder& builder, int tableId, int authorId,
                                      const std::string& author, const std::string& text);
std::unique_ptr<Poker::CMessage> TableState(const CMessageBuilder& builder, std::uint32_t requestId,
                                            int tableId,
                                            const std::vector<Poker::CTablePlayerInfo>& seats);

} // namespace GameMessages

} // namespace TestServer
