// The create-table dialog: its lists from the configuration, its checks,
// the table record it sends and its two-step talk with the lobby and the
// game server.
#include "clients/common/dialogs/account/ModifyTableDlg.h"

#include "AccountTestSupport.h"
#include "net/ClientConfig.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Screenshot.h"
#include "protocol/Message.h"

using namespace AccountTest;
using TestServer::Send;
using D = CModifyTableDlg;

namespace {

// The create-table dialog is checked from its pure functions up to its full exchange with two
// servers. The static functions check the name and passwords, write the stakes and fill the table
// record. In the dialog, OK first runs the checks, then sends CreateTable to the lobby connection;
// after acceptance it sends GetTablesList to the game connection and waits for the matching
// answer. A refusal, an unexpected code or a lost line leaves that path early. The fixture resets
// the global configuration after each test.
constexpr unsigned Stop = Platform::MB_OK | Platform::MB_ICONSTOP;
// The type id under which the fixture's sink counts incoming tables lists.
constexpr int TablesList = 24;
constexpr unsigned Information = Platform::MB_OK | Platform::MB_ICONINFORMATION;

TEST(CreateTableChecks, ThePasswordMessageWinsOverTheNameMessage) {
    // "Seven77" has 7 characters, one too few, and "Eight888" has exactly the 8 required. When
    // both faults are present the password message is returned, and the comparison is
    // case-sensitive, so "pw" and "PW" do not match.
    const struct {
        const char *name, *password, *confirmation, *message;
    } cases[] = {
        {"Seven77", "pw", "pw", "Table name must be at least 8 characters long."},
        {"Seven77", "pw", "px", "Passwords do not match"},
        {"Eight888", "pw", "PW", "Passwords do not match"},
        {"Eight888", "", "", nullptr},
        {"Eight888", "pw", "pw", nullptr},
    };
    for (const auto& c : cases)
        EXPECT_EQ(D::Check(c.name, c.password, c.confirmation).value_or("passed"),
                  c.message ? c.message : "passed")
            << c.name << " " << c.password << " " << c.confirmation;
}

TEST(CreateTableChecks, StakeTextsAndTheRecord) {
    // The low bet is in hundredths and the high bet is twice as much: 10000 gives 100 and 200.
    // Whole amounts lose their decimals and amounts below one have no leading zero, so 50 gives
    // ".50/1".
    EXPECT_EQ(D::StakeText(10000), "100/200");
    EXPECT_EQ(D::StakeText(50), ".50/1");
    // The high bet passes 32 bits without wrapping.
    EXPECT_EQ(D::StakeText(1500000000u), "15000000/30000000");
    // Twice 4294967295 is 8589934590, which no longer fits even an unsigned 32-bit value, whereas
    // the 3000000000 of the case above only passes the signed limit.
    EXPECT_EQ(D::StakeText(4294967295u), "42949672.95/85899345.90");
    D::CChoices choices;
    choices.gameType = 'O';
    choices.name = "My table";
    choices.lowBet = 200;
    choices.moneyType = 'R';
    choices.speed = 3;
    choices.seats = 10;
    // Pot limit has no flag of its own: it is what remains when neither fixed nor unlimited is
    // set.
    const struct {
        bool fixed, unlimited;
        int potType;
    } radios[] = {{true, false, 'F'}, {false, true, 'U'}, {false, false, 'P'}};
    for (const auto& r : radios) {
        choices.fixedLimit = r.fixed;
        choices.unlimited = r.unlimited;
        const Poker::CTableInfo info = D::MakeTableInfo(choices);
        EXPECT_EQ(info.potType, r.potType);
        EXPECT_EQ(info.type, 'O');
        EXPECT_EQ(info.name, "My table");
        EXPECT_EQ(info.baseStake, 200);
        EXPECT_EQ(info.mt, 'R');
        EXPECT_EQ(info.speed, 3);
        EXPECT_EQ(info.seats, 10);
        EXPECT_EQ(info.options, 0);
    }
    choices.permanent = true;
    // Equality, not a bit test, so the permanent choice must set this option and no other.
    EXPECT_EQ(D::MakeTableInfo(choices).options, Poker::CTableInfo::PermanentOption);
}

class CreateTable : public CAccountFixture {
protected:
    void TearDown() override {
        ClientConfig = CClientConfig();
        CAccountFixture::TearDown();
    }

    static QStringList Items(const QComboBox& combo) {
        QStringList items;
        for (int i = 0; i < combo.count(); ++i)
            items << combo.itemText(i);
        return items;
    }
};

// The five lists, the hidden boxes and the caption; a short name or
// mismatching passwords keep the dialog open with the focus where the
// fault is.
TEST_F(CreateTable, ListsComeFromTheConfigurationAndChecksKeepItOpen) {
    // Filled in before the dialog is built. The stakes 50 and 10000 have to appear as ".50/1" and
    // "100/200", in the order given here.
    ClientConfig.TableAllowedLowBets = {50, 10000};
    ClientConfig.TableAllowedSeats = {6, 10};
    ClientConfig.TableAllowedSpeeds = {5};
    // No connections are needed, because each OK in this test is stopped by a check and Cancel
    // ends the dialog.
    D dialog(nullptr, nullptr, 'H');
    CModalScript script([&] {
        EXPECT_EQ(dialog.windowTitle(), "New Table");
        EXPECT_EQ(Items(Combo(dialog, D::IDC_STAKES)), QStringList({".50/1", "100/200"}));
        EXPECT_EQ(Items(Combo(dialog, D::IDC_SEATS)), QStringList({"6", "10"}));
        EXPECT_EQ(Combo(dialog, D::IDC_SPEED).count(), 1);
        const QStringList games = Items(Combo(dialog, D::IDC_GAME_TYPE));
        EXPECT_EQ(games.size(), 5);
        // Sorting a copy checks the order without tying the test to the names of the games.
        QStringList sorted = games;
        sorted.sort(Qt::CaseInsensitive);
        EXPECT_EQ(games, sorted);
        EXPECT_EQ(Combo(dialog, D::IDC_GAME_TYPE).currentIndex(), 0);
        EXPECT_EQ(Combo(dialog, D::IDC_MONEY_TYPE).currentData().toInt(), 'P');
        EXPECT_EQ(Combo(dialog, D::IDC_MONEY_TYPE).count(), 2);
        EXPECT_TRUE(Button(dialog, D::IDC_FIXED_LIMIT).isChecked());
        // isVisibleTo asks whether the box would show if the dialog did, so the result does not
        // depend on the dialog being on screen.
        EXPECT_FALSE(Button(dialog, D::IDC_PERMANENT).isVisibleTo(&dialog));
        EXPECT_FALSE(Button(dialog, D::IDC_BALANCE).isVisibleTo(&dialog));
        EXPECT_EQ(Edit(dialog, D::IDC_PASSWORD).echoMode(), QLineEdit::Password);
        SetText(dialog, D::IDC_NAME, "Seven77");
        // The box opened by this click goes to the same hook, which records it and answers OK. The
        // steps do not start again, because CModalScript empties them before running them.
        Click(dialog, Platform::IDOK);
        EXPECT_EQ(dialog.focusWidget(), &Edit(dialog, D::IDC_NAME));
        // The confirmation is still empty and the name still short, so the password message and
        // focus take precedence here as well.
        SetText(dialog, D::IDC_PASSWORD, "pw");
        Click(dialog, Platform::IDOK);
        EXPECT_EQ(dialog.focusWidget(), &Edit(dialog, D::IDC_PASSWORD));
        // The passwords still differ, yet the third box says "Incorrect value.", so a name of 65
        // characters is refused before the passwords are compared.
        SetText(dialog, D::IDC_NAME, QString(65, 'n').toStdString());
        Click(dialog, Platform::IDOK);
        SetText(dialog, D::IDC_NAME, "Friday night");
        Button(dialog, D::IDC_POT_LIMIT).click();
        Platform::SaveWindowPng(dialog, TEST_OUTPUT_DIR "/create-table.png");
        Click(dialog, Platform::IDCANCEL);
    });
    EXPECT_EQ(dialog.DoModal(nullptr), Platform::IDCANCEL);
    EXPECT_EQ(script.boxes, std::vector<SBox>({{"Table name must be at least 8 characters long.",
                                                "Create Table", Stop},
                                               {"Passwords do not match", "Create Table", Stop},
                                               {"Incorrect value.", "Create Table", Stop}}));
}

// Accepted by the lobby server, the dialog asks the game server for the
// list and closes only on the list that answers its own request.
TEST_F(CreateTable, ClosesOnlyOnItsOwnTablesList) {
    // The first list names another request in srcMsgId and must be ignored. The stall keeps the
    // two lists apart: if the dialog reacted to the first, its success box would open with only
    // one list received.
    StartServers(
        {TestServer::CScenario().OnRequest("CreateTable", {Send("Result", {{"resultCode", 0}})}),
         TestServer::CScenario().OnRequest("GetTablesList",
                                           {Send("TablesList", {{"srcMsgId", 99999}}),
                                            TestServer::Stall(150ms), Send("TablesList")})});
    CGameConnection* lobby = Connect(0, 1);
    CGameConnection* game = Connect(1, 2);
    D dialog(lobby, game, 'H');
    CModalScript script([&] {
        SetText(dialog, D::IDC_NAME, "Friday night");
        Button(dialog, D::IDC_UNLIMITED).click();
        Click(dialog, Platform::IDOK);
        // With the button disabled while the answer is awaited, a second click cannot send another
        // CreateTable.
        EXPECT_FALSE(Button(dialog, Platform::IDOK).isEnabled());
        EXPECT_TRUE(dialog.IsWaiting());
    });
    int listsAtTheBox = 0;
    // The count is taken as the box opens, because a count after DoModal could include a list that
    // arrived too late to matter.
    script.onBox = [&] { listsAtTheBox = m_sink.Received(TablesList); };
    EXPECT_EQ(dialog.DoModal(nullptr), Platform::IDOK);
    EXPECT_EQ(script.boxes, std::vector<SBox>({{"The table has been created successfully.",
                                                "Create Table", Information}}));
    const auto created = Requests("CreateTable");
    ASSERT_EQ(created.size(), 1u);
    EXPECT_EQ(created[0].fields.at("password"), "");
    // The table record travels as one text field, so the test looks only for the name inside it.
    EXPECT_NE(created[0].fields.at("info").find("Friday night"), std::string::npos)
        << created[0].fields.at("info");
    EXPECT_EQ(Requests(*m_servers[1], "GetTablesList").size(), 1u);
    EXPECT_EQ(listsAtTheBox, 2);
}

// The game server drops the line while the dialog waits for the list: the
// dialog closes without a box.
TEST_F(CreateTable, ALostGameConnectionClosesIt) {
    StartServers(
        {TestServer::CScenario().OnRequest("CreateTable", {Send("Result", {{"resultCode", 0}})}),
         TestServer::CScenario().OnRequest("GetTablesList", {TestServer::Drop()})});
    CGameConnection* lobby = Connect(0, 1);
    CGameConnection* game = Connect(1, 2);
    D dialog(lobby, game, 'H');
    CModalScript script([&] {
        SetText(dialog, D::IDC_NAME, "Friday night");
        Click(dialog, Platform::IDOK);
    });
    // The lobby has already accepted the table, but without the list the result is IDCANCEL and
    // the success box does not appear.
    EXPECT_EQ(dialog.DoModal(nullptr), Platform::IDCANCEL);
    EXPECT_TRUE(script.boxes.empty());
    EXPECT_EQ(Requests(*m_servers[1], "GetTablesList").size(), 1u);
}

// A refusal shows the server's text and enables "Create" again; an
// unexpected code leaves it disabled; Cancel still ends the dialog.
TEST_F(CreateTable, RefusedAndUnexpectedResults) {
    // The trailing 1 limits the refusal to a single request, so the second click on OK gets the
    // code 7.
    CGameConnection* lobby = StartServer(
        TestServer::CScenario()
            .OnRequest("CreateTable",
                       {Send("Result", {{"resultCode", 3}, {"text", "Name in use"}})}, 1)
            .OnRequest("CreateTable", {Send("Result", {{"resultCode", 7}})}));
    // One connection serves for both roles, since neither result leads on to the request for the
    // tables list.
    D dialog(lobby, lobby, 'H');
    CModalScript script([&] {
        SetText(dialog, D::IDC_NAME, "Friday night");
        Click(dialog, Platform::IDOK);
        ASSERT_TRUE(WaitFor([&] { return script.boxes.size() == 1; }));
        EXPECT_TRUE(Button(dialog, Platform::IDOK).isEnabled());
        Click(dialog, Platform::IDOK);
        // The unexpected code opens no box to wait for, so the test watches for the pending
        // request to be cleared instead.
        ASSERT_TRUE(WaitFor([&] { return dialog.GetPendingRequest() == nullptr; }));
        EXPECT_FALSE(Button(dialog, Platform::IDOK).isEnabled());
        EXPECT_FALSE(dialog.IsWaiting());
        Click(dialog, Platform::IDCANCEL);
    });
    EXPECT_EQ(dialog.DoModal(nullptr), Platform::IDCANCEL);
    EXPECT_EQ(script.boxes, std::vector<SBox>({{"Name in use", "Create Table", Stop}}));
}

} // namespace
