// The lobby's game-server connection against a scripted lobby server and two
// scripted game servers over TLS: the tables list, table windows, the wait
// list and reserved seats.
#include "clients/common/dialogs/ClientMainDlg.h"
#include "clients/common/dialogs/LobbyIds.h"
#include "clients/common/dialogs/LoginDlgSkinable.h"
#include "clients/common/dialogs/TableDlg.h"
#include "clients/common/dialogs/boxes/TimerQuestionDlg.h"
#include "net/ClientConfig.h"
#include "net/ClientDataModel.h"
#include "net/GameConnection.h"
#include "net/PkConnectionEventSink.h"
#include "net/SocketStartup.h"
#include "platform/core/ClientHelpers.h"
#include "platform/ui/Screenshot.h"
#include "protocol/ClientGameState.h"
#include "protocol/Message.h"
#include "protocol/Money.h"
#include "protocol/TableInfo.h"
#include "protocol/TablePlayerInfo.h"
#include "protocol/TextConverter.h"
#include "skin/SkinResources.h"
#include "skin/dialogs/BasicChildWindow.h"
#include "skin/res/ResProvider.h"
#include "tools/testserver/TestServer.h"

#include <QApplication>
#include <QLabel>
#include <QTemporaryDir>
#include <QTest>
#include <fstream>
#include <gtest/gtest.h>
#include <mutex>
#include <stdexcept>

using namespace Platform;
using namespace std::chrono_literals;
using TestServer::Send;

namespace {

// The cookie names the game-server connection among the lobby's event sources. Deliver() pushes
// its events with the same value, and the fake windows attach with it.
constexpr int GameCookie = 2;
// Offsets from IDC_FIRST_GAME_TAB, used both to click a tab and, through TabIndexToGameType(), to
// script the answer for that tab's game.
constexpr int Holdem = 0;
constexpr int Omaha = 1;

// A table window as the lobby sees it: a sink of the connection it was
// given, recording the messages that reach it and the seats it is asked for.
class CFakeTable : public CBasicChildWindow, public CPkConnectionEventSink {
public:
    CFakeTable(CBasicLobby* owner, CGameConnection* connection)
        : CBasicChildWindow(owner), m_connection(connection) {
        // Attached from construction on, so messages the connection reads after this point are
        // recorded, which the handover test depends on.
        Attach(connection, GameCookie);
    }
    // Detaches before the members go, so that no event is delivered to a half-destroyed window.
    ~CFakeTable() override { DetachAll(); }

    CFakeDlg* GetFakeDlg() override { return nullptr; }
    QWidget* GetChildWindow() override { return &m_window; }
    // The window deletes itself, so a pointer in STableWindows::made is dead after this call and
    // must be dropped.
    void Destroy() override { delete this; }
    void Login(const std::string&, const std::string&) override {}
    void Logout() override {}
    void BeginLoginWait() override {}
    bool IsSeated() override { return false; }
    CGameConnection* GetConnection() override { return m_connection; }
    void EndLoginWait(bool) override {}

    void OnConnecting(CGameConnection*) override {}
    void OnConnected(CGameConnection*) override {}
    void OnDisconnected(CGameConnection*) override {}
    void OnMessage(CGameConnection*, const Poker::CMessage& message) override {
        // Messages may arrive on the connection's thread while the test reads them, so recording
        // and Heard() take the same lock.
        std::lock_guard lock(m_lock);
        m_heard.push_back(message.Type().Name());
    }
    void OnError(CGameConnection*, const std::string&) override {}
    // Returns a copy made under the lock, which the caller can search while further messages come
    // in.
    std::vector<std::string> Heard() {
        std::lock_guard lock(m_lock);
        return m_heard;
    }

    std::vector<int> seats;

private:
    CGameConnection* m_connection;
    QWidget m_window;
    std::mutex m_lock;
    std::vector<std::string> m_heard;
};

// A sink that only holds a connection open.
class CQuietSink : public CPkConnectionEventSink {
public:
    ~CQuietSink() override { DetachAll(); }
    void OnConnecting(CGameConnection*) override {}
    void OnConnected(CGameConnection*) override {}
    void OnDisconnected(CGameConnection*) override {}
    void OnMessage(CGameConnection*, const Poker::CMessage&) override {}
    void OnError(CGameConnection*, const std::string&) override {}
};

// What the lobby asked of its table windows.
struct STableWindows {
    // Picks what the next Create() does: give a window, give none, or fail with an exception, the
    // three outcomes the lobby has to cope with.
    enum class Make { Window, Nothing, Throw } make = Make::Window;
    std::vector<CFakeTable*> made;
    std::vector<CGameConnection*> connections;
};

// Stands in for the real maker of table windows and writes what it is asked into the fixture's
// STableWindows, which the test can still read although the lobby owns the maker.
class CFakeTableMaker : public ITableWindowMaker {
public:
    explicit CFakeTableMaker(STableWindows& windows) : m_windows(windows) {}
    CBasicChildWindow* Create(const Poker::CTableInfo&, CBasicLobby* owner,
                              CGameConnection* connection) override {
        // Recorded before the outcome is chosen, so a test sees which connection was offered even
        // when no window comes of it.
        m_windows.connections.push_back(connection);
        if (m_windows.make == STableWindows::Make::Throw)
            throw std::runtime_error("The table's skin is broken.");
        if (m_windows.make == STableWindows::Make::Nothing)
            return nullptr;
        // Kept as a raw pointer that the fixture later destroys; the lobby gets the same pointer
        // to file and show.
        m_windows.made.push_back(new CFakeTable(owner, connection));
        return m_windows.made.back();
    }
    bool TakeSeat(CBasicChildWindow& child, int seatIndex) override {
        // The cast holds because the windows in these tests that use this maker are CFakeTable
        // objects.
        static_cast<CFakeTable&>(child).seats.push_back(seatIndex);
        return true;
    }

private:
    STableWindows& m_windows;
};

Poker::CTableInfo Table(int id, const char* name, int players) {
    Poker::CTableInfo table;
    table.id = id;
    table.name = name;
    table.players = players;
    table.seats = 6;
    table.mt = 'P';
    table.baseStake = 100;
    return table;
}

// The tests count on these numbers: three tables, ids 7 to 9, with Birch (id 8) at index 1 and
// five players. A test that changes the count to four sees it return to five when this list is
// sent again.
nlohmann::json TablesJson() {
    return {{"tables",
             {{{"id", 7}, {"name", "Ash"}, {"players", 2}, {"seats", 6}, {"baseStake", 50}},
              {{"id", 8},
               {"name", "Birch"},
               {"players", 5},
               {"seats", 6},
               {"baseStake", 200},
               {"potType", static_cast<int>('U')},
               {"handsPerHour", 64},
               {"avgPot", 1250}},
              {{"id", 9}, {"name", "Cedar"}, {"players", 0}, {"seats", 10}, {"baseStake", 100}}}}};
}

// What both game servers answer. A table choice is answered for table 7 alone; a request for table
// 8 stays pending, which lets a test deliver the "GoToTable" itself. The notice follows directly
// on "GoToTable" to show whether a message that close behind reaches the new window.
TestServer::CScenario GameScenario() {
    TestServer::CScenario scenario;
    scenario.OnRequest("GetTablesList", {Send("TablesList", TablesJson())});
    scenario.OnRequestWhen(
        "SelectTable", {{"tableId", "7"}},
        {Send("GoToTable", {{"info", {{"id", 7}, {"name", "Ash"}}}, {"seatIdx", 2}}),
         Send("NotifyFromServer", {{"message", ""}})});
    return scenario;
}

// Runs a lobby server that sends hold'em to game server A and Omaha to B, so a tab change is a
// change of server. The tests either let the servers send over TLS with Push() or put a message
// straight into the lobby's queue with Deliver(), and read the servers' logs to see what the lobby
// asked.
class LobbyGameServer : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_folder.isValid());
        qputenv("XDG_CONFIG_HOME", m_folder.path().toUtf8());
        InitTextConverters();
        TheSkinResources.Load(SKIN_SOURCE_DIR);
        try {
            TheResProvider.Initialize();
        } catch (const std::exception&) {
            // Another suite of this program made the one document already.
        }
        TheResProvider.Load(std::string(SKIN_SOURCE_DIR) + "res.xml");
        m_serverA.Start();
        m_serverB.Start();
        // Made after A and B have started, because its scenario contains their ports.
        m_lobbyServer = std::make_unique<TestServer::CTestServer>(LobbyScenario());
        m_lobbyServer->Start();
        // Each server made its own authority; the client trusts all three.
        const std::string ca = Path("ca.pem");
        // One PEM file can hold several certificates, so the three authorities are simply written
        // one after another.
        std::ofstream(ca) << m_lobbyServer->Certificate().CaPem() << m_serverA.Certificate().CaPem()
                          << m_serverB.Certificate().CaPem();
        StartupSockets(true, false, ca);
        std::ofstream(Path("Client.ini"))
            << "[Connection]\nLobbyAddress=127.0.0.1\nLobbyClientPort=" << m_lobbyServer->Port()
            << "\n";
        // Lets the login dialog appear at the first connect; the hook set next must be in place by
        // then, or the dialog would wait for a user.
        ClientDataModel.loginDialogShown = false;
        CWindowCore::SetModalHook([this](const CModalView& view) { Answer(view); });
    }
    // The lobby goes first: its table maker refers to m_windows and the tables were made for it.
    // The fake tables then detach from their connections, and with the last holders gone the
    // threads can end within the wait. The servers stop after that.
    void TearDown() override {
        CWindowCore::SetModalHook({});
        m_lobby.reset();
        for (CFakeTable* table : m_windows.made)
            table->Destroy();
        EXPECT_TRUE(CGameConnection::WaitForAllThreads(5s));
        m_lobbyServer->Stop();
        m_serverA.Stop();
        m_serverB.Stop();
        CleanupSockets();
        TheSkinResources.Release();
    }

    // Ties each game type to one server by a condition on the request's field. The letter is
    // compared as the decimal text of its code, as the log and scenarios see fields as text. Other
    // game types have no scripted answer.
    TestServer::CScenario LobbyScenario() const {
        TestServer::CScenario scenario;
        for (auto [type, server] : {std::pair{Holdem, &m_serverA}, std::pair{Omaha, &m_serverB}})
            scenario.OnRequestWhen(
                "GetGameServer",
                {{"gameType", std::to_string(static_cast<int>(TabIndexToGameType(type)))}},
                {Send("GameServer",
                      {{"info", {{"address", "127.0.0.1"}}}, {"port", server->Port()}})});
        return scenario;
    }

    std::string Path(const char* name) const {
        return (m_folder.path() + "/" + name).toStdString();
    }

    // The lobby on the hold'em tab of all money, its tables listed by A.
    CClientMainDlg& Open(bool fakeTables = true) {
        m_lobby = std::make_unique<CClientMainDlg>(LobbySettingsSource{Path("Client.ini")});
        // Set before Create(), so the lobby cannot open a real table window in between. Without
        // fakes the lobby keeps its own maker.
        if (fakeTables)
            m_lobby->SetTableWindowMaker(std::make_unique<CFakeTableMaker>(m_windows));
        EXPECT_TRUE(m_lobby->Create());
        Click(IDC_ALL_MONEY_TAB);
        // Waits for the three tables of TablesJson() and then for the end of the busy state, so a
        // test starts with no request of the opening still pending.
        EXPECT_TRUE(WaitFor([&] { return m_lobby->GetTableRows().rows.size() == 3; }));
        EXPECT_TRUE(WaitFor([&] { return !m_lobby->IsBusy(); }));
        return *m_lobby;
    }

    // Runs for each modal window, as no user is there to close it. A login is cancelled, so the
    // tests stay logged out; a message box is noted as "caption: text" for later checks and closed
    // with OK.
    void Answer(const CModalView& view) {
        if (auto* login = dynamic_cast<CLoginDlgSkinable*>(view.widget))
            return login->EndDialog(IDCANCEL);
        if (view.messageBox) {
            m_boxes.push_back(view.caption + ": " + view.text);
            EndDialog(view.handle, IDOK);
        }
    }

    // Tests the condition before looking at the clock, so one that already holds returns at once.
    // The pause is qWait() and not a sleep because the lobby handles its events in this thread's
    // event loop.
    template <class F> bool WaitFor(F&& done, std::chrono::milliseconds limit = 5s) {
        const auto end = std::chrono::steady_clock::now() + limit;
        while (!done()) {
            if (std::chrono::steady_clock::now() > end)
                return false;
            QTest::qWait(5);
        }
        return true;
    }

    void Click(int id) {
        m_lobby->Dispatch(WM_COMMAND, MakeWParam(static_cast<std::uint16_t>(id), BN_CLICKED));
    }

    // The fields of every message of that type a server read, in order.
    static std::vector<std::map<std::string, std::string>> Read(const TestServer::CTestServer& s,
                                                                const std::string& type) {
        std::vector<std::map<std::string, std::string>> found;
        // Takes what the log holds now and does not wait; a check on a request still on its way
        // belongs inside WaitFor().
        for (const auto& record : s.Log().Snapshot())
            for (const auto& message : record.messages)
                if (message.typeName == type)
                    found.push_back(message.fields);
        return found;
    }

    // A message of the current game server as the lobby receives it.
    void Deliver(std::unique_ptr<Poker::CMessage> message) {
        // Goes in by the queue a real connection would use, so the lobby handles the message in
        // its normal order. The current game connection is the source and must not be null.
        m_lobby->PushEvent(ConnectionEventKind::Message, m_lobby->GetGameConnection(), GameCookie,
                           std::move(message), {});
        m_lobby->PostEvent();
        // Returns once the queue has been emptied, so the checks that follow see the result of the
        // message.
        EXPECT_TRUE(WaitFor([&] { return m_lobby->QueuedEventCount() == 0; }));
    }
    std::unique_ptr<Poker::CMessage> Make(int type) {
        return m_lobby->GetGameConnection()->CreateMessage(type);
    }
    // Two seated players and one waiting. "me" is the nick KnowOwnNick() gives the lobby, so the
    // flag decides whether the lobby finds itself on the wait list. The cash of 12345 differs from
    // the 50000 in GameState(), which shows whose figure is displayed.
    std::unique_ptr<Poker::CMessage> TableState(int tableId, bool ownNickWaits) {
        auto state = Make(23);
        state->SetInt("tableId", tableId);
        for (const char* nick : {"ann", "bob"}) {
            Poker::CTablePlayerInfo player;
            player.PlayerNick = nick;
            player.PlayerCity = "Leeds";
            player.cash = 12345;
            state->List<Poker::CTablePlayerInfo>("seats").Add(player);
        }
        Poker::CTablePlayerInfo waiting;
        waiting.PlayerNick = ownNickWaits ? "me" : "zoe";
        state->List<Poker::CTablePlayerInfo>("waitList").Add(waiting);
        return state;
    }
    std::unique_ptr<Poker::CMessage> GameState(int tableId, int seated) {
        auto message = Make(22);
        auto& state = message->Record<Poker::CClientGameState>("gameState");
        state.tableId = tableId;
        // The table has six seats and the first ones are filled; a seat left without a player id
        // is an empty one. At most six can be seated, as there are six nicks.
        state.seats.resize(6);
        const char* nicks[] = {"ann", "bob", "cy", "di", "ed", "flo"};
        for (int i = 0; i < seated; ++i) {
            state.seats[static_cast<std::size_t>(i)].playerId = i + 1;
            state.seats[static_cast<std::size_t>(i)].nick = nicks[i];
            state.seats[static_cast<std::size_t>(i)].cash = 50000;
        }
        return message;
    }
    std::unique_ptr<Poker::CMessage> GoToTable(int tableId, int seat) {
        auto message = Make(34);
        message->Record<Poker::CTableInfo>("info") = Table(tableId, "Ash", 2);
        message->SetInt("seatIdx", seat);
        return message;
    }
    // Gives the lobby user details without a login, which is enough for it to recognise its own
    // nick on a wait list.
    void KnowOwnNick() {
        auto details = Make(51);
        details->SetString("nickName", "me");
        m_lobby->SetLastUserDetails(std::move(details));
    }
    void Select(int tableId) {
        // Looks the row up by table id, so the tests do not depend on the order in which the list
        // shows the tables.
        m_lobby->TablesList().Window()->SelectRow(
            FindTableListRow(m_lobby->GetTableRows(), tableId));
    }
    int SelectedTable() {
        const int row = m_lobby->TablesList().Window()->SelectedRow();
        // Answers -1 when nothing is selected, and otherwise goes from the displayed row back to
        // the table's id.
        return row < 0 ? -1 : m_lobby->GetTableRows().Displayed(static_cast<std::size_t>(row)).id;
    }
    CTimerQuestionDlg* Question() {
        // The question is a top-level window and not the lobby's to hand out, so it is searched
        // for. Hidden ones are passed over, as an answered question may exist a little longer.
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (auto* question = dynamic_cast<CTimerQuestionDlg*>(widget);
                question && question->isVisible())
                return question;
        return nullptr;
    }
    // The player waits at table 7 of server A.
    CGameConnection* WaitAtTableSeven() {
        // The nick and the selection come before the state: the lobby compares the wait list with
        // its own nick, and it ignores the state of a table that is not selected.
        KnowOwnNick();
        Select(7);
        Deliver(TableState(7, true));
        // The connection the lobby now keeps for table 7, or null if it did not see itself
        // waiting.
        return m_lobby->WaitListKeeper().FindConnection(7);
    }

    QTemporaryDir m_folder;
    TestServer::CTestServer m_serverA{GameScenario()};
    TestServer::CTestServer m_serverB{GameScenario()};
    std::unique_ptr<TestServer::CTestServer> m_lobbyServer;
    std::unique_ptr<CClientMainDlg> m_lobby;
    STableWindows m_windows;
    std::vector<std::string> m_boxes;
};

TEST_F(LobbyGameServer, ListsTheTablesAndAsksForTheSelectedTablesDetails) {
    CClientMainDlg& lobby = Open();
    EXPECT_EQ(lobby.StatusBar().Part(3).Text().toStdString(), "Connected");
    EXPECT_EQ(Read(m_serverA, "GetTablesList").size(), 1u);
    EXPECT_TRUE(lobby.HasTimer(IDT_LIST_REFRESH));

    Select(8);
    EXPECT_TRUE(lobby.HasTimer(IDT_TABLE_DETAILS));
    // Fires the timer by hand instead of waiting for it. The servers script no answer to the
    // request, so the test delivers the table state itself.
    lobby.Dispatch(WM_TIMER, IDT_TABLE_DETAILS);
    ASSERT_TRUE(WaitFor([&] { return Read(m_serverA, "GetTableState").size() == 1; }));
    EXPECT_EQ(Read(m_serverA, "GetTableState")[0].at("tableId"), "8");
    Deliver(TableState(8, false));
    ASSERT_EQ(lobby.GetTableDetails().size(), 5u); // the seated, then the wait list
    EXPECT_EQ(lobby.GetTableDetails()[0].player, "ann");

    // A changed seated count asks again; the seated players' cash follows.
    lobby.KillTimer(IDT_TABLE_DETAILS);
    // Table 8 was listed with five players, so five seated is no change. The timer was stopped
    // first; finding it set again therefore shows that this message, and not the earlier
    // selection, asked for the details.
    Deliver(GameState(8, 5));
    EXPECT_FALSE(lobby.HasTimer(IDT_TABLE_DETAILS)) << "the count did not change";
    Deliver(GameState(8, 4));
    EXPECT_TRUE(lobby.HasTimer(IDT_TABLE_DETAILS));
    EXPECT_EQ(lobby.GetTableRows().rows[1].players, 4);
    // The amount comes from the game state's 50000; the table state before it said 12345.
    EXPECT_EQ(lobby.GetTableDetails()[0].cash, FormatMoney(50000, 'P'));
    EXPECT_EQ(SelectedTable(), 8);
    EXPECT_TRUE(SaveWindowPng(lobby, std::string(TEST_OUTPUT_DIR) + "/lobby-tables.png"));

    // A new list keeps the selection.
    m_serverA.Push({Send("TablesList", TablesJson())});
    // The count was lowered to four above, so its return to five is the sign that the second list
    // has arrived.
    EXPECT_TRUE(WaitFor([&] { return lobby.GetTableRows().rows[1].players == 5; }));
    EXPECT_EQ(SelectedTable(), 8);
    EXPECT_FALSE(lobby.IsBusy()) << "only the first list was the pending request";
}

TEST_F(LobbyGameServer, TableClosedRemovesTheRowAndAsksForTheDetailsOfTheRowNowSelected) {
    CClientMainDlg& lobby = Open();
    auto closed = [&](int id) {
        auto message = Make(62);
        message->SetInt("tableId", id);
        Deliver(std::move(message));
    };
    Select(9);
    // Selecting a row starts this timer; it is stopped so that the checks below see just what
    // closing a table does.
    lobby.KillTimer(IDT_TABLE_DETAILS);
    closed(42); // not listed: nothing happens
    EXPECT_EQ(lobby.TablesList().Window()->ItemCount(), 3);
    EXPECT_FALSE(lobby.HasTimer(IDT_TABLE_DETAILS));

    closed(7); // another table: the selection stays on its table's row
    EXPECT_EQ(lobby.TablesList().Window()->ItemCount(), 2);
    EXPECT_EQ(lobby.TablesList().Window()->SelectedRow(), 1);

    // Fills the details first, so that finding them empty after the next closing means they were
    // cleared.
    Deliver(TableState(SelectedTable(), false));
    lobby.KillTimer(IDT_TABLE_DETAILS);
    // Kept in a variable because the selection is about to move.
    const int selected = SelectedTable();
    closed(selected); // the selected, last row: the one before it is selected
    EXPECT_EQ(lobby.TablesList().Window()->ItemCount(), 1);
    EXPECT_EQ(lobby.TablesList().Window()->SelectedRow(), 0);
    EXPECT_TRUE(lobby.GetTableDetails().empty());
    EXPECT_TRUE(lobby.HasTimer(IDT_TABLE_DETAILS));
}

TEST_F(LobbyGameServer, ReservedSeatAskedYesOpensTheTableOnTheKeptConnection) {
    CClientMainDlg& lobby = Open();
    CGameConnection* a = WaitAtTableSeven();
    ASSERT_NE(a, nullptr) << "the own nick on the wait list keeps the connection";
    EXPECT_EQ(a, lobby.GetGameConnection());
    // The server's next message after "GoToTable" is for the new window.
    m_serverA.Push({Send("SeatReserved",
                         {{"tableId", 7}, {"seatIdx", 2}, {"tableName", "Ash"}, {"timeout", 20}})});
    ASSERT_TRUE(WaitFor([&] { return Question() != nullptr; }));
    bool asked = false;
    for (QLabel* label : Question()->findChildren<QLabel*>())
        asked = asked || label->text() == "A seat at 'Ash' table has just been reserved for "
                                          "you.\nWould you like to take this seat?";
    EXPECT_TRUE(asked);
    // From here server A's script goes on: the lobby asks for table 7, and A answers with
    // "GoToTable" for seat 2 and a notice right behind it.
    Question()->Dispatch(WM_COMMAND, MakeWParam(IDYES, BN_CLICKED));

    ASSERT_TRUE(WaitFor([&] { return m_windows.made.size() == 1; }));
    EXPECT_EQ(Read(m_serverA, "SelectTable").at(0).at("tableId"), "7");
    // The window gets the very connection on which the player waited, not a new one to the same
    // server.
    EXPECT_EQ(m_windows.connections.at(0), a);
    EXPECT_EQ(m_windows.made[0]->seats, std::vector<int>{2}) << "the buy-in question";
    EXPECT_EQ(lobby.WaitListKeeper().FindConnection(7), nullptr) << "released";
    EXPECT_EQ(lobby.GetChildren().count(7), 1u);
    EXPECT_TRUE(m_windows.made[0]->GetChildWindow()->isVisible());
    EXPECT_TRUE(m_windows.made[0]->GetAnimation());
    // The notice came directly behind "GoToTable". Had the connection read on before the window
    // was attached, the window would have missed it.
    EXPECT_TRUE(WaitFor([&] {
        const auto heard = m_windows.made[0]->Heard();
        return std::find(heard.begin(), heard.end(), "NotifyFromServer") != heard.end();
    })) << "handed over: the window was attached before the connection read on";
    EXPECT_FALSE(lobby.IsBusy());
    EXPECT_EQ(lobby.GetGamePendingRequest(), nullptr);
}

TEST_F(LobbyGameServer, WaitingOnAnotherServerKeepsItsConnectionAndNoLeavesTheWaitList) {
    CClientMainDlg& lobby = Open();
    CGameConnection* a = WaitAtTableSeven();
    ASSERT_NE(a, nullptr);
    Click(IDC_FIRST_GAME_TAB + Omaha);
    ASSERT_TRUE(WaitFor([&] { return m_serverB.Log().ConnectionCount() == 1; }));
    ASSERT_TRUE(WaitFor([&] { return lobby.GetTableRows().rows.size() == 3; }));
    // The lobby has moved to server B, and from here on the wait list is what keeps connection A
    // open.
    EXPECT_NE(lobby.GetGameConnection(), a);
    // Record 0 is the first connection A accepted, the one the player waits on.
    EXPECT_FALSE(m_serverA.Log().Snapshot().at(0).closed) << "A stays open while waiting";

    m_serverA.Push({Send("SeatReserved",
                         {{"tableId", 7}, {"seatIdx", 2}, {"tableName", "Ash"}, {"timeout", 20}})});
    ASSERT_TRUE(WaitFor([&] { return Question() != nullptr; })) << "A's offer still asks";
    Question()->Dispatch(WM_COMMAND, MakeWParam(IDNO, BN_CLICKED));

    // Saying no gives up the place on the wait list, and with it the last reason to hold A.
    ASSERT_TRUE(WaitFor([&] { return m_serverA.Log().Snapshot().at(0).closed; }))
        << "released, A closes";
    const auto joins = Read(m_serverA, "JoinWaitList");
    ASSERT_EQ(joins.size(), 1u);
    EXPECT_EQ(joins[0].at("join"), "false");
    EXPECT_EQ(joins[0].at("tableId"), "7");
    EXPECT_TRUE(Read(m_serverB, "JoinWaitList").empty());
    // The request to leave goes out on A, which closes afterwards. If it took the lobby's pending
    // slot, the lobby would stay busy with no reply to end it.
    EXPECT_FALSE(lobby.IsBusy()) << "A's reply never comes to the lobby";
    EXPECT_EQ(lobby.GetGamePendingRequest(), nullptr);
    EXPECT_TRUE(lobby.GameTab(Holdem).isEnabled());
}

// Runs the same message through its outcomes in one lobby: with and without a seat, on a kept
// connection, with the window already open, and with a maker that gives nothing or throws.
// Whatever happens, the kept connection is released and the pending request is ended.
TEST_F(LobbyGameServer, GoToTableOpensFilesAndSeatsAndAlwaysEndsBusy) {
    using Make = STableWindows::Make;
    struct Case {
        const char* name;
        bool open;
        int seat;
        bool kept;
        Make make;
        bool expectCreate;
        bool expectSeat;
    };
    // Seat 255 means that no seat comes with the table. Otherwise seat 3 should be asked for,
    // except where a window is already open.
    const Case cases[] = {
        {"no seat", false, 255, false, Make::Window, true, false},
        {"seat, kept", false, 3, true, Make::Window, true, true},
        {"seat, not kept", false, 3, false, Make::Window, true, true},
        {"window open", true, 3, false, Make::Window, false, false},
        {"not created", false, 255, false, Make::Nothing, true, false},
        {"throws", false, 255, false, Make::Throw, true, false},
    };
    CClientMainDlg& lobby = Open();
    Select(8);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The windows of the case before are destroyed before their pointers are dropped.
        // TearDown() does the same for the last case, so no window is deleted twice.
        for (CFakeTable* table : m_windows.made)
            table->Destroy();
        // Assigns into the same object, because the maker inside the lobby holds a reference to
        // it.
        m_windows = {};
        m_boxes.clear();
        m_windows.make = c.make;
        // Sends a choice of table 8, which the script leaves unanswered, so the lobby stays busy
        // until Deliver() brings the answer.
        Click(IDC_OPEN_SELECTED);
        ASSERT_NE(lobby.GetGamePendingRequest(), nullptr);
        EXPECT_TRUE(lobby.IsBusy());
        std::unique_ptr<CFakeTable> open;
        if (c.open) {
            // This window belongs to the test, not to m_windows, and is destroyed at the end of
            // the case; it is filed with the lobby by hand.
            open = std::make_unique<CFakeTable>(&lobby, lobby.GetGameConnection());
            lobby.RegisterChildWindow(open.get(), 8);
        }
        // The keeper holds server B's connection for the table.
        CGameConnection* b = nullptr;
        if (c.kept) {
            // A connection needs a sink to stay open. This one holds it until the keeper has taken
            // it, so Detach() must come after Keep().
            CQuietSink opener;
            b = CGameConnection::GetOrCreate("127.0.0.1", m_serverB.Port(), &opener, GameCookie);
            lobby.WaitListKeeper().Keep(8, b);
            opener.Detach(b);
        }
        Deliver(GoToTable(8, c.seat));

        ASSERT_EQ(m_windows.connections.size(), c.expectCreate ? 1u : 0u);
        if (c.expectCreate)
            EXPECT_EQ(m_windows.connections[0], c.kept ? b : lobby.GetGameConnection());
        if (!m_windows.made.empty())
            EXPECT_EQ(m_windows.made[0]->seats.size(), c.expectSeat ? 1u : 0u);
        if (open)
            EXPECT_TRUE(open->seats.empty()) << "an open window only comes to the front";
        // A failed creation must leave nothing filed, or the table would seem to be open.
        EXPECT_EQ(lobby.GetChildren().count(8), (c.open || c.make == Make::Window) ? 1u : 0u);
        EXPECT_EQ(lobby.WaitListKeeper().FindConnection(8), nullptr) << "released";
        EXPECT_EQ(m_boxes,
                  c.make == Make::Throw
                      ? std::vector<std::string>{"Orbelle Poker: The table's skin is broken."}
                      : std::vector<std::string>{});
        EXPECT_FALSE(lobby.IsBusy());
        EXPECT_EQ(lobby.GetGamePendingRequest(), nullptr);
        // The windows are the test's: unfiled for the next case.
        lobby.RemoveChildId(8);
    }
}

TEST_F(LobbyGameServer, GoToTableOpensATableWindowOnTheCurrentConnection) {
    // Without the fake maker the lobby builds its real table window.
    CClientMainDlg& lobby = Open(false);
    Deliver(GoToTable(8, 255));
    ASSERT_EQ(lobby.GetChildren().count(8), 1u);
    auto* table = dynamic_cast<CTableDlg*>(lobby.GetChildren().at(8));
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->GetConnection(), lobby.GetGameConnection());
    EXPECT_TRUE(table->isVisible());
    EXPECT_EQ(table->GetMuckLosingHand(), lobby.GetOption(ID_MUCK_LOSING_HAND));
    EXPECT_FALSE(lobby.IsBusy());
    // Closing must take the window out of the lobby's children, or choosing the table again would
    // bring forward a window that is gone.
    table->Close();
    EXPECT_EQ(lobby.GetChildren().count(8), 0u);
}

TEST_F(LobbyGameServer, ServerDownShowsTheBoxAndAsksForAGameServerAgain) {
    CClientMainDlg& lobby = Open();
    // Counted before the push, so the check below depends on one more request and not on how many
    // the opening needed.
    const std::size_t asked = Read(*m_lobbyServer, "GetGameServer").size();
    m_serverA.Push({Send("ServerDown")});
    ASSERT_TRUE(WaitFor([&] { return !m_boxes.empty(); }));
    EXPECT_EQ(m_boxes[0], "Game Server: The game server has been stopped.");
    EXPECT_TRUE(WaitFor([&] { return Read(*m_lobbyServer, "GetGameServer").size() == asked + 1; }));
    EXPECT_TRUE(WaitFor([&] { return lobby.GetTableRows().rows.size() == 3; }));
}

TEST_F(LobbyGameServer, DisconnectEmptiesTheListsAndForgetsTheConnection) {
    CClientMainDlg& lobby = Open();
    Select(8);
    // An error followed by the loss of the connection, pushed together so both are queued before
    // the lobby handles either.
    m_lobby->PushEvent(ConnectionEventKind::Error, lobby.GetGameConnection(), GameCookie, nullptr,
                       "");
    m_lobby->PushEvent(ConnectionEventKind::Disconnected, lobby.GetGameConnection(), GameCookie,
                       nullptr, "");
    // One post for each of the two queued events.
    m_lobby->PostEvent();
    m_lobby->PostEvent();
    ASSERT_TRUE(WaitFor([&] { return m_lobby->QueuedEventCount() == 0; }));
    // The error's text is still there after the disconnect that followed it.
    EXPECT_EQ(lobby.StatusBar().Part(3).Text().toStdString(),
              "An unknown connection error occurred.");
    // With the connection forgotten, Make() and Deliver() can no longer be used in this test.
    EXPECT_EQ(lobby.GetGameConnection(), nullptr);
    EXPECT_EQ(lobby.TablesList().Window()->ItemCount(), 0);
    EXPECT_TRUE(lobby.GetTableRows().rows.empty());
    EXPECT_FALSE(lobby.HasTimer(IDT_LIST_REFRESH));
    EXPECT_FALSE(lobby.HasTimer(IDT_TABLE_DETAILS));
    EXPECT_FALSE(lobby.IsBusy());
}

} // namespace
