// The table window over the default skin, owned by a test lobby, against
// the scripted server over TLS: the fixtures the table window tests share.
#pragma once

#include "clients/common/dialogs/TableDlg.h"
#include "clients/common/dialogs/boxes/SkinMsgBoxDlg.h"
#include "clients/common/dialogs/seat/SeatCashDlg.h"
#include "clients/common/dialogs/tests/GameStates.h"
#include "net/ClientDataModel.h"
#include "net/CriticalSectionLock.h"
#include "net/GameConnection.h"
#include "net/SessionValues.h"
#include "net/SocketStartup.h"
#include "platform/ui/RecordingSoundPlayer.h"
#include "platform/ui/Screenshot.h"
#include "protocol/ByteOutStream.h"
#include "protocol/Enumerations.h"
#include "protocol/MessageFactory.h"
#include "protocol/TableEvent.h"
#include "protocol/TextConverter.h"
#include "skin/dialogs/BasicLobby.h"
#include "skin/res/ResProvider.h"
#include "tools/testserver/TestServer.h"

#include <QCheckBox>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <regex>

using namespace Platform;
using namespace std::chrono_literals;
using TestServer::SReceivedMessage;

namespace TableWindowTesting {

// Sets up the surroundings in which real table windows are opened, fed and closed without a user.
// The base fixture loads the skin, records and answers modal boxes through a hook, and opens
// windows that a test lobby files and later deletes. Messages reach a window either directly,
// pushed into its event queue and dispatched at once, or from a scripted server through a
// connection. Derived fixtures choose between a connection that is refused and a served one, and
// set the player's id. Setup and teardown must stay in order, because skin, hook and sockets are
// shared by the whole process.
constexpr int TableId = GameStates::TableId;

// The lobby that owns the tables: it files them, hears when one goes and
// deletes the gone ones when asked.
class CTestLobby : public CBasicLobby {
public:
    CTestLobby() { m_window.resize(900, 700); }
    // Closed tables are kept until this call deletes them. It runs in the destructor body, while
    // m_removed and m_window still exist for a table that reports back.
    ~CTestLobby() override { DestroyPendingChildren(); }
    void File(std::uint32_t id, CBasicChildWindow* child) { m_children[id] = child; }
    // Notes the id before the base class acts. Repeated ids are kept, so a size of 1 shows that a
    // table reported its end exactly once.
    void RemoveChildId(std::uint32_t id) override {
        m_removed.push_back(id);
        CBasicLobby::RemoveChildId(id);
    }
    // Counts the requests; answers as loginSent says.
    bool ShowLogin() override {
        ++loginAsked;
        return loginSent;
    }
    int loginAsked = 0;
    bool loginSent = false;
    QWidget* GetLobbyWindow() override { return &m_window; }

    std::vector<std::uint32_t> m_removed;

private:
    QWidget m_window;
};

// The lobby's own sink on the game server, which keeps the connection.
class CQuietSink : public CPkConnectionEventSink {
public:
    // Detaches while the object is still a CQuietSink; after this body the overrides are gone and
    // a late call could no longer reach them.
    ~CQuietSink() override { DetachAll(); }
    void OnConnecting(CGameConnection*) override {}
    void OnConnected(CGameConnection*) override {}
    void OnDisconnected(CGameConnection*) override {}
    void OnMessage(CGameConnection*, const Poker::CMessage&) override {}
    void OnError(CGameConnection*, const std::string&) override {}
};

// A window that keeps the commands posted to it.
class CCommandWindow : public CWindow {
public:
    CCommandWindow() { Create(); }
    ~CCommandWindow() override { DestroyWindow(); }
    std::vector<WPARAM> m_commands;

protected:
    bool ProcessWindowMessage(UINT message, WPARAM wParam, LPARAM, LRESULT& result) override {
        if (message != WM_COMMAND)
            return false;
        // Keeps one entry per command, repeats included, so a test can compare the count before
        // and after an action.
        m_commands.push_back(wParam);
        result = 0;
        return true;
    }
};

// What the boxes showed, and how the test answers them.
struct SBox {
    std::string text, caption;
    unsigned type = 0;
    bool skinned = false;
    bool plain = false; // a message box that shows its text as plain text
};

// Writes two digits per byte, high half first: byte 0x4a gives "4a". The loop variable is unsigned
// because a negative char would index outside the digits.
inline std::string Hex(const std::string& bytes) {
    static const char* const digits = "0123456789abcdef";
    std::string hex;
    for (unsigned char byte : bytes) {
        hex += digits[byte >> 4];
        hex += digits[byte & 15];
    }
    return hex;
}

// Gives one field in its saved byte form as hex, which a scenario passes to the scripted server
// under "wire".
inline std::string FieldWire(Poker::CMessage& message, const char* field) {
    Poker::CByteOutStream out;
    message.Field(field).Save(out);
    return Hex(std::string(out.bytes().begin(), out.bytes().end()));
}

// The id is also the lobby's key, so tables open at the same time need different ids. Tests that
// need another pot type change it on the returned copy.
inline Poker::CTableInfo Table(int id = TableId, int game = 'H', int money = 'R', int seats = 10) {
    Poker::CTableInfo table;
    table.id = id;
    table.name = "Aster";
    table.type = game;
    table.mt = money;
    table.baseStake = 200;
    table.potType = 'F';
    table.seats = seats;
    return table;
}

// A hand under way at seats 0 to 4, the player at seat 2.
inline Poker::CClientGameState MidHand(int tableId = TableId, bool seated = true) {
    Poker::CClientGameState state = GameStates::Playing(5, 1);
    state.tableId = tableId;
    state.gameId = 4711;
    // The turn is at seat 3, not at the player's seat 2, so this state offers the player no
    // buttons; TurnWith moves the turn.
    state.activeIdx = 3;
    state.clientIdx = seated ? 2 : NoIndex;
    state.desk.cards = {48, 37, 22};
    state.desk.pot = 1200;
    for (std::size_t i = 0; i < state.seats.size(); ++i) {
        state.seats[i].cards = i == 2 ? std::vector<int>{51, 47} : std::vector<int>{-1, -1};
        // Bets grow with the seat: 0, 100, 200, 300, 400. The player at seat 2 therefore has 200
        // in front.
        state.seats[i].bet = 100 * static_cast<int>(i);
    }
    return state;
}

class TableWindow : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_folder.isValid());
        // Settings kept under the XDG configuration folder go to this test's temporary folder
        // instead of the user's own.
        qputenv("XDG_CONFIG_HOME", m_folder.path().toUtf8());
        InitTextConverters();
        TheSkinResources.Load(SKIN_SOURCE_DIR);
        auto player = std::make_unique<CRecordingSoundPlayer>();
        // Borrowed pointer, taken before the move hands the player over to the skin resources.
        m_sounds = player.get();
        TheSkinResources.SetSoundPlayer(std::move(player));
        // The static initialiser runs Initialize once per process, however many tests follow; the
        // Load below runs for each test.
        static const bool resDocument = (TheResProvider.Initialize(), true);
        (void)resDocument;
        TheResProvider.Load(std::string(SKIN_SOURCE_DIR) + "res.xml");
        // The flag is shared by all tables in the process, and a test that delivers an error
        // leaves it false.
        TableConnectedFlag = true;
        {
            // A login of an earlier test would make every connect log in.
            CCriticalSectionLock lock(&SessionValuesLock);
            ReloginOnConnect = false;
        }
        CWindowCore::SetModalHook([this](const CModalView& view) { OnBox(view); });
    }
    void TearDown() override {
        // The hook captures this fixture, so it goes first; from here on no box may call into a
        // test that is ending.
        CWindowCore::SetModalHook(nullptr);
        // Tables are closed while the lobby still exists, because closing reports to it. The lobby
        // then deletes them, and the sink lets go of the connection before the wait for the
        // connection threads.
        for (CTableDlg* table : m_open)
            if (table->IsWindow())
                table->Close();
        m_lobby.reset();
        m_sink.reset();
        EXPECT_TRUE(CGameConnection::WaitForAllThreads(5s));
        if (m_server) {
            m_server->Stop();
            CleanupSockets();
        }
        TheSkinResources.Release();
    }

    // Must run before the first connect: the server's certificate authority is written to a file
    // and given to the socket layer, which checks the server against it.
    void StartServer(TestServer::CScenario scenario) {
        m_server = std::make_unique<TestServer::CTestServer>(std::move(scenario));
        m_server->Start();
        const std::string ca = (m_folder.path() + "/ca.pem").toStdString();
        m_server->Certificate().WriteCa(ca);
        StartupSockets(true, false, ca);
    }
    // The game server's connection as the lobby made it; port 1 refuses.
    CGameConnection* Connect(std::uint16_t port) {
        // Short waits keep failing connects quick: two pause steps of 5 ms make about 10 ms.
        CConnectionTimings timings;
        timings.pollSlice = 5ms;
        timings.pauseStep = 5ms;
        timings.connectFailurePauseSteps = 2;
        timings.readFailurePauseSteps = 2;
        timings.writeFailurePauseSteps = 2;
        timings.idleSleep = 1ms;
        return CGameConnection::GetOrCreate("127.0.0.1", port, m_sink.get(), 2, timings);
    }
    // Needs StartServer first for the port. A timeout fails the test but still returns the
    // connection.
    CGameConnection* ConnectToServer() {
        CGameConnection* connection = Connect(m_server->Port());
        EXPECT_TRUE(QTest::qWaitFor([&] { return connection->IsConnected(); }, 5000));
        return connection;
    }

    // The lobby owns the window. The reference stays usable after Close, until
    // DestroyPendingChildren deletes the table.
    CTableDlg& Open(CGameConnection* connection, const Poker::CTableInfo& table = Table(),
                    unsigned tournament = 0) {
        auto* window = new CTableDlg(table, m_lobby.get(), connection, tournament);
        // Filed before Create, because a Create that fails closes the window and reports its id to
        // the lobby.
        m_lobby->File(static_cast<std::uint32_t>(table.id), window);
        EXPECT_TRUE(window->Create());
        window->show();
        m_open.push_back(window);
        return *window;
    }

    // Hands the window a server message as its connection would, after the
    // events queued before it.
    static void Deliver(CTableDlg& table, std::unique_ptr<Poker::CMessage> message) {
        // PushEvent returns the number of the queued event, and Handle processes the queue up to
        // it before returning. The table must still be open, since GetConnection gives null after
        // a close.
        Handle(table, table.PushEvent(ConnectionEventKind::Message, table.GetConnection(), 2,
                                      std::move(message), {}));
    }
    static void DeliverKind(CTableDlg& table, ConnectionEventKind kind, int cookie = 2) {
        Handle(table, table.PushEvent(kind, table.GetConnection(), cookie, nullptr, "lost"));
    }
    static void Handle(CTableDlg& table, std::uint64_t upTo) {
        table.Dispatch(WM_CONNECTION_EVENT, static_cast<WPARAM>(upTo));
    }
    static std::unique_ptr<Poker::CMessage> Make(int typeId) {
        return TheMessageFactory.CreateMessage(nullptr, typeId);
    }
    static std::unique_ptr<Poker::CMessage> State(const Poker::CClientGameState& state) {
        return GameStates::Message(state);
    }
    static std::unique_ptr<Poker::CMessage> Event(int type, const std::string& text,
                                                  int tableId = TableId) {
        auto message = Make(TableMessage::TableEvent);
        auto& event = message->Record<Poker::CTableEvent>("event");
        event.tableId = tableId;
        event.eventType = type;
        event.text = text;
        return message;
    }
    static std::unique_ptr<Poker::CMessage> WithTable(int typeId, int tableId = TableId) {
        auto message = Make(typeId);
        message->SetInt("tableId", tableId);
        return message;
    }

    // Runs while the box is open: it records the box, lets the test act inside it, then answers.
    // The answer is read last, so m_inBox may still change m_answer.
    void OnBox(const CModalView& view) {
        auto* messageBox = dynamic_cast<QMessageBox*>(view.widget);
        SBox box{view.text, view.caption, view.type,
                 dynamic_cast<CSkinMsgBoxDlg*>(view.widget) != nullptr,
                 messageBox && messageBox->textFormat() == Qt::PlainText};
        m_boxes.push_back(box);
        // The hook may replace itself.
        if (const auto inBox = m_inBox)
            inBox(box);
        // What m_inBox did may already have closed the box.
        if (IsWindow(view.handle))
            EndDialog(view.handle, m_answer);
    }

    // The frames of that type the server read, over all connections.
    std::vector<SReceivedMessage> Sent(const std::string& type) const {
        // Copies in the order of connections, then of arrival. Needs a started server.
        std::vector<SReceivedMessage> found;
        for (const auto& record : m_server->Log().Snapshot())
            for (const auto& message : record.messages)
                if (message.typeName == type)
                    found.push_back(message);
        return found;
    }
    // Handles the windows' events meanwhile.
    bool WaitSent(const std::string& type, std::size_t count) const {
        // The count covers the whole test, not what came since the last wait, so callers keep a
        // running total. More than count also ends the wait.
        return QTest::qWaitFor([&] { return Sent(type).size() >= count; }, 5000);
    }

    QTemporaryDir m_folder;
    std::unique_ptr<TestServer::CTestServer> m_server;
    std::unique_ptr<CQuietSink> m_sink = std::make_unique<CQuietSink>();
    std::unique_ptr<CTestLobby> m_lobby = std::make_unique<CTestLobby>();
    std::vector<CTableDlg*> m_open;
    CRecordingSoundPlayer* m_sounds = nullptr;
    std::vector<SBox> m_boxes;
    int m_answer = IDOK;
    std::function<void(const SBox&)> m_inBox;
};

// Tables that never connect: the window's own state, without a server.
class OfflineTable : public TableWindow {
protected:
    void SetUp() override {
        TableWindow::SetUp();
        StartupSockets(true, false, "");
        // The tables get a real connection object with a session, though it never comes up.
        m_connection = Connect(1);
    }
    void TearDown() override {
        TableWindow::TearDown();
        // Comes after the base teardown, which has waited for the threads that use the sockets.
        // With no server, the base does not clean up itself.
        CleanupSockets();
    }
    CGameConnection* m_connection = nullptr;
};

class ServedTable : public TableWindow {};

// --- taking a seat -----------------------------------------------------------

constexpr int OwnId = 901;
constexpr int OtherId = 902;
constexpr int FreeSeat = 7;
constexpr int OwnHeldSeat = 5;
constexpr int OtherHeldSeat = 6;
constexpr int TakenSeat = 1;

// Players at seats 0 to 4, seat 5 held for the player, seat 6 held for
// someone else, the rest free; the player watches unless seated says.
inline Poker::CClientGameState SeatChoice(bool seated = false) {
    Poker::CClientGameState state = MidHand(TableId, seated);
    // Adds empty seats up to number 9; this must precede the writes to seats 5 and 6, which lie
    // beyond the five dealt players.
    state.seats.resize(10);
    state.seats[OwnHeldSeat].playerId = OwnId;
    state.seats[OwnHeldSeat].flags = Poker::CBaseSeat::HeldSeatFlag;
    state.seats[OtherHeldSeat].playerId = OtherId;
    state.seats[OtherHeldSeat].flags = Poker::CBaseSeat::HeldSeatFlag;
    return state;
}

// In window coordinates: a seat at x 100 with width 60 gives x 130.
inline QPoint SeatCentre(CTableDlg& table, int seat) {
    const CGraphicSeat& place = table.TableGraphics().GetSeat(seat);
    return {place.GetX() + place.GetWidth() / 2, place.GetY() + place.GetHeight() / 2};
}

class SeatTaking : public OfflineTable {
protected:
    void SetUp() override {
        OfflineTable::SetUp();
        // Makes seat 5 in SeatChoice the player's own. The id is process-wide, so TearDown resets
        // it.
        ClientDataModel.SetPlayerId(OwnId);
    }
    void TearDown() override {
        ClientDataModel.ResetPlayerId();
        OfflineTable::TearDown();
    }
    int BuyInDialogs() const {
        return static_cast<int>(std::count_if(m_boxes.begin(), m_boxes.end(), [](const SBox& box) {
            return box.caption == "Buy-In";
        }));
    }
    // Gives -1 when no sit-down is pending, because 0 is a real value: taking a held seat sends
    // cash 0.
    static int PendingSitDownCash(const CTableDlg& table) {
        const Poker::CMessage* pending = table.GetPendingRequest();
        return pending && pending->TypeId() == TableMessage::SitDown ? pending->GetInt("cash") : -1;
    }
};

// The player's turn at seat 2 with these actions offered.
inline Poker::CClientGameState TurnWith(std::set<int> actions, int callFunds = 250,
                                        int maxRaiseFunds = 1000) {
    Poker::CClientGameState state = MidHand();
    state.activeIdx = 2;
    state.availableActions = std::move(actions);
    // Amounts are in hundredths: 250 appears as "Call 2.50". A call that reaches maxRaiseFunds
    // appears as "All In".
    state.callFunds = callFunds;
    state.minRaiseFunds = 100;
    state.maxRaiseFunds = maxRaiseFunds;
    state.stepFunds = 50;
    return state;
}

// A hidden or uncreated button gives "-", so the result has four entries and each position stands
// for one button.
inline std::vector<std::string> ShownCaptions(CTableDlg& table) {
    std::vector<std::string> captions;
    for (std::size_t i = 0; i < 4; ++i) {
        CGraphicActionButtonControl& button = table.ActionButton(i);
        const bool shown = button.Widget() && !button.Widget()->isHidden();
        captions.push_back(shown ? button.GetText() : "-");
    }
    return captions;
}

} // namespace TableWindowTesting
