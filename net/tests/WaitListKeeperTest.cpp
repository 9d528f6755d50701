/*
 * Checks that CWaitListConnectionKeeper holds a game connection for as long as one of its tables
 * needs it, and that it passes on seat offers and table openings. Scripted servers send the
 * messages, connection threads carry them to the keeper, and its forward callback stores them in a
 * locked log that the test thread reads. A recording sink stands in for the lobby where a test
 * needs a current connection. The fixture ends each test by checking that no connection is left.
 */
#include "FastTimings.h"
#include "RecordingSink.h"
#include "ScriptedServer.h"
#include "net/GameConnection.h"
#include "net/WaitListConnectionKeeper.h"
#include "protocol/Message.h"

#include <atomic>
#include <chrono>
#include <gtest/gtest.h>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

using namespace std::chrono_literals;
using TestServer::CScenario;

namespace {

// The pointer serves as an identity to compare, not to follow: the last test checks these records
// after it has released both connections. The type name is copied because the message is just a
// reference during the callback.
struct SForwarded {
    CGameConnection* current;
    std::string type;
    int cookie;
};

// What the keeper hands the lobby, from the connection threads.
class CForwardLog {
public:
    CWaitListConnectionKeeper::Forward Sink() {
        return [this](CGameConnection* current, const Poker::CMessage& message, int cookie) {
            std::lock_guard lock(m_lock);
            m_forwarded.push_back({current, message.Type().Name(), cookie});
        };
    }
    // Copies the log and leaves it in place, so a WaitForCount(2) followed by Take sees the same
    // two events, and later counts include earlier ones.
    std::vector<SForwarded> Take() {
        std::lock_guard lock(m_lock);
        return m_forwarded;
    }
    // Polls until the log holds at least count events. A count of 0 succeeds on the first pass,
    // while a zero or negative time gives false without looking at the log.
    bool WaitForCount(std::size_t count, std::chrono::milliseconds within = 5s) {
        const auto end = std::chrono::steady_clock::now() + within;
        while (std::chrono::steady_clock::now() < end) {
            if (Take().size() >= count)
                return true;
            std::this_thread::yield();
        }
        return false;
    }

private:
    std::mutex m_lock;
    std::vector<SForwarded> m_forwarded;
};

nlohmann::json SeatOffer(int tableId) {
    return {{"tableId", tableId}, {"seatIdx", 3}, {"tableName", "Ash"}, {"timeout", 20}};
}

// A game server that offers a seat and opens a table between two notices on
// every connection.
CScenario OfferingServer() {
    CScenario scenario;
    scenario.OnConnect({TestServer::Send("NotifyFromServer", {{"message", "hello"}}),
                        TestServer::Send("SeatReserved", SeatOffer(7)),
                        TestServer::Send("GoToTable", {{"info", {{"id", 7}}}, {"seatIdx", 3}}),
                        TestServer::Send("NotifyFromServer", {{"message", "bye"}})});
    return scenario;
}

class WaitListKeeperTest : public ::testing::Test {
protected:
    // Runs after the test body's locals are gone, so a keeper declared there has already ended and
    // must have let go of its connections by now.
    void TearDown() override {
        EXPECT_TRUE(CGameConnection::WaitForAllThreads(5s)) << "a kept connection still runs";
        EXPECT_FALSE(CGameConnection::AnyConnectionOpen());
    }

    // A connection that lives only as long as something else is its sink.
    CGameConnection* OpenThenLetGo(std::uint16_t port, CWaitListConnectionKeeper& keeper,
                                   std::uint32_t tableId) {
        CRecordingSink opener;
        CGameConnection* connection =
            CGameConnection::GetOrCreate("127.0.0.1", port, &opener, 2, FastTimings());
        // Keep comes before Detach so that the connection has a sink at every moment; the other
        // way round it could close in between. Detach must still precede the return, since opener
        // lives on this stack frame.
        keeper.Keep(tableId, connection);
        opener.Detach(connection);
        return connection;
    }

    // Atomic because the last test stores to it while connection threads are forwarding. Both
    // members belong to the fixture and so outlive the keeper in the test body; the callback holds
    // a bare pointer to the log.
    std::atomic<CGameConnection*> m_current{nullptr};
    CForwardLog m_log;
};

TEST_F(WaitListKeeperTest, KeepsEachTableOnceAndLetsTheConnectionGoWithItsLastTable) {
    CScriptedServer serverA{CScenario()};
    CScriptedServer serverB{CScenario()};
    CWaitListConnectionKeeper keeper(m_current, m_log.Sink());
    CGameConnection* a = OpenThenLetGo(serverA.Port(), keeper, 7);
    CGameConnection* b = OpenThenLetGo(serverB.Port(), keeper, 9);
    // Table 7 is now kept twice and connection a serves tables 7 and 8, while b serves 9 alone.
    keeper.Keep(7, a);
    keeper.Keep(8, a);
    EXPECT_EQ(keeper.FindConnection(7), a);
    EXPECT_EQ(keeper.FindConnection(8), a);
    EXPECT_EQ(keeper.FindConnection(9), b);
    EXPECT_EQ(keeper.FindConnection(10), nullptr);

    keeper.Release(10); // kept nowhere
    keeper.Release(7);  // kept twice, released once
    EXPECT_EQ(keeper.FindConnection(7), nullptr);
    EXPECT_EQ(keeper.FindConnection(8), a) << "a still has a table";
    keeper.Release(9);
    EXPECT_EQ(keeper.FindConnection(9), nullptr);
    keeper.Release(8);
    // Waits while the keeper still exists, so the closing is the work of the Release calls and not
    // of the keeper's destructor.
    EXPECT_TRUE(CGameConnection::WaitForAllThreads(5s)) << "both connections closed";
}

TEST_F(WaitListKeeperTest, ForwardsSeatOffersAndTableOpeningsOfAConnectionThatIsNotCurrent) {
    CScriptedServer server{OfferingServer()};
    CScriptedServer other{CScenario()};
    CRecordingSink lobby;
    CGameConnection* current =
        CGameConnection::GetOrCreate("127.0.0.1", other.Port(), &lobby, 2, FastTimings());
    m_current = current;
    {
        CWaitListConnectionKeeper keeper(m_current, m_log.Sink());
        OpenThenLetGo(server.Port(), keeper, 7);
        ASSERT_TRUE(m_log.WaitForCount(2));
        // The server sends "hello" ahead of the offer, so a forwarded notice would show up here as
        // an extra event or as a wrong first type.
        const std::vector<SForwarded> forwarded = m_log.Take();
        ASSERT_EQ(forwarded.size(), 2u) << "the notice is not forwarded";
        EXPECT_EQ(forwarded[0].type, "SeatReserved");
        EXPECT_EQ(forwarded[1].type, "GoToTable");
        for (const SForwarded& event : forwarded) {
            // The events came from server, yet they must carry the lobby's connection to other,
            // and the 2 that was passed to GetOrCreate.
            EXPECT_EQ(event.current, current) << "as an event of the current connection";
            EXPECT_EQ(event.cookie, 2);
        }
    } // the keeper's end lets its connection go
    lobby.Detach(current);
}

TEST_F(WaitListKeeperTest, LeavesTheCurrentConnectionToTheLobbysOwnSink) {
    CScriptedServer server{OfferingServer()};
    CRecordingSink lobby;
    CGameConnection* current =
        CGameConnection::GetOrCreate("127.0.0.1", server.Port(), &lobby, 2, FastTimings());
    // Set before Keep, so the connection is already the current one when the keeper starts to hear
    // it; otherwise an early offer could be forwarded.
    m_current = current;
    CWaitListConnectionKeeper keeper(m_current, m_log.Sink());
    keeper.Keep(7, current);
    // Sinks hear a message in turn: once the lobby has the last notice, the
    // keeper has had the offer and the opening.
    ASSERT_TRUE(lobby.WaitForCount("NotifyFromServer", 2));
    EXPECT_TRUE(m_log.Take().empty());
    keeper.Release(7);
    lobby.Detach(current);
}

// Two kept servers offer seats without a pause while the lobby keeps moving
// between game connections; run under ThreadSanitizer.
TEST_F(WaitListKeeperTest, ForwardsWhileTheLobbyChangesItsGameConnection) {
    CScenario offering;
    offering.Every(1ms, {TestServer::Send("SeatReserved", SeatOffer(7))});
    CScriptedServer serverA{offering};
    CScriptedServer serverB{offering};
    CWaitListConnectionKeeper keeper(m_current, m_log.Sink());
    CGameConnection* a = OpenThenLetGo(serverA.Port(), keeper, 7);
    CGameConnection* b = OpenThenLetGo(serverB.Port(), keeper, 8);
    // Takes the lobby through no connection, a kept one, and direct changes between the two. The
    // index wraps after five steps, so the final b is followed by a.
    CGameConnection* const sequence[] = {a, nullptr, b, a, b};
    std::size_t step = 0;
    // The deadline bounds the loop if forwarding stalls; the count check below then fails instead
    // of the test hanging.
    const auto end = std::chrono::steady_clock::now() + 20s;
    while (m_log.Take().size() < 200 && std::chrono::steady_clock::now() < end)
        m_current = sequence[step++ % std::size(sequence)];
    keeper.Release(7);
    keeper.Release(8);
    // Taken again after both releases, so it may hold more than the 200 events that ended the
    // loop.
    const std::vector<SForwarded> forwarded = m_log.Take();
    EXPECT_GE(forwarded.size(), 200u);
    // The current connection may have changed many times since an event was logged, so the check
    // can't ask for one exact value, just for one from the sequence.
    for (const SForwarded& event : forwarded)
        EXPECT_TRUE(event.current == nullptr || event.current == a || event.current == b);
}

} // namespace
