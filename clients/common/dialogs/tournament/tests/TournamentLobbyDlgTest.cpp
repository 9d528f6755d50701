// The tournament lobby window over the default skin, attached to scripted
// lobby and tournament servers over TLS. What the servers push unasked (the
// tournament records, seatings, game states) is queued into the window as
// its connections would queue it.
#include "clients/common/dialogs/tournament/TournamentLobbyDlg.h"

#include "clients/common/dialogs/tournament/TournamentLobbyIds.h"
#include "net/GameConnection.h"
#include "net/PkConnectionEventSink.h"
#include "net/SessionValues.h"
#include "net/SocketStartup.h"
#include "platform/core/ManualClock.h"
#include "platform/ui/Screenshot.h"
#include "platform/ui/SystemClock.h"
#include "protocol/ClientGameState.h"
#include "protocol/Message.h"
#include "protocol/TablePlayerInfo.h"
#include "protocol/TextConverter.h"
#include "skin/res/ResProvider.h"
#include "tools/testserver/TestServer.h"

#include <QApplication>
#include <QTemporaryDir>
#include <fstream>
#include <gtest/gtest.h>
#include <map>
#include <sstream>

using namespace Platform;
using namespace std::chrono_literals;
namespace Msg = TournamentMessage;

namespace {

// The tests also compare against "77" and "(#77)" as text, so a new value here means changing
// those literals too.
constexpr int TournamentId = 77;

// The main lobby's part: it holds the lobby connection and owns the window.
class NullSink : public CPkConnectionEventSink {
public:
    using CPkConnectionEventSink::DetachAll;
    // The callbacks are empty because the tests queue events into the tournament window itself;
    // this sink only gives the shared connection an owner from its creation on.
    void OnConnecting(CGameConnection*) override {}
    void OnConnected(CGameConnection*) override {}
    void OnDisconnected(CGameConnection*) override {}
    void OnMessage(CGameConnection*, const Poker::CMessage&) override {}
    void OnError(CGameConnection*, const std::string&) override {}
};

class OwnerLobby : public CBasicLobby {
public:
    ~OwnerLobby() override = default;
    // Counts the calls and shows no dialog. The default answer of true stands for a login under
    // way, on which the window keeps its command pending until the result comes.
    bool ShowLogin() override {
        ++logins;
        return loginStarted;
    }
    QWidget* GetLobbyWindow() override { return &window; }
    // Notes the id and then forwards it, so the base class still drops the child from its own
    // records.
    void RemoveChildId(std::uint32_t id) override {
        removed.push_back(id);
        CBasicLobby::RemoveChildId(id);
    }

    QWidget window;
    int logins = 0;
    bool loginStarted = true;
    std::vector<std::uint32_t> removed;
};

// A table window of the tournament as far as its lobby sees it.
struct TableLog {
    // Kept in order with repeats, so a table closed and opened again appears twice; `connections`
    // holds just the latest connection per table id.
    std::vector<int> opened;
    std::vector<std::pair<int, int>> closed; // table id, code
    std::map<int, CGameConnection*> connections;
    // Makes a table ignore any close except one with code -1.
    bool refuse = false;
};

// Widget, child window and dialog in one object, which is why GetFakeDlg and GetChildWindow both
// return it. The log is held by reference and belongs to the fixture, which has to outlive the
// table.
class FakeTable : public QWidget, public CBasicChildWindow, public CFakeDlg {
public:
    FakeTable(int id, CBasicLobby& owner, TableLog& log)
        : CBasicChildWindow(&owner), m_id(id), m_log(log) {}
    CFakeDlg* GetFakeDlg() override { return this; }
    QWidget* GetChildWindow() override { return this; }
    // Deletes itself, so a table has to come from `new`, as the factory in SetUp makes it.
    void Destroy() override { delete this; }
    void Login(const std::string&, const std::string&) override {}
    void Logout() override {}
    void BeginLoginWait() override {}
    bool IsSeated() override { return false; }
    CGameConnection* GetConnection() override { return nullptr; }
    void EndLoginWait(bool) override {}
    // Logs the attempt before deciding, so refused closes are in the log too. Code -1 is the
    // forced close that `refuse` cannot stop.
    void EndDialog(int code) override {
        m_log.closed.emplace_back(m_id, code);
        if (m_log.refuse && code != -1)
            return;
        // The table leaves the owner's children first and is destroyed later: deleting it here
        // would free the object while its own EndDialog is still running.
        hide();
        GetOwnerLobby()->RemoveChildId(static_cast<std::uint32_t>(m_id));
        GetOwnerLobby()->DeferDestroy(this);
    }

private:
    int m_id;
    TableLog& m_log;
};

// What one message box carried, copied by the modal hook so that it can be checked after the box
// has gone.
struct Box {
    std::string text;
    std::string caption;
    unsigned type;
};

// Holds both scripted servers, the owner and the window under test. A test calls StartServers,
// then Open, then ConnectServer if it needs the tournament server, and from there feeds the window
// through Push and PushKind. Open needs the lobby connection that StartServers makes, and the push
// helpers need the window that Open makes.
class TournamentLobby : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_folder.isValid());
        // Points the user configuration folder at the temporary one, so settings of the account
        // running the tests play no part.
        qputenv("XDG_CONFIG_HOME", m_folder.path().toUtf8());
        InitTextConverters();
        TheSkinResources.Load(SKIN_SOURCE_DIR);
        // SetUp runs before each test, but a function-local static is initialised once per
        // process, so Initialize is called a single time. The comma expression merely gives the
        // static a value to hold.
        static const bool resDocument = (TheResProvider.Initialize(), true);
        (void)resDocument;
        TheResProvider.Load(std::string(SKIN_SOURCE_DIR) + "res.xml");
        {
            // The login name is shared with other threads through the session values, so it is set
            // under their lock, held no longer than this block.
            CCriticalSectionLock lock(&SessionValuesLock);
            CurrentLogin = "alice";
        }
        // Stands in for the real table windows. The lambda captures the fixture, so TearDown has
        // to take it out again before the fixture goes.
        CTournamentLobbyDlg::SetTableFactory(
            [this](const Poker::CTableInfo& table, CBasicLobby& owner, CGameConnection* c, int) {
                m_tables.opened.push_back(table.id);
                m_tables.connections[table.id] = c;
                return new FakeTable(table.id, owner, m_tables);
            });
        // Answers each box at once instead of waiting for a person: it records the texts, ends the
        // box with m_answer and then runs m_onBox, if set, before control returns to the code that
        // asked.
        CWindowCore::SetModalHook([this](const CModalView& view) {
            m_boxes.push_back({view.text, view.caption, view.type});
            EndDialog(view.handle, m_answer);
            if (m_onBox)
                m_onBox();
        });
    }
    // The order matters: the hooks that capture the fixture go first, then the window, then the
    // connections and their threads, and the servers and sockets those threads use go last.
    void TearDown() override {
        CWindowCore::SetModalHook({});
        CTournamentLobbyDlg::SetTableFactory({});
        if (m_lobby) {
            // A test may have left tables refusing; the plain close below would then leave the
            // window open.
            m_tables.refuse = false;
            if (m_lobby->IsWindow())
                m_lobby->EndDialog(IDCANCEL);
            // Closing only queues the window for destruction. This call carries it out while the
            // connections still exist.
            m_owner.DestroyPendingChildren();
        }
        // The global clock is reset before the fixture's destructor frees the manual one it points
        // to.
        if (m_clock)
            SetClock(nullptr);
        m_sink.DetachAll();
        // Detaching starts no wait of its own here, so the threads are given up to five seconds to
        // end before the servers are taken down.
        EXPECT_TRUE(CGameConnection::WaitForAllThreads(5s));
        m_lobbyServer.reset();
        m_gameServer.reset();
        CleanupSockets();
        TheSkinResources.Release();
    }

    std::string Path(const char* name) const {
        return (m_folder.path() + "/" + name).toStdString();
    }

    // Starts both servers; the lobby names the tournament server at ip.
    void StartServers(const std::string& ip, TestServer::CScenario lobby = {},
                      TestServer::CScenario game = {}) {
        using namespace TestServer;
        // Each tournament server answers a login with result code 2, the code
        // RegisterAfterTheLoginAsksWithoutAnotherClick pushes for a login that succeeded.
        game.OnRequest("Login", {Send("Result", {{"resultCode", 2}, {"text", "1001"}})});
        // Started before the lobby's script is completed, because the port it listens on goes into
        // the "TournamentServer" answer below.
        m_gameServer = std::make_unique<CTestServer>(std::move(game));
        m_gameServer->Start();
        lobby.OnRequest("GetTournamentServer",
                        {Send("TournamentServer", {{"tournamentId", TournamentId},
                                                   {"ip", ip},
                                                   {"port", int{m_gameServer->Port()}}})});
        m_lobbyServer = std::make_unique<CTestServer>(std::move(lobby));
        m_lobbyServer->Start();
        // Both servers' CA certificates go into one file, so that a connection to either can be
        // verified. The stream is closed before StartupSockets gets the path; otherwise part of
        // the text could still sit in its buffer.
        std::ofstream ca(Path("ca.pem"));
        ca << m_lobbyServer->Certificate().CaPem() << m_gameServer->Certificate().CaPem();
        ca.close();
        StartupSockets(true, false, Path("ca.pem"));
        // The interval is given in seconds: the window reports 20 as 20000 milliseconds. The
        // temporary stream is flushed and closed at the end of this statement, before any window
        // reads the file.
        std::ofstream(Path("Client.ini")) << "[Settings]\nTournamentTablesUpdateInterval=20\n";
        // The last argument is 1, the cookie that the tests pass when they push lobby events;
        // events of the tournament server are pushed with 2.
        m_lobbyConnection =
            CGameConnection::GetOrCreate("127.0.0.1", m_lobbyServer->Port(), &m_sink, 1);
        ASSERT_TRUE(PumpUntil([&] { return m_lobbyConnection->IsConnected(); }));
    }

    // The window is made with `new` because its owner deletes it. The checks here are EXPECT, not
    // ASSERT, since a fatal assertion can only be used in a function returning void.
    CTournamentLobbyDlg& Open(int state, bool startConfirmed = false, bool confirm = false) {
        Poker::CTournamentInfo info;
        info.id = TournamentId;
        info.name = "Sunday";
        info.state = state;
        info.ttype = 'S';
        info.buyIn = 1000;
        m_lobby = new CTournamentLobbyDlg(info, &m_owner, m_lobbyConnection, nullptr,
                                          startConfirmed, confirm, Path("Client.ini"));
        EXPECT_TRUE(m_lobby->Create());
        m_lobby->show();
        return *m_lobby;
    }

    // Runs the Qt event loop until the condition holds, or gives up after five seconds and returns
    // false. The condition is tested first, so one that already holds processes no events. Time
    // comes from steady_clock, so a test that has installed the manual clock still times out.
    static bool PumpUntil(const std::function<bool()>& done) {
        const auto end = std::chrono::steady_clock::now() + 5s;
        while (!done()) {
            if (std::chrono::steady_clock::now() > end)
                return false;
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        }
        return true;
    }

    // Waits until the server has read `count` requests of the type.
    // A count above what arrives waits briefly: the test then shows that
    // nothing more came.
    static std::vector<TestServer::SReceivedMessage> Requests(TestServer::CTestServer& server,
                                                              int type, std::size_t count = 1,
                                                              std::chrono::milliseconds wait = 5s) {
        // The predicate can run many times while records arrive, so it starts from an empty list
        // each time; otherwise earlier messages would be counted again. After a timeout the
        // messages found so far are returned, which is why callers check the size.
        std::vector<TestServer::SReceivedMessage> found;
        server.Log().WaitUntil(
            [&](const TestServer::CTrafficLog::Records& records) {
                found.clear();
                for (const auto& record : records)
                    for (const auto& message : record.messages)
                        if (message.typeId == type)
                            found.push_back(message);
                return found.size() >= count;
            },
            count == 0 ? 200ms : wait);
        return found;
    }

    // Queues the message as its connection would and lets the window handle
    // everything queued.
    void Push(CGameConnection* connection, int cookie, std::unique_ptr<Poker::CMessage> message) {
        // The arguments are the ones a connection's own thread would supply; going through
        // PushEvent keeps the test on the same queue and handler as real traffic.
        m_lobby->PushEvent(ConnectionEventKind::Message, connection, cookie, std::move(message),
                           {});
        Drain();
    }
    // For connection events without a message, such as Connected and Disconnected. The real socket
    // is not touched.
    void PushKind(CGameConnection* connection, int cookie, ConnectionEventKind kind) {
        m_lobby->PushEvent(kind, connection, cookie, nullptr, {});
        Drain();
    }
    // Runs until the queue is empty, so events added while one is handled are handled as well.
    // Each message is released after its handler. OnIdle comes once at the end, because the
    // buttons are worked out at idle time and the checks that follow would otherwise see their
    // earlier state.
    void Drain() {
        CPkConnectionEvent event;
        while (m_lobby->PopEvent(event)) {
            m_lobby->OnConnectionEvent(event);
            event.DeleteMessage();
        }
        m_lobby->OnIdle();
    }

    std::unique_ptr<Poker::CMessage> Make(int type) const {
        return m_lobbyConnection->CreateMessage(type);
    }
    // The cash range grows with the id so that rows differ: table 2 gets 1800 to 5000.
    static Poker::CTableInfo Table(int id, int players) {
        Poker::CTableInfo table;
        table.id = id;
        table.tour = TournamentId;
        table.players = players;
        table.seats = 6;
        table.minCash = 900 * id;
        table.maxCash = 2500 * id;
        return table;
    }
    // A place of -1 is a player still in, otherwise the 0-based finishing place. placeTo equals
    // place, so no player made here shares a range.
    static Poker::CPlayerInTournamentInfo Player(int id, const char* nick, int cash, int place) {
        Poker::CPlayerInTournamentInfo player;
        player.id = id;
        player.nick = nick;
        player.cash = cash;
        player.place = place;
        player.placeTo = place;
        return player;
    }
    // Builds the tournament information as either server sends it. `seated` is separate from the
    // player list: the entrants come from the list's size, the seated count from the argument, so
    // a test can have 5 entrants with 17 seated.
    std::unique_ptr<Poker::CMessage>
    Info(int state, const std::vector<Poker::CTableInfo>& tables,
         const std::vector<Poker::CPlayerInTournamentInfo>& players, int seated) const {
        auto message = Make(Msg::LobbyTournamentInfo);
        auto& info = message->Record<Poker::CTournamentInfoEx>("info");
        info.id = TournamentId;
        info.name = "Sunday";
        info.state = state;
        info.ttype = 'S';
        info.buyIn = 1000;
        info.entryFee = 100;
        info.entrants = static_cast<int>(players.size());
        info.players = seated;
        info.maxPl = 60;
        info.start = "2026-12-27 20:00:00";
        info.level = 1;
        for (const auto& table : tables)
            message->List<Poker::CTableInfo>("tables").Add(table);
        for (const auto& player : players)
            message->List<Poker::CPlayerInTournamentInfo>("players").Add(player);
        return message;
    }
    std::unique_ptr<Poker::CMessage> Seated(int tableId) const {
        auto message = Make(Msg::TournamentSeatedDown);
        message->SetInt("tournamentId", TournamentId);
        message->Record<Poker::CTableInfo>("info") = Table(tableId, 6);
        return message;
    }
    // `request` is the id of the message being answered. Passing the pending request's id settles
    // that request, while a number such as 12345 stands for an answer to something the window did
    // not send.
    std::unique_ptr<Poker::CMessage> Result(std::uint32_t request, int code,
                                            const char* text = "") const {
        auto message = Make(Msg::Result);
        message->SetInt("srcMsgId", static_cast<int>(request));
        message->SetInt("resultCode", code);
        message->SetString("text", text);
        return message;
    }

    // Null until the tournament server has been named, so waits test the pointer before asking it
    // anything. The window must have been opened.
    CGameConnection* Server() const { return m_lobby->GetConnection(); }
    // The tournament server named and connected.
    void ConnectServer() {
        // Being connected is not enough: the window is still busy with its first requests. The
        // second wait lets those finish, so a test starts from a window that is not busy; its own
        // outcome is not checked here.
        ASSERT_TRUE(PumpUntil([&] { return Server() && Server()->IsConnected(); }));
        PumpUntil([&] { return !m_lobby->IsBusy(); });
    }
    bool Visible(int id) { return m_lobby->Button(id)->isVisible(); }
    bool Enabled(int id) { return m_lobby->Button(id)->isEnabled(); }

    QTemporaryDir m_folder;
    std::unique_ptr<TestServer::CTestServer> m_lobbyServer;
    std::unique_ptr<TestServer::CTestServer> m_gameServer;
    NullSink m_sink;
    CGameConnection* m_lobbyConnection = nullptr;
    OwnerLobby m_owner;
    CTournamentLobbyDlg* m_lobby = nullptr; // deleted by its owner's idle time
    TableLog m_tables;
    std::vector<Box> m_boxes;
    // Boxes are answered Yes unless a test sets this before the box appears.
    int m_answer = IDYES;
    std::function<void()> m_onBox; // runs inside the box's loop
    // Set only by a test that drives timers by hand; while it is empty, TearDown leaves the clock
    // alone.
    std::unique_ptr<CManualClock> m_clock;
};

// An empty address names no server: the window stays without one and
// without the wait cursor.
TEST_F(TournamentLobby, DiscoveryWithoutAnAddressLeavesNoServerAndNoWait) {
    StartServers("");
    CTournamentLobbyDlg& lobby = Open('G');
    // The wait starts with the window itself, before any answer can have been processed, since no
    // events have been pumped yet.
    EXPECT_TRUE(lobby.IsWaiting());
    ASSERT_EQ(Requests(*m_lobbyServer, Msg::GetTournamentServer).size(), 1u);
    EXPECT_EQ(Requests(*m_lobbyServer, Msg::GetTournamentServer)[0].fields.at("tournamentId"),
              "77");
    // State 'G' is not a running one, so the information is asked of the lobby server alongside
    // the server's address.
    EXPECT_EQ(Requests(*m_lobbyServer, Msg::GetLobbyTournamentInfo).size(), 1u);
    ASSERT_TRUE(PumpUntil([&] { return !lobby.IsWaiting(); }));
    EXPECT_EQ(lobby.GetConnection(), nullptr);
    EXPECT_FALSE(lobby.IsBusy());
    EXPECT_FALSE(lobby.IsWaitCursorShown());
    EXPECT_EQ(lobby.GetRefreshInterval(), 20000u);
}

// With an address that answers, the wait for the lobby passes to the tournament server and ends
// once that server is connected and its first requests are done.
TEST_F(TournamentLobby, DiscoveryConnectsTheTournamentServerAndEndsTheWaitThere) {
    StartServers("127.0.0.1");
    CTournamentLobbyDlg& lobby = Open('R');
    ConnectServer();
    EXPECT_FALSE(lobby.IsWaiting());
    EXPECT_FALSE(lobby.IsBusy());
    // Running: the information comes from the tournament server.
    EXPECT_EQ(Requests(*m_gameServer, Msg::GetLobbyTournamentInfo).size(), 1u);
}

// The nick in another letter case is the logged-in player: unregister shows;
// the server's refusal comes in a box.
TEST_F(TournamentLobby, RegisteredInAnotherCaseShowsUnregisterAndARefusal) {
    using namespace TestServer;
    // Any result other than the expected success would do for a refusal; here it is code 1 with a
    // text that has to reach the box unchanged.
    CScenario lobbyScript;
    lobbyScript.OnRequest("UnregisterInTournament",
                          {Send("Result", {{"resultCode", 1}, {"text", "Too late"}})});
    StartServers("", std::move(lobbyScript));
    // Set before the window opens, so the title and the registration buttons are worked out for a
    // logged-in player.
    m_lobbyConnection->Session().SetLoggedIn();
    CTournamentLobbyDlg& lobby = Open('G');
    PumpUntil([&] { return !lobby.IsWaiting(); });
    Push(m_lobbyConnection, 1,
         Info('G', {}, {Player(5, "ALICE", 0, -1), Player(6, "bob", 0, -1)}, 0));
    EXPECT_TRUE(lobby.IsRegistered());
    EXPECT_TRUE(Visible(IDC_TOURN_UNREGISTER));
    EXPECT_FALSE(Visible(IDC_TOURN_REGISTER));
    EXPECT_FALSE(Visible(IDC_TOURN_TAKE_SEAT));
    // Enabling takes more than being registered: the lobby must be connected, nothing awaited, the
    // tournament not private and the players received, which the pushed information provides.
    EXPECT_TRUE(Enabled(IDC_TOURN_UNREGISTER));
    EXPECT_NE(lobby.windowTitle().toStdString().find("(Logged in as alice)"), std::string::npos);

    lobby.Dispatch(WM_COMMAND, MakeWParam(IDC_TOURN_UNREGISTER, BN_CLICKED));
    ASSERT_EQ(m_boxes.size(), 1u);
    EXPECT_EQ(m_boxes[0].caption, "Tournament Registration");
    // rfind with position 0 can only match at the start, so this is a prefix check; the rest of
    // the question is left open.
    EXPECT_EQ(
        m_boxes[0].text.rfind("Are you sure you want to unregister from the \"Sunday\" (#77)", 0),
        0u);
    EXPECT_EQ(m_boxes[0].type, MB_YESNO | MB_ICONQUESTION);
    EXPECT_TRUE(lobby.IsWaiting());
    ASSERT_EQ(Requests(*m_lobbyServer, Msg::UnregisterInTournament).size(), 1u);
    // The first box was the question. The second appears when the server's answer arrives through
    // the event loop, so it has to be waited for.
    ASSERT_TRUE(PumpUntil([&] { return m_boxes.size() == 2; }));
    EXPECT_EQ(m_boxes[1].caption, "Lobby Server");
    EXPECT_EQ(m_boxes[1].text, "Too late");
    EXPECT_EQ(m_boxes[1].type, MB_ICONERROR);
    EXPECT_FALSE(lobby.IsWaiting());
    EXPECT_EQ(lobby.GetLobbyPendingRequest(), nullptr);
}

// Logged out, register asks for the login; once it succeeds the question
// comes by itself.
TEST_F(TournamentLobby, RegisterAfterTheLoginAsksWithoutAnotherClick) {
    StartServers("");
    CTournamentLobbyDlg& lobby = Open('G');
    PumpUntil([&] { return !lobby.IsWaiting(); });
    lobby.Dispatch(WM_COMMAND, MakeWParam(IDC_TOURN_REGISTER, BN_CLICKED));
    EXPECT_EQ(m_owner.logins, 1);
    EXPECT_TRUE(m_boxes.empty());
    ASSERT_TRUE(lobby.HasLobbyPendingCommand());
    m_lobbyConnection->Session().SetLoggedIn();
    // The answer is No, so the question can be seen to appear while no registration is sent.
    m_answer = IDNO;
    // The session is marked logged in first, and then the login's result arrives. Its request id
    // matches nothing the window sent, so it is the code 2 and the session that release the
    // command.
    Push(m_lobbyConnection, 1, Result(12345, 2));
    EXPECT_FALSE(lobby.HasLobbyPendingCommand());
    ASSERT_TRUE(PumpUntil([&] { return !m_boxes.empty(); }));
    EXPECT_EQ(m_boxes[0].caption, "Tournament Registration");
    EXPECT_EQ(Requests(*m_lobbyServer, Msg::RegisterInTournament, 0).size(), 0u);
}

// A refused login forgets the command; the wait the main lobby began ends.
TEST_F(TournamentLobby, EndLoginWaitClearsTheFlagsItsBeginSet) {
    StartServers("");
    CTournamentLobbyDlg& lobby = Open('G');
    PumpUntil([&] { return !lobby.IsWaiting(); });
    lobby.Dispatch(WM_COMMAND, MakeWParam(IDC_TOURN_REGISTER, BN_CLICKED));
    // Called directly, as the main lobby would do while its login is running. The wait cursor has
    // to show now for the check after the end to mean anything.
    lobby.BeginLoginWait();
    EXPECT_TRUE(lobby.IsWaitCursorShown());
    lobby.EndLoginWait(true);
    EXPECT_FALSE(lobby.HasLobbyPendingCommand());
    EXPECT_FALSE(lobby.IsWaiting());
    EXPECT_FALSE(lobby.IsWaitCursorShown());
}

// An accepted invitation: as soon as the tournament server is connected and
// logged in, the confirmation goes out without a question.
TEST_F(TournamentLobby, AcceptedInvitationConfirmsOnceLoggedInWithoutAQuestion) {
    StartServers("127.0.0.1");
    // The two flags are the confirmed start and the wish to confirm as soon as the server is
    // there.
    CTournamentLobbyDlg& lobby = Open('R', true, true);
    ConnectServer();
    // The login is put into the session before the message is pushed, so the window handles that
    // message with the server already logged in.
    Server()->Session().SetLoggedIn();
    Push(Server(), 2, Info('R', {Table(1, 4)}, {Player(5, "alice", 100, -1)}, 4));
    EXPECT_TRUE(m_boxes.empty());
    const auto confirms = Requests(*m_gameServer, Msg::TournamentConfirm);
    ASSERT_EQ(confirms.size(), 1u);
    EXPECT_EQ(confirms[0].fields.at("tournamentId"), "77");
    EXPECT_TRUE(lobby.IsBusy());
    // The answer names the confirmation's own message id, which ends the busy state and clears the
    // wish to confirm.
    Push(Server(), 2, Result(lobby.GetServerPendingRequest()->MessageId(), 0));
    EXPECT_FALSE(lobby.GetConfirmWhenConnected());
    EXPECT_FALSE(lobby.IsBusy());
    // Nothing more is confirmed on later messages.
    Push(Server(), 2, Info('R', {Table(1, 4)}, {Player(5, "alice", 100, -1)}, 4));
    // Asks for two requests and waits only 300 milliseconds; finding one shows that the second
    // information message confirmed nothing.
    EXPECT_EQ(Requests(*m_gameServer, Msg::TournamentConfirm, 2, 300ms).size(), 1u);
}

// Seating moves the player's table window: the previous one closes without
// a question; a table reached by "GoToTable" only comes to the front.
TEST_F(TournamentLobby, SeatingReplacesTheCurrentTableWindow) {
    StartServers("127.0.0.1");
    CTournamentLobbyDlg& lobby = Open('R');
    ConnectServer();
    Push(Server(), 2, Seated(1));
    Push(Server(), 2, Seated(2));
    EXPECT_EQ(m_tables.opened, (std::vector<int>{1, 2}));
    // Code -1 is the forced close, so the table could not have refused it.
    EXPECT_EQ(m_tables.closed, (std::vector<std::pair<int, int>>{{1, -1}}));
    EXPECT_EQ(m_tables.connections[2], Server());
    Push(Server(), 2, Seated(2)); // the same table again: closed and opened anew
    EXPECT_EQ(m_tables.opened, (std::vector<int>{1, 2, 2}));
    EXPECT_EQ(lobby.GetCurrentTableId(), 2);

    // Table 3 through the list: "SelectTable", answered by "GoToTable".
    Push(Server(), 2, Info('R', {Table(2, 6), Table(3, 5)}, {}, 11));
    // Row 1 is table 3, as the list holds tables 2 and 3 in that order.
    lobby.TablesList().Window()->SelectRow(1);
    lobby.Dispatch(WM_COMMAND, MakeWParam(IDC_TOURN_GOTO, BN_CLICKED));
    EXPECT_TRUE(lobby.IsBusy());
    const auto selects = Requests(*m_gameServer, Msg::SelectTable);
    ASSERT_EQ(selects.size(), 1u);
    EXPECT_EQ(selects[0].fields.at("tableId"), "3");
    auto go = Make(Msg::GoToTable);
    go->Record<Poker::CTableInfo>("info") = Table(3, 5);
    Push(Server(), 2, std::move(go));
    EXPECT_EQ(m_tables.opened, (std::vector<int>{1, 2, 2, 3}));
    EXPECT_FALSE(lobby.IsBusy());
    EXPECT_EQ(lobby.TablesList().Window()->Model().RowColorOf(1), QColor(0, 0, 255));
    // Seated at table 3, whose window is open: the current table (2) closes,
    // table 3 comes forward and is not the lobby's to close at the next
    // seating.
    Push(Server(), 2, Seated(3));
    EXPECT_FALSE(lobby.IsCurrentTableOpen());
    // Closed so far: table 1 for the move to 2, table 2 for its own reopening, and table 2 again
    // for the move to 3. The next seating adds nothing, because no table is the current one by
    // then.
    EXPECT_EQ(m_tables.closed.size(), 3u);
    Push(Server(), 2, Seated(4));
    EXPECT_EQ(m_tables.closed.size(), 3u);
    EXPECT_EQ(m_tables.opened.back(), 4);
    // Table 3 is still a child of the lobby although the player has moved on to table 4.
    EXPECT_EQ(lobby.GetChildren().count(3), 1u);
}

// Sent by the server, the seating reaches the window from the connection's
// thread by a hand-over, and the table opens on that connection.
TEST_F(TournamentLobby, SeatingFromTheServerOpensItsTableThroughTheHandOver) {
    // The script takes a record as the hex of its saved bytes, two digits each: a byte of 10
    // becomes "0a". The loop variable is unsigned, so bytes of 0x80 and above do not widen to
    // negative numbers, and `digits` has room for two digits and the terminating zero.
    std::ostringstream wire;
    Table(5, 6).Save(wire);
    std::string hex;
    for (unsigned char byte : wire.str()) {
        char digits[3];
        std::snprintf(digits, sizeof digits, "%02x", byte);
        hex += digits;
    }
    TestServer::CScenario game;
    // Sent without waiting for a request, so nothing in this test calls Push: the table can only
    // open through the real connection and the event loop.
    game.After(0ms, {TestServer::Send("TournamentSeatedDown", {{"tournamentId", TournamentId},
                                                               {"info", {{"wire", hex}}}})});
    StartServers("127.0.0.1", {}, std::move(game));
    CTournamentLobbyDlg& lobby = Open('R');
    ASSERT_TRUE(PumpUntil([&] { return !m_tables.opened.empty(); }));
    EXPECT_EQ(m_tables.opened, (std::vector<int>{5}));
    EXPECT_EQ(m_tables.connections[5], lobby.GetConnection());
    EXPECT_EQ(lobby.GetCurrentTableId(), 5);
}

// Each table's game state sets its own count; the tournament's seated
// players stay the sum, so the information is not asked again.
TEST_F(TournamentLobby, GameStatesOfTwoTablesDoNotFloodInformationRequests) {
    StartServers("127.0.0.1");
    CTournamentLobbyDlg& lobby = Open('R');
    ConnectServer();
    std::vector<Poker::CPlayerInTournamentInfo> players;
    for (int i = 0; i < 8; ++i)
        players.push_back(Player(10 + i, "p", 1000, -1));
    // The numbers agree on purpose: 3 and 5 seated make the 8 players of the tournament.
    Push(Server(), 2, Info('R', {Table(1, 3), Table(2, 5)}, players, 8));
    const std::size_t before = Requests(*m_gameServer, Msg::GetLobbyTournamentInfo).size();
    // The two tables take turns for three rounds. Were one table's 3 or 5 taken for the whole
    // tournament, it would differ from 8 on each message and could bring a new request each time.
    for (int round = 0; round < 3; ++round)
        for (const auto& [table, seated] : {std::pair{1, 3}, std::pair{2, 5}}) {
            auto state = Make(Msg::GameState);
            auto& game = state->Record<Poker::CClientGameState>("gameState");
            game.tableId = table;
            game.seats.resize(6);
            for (int s = 0; s < seated; ++s)
                game.seats[static_cast<std::size_t>(s)].playerId = 100 + s;
            Push(Server(), 2, std::move(state));
        }
    EXPECT_EQ(lobby.GetPlayers().size(), 8u);
    EXPECT_EQ(lobby.GetTournament().players, 8);
    // Waits briefly for one request more than before, so the check holds only if none of the six
    // game states caused one.
    EXPECT_EQ(Requests(*m_gameServer, Msg::GetLobbyTournamentInfo, before + 1, 300ms).size(),
              before);
}

// The tournament server's drop keeps its connection, which reconnects by
// itself: a later seating opens its table on it.
TEST_F(TournamentLobby, ServerDropKeepsTheConnectionForTheNextSeating) {
    StartServers("127.0.0.1");
    CTournamentLobbyDlg& lobby = Open('R');
    ConnectServer();
    Push(Server(), 2, Info('R', {Table(1, 3)}, {}, 3));
    CGameConnection* server = Server();
    // Stands for a request outstanding when the server drops; the drop has to end it, as no answer
    // will come.
    lobby.BeginBusy();
    // Only the event is queued; the socket stays up. That is why the request sent after the
    // Connected event below still reaches the server and can be counted.
    PushKind(server, 2, ConnectionEventKind::Disconnected);
    EXPECT_EQ(lobby.GetConnection(), server);
    EXPECT_FALSE(lobby.IsBusy());
    EXPECT_TRUE(lobby.GetTables().empty());
    EXPECT_EQ(lobby.Label(IDC_TOURN_TABLES)->GetText(), "");
    PushKind(server, 2, ConnectionEventKind::Connected);
    // One request from the first connection and one from the reconnection.
    EXPECT_EQ(Requests(*m_gameServer, Msg::GetLobbyTournamentInfo, 2).size(), 2u);
    Push(server, 2, Seated(9));
    ASSERT_EQ(m_tables.opened, (std::vector<int>{9}));
    EXPECT_EQ(m_tables.connections[9], server);
}

// The lobby's script has no answer to a registration, so after the Yes the request stays pending
// until the drop. The drop ends the wait and forgets the request, but the window keeps its lobby
// connection.
TEST_F(TournamentLobby, LobbyDropEndsAPendingRegistration) {
    StartServers("");
    m_lobbyConnection->Session().SetLoggedIn();
    CTournamentLobbyDlg& lobby = Open('G');
    PumpUntil([&] { return !lobby.IsWaiting(); });
    lobby.Dispatch(WM_COMMAND, MakeWParam(IDC_TOURN_REGISTER, BN_CLICKED));
    ASSERT_TRUE(lobby.IsWaiting());
    ASSERT_NE(lobby.GetLobbyPendingRequest(), nullptr);
    PushKind(m_lobbyConnection, 1, ConnectionEventKind::Disconnected);
    EXPECT_FALSE(lobby.IsWaiting());
    EXPECT_EQ(lobby.GetLobbyPendingRequest(), nullptr);
    EXPECT_EQ(lobby.GetLobbyConnection(), m_lobbyConnection);
}

// The lobby server going down while the question is open closes the window
// under it: the Yes that follows sends nothing.
TEST_F(TournamentLobby, AYesAfterTheWindowClosedInsideTheQuestionSendsNothing) {
    StartServers("");
    m_lobbyConnection->Session().SetLoggedIn();
    CTournamentLobbyDlg& lobby = Open('G');
    PumpUntil([&] { return !lobby.IsWaiting(); });
    // Runs after the Yes has been given but before the asking code gets control back, so that code
    // resumes with a window that has already closed.
    m_onBox = [this] { Push(m_lobbyConnection, 1, Make(Msg::ServerDown)); };
    lobby.Dispatch(WM_COMMAND, MakeWParam(IDC_TOURN_REGISTER, BN_CLICKED));
    ASSERT_EQ(m_boxes.size(), 1u);
    EXPECT_FALSE(lobby.IsWindow());
    EXPECT_FALSE(lobby.IsWaiting());
    EXPECT_EQ(lobby.GetLobbyPendingRequest(), nullptr);
    EXPECT_EQ(Requests(*m_lobbyServer, Msg::RegisterInTournament, 1, 300ms).size(), 0u);
}

// The lobby server going down closes the tournament lobby and its tables
// without a question; a table that keeps its player keeps a plain close from
// closing the lobby.
TEST_F(TournamentLobby, LobbyServerDownClosesItAndItsTables) {
    StartServers("127.0.0.1");
    CTournamentLobbyDlg& lobby = Open('R');
    ConnectServer();
    Push(Server(), 2, Seated(1));
    m_tables.refuse = true;
    // The plain close asks the table first; its refusal has to leave the window and its server
    // connection as they were.
    lobby.EndDialog(IDCANCEL);
    EXPECT_TRUE(lobby.IsWindow());
    EXPECT_NE(lobby.GetConnection(), nullptr);
    Push(m_lobbyConnection, 1, Make(Msg::ServerDown));
    EXPECT_TRUE(m_boxes.empty());
    EXPECT_EQ(m_tables.closed.back(), (std::pair<int, int>{1, -1}));
    EXPECT_FALSE(lobby.IsWindow());
    // The window is listed with its owner under the tournament's id, and is removed at once while
    // its destruction is only queued.
    EXPECT_EQ(m_owner.removed, (std::vector<std::uint32_t>{TournamentId}));
    EXPECT_TRUE(m_owner.HasPendingDestroy());
}

// Details and player tables wait half a second and only while the window
// is in front; the refresh restarts with its interval.
TEST_F(TournamentLobby, TimersAskForDetailsAndPlayerTablesOfTheSelection) {
    StartServers("127.0.0.1");
    // Installed before the window opens, so that the timers the window sets run on this clock and
    // move only by Advance.
    m_clock = std::make_unique<CManualClock>(1000);
    CManualClock& clock = *m_clock;
    SetClock(&clock);
    CTournamentLobbyDlg& lobby = Open('R');
    ConnectServer();
    Push(Server(), 2, Info('R', {Table(1, 3), Table(2, 5)}, {Player(5, "a", 1, -1)}, 8));
    // Selecting in either list goes through the same details timer, so one wait of 500
    // milliseconds covers both requests.
    lobby.TablesList().Window()->SelectRow(1);
    lobby.ResultsList().Window()->SelectRow(0);
    EXPECT_EQ(clock.IntervalOf(CTimerKey{lobby.CWindowCore::Handle(), IDT_TOURNAMENT_DETAILS}),
              500u);
    // The requests are made only for a window in front, so it has to be active before the clock
    // moves.
    lobby.activateWindow();
    QApplication::setActiveWindow(&lobby);
    PumpUntil([&] { return lobby.isActiveWindow(); });
    clock.Advance(500);
    const auto states = Requests(*m_gameServer, Msg::GetTableState);
    ASSERT_EQ(states.size(), 1u);
    EXPECT_EQ(states[0].fields.at("tableId"), "2");
    ASSERT_EQ(Requests(*m_gameServer, Msg::GetPlayerTables).size(), 1u);
    // The details timer has stopped after firing once; the refresh timer goes on with the 20
    // seconds from the settings file.
    EXPECT_FALSE(clock.IntervalOf(CTimerKey{lobby.CWindowCore::Handle(), IDT_TOURNAMENT_DETAILS})
                     .has_value());
    EXPECT_EQ(clock.IntervalOf(CTimerKey{lobby.CWindowCore::Handle(), IDT_TOURNAMENT_REFRESH}),
              20000u);
}

// A shorter list keeps a selection on its last row and asks for its details
// again; "Rank" of a running tournament sorts by chips, ascending however
// often it is clicked; a closed table leaves the list.
TEST_F(TournamentLobby, ListsKeepTheirSelectionAndSortAscending) {
    StartServers("127.0.0.1");
    CTournamentLobbyDlg& lobby = Open('R');
    ConnectServer();
    const std::vector<Poker::CPlayerInTournamentInfo> players{
        Player(1, "c", 300, -1), Player(2, "a", 100, -1), Player(3, "b", 200, 3)};
    Push(Server(), 2, Info('R', {Table(1, 3), Table(2, 5), Table(3, 6)}, players, 14));
    CListView& tables = *lobby.TablesList().Window();
    // Row 2 is table 3, which is missing from the next list. With two rows left, the selection
    // moves to row 1.
    tables.SelectRow(2);
    Push(Server(), 2, Info('R', {Table(1, 3), Table(2, 5)}, players, 8));
    EXPECT_EQ(tables.SelectedRow(), 1);
    EXPECT_TRUE(lobby.HasTimer(IDT_TOURNAMENT_DETAILS));
    // By chips the order is 100, 200, 300, hence ids 2, 3, 1. Player 3 has a finishing place but
    // still sorts by chips, and a second click does not reverse the list.
    for (int click = 0; click < 2; ++click) {
        lobby.ResultsList().OnColumnClick(2);
        std::vector<int> ids;
        for (const auto& player : lobby.GetPlayers())
            ids.push_back(player.id);
        EXPECT_EQ(ids, (std::vector<int>{2, 3, 1})) << click;
    }
    auto closed = Make(Msg::TableClosed);
    // Table 2 was the selected row 1. Its removal leaves table 1 alone, so the selection moves to
    // row 0.
    closed->SetInt("tableId", 2);
    Push(Server(), 2, std::move(closed));
    ASSERT_EQ(lobby.GetTables().size(), 1u);
    EXPECT_EQ(tables.SelectedRow(), 0);
    EXPECT_TRUE(lobby.GetDetails().empty());
}

// What a player sees of a running tournament; written for a person to look at.
TEST_F(TournamentLobby, RunningTournamentPicture) {
    StartServers("127.0.0.1");
    CTournamentLobbyDlg& lobby = Open('R');
    ConnectServer();
    Push(Server(), 2,
         Info('R', {Table(1, 6), Table(2, 5), Table(3, 6)},
              {Player(5, "alice", 412050, -1), Player(6, "bob", 98000, -1),
               Player(7, "carol", 250000, -1), Player(8, "dave", 0, 9), Player(9, "erin", 0, 8)},
              17));
    // The details shown are those of the selected table, so table 1 is selected before its state
    // arrives.
    lobby.TablesList().Window()->SelectRow(0);
    auto tableState = Make(Msg::TableState);
    tableState->SetInt("tableId", 1);
    for (const char* nick : {"alice", "bob", "carol"}) {
        Poker::CTablePlayerInfo seat;
        seat.PlayerNick = nick;
        seat.cash = 150000;
        tableState->List<Poker::CTablePlayerInfo>("seats").Add(seat);
    }
    Push(Server(), 2, std::move(tableState));
    EXPECT_EQ(lobby.GetDetails().size(), 3u);
    // View u shows, every other view is hidden.
    for (std::size_t v = 0; v < 6; ++v)
        for (auto& label : lobby.ViewLabels(v, true))
            EXPECT_EQ(label.Widget()->isVisible(), v == 3);
    // The information carries level 1, counted from 0, so the second label reads "2". Index 3 is
    // the place of state 'R' in StateViewLayouts.
    EXPECT_EQ(lobby.ViewLabels(3, true)[1].GetText(), "2");
    EXPECT_EQ(lobby.ResultsList().Window()->Model().columnCount(), 3);
    // Row 3 is dave, whose 0-based place 9 is shown as rank 10.
    EXPECT_EQ(lobby.ResultsList().Window()->Model().Text(3, 2).toStdString(), "10");
    EXPECT_TRUE(Visible(IDC_TOURN_TAKE_SEAT));
    EXPECT_FALSE(Visible(IDC_TOURN_REGISTER));
    // The clock timer is dispatched by hand, so the time label is filled without waiting for a
    // tick.
    lobby.Dispatch(WM_TIMER, IDT_TOURNAMENT_CLOCK);
    EXPECT_FALSE(lobby.Label(IDC_TOURN_TIME)->GetText().empty());
    // Lets pending layout and paint events run before the window is saved as a picture.
    QCoreApplication::processEvents();
    EXPECT_TRUE(SaveWindowPng(lobby, TEST_OUTPUT_DIR "/tournament-lobby.png"));
}

} // namespace
