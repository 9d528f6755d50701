#pragma once

#include "protocol/TableInfo.h"
#include "protocol/TablePlayerInfo.h"
#include "tools/testserver/dealer/Dealer.h"
#include "tools/testserver/demo/DemoWorld.h"
#include "tools/testserver/demo/OpponentScript.h"

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace TestServer {

class CDemoAccount;
class CMessageBuilder;
class COutbox;

// The played table: the dealer, the scripted opponents and the demo player,
// paced by a thread of its own, and the connections that watch it, each sent
// every state as its own seat sees it. Connection threads call the public
// operations; one lock guards the dealer and everything else here.
class CDemoTable {
public:
    using Clock = std::chrono::steady_clock;

    CDemoTable(const SPlayedTable& played, const Poker::CTableInfo& info, CDemoAccount& account,
               COutbox& outbox, const CMessageBuilder& builder, SPace pace);
    ~CDemoTable();
    CDemoTable(const CDemoTable&) = delete;
    CDemoTable& operator=(const CDemoTable&) = delete;

    void Start();
    void Stop();

    const Poker::CTableInfo& Info() const { return m_info; }
    std::vector<Poker::CTablePlayerInfo> Players() const;
    int PlayerSeat() const;
    // The newest state as the demo player's connection sees it.
    Poker::CClientGameState PlayerView() const;
    // Hands started so far.
    int HandCount() const;

    // Sends the connection the table's state now and every change from now on.
    void Watch(std::size_t connection);
    void Unwatch(std::size_t connection);
    // Each returns the reason of a refusal, or nothing when it was done.
    std::string SitDown(int seatIdx, int cash);
    std::string Play(int action, int funds);
    std::string SetAway(bool away);
    // The chips go back to the account; during a hand the seat folds at its
    // turn and is freed when the hand ends.
    std::string Leave();
    void Chat(const std::string& text);

private:
    void Run();
    // Does what is due now; returns when to look again.
    Clock::time_point Step(Clock::time_point now);
    void StartNextHand(Clock::time_point now);
    bool MayStartHand() const;
    void Acted(Clock::time_point now);
    void FreePlayerSeat();
    void Flush();
    void SendState(std::size_t connection, const SDealerUpdate& update, bool withEvents);
    Clock::duration Scaled(Clock::duration wait) const;

    const Poker::CTableInfo m_info;
    CDemoAccount& m_account;
    COutbox& m_outbox;
    const CMessageBuilder& m_builder;
    const SPace m_pace;
    const Clock::duration m_moveTime;
    const bool m_waitForPlayer;
    const int m_lastHand;

    mutable std::mutex m_lock; // guards everything below
    std::condition_variable m_wake;
    CDealer m_dealer;
    COpponentScript m_script;
    std::set<std::size_t> m_watchers;
    SDealerUpdate m_last; // the newest state, for a connection that starts watching
    int m_playerSeat = -1;
    bool m_leaving = false;
    bool m_handPlayed = false; // a finished hand is still on the table
    Clock::time_point m_turnSince{};
    Clock::time_point m_nextHandAt{};
    bool m_stop = false;
    std::thread m_thread; // runs Run
};

} // namespace TestServer
