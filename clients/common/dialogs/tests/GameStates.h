#pragma once

#include "protocol/AnimationEvent.h"
#include "protocol/ClientGameState.h"
#include "protocol/Message.h"

#include <memory>
#include <vector>

// Game states and "GameState" messages for the tests of the table view.
namespace GameStates {

inline constexpr int TableId = 77;
inline constexpr unsigned DealtIn = Poker::CBaseSeat::DealtInFlag;

Poker::CClientSeat Seat(int cash, int bet = 0, std::vector<int> cards = {},
                        unsigned flags = DealtIn);
// A state of this table with that many occupied seats in play.
Poker::CClientGameState Playing(int seats, int tableState = 1);
Poker::CAnimationEvent Event(int type, int seat, int action = 0, int funds = 0);
std::unique_ptr<Poker::CMessage> Message(const Poker::CClientGameState& state,
                                         const std::vector<Poker::CAnimationEvent>& events = {});

} // namespace GameStates
