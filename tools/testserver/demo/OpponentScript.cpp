/*
 * Plays the opponents' moves from a script. Add turns texts into moves and stores them by hand and
 * seat; Next takes them in turn, fits each to the choices of the moment and falls back to a check
 * or call.
 */
#include "tools/testserver/demo/OpponentScript.h"

#include "protocol/Enumerations.h"

#include <sstream>
#include <stdexcept>

namespace TestServer {

namespace {

constexpr int Code(PlayerAction action) {
    return static_cast<int>(action);
}

// -1 funds: all the cash.
SMove Read(const std::string& text) {
    static const std::map<std::string, PlayerAction> Words = {
        {"fold", PlayerAction::Fold},   {"check", PlayerAction::Check},
        {"call", PlayerAction::Call},   {"bet", PlayerAction::Bet},
        {"raise", PlayerAction::Raise}, {"allin", PlayerAction::Raise}};
    std::istringstream in(text);
    std::string word;
    in >> word;
    const auto found = Words.find(word);
    if (found == Words.end())
        throw std::runtime_error(
            "an opponent's move must be fold, check, call, bet N, raise N or allin: " + text);
    // "bet 200" becomes a bet with 200 added, read below; "allin" becomes a raise with -1, which
    // Next replaces once the limits are known.
    SMove move{Code(found->second), word == "allin" ? -1 : 0};
    if ((word == "bet" || word == "raise") && !(in >> move.added))
        throw std::runtime_error("a bet or raise needs its amount in cents: " + text);
    return move;
}

// The amount matters just for a bet or raise, and both limits are allowed.
bool Legal(const SMove& move, const SChoice& choice) {
    if (!choice.actions.count(move.action))
        return false;
    if (move.action != Code(PlayerAction::Bet) && move.action != Code(PlayerAction::Raise))
        return true;
    return move.added >= choice.minRaise && move.added <= choice.maxRaise;
}

} // namespace

void COpponentScript::Add(int hand, int seat, const std::vector<std::string>& moves) {
    // A second call for the same hand and seat appends to the moves already there.
    auto& list = m_moves[{hand, seat}];
    for (const auto& text : moves)
        list.push_back(Read(text));
}

SMove COpponentScript::Next(int hand, int seat, const SChoice& choice) {
    const Key key{hand, seat};
    const auto listed = m_moves.find(key);
    if (listed != m_moves.end() && m_used[key] < listed->second.size()) {
        // The counter moves on before the move is checked, so a move that turns out not to be
        // legal is used up and not tried again.
        SMove move = listed->second[m_used[key]++];
        if (move.added < 0) {
            move.added = choice.maxRaise;
            // The first action on offer wins: where just fold and call are possible, all in
            // becomes a call. If none of the three is offered, the move stays a raise and fails
            // the check below.
            for (PlayerAction action : {PlayerAction::Raise, PlayerAction::Bet, PlayerAction::Call})
                if (choice.actions.count(Code(action))) {
                    move.action = Code(action);
                    break;
                }
        }
        if (Legal(move, choice))
            return move;
    }
    // A scripted "bet 50" with a minimum of 100 ends up here and becomes a check if that is
    // offered, otherwise a call.
    const bool free = choice.actions.count(Code(PlayerAction::Check)) != 0;
    return {Code(free ? PlayerAction::Check : PlayerAction::Call), 0};
}

} // namespace TestServer
