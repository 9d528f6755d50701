/*
 * Plays hands at one table from a background thread that does what is due, sends the results and
 * sleeps until the next deadline. SitDown, Play, SetAway and Leave change the same dealer under
 * the same lock, flush the outcome themselves and wake the thread so that it works out a new
 * deadline. Dealer changes queue up as updates, which Flush turns into outbox messages for the
 * watchers, keeping the newest for connections that join later. Chips move between account and
 * seat only in SitDown and FreePlayerSeat.
 */
#include "tools/testserver/demo/DemoTable.h"

#include "protocol/Enumerations.h"
#include "protocol/GameRules.h"
#include "protocol/Message.h"
#include "tools/testserver/demo/DemoAccount.h"
#include "tools/testserver/demo/GameMessages.h"
#include "tools/testserver/demo/Outbox.h"

namespace TestServer {

namespace {

STableSetup SetupOf(const SPlayedTable& played, const Poker::CTableInfo& info) {
    const CGameRules rules(info.type, info.baseStake, info.potType);
    return {played.tableId, rules.smallBlind, rules.bigBlind, info.seats, played.secPerMove};
}

constexpr int DealerAuthor = 0;

} // namespace

// m_pace must stay declared ahead of m_moveTime, because Scaled reads it while the members are
// still being initialised.
CDemoTable::CDemoTable(const SPlayedTable& played, const Poker::CTableInfo& info,
                       CDemoAccount& account, COutbox& outbox, const CMessageBuilder& builder,
                       SPace pace)
    : m_info(info), m_account(account), m_outbox(outbox), m_builder(builder), m_pace(pace),
      m_moveTime(Scaled(std::chrono::seconds(played.secPerMove))),
      m_waitForPlayer(played.waitForPlayer), m_lastHand(played.lastHand),
      m_dealer(SetupOf(played, info), CDeck(played.decks, played.seed)) {
    for (const auto& [seatIdx, seat] : played.opponents)
        if (!m_dealer.Seat(seatIdx, seat))
            throw std::runtime_error("two opponents on seat " + std::to_string(seatIdx));
    for (const auto& entry : played.moves)
        m_script.Add(entry.at("hand").get<int>(), entry.at("seat").get<int>(),
                     entry.at("moves").get<std::vector<std::string>>());
    // The newest queued update becomes the state a first watcher gets; back() needs the queue to
    // hold at least one.
    m_last = m_dealer.TakeUpdates().back();
}

CDemoTable::~CDemoTable() {
    Stop();
}

void CDemoTable::Start() {
    m_thread = std::thread([this] { Run(); });
}

void CDemoTable::Stop() {
    {
        // Setting the flag under the lock keeps Run from missing it between its check and its
        // wait. The lock is released before the join, since Run needs it to wake up and finish.
        std::lock_guard lock(m_lock);
        m_stop = true;
    }
    m_wake.notify_all();
    if (m_thread.joinable())
        m_thread.join();
}

CDemoTable::Clock::duration CDemoTable::Scaled(Clock::duration wait) const {
    return std::chrono::duration_cast<Clock::duration>(wait * m_pace.scale);
}

void CDemoTable::Run() {
    std::unique_lock lock(m_lock);
    while (!m_stop) {
        const auto next = Step(Clock::now());
        Flush();
        // Waiting releases the lock and so lets connection calls in. A time already reached ends
        // the wait at once, and an early wake-up does no harm because Step compares the clock
        // again.
        m_wake.wait_until(lock, next);
    }
}

CDemoTable::Clock::time_point CDemoTable::Step(Clock::time_point now) {
    if (!m_dealer.InHand()) {
        if (now < m_nextHandAt)
            return m_nextHandAt;
        StartNextHand(now);
        return m_dealer.InHand() ? now : m_nextHandAt;
    }
    const int active = m_dealer.Active();
    if (active == m_playerSeat) {
        const bool away = m_dealer.Seats()[static_cast<unsigned>(active)].away;
        // With an unscaled move time of 20 s, a turn begun at 100 s runs out at 120 s; an away
        // seat is due at 100 s, hence at once.
        const auto due = away ? m_turnSince : m_turnSince + m_moveTime;
        if (now < due)
            return due;
        m_dealer.TimeOut();
    } else {
        const auto due = m_turnSince + Scaled(m_pace.opponent);
        if (now < due)
            return due;
        const SMove move = m_script.Next(m_dealer.HandNumber(), active, m_dealer.Choice());
        m_dealer.Play(active, move.action, move.added);
    }
    Acted(now);
    return now;
}

void CDemoTable::StartNextHand(Clock::time_point now) {
    if (m_handPlayed) {
        // Clearing only now keeps the finished hand on view during the pause. A player who left
        // mid-hand is paid out here, once the hand has settled the stack.
        m_dealer.ClearTable();
        m_handPlayed = false;
        if (m_leaving)
            FreePlayerSeat();
    }
    if (MayStartHand() && m_dealer.StartHand()) {
        m_handPlayed = true;
        m_turnSince = now;
    } else {
        // When no hand can start, this turns into a retry after each pause.
        m_nextHandAt = now + Scaled(m_pace.handPause);
    }
}

bool CDemoTable::MayStartHand() const {
    if (m_waitForPlayer && m_playerSeat < 0)
        return false;
    // A last hand of 3 still lets a hand start at number 2 but not at 3; zero or less sets no
    // limit.
    return m_lastHand <= 0 || m_dealer.HandNumber() < m_lastHand;
}

void CDemoTable::Acted(Clock::time_point now) {
    m_turnSince = now;
    if (!m_dealer.InHand())
        m_nextHandAt = now + Scaled(m_pace.handPause);
}

void CDemoTable::Flush() {
    for (const auto& update : m_dealer.TakeUpdates()) {
        for (std::size_t connection : m_watchers)
            SendState(connection, update, true);
        m_last = update;
    }
    for (const auto& line : m_dealer.TakeChat())
        for (std::size_t connection : m_watchers)
            m_outbox.Add(connection,
                         GameMessages::Chat(m_builder, m_info.id, DealerAuthor, "Dealer", line));
}

void CDemoTable::SendState(std::size_t connection, const SDealerUpdate& update, bool withEvents) {
    m_outbox.Add(connection,
                 GameMessages::GameState(m_builder, CDealer::ViewFor(update, m_playerSeat),
                                         withEvents ? update.events
                                                    : std::vector<Poker::CAnimationEvent>{}));
}

std::vector<Poker::CTablePlayerInfo> CDemoTable::Players() const {
    std::lock_guard lock(m_lock);
    std::vector<Poker::CTablePlayerInfo> players;
    for (const auto& seat : m_dealer.Seats()) {
        if (!seat.Occupied())
            continue;
        Poker::CTablePlayerInfo player;
        player.playerId = seat.playerId;
        player.PlayerNick = seat.nick;
        player.cash = seat.cash;
        players.push_back(std::move(player));
    }
    return players;
}

int CDemoTable::PlayerSeat() const {
    std::lock_guard lock(m_lock);
    return m_playerSeat;
}

Poker::CClientGameState CDemoTable::PlayerView() const {
    std::lock_guard lock(m_lock);
    return CDealer::ViewFor(m_last, m_playerSeat);
}

int CDemoTable::HandCount() const {
    std::lock_guard lock(m_lock);
    return m_dealer.HandNumber();
}

void CDemoTable::Watch(std::size_t connection) {
    std::lock_guard lock(m_lock);
    m_watchers.insert(connection);
    // The events lead on from an earlier state that this connection may not have, so they are left
    // out.
    SendState(connection, m_last, false);
}

void CDemoTable::Unwatch(std::size_t connection) {
    std::lock_guard lock(m_lock);
    m_watchers.erase(connection);
}

std::string CDemoTable::SitDown(int seatIdx, int cash) {
    std::unique_lock lock(m_lock);
    if (m_playerSeat >= 0)
        return "You already sit at this table.";
    if (cash < m_info.minCash || (m_info.maxCash >= 0 && cash > m_info.maxCash))
        return "The buy-in must lie within the table's limits.";
    // The money is taken before the seat is requested and given back on refusal, so the player
    // never sits with chips the balance could not cover.
    if (!m_account.Take(cash))
        return "Your balance is too low for this buy-in.";
    SDealerSeat seat;
    const auto& player = m_account.Setup();
    seat.playerId = player.playerId;
    seat.nick = player.nick;
    seat.cash = cash;
    if (!m_dealer.Seat(seatIdx, seat)) {
        m_account.Give(cash);
        return "This seat is taken.";
    }
    m_playerSeat = seatIdx;
    m_leaving = false;
    Flush();
    lock.unlock();
    m_wake.notify_all();
    return {};
}

std::string CDemoTable::Play(int action, int funds) {
    std::unique_lock lock(m_lock);
    if (m_playerSeat < 0 || !m_dealer.Play(m_playerSeat, action, funds))
        return "This action is not possible now.";
    // Restarting the turn clock gives the next seat its full time; the wake-up below makes the
    // thread drop the player's old deadline.
    Acted(Clock::now());
    Flush();
    lock.unlock();
    m_wake.notify_all();
    return {};
}

std::string CDemoTable::SetAway(bool away) {
    std::unique_lock lock(m_lock);
    if (m_playerSeat < 0)
        return "You do not sit at this table.";
    m_dealer.SetAway(m_playerSeat, away);
    Flush();
    lock.unlock();
    m_wake.notify_all();
    return {};
}

std::string CDemoTable::Leave() {
    std::unique_lock lock(m_lock);
    if (m_playerSeat < 0)
        return {};
    const auto& seat = m_dealer.Seats()[static_cast<unsigned>(m_playerSeat)];
    if (m_dealer.InHand() && seat.dealtIn) {
        // The seat is kept until StartNextHand frees it; being away makes its remaining turns time
        // out without delay.
        m_leaving = true;
        m_dealer.SetAway(m_playerSeat, true);
    } else {
        FreePlayerSeat();
    }
    Flush();
    lock.unlock();
    m_wake.notify_all();
    return {};
}

void CDemoTable::FreePlayerSeat() {
    // Needs a seated player. The index is reset last because the payout and the dealer call both
    // use it.
    m_account.Give(m_dealer.Seats()[static_cast<unsigned>(m_playerSeat)].cash);
    m_dealer.Leave(m_playerSeat);
    m_playerSeat = -1;
    m_leaving = false;
}

void CDemoTable::Chat(const std::string& text) {
    std::lock_guard lock(m_lock);
    const auto& player = m_account.Setup();
    for (std::size_t connection : m_watchers)
        m_outbox.Add(connection,
                     GameMessages::Chat(m_builder, m_info.id, player.playerId, player.nick, text));
}

} // namespace TestServer
