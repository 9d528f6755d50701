// The lobby's lobby-server login, its server messages, its commands and its
// close, against two scripted servers over TLS (a lobby and a game server).
#include "clients/common/dialogs/ClientMainDlg.h"
#include "clients/common/dialogs/LobbyIds.h"
#include "clients/common/dialogs/LoginDlgSkinable.h"
#include "clients/common/dialogs/account/CashierDlg.h"
#include "clients/common/dialogs/account/ChangePasswordDlg.h"
#include "clients/common/dialogs/account/ModifyTableDlg.h"
#include "clients/common/dialogs/account/NewAccountDlg.h"
#include "clients/common/dialogs/boxes/PasswordDlg.h"
#include "clients/common/dialogs/history/ReportDlg.h"
#include "clients/common/dialogs/tests/DefaultResDocument.h"
#include "net/ClientConfig.h"
#include "net/ClientDataModel.h"
#include "net/CriticalSectionLock.h"
#include "net/GameConnection.h"
#include "net/PasswordCipher.h"
#include "net/PkConnectionEventSink.h"
#include "net/SessionValues.h"
#include "net/SocketStartup.h"
#include "platform/core/ManualClock.h"
#include "platform/ui/RegistryKey.h"
#include "platform/ui/SystemClock.h"
#include "protocol/Message.h"
#include "protocol/ServerInfo.h"
#include "protocol/TableInfo.h"
#include "protocol/TextConverter.h"
#include "protocol/TournamentInfo.h"
#include "protocol/TournamentInfoEx.h"
#include "skin/SkinResources.h"
#include "skin/dialogs/BasicChildWindow.h"
#include "skin/dialogs/FakeDlg.h"
#include "skin/res/ResProvider.h"
#include "tools/testserver/TestServer.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>
#include <deque>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>

using namespace Platform;
using namespace std::chrono_literals;
using TestServer::Send;

namespace {

// Runs a real lobby window against two scripted TLS servers and checks what the servers read, what
// the window holds and what was stored. Tests drive it with WM_COMMAND ids, with pushes from the
// lobby server, or with messages put straight into the lobby's event queue. Modal windows are
// answered by a hook from the fixture's members, so a test sets those members before the step that
// opens the window. Most effects arrive through the Qt event loop and are waited for with a time
// limit. Login state, settings and converters are shared by the whole process, so the fixture
// resets them around each test.
constexpr int LobbyCookie = 1;

// The lobby with the WM_COMMAND ids it handles recorded, and its children
// filed by the test.
class CRecordingLobby : public CClientMainDlg {
public:
    using CClientMainDlg::CClientMainDlg;
    std::vector<int> commands;
    // The child is a plain pointer to an object on the test's stack, so it has to be unfiled
    // before it goes out of scope.
    void File(std::uint32_t id, CBasicChildWindow* child) { m_children[id] = child; }
    void Unfile(std::uint32_t id) { m_children.erase(id); }

protected:
    bool ProcessWindowMessage(UINT message, WPARAM wParam, LPARAM lParam,
                              LRESULT& result) override {
        // Recorded before the base class acts, so a command that is replayed later appears after
        // the first one. Tab clicks are commands too, which is why tests clear the list before
        // they compare it. The notification code in the high word is dropped.
        if (message == WM_COMMAND)
            commands.push_back(LoWord(wParam));
        return CClientMainDlg::ProcessWindowMessage(message, wParam, lParam, result);
    }
};

// A child window that records what the lobby tells it and closes when its
// answer says so.
class CFakeChild : public CBasicChildWindow, public CFakeDlg {
public:
    // The lobby is held by reference and must outlive the child; the id must be the one the child
    // is filed under, as EndDialog uses it to unfile.
    CFakeChild(CRecordingLobby& lobby, std::uint32_t id, bool agree)
        : m_lobby(lobby), m_id(id), m_agree(agree) {}
    std::vector<std::string> calls;

    CFakeDlg* GetFakeDlg() override { return this; }
    QWidget* GetChildWindow() override { return nullptr; }
    void Destroy() override {}
    void Login(const std::string& login, const std::string&) override {
        calls.push_back("Login " + login);
    }
    void Logout() override { calls.push_back("Logout"); }
    void BeginLoginWait() override { calls.push_back("BeginLoginWait"); }
    bool IsSeated() override { return seated; }
    bool seated = false;
    CGameConnection* GetConnection() override { return nullptr; }
    void EndLoginWait(bool flag) override {
        calls.push_back(flag ? "EndLoginWait 1" : "EndLoginWait 0");
    }
    // Records the call and still lets the base class handle it, so the return value the lobby sees
    // is the ordinary one.
    bool SetSound(bool on) override {
        calls.push_back(on ? "Sound 1" : "Sound 0");
        return CBasicChildWindow::SetSound(on);
    }
    // Agreeing means leaving the lobby's map, refusing means staying in it. The entry disappears
    // while the lobby's own EndDialog is still running, so the lobby's walk over its children has
    // to cope with that.
    void EndDialog(int) override {
        calls.push_back("EndDialog");
        if (m_agree)
            m_lobby.Unfile(m_id);
    }

private:
    CRecordingLobby& m_lobby;
    std::uint32_t m_id;
    bool m_agree;
};

// A second sink on a connection keeps it open after the lobby let it go.
class CKeepAlive : public CPkConnectionEventSink {
public:
    // The callbacks are empty because just being attached is what counts here.
    void OnConnecting(CGameConnection*) override {}
    void OnConnected(CGameConnection*) override {}
    void OnDisconnected(CGameConnection*) override {}
    void OnMessage(CGameConnection*, const Poker::CMessage&) override {}
    void OnError(CGameConnection*, const std::string&) override {}
};

class LobbyLogin : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_folder.isValid());
        // Points configuration that follows the XDG directories at the temporary folder, before
        // anything below reads or writes settings.
        qputenv("XDG_CONFIG_HOME", m_folder.path().toUtf8());
        InitTextConverters();
        TheSkinResources.Load(SKIN_SOURCE_DIR);
        LoadDefaultResDocument();
        // Must start before LobbyScenario is called: the scenario copies this server's port into
        // its "GetGameServer" answer.
        m_game.Start();
        m_lobbyServer = std::make_unique<TestServer::CTestServer>(LobbyScenario());
        m_lobbyServer->Start();
        const std::string ca = Path("ca.pem");
        // The CA file has to exist before StartupSockets is given its path, or the client could
        // not check the lobby server's certificate.
        m_lobbyServer->Certificate().WriteCa(ca);
        StartupSockets(true, false, ca);
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement, before Open hands its path to a lobby.
        std::ofstream(Path("Client.ini"))
            << "[Connection]\nLobbyAddress=127.0.0.1\nLobbyClientPort=" << m_lobbyServer->Port()
            << "\n";

        // Comes before the old token is set, since the reset clears lastSessionAuth as well.
        ResetSession();
        {
            CCriticalSectionLock lock(&SessionValuesLock);
            ClientConfig.lastSessionAuth = "old-token";
        }
        // From here on each modal window goes to Answer, so no test blocks waiting for a user. The
        // hook captures the fixture and must be removed before the fixture goes.
        CWindowCore::SetModalHook([this](const CModalView& view) { Answer(view); });
    }
    // The order matters: the hook goes first, then the lobby, which lets its connections go; then
    // the connection threads are waited for, and after that the servers, sockets and skin
    // resources they may use are taken down.
    void TearDown() override {
        CWindowCore::SetModalHook({});
        m_lobby.reset();
        EXPECT_TRUE(CGameConnection::WaitForAllThreads(5s));
        ResetSession(); // the other suites start from a run that logged in nowhere
        CReportDlg::CloseAll();
        m_lobbyServer->Stop();
        m_game.Stop();
        CleanupSockets();
        TheSkinResources.Release();
    }

    // Both servers share the test's certificate authority only through the
    // client's trust in the first one's CA; the game server has its own, so
    // it takes the lobby's certificate.
    TestServer::CScenario LobbyScenario() const {
        TestServer::CScenario scenario;
        // The password "wrong" selects the refusal, code 3 with a text; other logins get the
        // accepting answer below.
        scenario.OnRequestWhen("Login", {{"password", "wrong"}},
                               {Send("Result", {{"resultCode", 3}, {"text", "Invalid login."}})});
        // An accepted login brings the new token first and then code 2, whose text "42" the lobby
        // takes as the player id.
        scenario.OnRequest("Login", {Send("AuthState", {{"auth", "tok-1"}}),
                                     Send("Result", {{"resultCode", 2}, {"text", "42"}})});
        scenario.OnRequest("Register", {Send("Result", {{"resultCode", 0}})});
        scenario.OnRequest("ChangePassword", {Send("Result", {{"resultCode", 0}})});
        scenario.OnRequest(
            "GetGameServer",
            {Send("GameServer", {{"info", {{"address", "127.0.0.1"}}}, {"port", m_game.Port()}})});
        return scenario;
    }

    std::string Path(const char* name) const {
        return (m_folder.path() + "/" + name).toStdString();
    }

    // The session values as a run starts with them.
    static void ResetSession() {
        // Tests wait for this flag to turn true as the sign that the first login dialog was shown;
        // left over from an earlier test it would end that wait at once.
        ClientDataModel.loginDialogShown = false;
        ClientDataModel.ResetPlayerId();
        // The lock covers the login, password and token values below, which are shared with code
        // outside this thread.
        CCriticalSectionLock lock(&SessionValuesLock);
        ReloginOnConnect = false;
        CurrentLogin.clear();
        RememberedPasswordBlob.clear();
        ClientConfig.lastSessionAuth.clear();
        ClientConfig.sessionAuth.clear();
    }

    // Returns before the connection events have been handled, so the caller can still file
    // children or push credentials and then wait. The new lobby is built before the old pointer is
    // replaced, so a test that opens a second one resets m_lobby first.
    CRecordingLobby& Open() {
        m_lobby = std::make_unique<CRecordingLobby>(LobbySettingsSource{Path("Client.ini")});
        EXPECT_TRUE(m_lobby->Create());
        return *m_lobby;
    }

    // The modal windows in the order they open: the login dialog takes the
    // next credentials (none: Cancel), boxes are recorded and answered.
    void Answer(const CModalView& view) {
        // Called once for each modal window, with the kinds told apart by cast. A window that is
        // neither one of these dialogs nor a message box is left unanswered.
        if (auto* login = dynamic_cast<CLoginDlgSkinable*>(view.widget)) {
            ++m_loginsShown;
            if (m_signUpFirst) {
                // Cleared before the dispatch, because following the link opens another modal
                // window and so enters this function again. The comma with void() drops the
                // dispatch result so that it can be returned from a void function.
                m_signUpFirst = false;
                return login->Dispatch(WM_COMMAND, CLoginDlgSkinable::IDC_SIGNUP), void();
            }
            // With nothing queued the dialog is cancelled. Tests that push no credentials
            // therefore run logged out, with loginDialogShown set.
            if (m_credentials.empty())
                return login->EndDialog(IDCANCEL);
            // The pair is copied out, so popping the queue leaves name and password valid. It is
            // popped before OK is sent, so another login dialog would take the next pair.
            auto [name, password] = m_credentials.front();
            m_credentials.pop_front();
            login->NameField().SetText(name);
            login->PasswordField().SetText(password);
            return login->Dispatch(WM_COMMAND, IDOK), void();
        }
        if (auto* prompt = dynamic_cast<CPasswordDlg*>(view.widget)) {
            ++m_promptsShown;
            // An empty password stands for Cancel, so a test can't enter an empty one.
            if (m_tablePassword.empty())
                return prompt->EndDialog(IDCANCEL);
            prompt->findChild<QLineEdit*>()->setText(QString::fromStdString(m_tablePassword));
            return prompt->Dispatch(WM_COMMAND, IDOK), void();
        }
        if (auto* cashier = dynamic_cast<CCashierDlg*>(view.widget)) {
            ++m_cashiersShown;
            return cashier->EndDialog(IDCANCEL);
        }
        if (auto* table = dynamic_cast<CModifyTableDlg*>(view.widget)) {
            ++m_createTablesShown;
            return table->EndDialog(IDCANCEL);
        }
        if (auto* account = dynamic_cast<CNewAccountDlg*>(view.widget)) {
            ++m_newAccountsShown;
            const auto edit = [&](int id, const char* text) {
                qobject_cast<QLineEdit*>(FindControl(*account, id))->setText(text);
            };
            edit(CNewAccountDlg::IDC_USER_ID, "newcomer");
            edit(CNewAccountDlg::IDC_PASSWORD, "fresh-pass");
            edit(CNewAccountDlg::IDC_CONFIRMATION, "fresh-pass");
            edit(CNewAccountDlg::IDC_FULL_NAME, "Ann Lee");
            edit(CNewAccountDlg::IDC_CITY, "Oslo");
            edit(CNewAccountDlg::IDC_EMAIL, "ann@example.com");
            qobject_cast<QAbstractButton*>(FindControl(*account, CNewAccountDlg::IDC_AGE))
                ->setChecked(true);
            // click() sends the clicked signal as a user's press does; setChecked() would change
            // the state without it.
            qobject_cast<QAbstractButton*>(FindControl(*account, CNewAccountDlg::IDC_MALE))
                ->click();
            auto* country =
                qobject_cast<QComboBox*>(FindControl(*account, CNewAccountDlg::IDC_COUNTRY));
            const int index = country->findText("Norway");
            country->setCurrentIndex(index);
            // Setting the index from code does not send activated, which Qt keeps for a user's
            // choice, so the signal is sent by hand.
            emit country->activated(index);
            QTest::mouseClick(qobject_cast<QAbstractButton*>(FindControl(*account, IDOK)),
                              Qt::LeftButton);
            return; // the server's answer closes it
        }
        if (auto* change = dynamic_cast<CChangePasswordDlg*>(view.widget)) {
            // An empty new password stands for Cancel, the state in which each test starts.
            if (m_newPassword.empty())
                return change->EndDialog(IDCANCEL);
            const auto edit = [&](int id, const std::string& text) {
                qobject_cast<QLineEdit*>(FindControl(*change, id))
                    ->setText(QString::fromStdString(text));
            };
            edit(CChangePasswordDlg::IDC_CURRENT_PASSWORD, m_oldPassword);
            edit(CChangePasswordDlg::IDC_NEW_PASSWORD, m_newPassword);
            edit(CChangePasswordDlg::IDC_CONFIRMATION, m_newPassword);
            QTest::mouseClick(qobject_cast<QAbstractButton*>(FindControl(*change, IDOK)),
                              Qt::LeftButton);
            return;
        }
        if (view.messageBox) {
            // Boxes are kept as "caption: text" in the order they open. The low four bits of the
            // type hold the button set, so icon flags don't disturb the comparison; a yes/no
            // question is answered No, anything else OK.
            m_boxes.push_back(view.caption + ": " + view.text);
            EndDialog(view.handle, (view.type & 0xF) == MB_YESNO ? IDNO : IDOK);
        }
    }

    // Waits with qWait, which keeps the Qt event loop running so that the lobby can handle what
    // arrives; a plain sleep would stall it. The condition is tested first, so one that already
    // holds returns without handling events. The limit uses the real steady clock, so it still
    // works while a test has a manual clock installed.
    template <class F> bool WaitFor(F&& done, std::chrono::milliseconds limit = 5s) {
        const auto end = std::chrono::steady_clock::now() + limit;
        while (!done()) {
            if (std::chrono::steady_clock::now() > end)
                return false;
            QTest::qWait(5);
        }
        return true;
    }

    // The type names the lobby server has read on its first connection.
    std::vector<std::string> LobbyRequests() const {
        // Empty until the server has recorded a connection. Only the first one is read, so
        // requests sent after a reconnect are not counted here.
        const auto records = m_lobbyServer->Log().Snapshot();
        return records.empty() ? std::vector<std::string>{} : records[0].TypeNames();
    }
    bool LobbyServerRead(const std::string& type) const {
        const auto names = LobbyRequests();
        return std::find(names.begin(), names.end(), type) != names.end();
    }
    // Goes through all connections, and a later match overwrites an earlier one. With no match the
    // map is empty and the caller's at() throws, which fails the test.
    std::map<std::string, std::string> LastLobbyRequest(const std::string& type) const {
        std::map<std::string, std::string> fields;
        for (const auto& record : m_lobbyServer->Log().Snapshot())
            for (const auto& message : record.messages)
                if (message.typeName == type)
                    fields = message.fields;
        return fields;
    }

    // A message of the lobby server as the lobby receives it, after what the
    // connection queued before it.
    void Deliver(std::unique_ptr<Poker::CMessage> message) {
        Queue(ConnectionEventKind::Message, std::move(message));
    }
    void Queue(ConnectionEventKind kind, std::unique_ptr<Poker::CMessage> message = {}) {
        // The event carries the lobby's own connection and LobbyCookie, so it looks like one from
        // the lobby server. The empty last argument means no error text.
        m_lobby->PushEvent(kind, m_lobby->GetLobbyConnection(), LobbyCookie, std::move(message),
                           {});
        m_lobby->PostEvent();
        // Waiting for an empty queue lets the checks after Deliver look at the lobby without a
        // wait of their own.
        EXPECT_TRUE(WaitFor([&] { return m_lobby->QueuedEventCount() == 0; }));
    }
    std::unique_ptr<Poker::CMessage> Make(int type) {
        // Needs an open lobby with a connection, since the message is made by that connection.
        return m_lobby->GetLobbyConnection()->CreateMessage(type);
    }
    std::unique_ptr<Poker::CMessage> Result(int code, const std::string& text,
                                            const Poker::CMessage* answers) {
        auto result = Make(1);
        // The answered request is named by its message id; 0 marks a result that answers nothing.
        // The id is read here, while the request still exists.
        result->SetInt("srcMsgId", answers ? static_cast<int>(answers->MessageId()) : 0);
        result->SetInt("resultCode", code);
        result->SetString("text", text);
        return result;
    }

    // Uses the connection unchecked, so it can't be called once the lobby has let it go.
    bool LoggedIn() { return m_lobby->GetLobbyConnection()->Session().IsLoggedIn(); }

    QTemporaryDir m_folder;
    // Knows a single request and answers it with one table, id 7.
    TestServer::CTestServer m_game{TestServer::CScenario().OnRequest(
        "GetTablesList", {Send("TablesList", {{"tables", {{{"id", 7}, {"name", "Seven"}}}}})})};
    // A pointer, unlike m_game, because its scenario needs the game server's port and can be built
    // only after that server has started.
    std::unique_ptr<TestServer::CTestServer> m_lobbyServer;
    std::unique_ptr<CRecordingLobby> m_lobby;
    std::deque<std::pair<std::string, std::string>> m_credentials;
    std::string m_tablePassword;
    std::vector<std::string> m_boxes;
    int m_loginsShown = 0;
    int m_promptsShown = 0;
    int m_cashiersShown = 0;
    int m_createTablesShown = 0;
    int m_newAccountsShown = 0;
    bool m_signUpFirst = false;               // the next login dialog follows its sign-up link
    std::string m_oldPassword, m_newPassword; // the password change; none: Cancel
};

// Covers what would break a double-quoted XML attribute: ampersand, less-than and the quote
// itself. It walks the source text once, so the ampersand of an entity just written is not escaped
// again.
std::string Escaped(const std::string& text) {
    std::string out;
    for (char c : text)
        out += c == '&' ? "&amp;" : c == '<' ? "&lt;" : c == '"' ? "&quot;" : std::string(1, c);
    return out;
}

template <class C>
void AddConverter(std::string& xml, const C& converter, const std::string& playMoneyText) {
    xml += "<converter name=\"" + converter.Name() + "\">";
    for (const auto& [key, item] : converter.ItemsByKey()) {
        // Converters may be of different types, so they are told apart by address through a void
        // pointer. Just the item with code 'P' of the money type converter is renamed; a 'P' in
        // another converter, such as a pot type, keeps its text.
        const bool renamed =
            &converter == static_cast<const void*>(&TheMoneyTypeConverter) && item.code == 'P';
        xml += "<item key=\"" + key + "\" text=\"" + Escaped(renamed ? playMoneyText : item.text) +
               "\"/>";
    }
    xml += "</converter>";
}

// Every converter with its present texts, play money renamed.
std::string ConvertersDocument(const std::string& playMoneyText) {
    std::string xml = "<converters>";
    AddConverter(xml, TheMoneyTransactionTypeConverter, playMoneyText);
    AddConverter(xml, TheMoneyTypeConverter, playMoneyText);
    AddConverter(xml, ThePlayerActionConverter, playMoneyText);
    AddConverter(xml, TheGameTypeConverter, playMoneyText);
    AddConverter(xml, TheGameSpeedConverter, playMoneyText);
    AddConverter(xml, TheTournamentStateConverter, playMoneyText);
    AddConverter(xml, TheTournamentTypeConverter, playMoneyText);
    AddConverter(xml, ThePotTypeConverter, playMoneyText);
    AddConverter(xml, TheConfigFileTypeConverter, playMoneyText);
    return xml + "</converters>";
}

// Lets tests compare stored tokens and passwords as plain text, since the registry and the
// remembered blob hold them encrypted.
std::string Decrypted(const std::vector<std::uint8_t>& bytes) {
    return CPasswordCipher().Decrypt(bytes);
}

TEST_F(LobbyLogin, TheFirstConnectAsksForTheLoginAndTheLoggedInLobbyAsksForTheBalance) {
    m_credentials.push_back({"alice", "secret-one"});
    CRecordingLobby& lobby = Open();
    // The balance is asked for after the login is accepted, so once this request is seen the login
    // exchange is complete and can be checked without further waits.
    ASSERT_TRUE(WaitFor([&] { return LobbyServerRead("GetBalance"); }));
    EXPECT_EQ(m_loginsShown, 1);
    const auto login = LastLobbyRequest("Login");
    EXPECT_EQ(login.at("login"), "alice");
    EXPECT_EQ(login.at("password"), "secret-one");
    // The token SetUp stored as the last session's goes out with the login.
    EXPECT_EQ(login.at("oldAuth"), "old-token");
    EXPECT_EQ(ClientDataModel.PlayerId(), 42);
    // The token from the server has replaced "old-token", both in memory and, encrypted, in the
    // registry.
    EXPECT_EQ(ClientConfig.lastSessionAuth, "tok-1");
    CRegistryKey key;
    ASSERT_EQ(key.Create(OrbellePokerKey), ERROR_SUCCESS);
    std::vector<std::uint8_t> stored;
    ASSERT_EQ(key.QueryBinaryValue("LastSessionAuth", stored, 4096), ERROR_SUCCESS);
    EXPECT_EQ(Decrypted(stored), "tok-1");
    ASSERT_TRUE(WaitFor([&] { return lobby.windowTitle().endsWith(" - Logged in as alice"); }))
        << lobby.windowTitle().toStdString();
    // The lobby server named the game server: the lobby connects to it.
    EXPECT_TRUE(WaitFor([&] { return m_game.Log().ConnectionCount() == 1; }));
    EXPECT_NE(lobby.GetGameConnection(), nullptr);

    // A reconnect asks no more: the connection logs in by itself.
    Queue(ConnectionEventKind::Connected);
    // The queued Connected event stands for the reconnect; the count would be 2 if it opened the
    // dialog again.
    EXPECT_EQ(m_loginsShown, 1);
}

TEST_F(LobbyLogin, ARefusedLoginShowsTheServersTextAndEndsTheChildrensWait) {
    m_credentials.push_back({"alice", "wrong"});
    CRecordingLobby& lobby = Open();
    CFakeChild child(lobby, 5, true);
    // Filed after Open but before the event loop runs, so the child sees the login from its start.
    lobby.File(5, &child);
    ASSERT_TRUE(WaitFor([&] { return !m_boxes.empty(); }));
    EXPECT_EQ(m_boxes, std::vector<std::string>{"Lobby Server: Invalid login."});
    // The order is part of the check: one wait begins, it is ended first with true and then with
    // false, and Logout comes last.
    EXPECT_EQ(child.calls, (std::vector<std::string>{"BeginLoginWait", "EndLoginWait 1",
                                                     "EndLoginWait 0", "Logout"}));
    EXPECT_EQ(ClientDataModel.PlayerId(), 0);
    lobby.Unfile(5);
}

TEST_F(LobbyLogin, TheCashierWhileLoggedOutLogsInFirstAndComesBackAfterwards) {
    CRecordingLobby& lobby = Open();
    // No credentials are queued yet, so the first dialog is cancelled. They are pushed below,
    // after this wait; any earlier and that first dialog would use them.
    ASSERT_TRUE(WaitFor([&] { return ClientDataModel.loginDialogShown; })); // cancelled
    ASSERT_FALSE(LoggedIn());
    m_credentials.push_back({"bob", "secret-two"});
    lobby.commands.clear();
    lobby.Dispatch(WM_COMMAND, MakeWParam(ID_CASHIER, 0));
    // The dispatch has returned with the login still under way, and the cashier command is kept
    // for later.
    ASSERT_NE(lobby.GetLobbyPendingCommand(), nullptr);
    ASSERT_TRUE(WaitFor([&] { return lobby.commands.size() >= 2; }));
    // The first entry is the dispatch above, the second the lobby's own replay after the login.
    // The replay also clears the kept command.
    EXPECT_EQ(lobby.commands, (std::vector<int>{ID_CASHIER, ID_CASHIER}));
    EXPECT_EQ(lobby.GetLobbyPendingCommand(), nullptr);
    // The command went out before the balance was asked for.
    EXPECT_TRUE(WaitFor([&] { return LobbyServerRead("GetBalance"); }));
}

// "Result" by code, with the pending request it answers or not.
TEST_F(LobbyLogin, ResultsActByCodeAndEndTheRequestTheyAnswer) {
    struct Case {
        int code;
        bool answers;
        int playerIdAfter;
        std::vector<std::string> boxes;
        bool pendingAfter;
    };
    // The request ends exactly where the result names it, whatever the code. Codes 3, 4 and 5
    // reset the player id to 0; code 3 alone opens a box, and code 5 also drops the user details.
    const Case cases[] = {
        {0, true, 7, {}, false},
        {1, true, 7, {}, false}, // a refused "GetGameServer" shows in the status bar
        {1, false, 7, {}, true},
        {3, false, 0, {"Lobby Server: no entry"}, true},
        {4, true, 0, {}, false},
        {5, false, 0, {}, true},
    };
    CRecordingLobby& lobby = Open();
    ASSERT_TRUE(WaitFor([&] { return ClientDataModel.loginDialogShown; }));
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "code " << c.code << " answers " << c.answers);
        m_boxes.clear();
        // Each round starts with player id 7 and a details message, so that a code which clears
        // them leaves a visible change.
        ClientDataModel.SetPlayerId(7);
        lobby.SetLastUserDetails(Make(51));
        lobby.RequestGameServer(); // "GetGameServer" pending, waiting
        const Poker::CMessage* pending = lobby.GetLobbyPendingRequest();
        ASSERT_NE(pending, nullptr);
        // The pending pointer is used up to here and not after delivery, since the request may be
        // gone by then.
        Deliver(Result(c.code, c.code == 3 ? "no entry" : "text " + std::to_string(c.code),
                       c.answers ? pending : nullptr));
        EXPECT_EQ(ClientDataModel.PlayerId(), c.playerIdAfter);
        EXPECT_EQ(m_boxes, c.boxes);
        EXPECT_EQ(lobby.GetLobbyPendingRequest() != nullptr, c.pendingAfter);
        EXPECT_EQ(lobby.GetLastUserDetails() != nullptr, c.code != 5);
        if (c.code == 1 && c.answers) {
            EXPECT_EQ(lobby.StatusBar().Part(3).Text().toStdString(), "text 1");
        }
    }
}

TEST_F(LobbyLogin, ServerMessagesReachTheirHandlers) {
    CRecordingLobby& lobby = Open();
    ASSERT_TRUE(WaitFor([&] { return ClientDataModel.loginDialogShown; }));
    // A notice and the server's end, pushed by the server, are boxes; the
    // connection stays.
    m_lobbyServer->Push(
        {Send("NotifyFromServer", {{"message", "Maintenance at noon."}}), Send("ServerDown")});
    // These two come over the real connection, so they have to be waited for; the messages below
    // are queued directly by Deliver.
    ASSERT_TRUE(WaitFor([&] { return m_boxes.size() == 2; }));
    EXPECT_EQ(m_boxes,
              (std::vector<std::string>{"Lobby Server: Maintenance at noon.",
                                        "Lobby Server: The lobby server has been stopped."}));
    EXPECT_NE(lobby.GetLobbyConnection(), nullptr);

    // Converters change a shown text; a broken settings document is skipped.
    auto configure = Make(7);
    configure->SetString("convertersXML", ConvertersDocument("Chips"));
    // The broken document and the unreadable time travel in the same message as the converters,
    // which shows that one bad field doesn't stop the good one from being applied.
    configure->SetString("miniConfigXML", "<broken");
    configure->SetString("serverUTCTime", "not a time");
    Deliver(std::move(configure));
    EXPECT_EQ(TheMoneyTypeConverter.GetByValue('P').text, "Chips");
    // Puts the usual texts back, since the converters are shared by the whole process.
    InitTextConverters();

    // The server's counters.
    auto state = Make(52);
    state->SetInt("sessions", 120);
    state->SetInt("activeTables", 9);
    state->SetInt("activePlayers", 33);
    Deliver(std::move(state));
    EXPECT_EQ(ClientDataModel.serverStats.activeTables, 9);
    EXPECT_EQ(ClientDataModel.serverStats.sessions, 120);
    EXPECT_EQ(ClientDataModel.serverStats.activePlayers, 33);

    auto auth = Make(58);
    auth->SetString("auth", "announced");
    Deliver(std::move(auth));
    // The announced token is taken over although nobody has logged in during this test.
    EXPECT_EQ(ClientConfig.sessionAuth, "announced");

    // A connection error.
    Queue(ConnectionEventKind::Error);
    // The queued error has no text of its own, so the lobby shows its general one.
    EXPECT_EQ(lobby.StatusBar().Part(1).Text().toStdString(),
              "An unknown connection error occurred.");
}

TEST_F(LobbyLogin, GameServerConnectsTheSecondServerOnlyWhenItAnswers) {
    CRecordingLobby& lobby = Open();
    ASSERT_TRUE(WaitFor([&] { return ClientDataModel.loginDialogShown; }));
    // This message is complete except that it answers nothing: its source id is 0 and no request
    // has been made by the test. It must not lead to a connection.
    auto unasked = Make(50);
    unasked->Record<Poker::CServerInfo>("info").address = "127.0.0.1";
    unasked->SetInt("port", m_game.Port());
    unasked->SetInt("srcMsgId", 0);
    Deliver(std::move(unasked));
    EXPECT_EQ(lobby.GetGameConnection(), nullptr);

    lobby.RequestGameServer();
    auto answer = Make(50);
    answer->Record<Poker::CServerInfo>("info").address = "127.0.0.1";
    answer->SetInt("port", m_game.Port());
    // The id of the pending request is what makes the same address and port acceptable this time.
    answer->SetInt("srcMsgId", static_cast<int>(lobby.GetLobbyPendingRequest()->MessageId()));
    Deliver(std::move(answer));
    ASSERT_NE(lobby.GetGameConnection(), nullptr);
    EXPECT_EQ(lobby.GetLobbyPendingRequest(), nullptr);
    EXPECT_TRUE(lobby.IsBusy());
    // A count of exactly one also shows that the first message opened no connection of its own.
    EXPECT_TRUE(WaitFor([&] { return m_game.Log().ConnectionCount() == 1; }));
}

TEST_F(LobbyLogin, TournamentListsKeepTheirTabsKind) {
    CRecordingLobby& lobby = Open();
    ASSERT_TRUE(WaitFor([&] { return ClientDataModel.loginDialogShown; }));
    // Builds a new message for each call because Deliver takes ownership. Its source id is 0, and
    // the tournament tabs accept it all the same, unlike a "GameServer" message.
    const auto list = [&] {
        auto message = Make(54);
        for (auto [id, type] : {std::pair{1, 'S'}, std::pair{2, 'G'}, std::pair{3, 'S'}}) {
            Poker::CTournamentInfo info;
            info.id = id;
            info.ttype = type;
            info.name = "T" + std::to_string(id);
            message->List<Poker::CTournamentInfo>("tournaments").Add(info);
        }
        message->SetInt("srcMsgId", 0);
        return message;
    };
    Deliver(list()); // a cash tab ignores it
    EXPECT_TRUE(lobby.GetTournamentRows().rows.empty());
    for (auto [tab, count] : {std::pair{IDC_SCHEDULED_TAB, 2u}, std::pair{IDC_SIT_N_GO_TAB, 1u}}) {
        // The tab is chosen before the list arrives, as the current tab decides which kind is
        // kept: types S, G, S give two rows on the scheduled tab and one on the other.
        lobby.Dispatch(WM_COMMAND, MakeWParam(static_cast<std::uint16_t>(tab), BN_CLICKED));
        Deliver(list());
        EXPECT_EQ(lobby.GetTournamentRows().rows.size(), count) << tab;
    }
}

TEST_F(LobbyLogin, LobbyTournamentInfoReplacesItsTournamentsRow) {
    CRecordingLobby& lobby = Open();
    ASSERT_TRUE(WaitFor([&] { return ClientDataModel.loginDialogShown; }));
    lobby.Dispatch(WM_COMMAND, MakeWParam(IDC_SCHEDULED_TAB, BN_CLICKED));
    auto list = Make(54);
    Poker::CTournamentInfo row;
    row.id = 21;
    row.ttype = 'S';
    row.name = "Freeroll";
    row.entrants = 3;
    list->List<Poker::CTournamentInfo>("tournaments").Add(row);
    list->SetInt("srcMsgId", 0);
    Deliver(std::move(list));
    ASSERT_EQ(lobby.GetTournamentRows().rows.size(), 1u);

    auto details = Make(57);
    // A reference into the message, so the fields are filled in place and must be set before the
    // message is moved to Deliver.
    auto& info = details->Record<Poker::CTournamentInfoEx>("info");
    info.id = 21;
    info.ttype = 'S';
    info.name = "Freeroll";
    info.entrants = 37;
    info.startFunds = 150000;
    Deliver(std::move(details));
    // The streamed text is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(m_boxes.empty()) << m_boxes.front();
    // The row went from 3 entrants to 37, so the details were written into the existing row with
    // id 21.
    EXPECT_EQ(lobby.GetTournamentRows().rows.at(0).entrants, 37);
}

TEST_F(LobbyLogin, OptionsAreStoredAndToldToEveryChild) {
    CRecordingLobby& lobby = Open();
    CFakeChild first(lobby, 3, true);
    CFakeChild second(lobby, 9, true);
    lobby.File(9, &second);
    lobby.File(3, &first);
    // Sound starts switched on, so the first toggle turns it off and the second turns it on again.
    for (bool expected : {false, true}) {
        lobby.Dispatch(WM_COMMAND, MakeWParam(ID_SOUND, 0));
        CRegistryKey key;
        ASSERT_EQ(key.Create(OrbellePokerKey), ERROR_SUCCESS);
        // 9 is neither of the expected values, so a read that left it untouched could not pass.
        DWORD value = 9;
        ASSERT_EQ(key.QueryDWORDValue("Sound", value), ERROR_SUCCESS);
        EXPECT_EQ(value, expected ? 1u : 0u);
        EXPECT_EQ(lobby.GetOption(ID_SOUND), expected);
    }
    EXPECT_EQ(first.calls, (std::vector<std::string>{"Sound 0", "Sound 1"}));
    std::vector<std::string> pages;
    // The replacement opener just notes the page's key, so the test opens no page.
    lobby.SetSitePageOpener([&](const std::string& key) { pages.push_back(key); });
    lobby.Dispatch(WM_COMMAND, MakeWParam(ID_DEPOSIT, 0));
    lobby.Dispatch(WM_COMMAND, MakeWParam(IDC_NOTHING, 0)); // handled, does nothing
    // One entry for two commands: the deposit asked for its page and IDC_NOTHING added none.
    EXPECT_EQ(pages, std::vector<std::string>{"DepositURL"});
    EXPECT_EQ(second.calls, first.calls);
    lobby.Unfile(3);
    lobby.Unfile(9);
}

TEST_F(LobbyLogin, APrivateTableAsksOnceAndARejectedPasswordIsAskedAgain) {
    CRecordingLobby& lobby = Open();
    ASSERT_TRUE(WaitFor([&] { return ClientDataModel.loginDialogShown; }));
    // Gets a game connection through an answered request, since opening a table needs one; no
    // login is involved.
    lobby.RequestGameServer();
    auto answer = Make(50);
    answer->Record<Poker::CServerInfo>("info").address = "127.0.0.1";
    answer->SetInt("port", m_game.Port());
    answer->SetInt("srcMsgId", static_cast<int>(lobby.GetLobbyPendingRequest()->MessageId()));
    Deliver(std::move(answer));
    ASSERT_NE(lobby.GetGameConnection(), nullptr);
    Poker::CTableInfo table;
    table.id = 77;
    table.name = "Private";
    table.options = Poker::CTableInfoPermanent::ProtectOption;
    lobby.Dispatch(WM_COMMAND, MakeWParam(IDC_ALL_MONEY_TAB, BN_CLICKED));
    lobby.SetTableRows({table});
    // The open command works on the selected row, so the row has to be in the list and selected
    // first.
    lobby.TablesList().Window()->SelectRow(0);

    m_tablePassword = "";
    lobby.Dispatch(WM_COMMAND, MakeWParam(IDC_OPEN_SELECTED, 0)); // cancelled: nothing
    EXPECT_EQ(m_promptsShown, 1);
    EXPECT_EQ(lobby.GetGamePendingRequest(), nullptr);

    m_tablePassword = "door";
    // The first pass asks and gets "door", the second sends it again without asking. With the
    // cancelled prompt before, that makes two prompts, not three.
    for (int attempt = 0; attempt < 2; ++attempt) {
        lobby.Dispatch(WM_COMMAND, MakeWParam(IDC_OPEN_SELECTED, 0));
        ASSERT_NE(lobby.GetGamePendingRequest(), nullptr);
        EXPECT_EQ(lobby.GetGamePendingRequest()->GetString("password"), "door");
    }
    EXPECT_EQ(m_promptsShown, 2); // the second attempt used the remembered one

    auto rejected = lobby.GetGameConnection()->CreateMessage(1);
    // The rejection has to name the pending open request. It goes directly to the handler instead
    // of through the event queue.
    rejected->SetInt("srcMsgId", static_cast<int>(lobby.GetGamePendingRequest()->MessageId()));
    rejected->SetInt("resultCode", 1);
    rejected->SetString("text", "Wrong password.");
    lobby.OnGameServerResult(*rejected);
    lobby.Dispatch(WM_COMMAND, MakeWParam(IDC_OPEN_SELECTED, 0));
    // The rejected password has been forgotten, so opening the same table asks a third time.
    EXPECT_EQ(m_promptsShown, 3);
}

// The close: children asked lowest id first, a refusal keeping everything;
// then the connections are let go and the program ends once they are gone.
TEST_F(LobbyLogin, CloseAsksTheChildrenThenWaitsForTheConnections) {
    CRecordingLobby& lobby = Open();
    ASSERT_TRUE(WaitFor([&] { return ClientDataModel.loginDialogShown; }));
    CFakeChild agrees(lobby, 2, true);
    CFakeChild refuses(lobby, 4, false);
    lobby.File(2, &agrees);
    lobby.File(4, &refuses);
    lobby.EndDialog(IDCANCEL);
    // Child 2 has agreed and already unfiled itself when child 4 refuses; it is not asked again
    // below.
    EXPECT_EQ(agrees.calls, std::vector<std::string>{"EndDialog"});
    EXPECT_EQ(refuses.calls, std::vector<std::string>{"EndDialog"});
    EXPECT_TRUE(lobby.IsWindow());
    EXPECT_NE(lobby.GetLobbyConnection(), nullptr);
    EXPECT_TRUE(lobby.HasTimer(IDT_STATUS_CLOCK));
    // Takes the refusing child away by hand, so the second close meets no objection.
    lobby.Unfile(4);

    lobby.EndDialog(IDCANCEL);
    // The connection is let go and the window hidden at once, but the window itself lasts until no
    // connection is open, hence the wait below.
    EXPECT_EQ(lobby.GetLobbyConnection(), nullptr);
    EXPECT_FALSE(lobby.isVisible());
    EXPECT_FALSE(lobby.HasTimer(IDT_STATUS_CLOCK));
    ASSERT_TRUE(WaitFor([&] { return !lobby.IsWindow(); }));
    EXPECT_FALSE(CGameConnection::AnyConnectionOpen());
    // The login was cancelled, so there was no session to log out of.
    EXPECT_FALSE(LobbyServerRead("Logout"));
}

// The connections the close waits for: one that ends soon, one that never
// does (the program still ends, 5000 ms after the close).
TEST_F(LobbyLogin, CloseWaitsForTheConnectionsAtMostFiveSeconds) {
    for (const bool ends : {true, false}) {
        SCOPED_TRACE(ends ? "ends after 120 ms" : "never ends");
        CManualClock clock(1000);
        // Installed before the lobby is created so that the lobby's timers follow it. The clock is
        // local to the round, so the lobby must be gone and the clock unset before the round ends.
        SetClock(&clock);
        CRecordingLobby& lobby = Open();
        ASSERT_TRUE(WaitFor([&] { return ClientDataModel.loginDialogShown; }));
        CKeepAlive keep;
        // With this second sink attached, the connection stays open after the lobby lets go, and
        // the lobby has something to wait for.
        keep.Attach(lobby.GetLobbyConnection(), 1);
        // Kept now because the lobby no longer returns its connection after the close, and it is
        // needed for the detach.
        CGameConnection* connection = lobby.GetLobbyConnection();
        lobby.EndDialog(IDCANCEL);
        EXPECT_FALSE(lobby.isVisible());
        EXPECT_TRUE(lobby.HasTimer(IDT_EXIT_WAIT));
        clock.Advance(120);
        EXPECT_TRUE(lobby.IsWindow());
        if (ends) {
            keep.Detach(connection);
            // The connection ends on its own thread in real time while the manual clock stands
            // still, so this is waited for before the clock moves on.
            ASSERT_TRUE(WaitFor([] { return !CGameConnection::AnyConnectionOpen(); }));
            // A 50 ms step is enough for the exit timer to notice that no connection is left.
            clock.Advance(50);
            EXPECT_FALSE(lobby.IsWindow());
        } else {
            // 120 + 4800 = 4920 ms, just under the limit; the next 100 make 5020 and the window
            // goes although the connection is still open.
            clock.Advance(4800);
            EXPECT_TRUE(lobby.IsWindow());
            clock.Advance(100);
            EXPECT_FALSE(lobby.IsWindow());
            keep.Detach(connection);
        }
        m_lobby.reset();
        SetClock(nullptr);
        // The old connection must be finished before the next round, which would otherwise find it
        // still open.
        ASSERT_TRUE(CGameConnection::WaitForAllThreads(5s));
    }
}

TEST_F(LobbyLogin, TheWaitListNeedsAGameConnectionAndTogglesTheJoin) {
    CRecordingLobby& lobby = Open();
    // No credentials are queued, so the login was cancelled: the game connection comes without
    // one.
    ASSERT_TRUE(WaitFor([&] { return lobby.GetGameConnection() != nullptr; }));
    Poker::CTableInfo table;
    table.id = 31;
    // All six seats are taken, the situation a wait list is for.
    table.players = table.seats = 6;
    lobby.Dispatch(WM_COMMAND, MakeWParam(IDC_ALL_MONEY_TAB, BN_CLICKED));
    lobby.SetTableRows({table});
    lobby.TablesList().Window()->SelectRow(0);
    lobby.Dispatch(WM_COMMAND, MakeWParam(IDC_WAIT_LIST, 0));
    ASSERT_NE(lobby.GetGamePendingRequest(), nullptr);
    EXPECT_EQ(lobby.GetGamePendingRequest()->TypeId(), 12);
    EXPECT_TRUE(lobby.GetGamePendingRequest()->GetBool("join"));
    EXPECT_EQ(lobby.GetGamePendingRequest()->GetInt("tableId"), 31);

    // Enter on the tables list opens the selected table.
    lobby.show();
    lobby.activateWindow();
    // Keyboard focus takes hold only in an active window, so this has to succeed before the list
    // is given the focus.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&lobby));
    lobby.TablesList().Window()->setFocus();
    ASSERT_TRUE(lobby.TablesList().Window()->hasFocus());
    lobby.commands.clear();
    EXPECT_TRUE(lobby.OnDialogKey(VK_RETURN));
    EXPECT_EQ(lobby.commands, std::vector<int>{IDC_OPEN_SELECTED});
    // The open request has taken the place of the wait-list request as the pending one.
    EXPECT_EQ(lobby.GetGamePendingRequest()->TypeId(), 9);

    // Without a game connection (another tab lets it go) nothing is sent.
    lobby.Dispatch(WM_COMMAND, MakeWParam(IDC_FIRST_GAME_TAB + 1, BN_CLICKED));
    ASSERT_EQ(lobby.GetGameConnection(), nullptr);
    // The row is put back and selected again after the tab change, so the missing connection, not
    // a missing selection, is what keeps the commands from sending.
    lobby.SetTableRows({table});
    lobby.TablesList().Window()->SelectRow(0);
    lobby.Dispatch(WM_COMMAND, MakeWParam(IDC_WAIT_LIST, 0));
    lobby.Dispatch(WM_COMMAND, MakeWParam(IDC_OPEN_SELECTED, 0));
    EXPECT_EQ(lobby.GetGamePendingRequest(), nullptr);
}

TEST_F(LobbyLogin, AGameReportEndsOnlyTheRequestItAnswers) {
    CRecordingLobby& lobby = Open();
    ASSERT_TRUE(WaitFor([&] { return ClientDataModel.loginDialogShown; }));
    lobby.Dispatch(WM_COMMAND, MakeWParam(IDC_SCHEDULED_TAB, BN_CLICKED));
    const Poker::CMessage* pending = lobby.GetLobbyPendingRequest();
    ASSERT_NE(pending, nullptr);
    auto other = Make(53);
    // Off by 1000, so it can't match the pending request.
    other->SetInt("srcMsgId", static_cast<int>(pending->MessageId()) + 1000);
    other->SetString("html", "<p>old</p>");
    Deliver(std::move(other));
    // The very same request is still pending, not merely some request.
    EXPECT_EQ(lobby.GetLobbyPendingRequest(), pending);
    auto answer = Make(53);
    answer->SetInt("srcMsgId", static_cast<int>(pending->MessageId()));
    answer->SetString("html", "<p>asked</p>");
    Deliver(std::move(answer));
    EXPECT_EQ(lobby.GetLobbyPendingRequest(), nullptr);
    // The report nobody asked for is shown as well; the id decides only whether the request ends.
    EXPECT_EQ(CReportDlg::OpenWindows().size(), 2u); // every report has its window
}

// Logged in, a second login sends nothing; a logout goes out as the lobby's
// pending request and reaches the children.
TEST_F(LobbyLogin, SendLoginWhileLoggedInDoesNothingAndLogoutReachesEveryone) {
    m_credentials.push_back({"alice", "secret-one"});
    CRecordingLobby& lobby = Open();
    ASSERT_TRUE(WaitFor([&] { return LobbyServerRead("GetBalance") && LoggedIn(); }));
    const auto count = [&](const std::string& type) {
        const auto names = LobbyRequests();
        return std::count(names.begin(), names.end(), type);
    };
    CFakeChild child(lobby, 8, true);
    lobby.File(8, &child);
    lobby.SendLogin("mallory", "other");
    // A login that started would have told the child with BeginLoginWait.
    EXPECT_TRUE(child.calls.empty());
    lobby.Dispatch(WM_COMMAND, MakeWParam(ID_LOGOUT, 0));
    ASSERT_NE(lobby.GetLobbyPendingRequest(), nullptr);
    EXPECT_EQ(lobby.GetLobbyPendingRequest()->TypeId(), 5);
    EXPECT_TRUE(lobby.IsWaiting());
    ASSERT_TRUE(WaitFor([&] { return count("Logout") == 1; }));
    // Requests arrive in the order they are sent, so a second "Login" would have been read before
    // the "Logout" just seen.
    EXPECT_EQ(count("Login"), 1); // the Logout came after nothing else
    EXPECT_EQ(child.calls, std::vector<std::string>{"Logout"});
    EXPECT_TRUE(m_boxes.empty()); // nobody seated: no question
    lobby.Unfile(8);
}

TEST_F(LobbyLogin, LogoutWithASeatedChildAsksFirstAndNoKeepsTheLogin) {
    m_credentials.push_back({"alice", "secret-one"});
    CRecordingLobby& lobby = Open();
    ASSERT_TRUE(WaitFor([&] { return LobbyServerRead("GetBalance") && LoggedIn(); }));
    CFakeChild child(lobby, 6, true);
    // A seated child is what makes the lobby ask before it logs out.
    child.seated = true;
    lobby.File(6, &child);
    lobby.Dispatch(WM_COMMAND, MakeWParam(ID_LOGOUT, 0)); // the box is answered No
    EXPECT_EQ(m_boxes, std::vector<std::string>{
                           "Logout: You will leave all the seats.\nDo you really want to logout?"});
    // The child is told nothing until the question is answered Yes, so a No leaves both it and the
    // session as they were.
    EXPECT_TRUE(child.calls.empty());
    EXPECT_TRUE(LoggedIn());
    lobby.Unfile(6);
}

TEST_F(LobbyLogin, TheCashierOpensAtOnceWhileLoggedInAndAfterTheLoginOtherwise) {
    CRecordingLobby& lobby = Open();
    ASSERT_TRUE(WaitFor([&] { return ClientDataModel.loginDialogShown; })); // cancelled
    m_credentials.push_back({"bob", "secret-two"});
    lobby.Dispatch(WM_COMMAND, MakeWParam(ID_CASHIER, 0));
    EXPECT_EQ(m_cashiersShown, 0); // the login goes first
    // The kept command is replayed after the login, and that opens the cashier without another
    // click.
    ASSERT_TRUE(WaitFor([&] { return m_cashiersShown == 1; }));
    ASSERT_TRUE(LoggedIn());
    lobby.Dispatch(WM_COMMAND, MakeWParam(ID_CASHIER, 0));
    EXPECT_EQ(m_cashiersShown, 2);
    // One dialog at the start, which was cancelled, and one for the first cashier command; the
    // second command needed none.
    EXPECT_EQ(m_loginsShown, 2);
}

// A create-table command replayed after the game server went away finds no
// connection and opens nothing; with one the dialog opens, and a cancelled
// one leaves the game connection without a request.
TEST_F(LobbyLogin, CreateTableNeedsTheGameConnection) {
    CRecordingLobby& lobby = Open();
    ASSERT_TRUE(WaitFor([&] { return lobby.GetGameConnection() != nullptr; }));
    lobby.Dispatch(WM_COMMAND, MakeWParam(ID_CREATE_TABLE, 0));
    EXPECT_EQ(m_createTablesShown, 1);
    // The hook cancelled the dialog, so no request was sent.
    EXPECT_EQ(lobby.GetGamePendingRequest(), nullptr);

    lobby.Dispatch(WM_COMMAND, MakeWParam(IDC_FIRST_GAME_TAB + 1, BN_CLICKED));
    ASSERT_EQ(lobby.GetGameConnection(), nullptr);
    lobby.commands.clear();
    lobby.Dispatch(WM_COMMAND, MakeWParam(ID_CREATE_TABLE, 0));
    // The command did reach the lobby, so the unchanged count below means that it was handled
    // without opening the dialog.
    EXPECT_EQ(lobby.commands, std::vector<int>{ID_CREATE_TABLE});
    EXPECT_EQ(m_createTablesShown, 1);
}

// The accepted change is the password the next automatic login sends, and
// the one the registry keeps while it is saved.
TEST_F(LobbyLogin, AnAcceptedPasswordChangeIsRememberedAndConfirmed) {
    m_credentials.push_back({"alice", "secret-one"});
    CRecordingLobby& lobby = Open();
    ASSERT_TRUE(WaitFor([&] { return LobbyServerRead("GetBalance") && LoggedIn(); }));
    {
        CCriticalSectionLock lock(&SessionValuesLock);
        ASSERT_EQ(Decrypted(RememberedPasswordBlob), "secret-one");
    }
    // Both password members are still empty, which the hook takes as Cancel.
    lobby.Dispatch(WM_COMMAND, MakeWParam(ID_CHANGE_PASSWORD, 0)); // cancelled: nothing
    EXPECT_EQ(lobby.GetLobbyPendingRequest(), nullptr);

    m_oldPassword = "secret-one";
    m_newPassword = "secret-new";
    lobby.Dispatch(WM_COMMAND, MakeWParam(ID_CHANGE_PASSWORD, 0));
    // Checked before any wait: the server's answer is handled only when the event loop runs, so
    // the request is still pending here.
    ASSERT_NE(lobby.GetLobbyPendingRequest(), nullptr);
    EXPECT_EQ(lobby.GetLobbyPendingRequest()->TypeId(), 39);
    EXPECT_TRUE(lobby.IsWaiting());
    ASSERT_TRUE(WaitFor([&] { return !m_boxes.empty(); }));
    EXPECT_EQ(m_boxes, std::vector<std::string>{
                           "Lobby Server: The password has been changed successfully."});
    EXPECT_EQ(lobby.GetLobbyPendingRequest(), nullptr);
    EXPECT_FALSE(lobby.IsWaiting());
    const auto change = LastLobbyRequest("ChangePassword");
    EXPECT_EQ(change.at("oldPassword"), "secret-one");
    EXPECT_EQ(change.at("newPassword"), "secret-new");
    {
        // Held just for this read, since the remembered password is shared under this lock.
        CCriticalSectionLock lock(&SessionValuesLock);
        EXPECT_EQ(Decrypted(RememberedPasswordBlob), "secret-new");
    }
    CRegistryKey key;
    ASSERT_EQ(key.Create(OrbellePokerKey), ERROR_SUCCESS);
    std::vector<std::uint8_t> stored;
    ASSERT_EQ(key.QueryBinaryValue("UserPwd", stored, 4096), ERROR_SUCCESS);
    EXPECT_EQ(Decrypted(stored), "secret-new");
}

// The accepted account is remembered and logged in with, from the menu and
// from the login dialog's sign-up link alike.
class LobbyNewAccount : public LobbyLogin, public ::testing::WithParamInterface<bool> {};

TEST_P(LobbyNewAccount, LogsInWithTheAcceptedName) {
    const bool fromLoginDialog = GetParam();
    // Set before Open, because the first login dialog comes up as soon as the connection is
    // handled.
    m_signUpFirst = fromLoginDialog; // the first login dialog follows its link
    CRecordingLobby& lobby = Open();
    if (!fromLoginDialog) {
        ASSERT_TRUE(WaitFor([&] { return ClientDataModel.loginDialogShown; })); // cancelled
        lobby.Dispatch(WM_COMMAND, MakeWParam(ID_NEW_ACCOUNT, 0));
    }
    // No credentials are queued in either variant, so this login can come only from the new
    // account itself.
    ASSERT_TRUE(WaitFor([&] { return LoggedIn(); }));
    EXPECT_EQ(m_newAccountsShown, 1);
    EXPECT_EQ(m_boxes,
              std::vector<std::string>{"Lobby Server: New account has been added successfully."});
    const auto login = LastLobbyRequest("Login");
    // The name and password are those the hook typed into the account form.
    EXPECT_EQ(login.at("login"), "newcomer");
    EXPECT_EQ(login.at("password"), "fresh-pass");
    CRegistryKey key;
    ASSERT_EQ(key.Create(OrbellePokerKey), ERROR_SUCCESS);
    std::string nick;
    ASSERT_EQ(key.QueryStringValue("UserNick", nick, 64), ERROR_SUCCESS);
    EXPECT_EQ(nick, "newcomer");
}

// Bool runs the test with false for the menu command and true for the sign-up link.
INSTANTIATE_TEST_SUITE_P(MenuAndSignUpLink, LobbyNewAccount, ::testing::Bool());

} // namespace
