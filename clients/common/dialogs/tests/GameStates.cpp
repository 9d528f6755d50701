/*
 * Builds seats, states, events and the message that carries them, so a test spells out just the
 * values it is about. Playing() fills its table through Seat(), and Message() copies the finished
 * state and events into a message from the factory, so changing the state afterwards does not
 * alter the message.
 */
#include "clients/common/dialogs/tests/GameStates.h"

#include "protocol/MessageFactory.h"

namespace GameStates {

Poker::CClientSeat Seat(int cash, int bet, std::vector<int> cards, unsigned flags) {
    Poker::CClientSeat seat;
    // Counts on through the whole run: the first seat is player 1001, "p1001", the next 1002. Ids
    // stay distinct across states, but depend on the seats made earlier.
    static int nextPlayer = 1000;
    seat.playerId = ++nextPlayer;
    seat.nick = "p" + std::to_string(seat.playerId);
    seat.cash = cash;
    seat.bet = bet;
    seat.cards = std::move(cards);
    seat.flags = flags;
    return seat;
}

Poker::CClientGameState Playing(int seats, int tableState) {
    Poker::CClientGameState state;
    state.tableId = TableId;
    state.tableState = tableState;
    state.gameId = 5;
    state.dealerIdx = 0;
    state.secPerMove = 20;
    state.secRemains = 20;
    for (int i = 0; i < seats; ++i)
        state.seats.push_back(Seat(1000));
    return state;
}

Poker::CAnimationEvent Event(int type, int seat, int action, int funds) {
    Poker::CAnimationEvent event;
    event.type = type;
    event.seatIdx = seat;
    event.action = action;
    event.funds = funds;
    return event;
}

std::unique_ptr<Poker::CMessage> Message(const Poker::CClientGameState& state,
                                         const std::vector<Poker::CAnimationEvent>& events) {
    auto message = TheMessageFactory.CreateMessage(nullptr, 22);
    message->Record<Poker::CClientGameState>("gameState") = state;
    auto& list = message->List<Poker::CAnimationEvent>("events");
    for (const auto& event : events)
        list.Add(event);
    return message;
}

} // namespace GameStates
