// The lobby window over the default skin, against the scripted server.
#include "clients/common/dialogs/ClientMainDlg.h"

#include "clients/common/dialogs/LobbyIds.h"
#include "clients/common/dialogs/tests/DefaultResDocument.h"
#include "clients/common/dialogs/LobbyListTexts.h"
#include "clients/common/dialogs/tournament/TournamentLobbyDlg.h"
#include "net/ClientConfig.h"
#include "net/ClientDataModel.h"
#include "net/GameConnection.h"
#include "net/SocketStartup.h"
#include "platform/ui/RegistryKey.h"
#include "platform/ui/Screenshot.h"
#include "protocol/Message.h"
#include "protocol/TablePlayerInfo.h"
#include "protocol/TextConverter.h"
#include "skin/res/ResProvider.h"
#include "tools/testserver/TestServer.h"

#include <QAction>
#include <QCheckBox>
#include <QMenuBar>
#include <QTemporaryDir>
#include <QTest>
#include <fstream>
#include <gtest/gtest.h>

using namespace Platform;
using namespace std::chrono_literals;

namespace {

// Type ids as the wire carries them: the tests compare them with TypeId() and with the server's
// record of what it read, and hand two of them to CreateMessage() to put a request of that kind
// into the pending slot.
constexpr int GetGameServer = 35;
constexpr int GetTournamentsList = 44;
constexpr int ChangePassword = 39;

// Gives each test a lobby and a server of its own. SetUp() leaves the lobby unbuilt, so a test can
// still write registry options before Open() makes the window that reads them. The lobby then
// lives in m_lobby until TearDown() drops it, which is why the tests hold plain references to it.
class Lobby : public ::testing::Test {
protected:
    // The order matters: the server runs before its port is written to Client.ini, and the CA file
    // exists before StartupSockets() is given its path. If an assertion fails here the test body
    // is skipped, but TearDown() still runs.
    void SetUp() override {
        ASSERT_TRUE(m_folder.isValid());
        // Points the user's configuration at a fresh folder before the lobby or a registry key is
        // used, so what one test stores there does not reach the next.
        qputenv("XDG_CONFIG_HOME", m_folder.path().toUtf8());
        // These tests leave the login alone: the first connect shows no dialog.
        ClientDataModel.loginDialogShown = true;
        InitTextConverters();
        TheSkinResources.Load(SKIN_SOURCE_DIR);
        LoadDefaultResDocument();
        m_server.Start();
        const std::string ca = Path("ca.pem");
        m_server.Certificate().WriteCa(ca);
        StartupSockets(true, false, ca);
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement, before Open() has it read. The interval of 20 seconds is the one
        // RegistryOptionsOfAnotherTypeAreIgnored expects back as 20000 ms.
        std::ofstream(Path("Client.ini"))
            << "[Settings]\nTablesListUpdateInterval=20\n"
            << "[Connection]\nLobbyAddress=127.0.0.1\nLobbyClientPort=" << m_server.Port() << "\n";
    }
    // Takes things down in the reverse order of their use: the lobby lets go of its connections,
    // their threads get up to five seconds to finish, and after that the server, the sockets and
    // the skin go. Stopping the server or the sockets earlier would pull them from under running
    // threads.
    void TearDown() override {
        m_lobby.reset();
        EXPECT_TRUE(CGameConnection::WaitForAllThreads(5s));
        m_server.Stop();
        CleanupSockets();
        TheSkinResources.Release();
    }

    std::string Path(const char* name) const {
        return (m_folder.path() + "/" + name).toStdString();
    }

    // Checks Create() with EXPECT because the ASSERT macros need a function that returns void. The
    // fixture keeps ownership; a second call would destroy the first lobby and leave references to
    // it dangling.
    CClientMainDlg& Open() {
        m_lobby = std::make_unique<CClientMainDlg>(LobbySettingsSource{Path("Client.ini")});
        EXPECT_TRUE(m_lobby->Create());
        return *m_lobby;
    }
    // Sends the command a button click would send, the id in the low word and BN_CLICKED in the
    // high word, straight to the window. No mouse event is involved, so the control need not be
    // visible. Open() must have run first.
    void Click(int id) {
        m_lobby->Dispatch(WM_COMMAND, MakeWParam(static_cast<std::uint16_t>(id), BN_CLICKED));
    }

    // The lobby requests the server read, once it has read count frames.
    std::vector<TestServer::SReceivedMessage> Requests(std::size_t count) {
        std::vector<TestServer::SReceivedMessage> found;
        // The wait's outcome is not looked at: after five seconds without enough requests the
        // caller gets the shorter list, so callers check its size before they index it.
        m_server.Log().WaitUntil(
            [&](const TestServer::CTrafficLog::Records& records) {
                // The condition is tested again whenever the log grows, each time over the whole
                // log; without clearing, requests found in an earlier pass would be counted twice.
                found.clear();
                for (const auto& record : records)
                    for (const auto& message : record.messages)
                        if (message.typeId == GetGameServer || message.typeId == GetTournamentsList)
                            found.push_back(message);
                return found.size() >= count;
            },
            5s);
        return found;
    }

    // Reads the headers from the model and not from the painted view, so the titles can be
    // compared without showing the window.
    static std::vector<std::string> Titles(CListView& list) {
        std::vector<std::string> titles;
        for (int c = 0; c < list.Model().columnCount(); ++c)
            titles.push_back(list.Model().headerData(c, Qt::Horizontal).toString().toStdString());
        return titles;
    }

    // Makes rows that depend on nothing but the index, so tests can work out their counts by hand.
    // The ids run from firstId upwards; two calls with ranges that do not overlap give lists with
    // no table in common.
    static std::vector<Poker::CTableInfo> Tables(int count, int firstId = 1) {
        std::vector<Poker::CTableInfo> rows;
        for (int i = 0; i < count; ++i) {
            Poker::CTableInfo row;
            row.id = firstId + i;
            // The letter steps by seven through the alphabet, so the names are out of id order and
            // a sort by name really moves rows: indexes 0 to 4 give A0, H1, O2, V3 and C4. The
            // index at the end keeps the names distinct.
            row.name = "Table " + std::string(1, static_cast<char>('A' + (i * 7) % 26)) +
                       std::to_string(i);
            // Every third table is for real money: of 30 rows 10 are 'R' and 20 are 'P', the
            // counts the filter test expects.
            row.mt = i % 3 == 0 ? 'R' : 'P';
            row.baseStake = 50 * (1 + i % 6);
            row.potType = "FPU"[i % 3];
            // Runs from 0 to 6, so a table can be full when it has six seats but not when it has
            // ten.
            row.players = i % 7;
            row.seats = i % 2 ? 6 : 10;
            row.speed = 5;
            row.handsPerHour = 40 + i * 3 % 50;
            row.avgPot = 300 + i * 137 % 4000;
            rows.push_back(row);
        }
        return rows;
    }

    QTemporaryDir m_folder;
    // The scenario is empty, so no answers are scripted: a request the lobby sends is logged, and
    // it stays pending until a test ends the waiting or another request replaces it.
    TestServer::CTestServer m_server{TestServer::CScenario()};
    std::unique_ptr<CClientMainDlg> m_lobby;
};

// Walks through the tabs in one lobby, so each case also shows that the settings of the tab before
// it were undone.
TEST_F(Lobby, EachTabSetsItsColumnsCheckBoxRequestAndRefreshTimer) {
    CClientMainDlg& lobby = Open();
    ASSERT_EQ(lobby.windowTitle().toStdString(), "Poker Lobby");
    struct Case {
        int tab;
        std::vector<std::string> columns;
        bool hideFull;
        int request;
        int field; // gameType or tournamentType
        bool refresh;
    };
    const std::vector<std::string> cash{"Table", "Stakes", "Money", "Plrs",
                                        "Pot",   "Speed",  "H/hr",  "Avg.Pot"};
    // The order is part of the test. The two tournament tabs stand between cash tabs, so the last
    // case must bring back the cash columns and the "hide full" box and stop the refresh timer the
    // tournaments started. Tab 4 must stay last, as the click after the loop repeats it.
    const Case cases[] = {
        {0, cash, true, GetGameServer, 'H', false},
        {1, cash, true, GetGameServer, 'O', false},
        {5,
         {"Tournament", "State", "Start", "Game Type", "Plrs", "Buy-In"},
         false,
         GetTournamentsList,
         'S',
         true},
        {6,
         {"Tournament", "State", "Game Type", "Plrs", "Buy-In"},
         false,
         GetTournamentsList,
         'G',
         true},
        {4, cash, true, GetGameServer, 'T', false},
    };
    for (const Case& c : cases) {
        // The lobby opens on tab 0 and has sent that tab's request by itself, so the first case
        // checks the initial state without a click.
        if (c.tab != 0)
            Click(IDC_FIRST_GAME_TAB + c.tab);
        EXPECT_EQ(lobby.GetCurrentTab(), c.tab);
        EXPECT_EQ(Titles(*lobby.TablesList().Window()), c.columns) << c.tab;
        EXPECT_EQ(lobby.HideFullCheck().Widget()->isVisibleTo(&lobby), c.hideFull) << c.tab;
        // The two check boxes share a rule: a tab shows one or the other, "registering" for
        // tournaments and "hide full" for cash tables.
        EXPECT_EQ(lobby.RegisteringCheck().Widget()->isVisibleTo(&lobby), !c.hideFull) << c.tab;
        const Poker::CMessage* request = lobby.GetLobbyPendingRequest();
        // Ends the test before the pointer is used; the lines below read the request's type and
        // fields.
        ASSERT_NE(request, nullptr);
        EXPECT_EQ(request->TypeId(), c.request) << c.tab;
        EXPECT_EQ(request->GetInt(c.request == GetGameServer ? "gameType" : "tournamentType"),
                  c.field);
        EXPECT_EQ(lobby.HasTimer(IDT_LIST_REFRESH), c.refresh) << c.tab;
        EXPECT_TRUE(lobby.HasTimer(IDT_STATUS_CLOCK));
        // A tab starts unsorted, and -1 stands for no sort column.
        EXPECT_EQ(lobby.TablesList().GetSortColumn(), -1);
    }
    // The selected tab again: nothing changes, nothing is asked.
    const Poker::CMessage* before = lobby.GetLobbyPendingRequest();
    Click(IDC_FIRST_GAME_TAB + 4);
    EXPECT_EQ(lobby.GetLobbyPendingRequest(), before);
}

TEST_F(Lobby, TheServerReadsEachTabsRequestOverTls) {
    Open();
    Click(IDC_FIRST_GAME_TAB + 1);
    Click(IDC_SCHEDULED_TAB);
    Click(IDC_SIT_N_GO_TAB);
    // Three clicks but four requests: the lobby asked for the hold'em game server when it opened,
    // and that request comes first in the log.
    const auto requests = Requests(4);
    ASSERT_EQ(requests.size(), 4u);
    const std::pair<const char*, char> expected[] = {
        {"gameType", 'H'}, {"gameType", 'O'}, {"tournamentType", 'S'}, {"tournamentType", 'G'}};
    for (std::size_t i = 0; i < 4; ++i) {
        const auto field = requests[i].fields.find(expected[i].first);
        ASSERT_NE(field, requests[i].fields.end()) << i;
        // The log keeps field values as text, and the letter travels as its character code, so 'H'
        // is expected as "72".
        EXPECT_EQ(field->second, std::to_string(static_cast<int>(expected[i].second))) << i;
    }
}

// A refresh takes the one pending slot only from another refresh: a request
// still waiting keeps it, so that its reply finds it.
TEST_F(Lobby, RefreshesLeaveAnotherWaitingRequestInThePendingSlot) {
    CClientMainDlg& lobby = Open();
    lobby.show();
    lobby.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&lobby));
    // Gives the connection up to 500 waits of 10 ms, about five seconds. qWait() keeps the event
    // loop running, which the lobby needs to hear that it is connected; the assertion after the
    // loop tells a connection from a timeout.
    for (int i = 0; i < 500 && !lobby.GetLobbyConnection()->IsConnected(); ++i)
        QTest::qWait(10);
    ASSERT_TRUE(lobby.GetLobbyConnection()->IsConnected());
    Click(IDC_SCHEDULED_TAB);
    const Poker::CMessage* refresh = lobby.GetLobbyPendingRequest();
    lobby.OnTimer(IDT_LIST_REFRESH);
    ASSERT_NE(lobby.GetLobbyPendingRequest(), refresh); // a refresh replaces a refresh
    EXPECT_EQ(lobby.GetLobbyPendingRequest()->TypeId(), GetTournamentsList);

    // Stands for a request that is not a refresh. Since the scenario has no answer for it, it
    // stays in the slot while the timers below run.
    lobby.SendLobbyRequest(lobby.GetLobbyConnection()->CreateMessage(ChangePassword));
    const Poker::CMessage* waiting = lobby.GetLobbyPendingRequest();
    lobby.OnTimer(IDT_LIST_REFRESH);
    // Calls the clock's handler directly instead of waiting eleven real ticks; the one beyond the
    // tenth makes sure the retry has had its turn.
    for (int tick = 0; tick < 11; ++tick)
        lobby.OnTimer(IDT_STATUS_CLOCK); // the game-server retry comes on the tenth
    EXPECT_EQ(lobby.GetLobbyPendingRequest(), waiting);

    // Now the slot holds a list request again, so the same retry that had to leave the password
    // request alone may take its place. Ten further ticks are enough to reach the next retry.
    lobby.SendLobbyRequest(lobby.GetLobbyConnection()->CreateMessage(GetTournamentsList));
    const Poker::CMessage* refreshAgain = lobby.GetLobbyPendingRequest();
    for (int tick = 0; tick < 10; ++tick)
        lobby.OnTimer(IDT_STATUS_CLOCK);
    EXPECT_NE(lobby.GetLobbyPendingRequest(), refreshAgain);
}

TEST_F(Lobby, ASortKeepsTheSelectedTableAndAShorterListDropsASelectionItLost) {
    CClientMainDlg& lobby = Open();
    Click(IDC_ALL_MONEY_TAB);
    lobby.SetTableRows(Tables(30));
    CListView& list = *lobby.TablesList().Window();
    ASSERT_EQ(list.ItemCount(), 30);
    list.SelectRow(20);
    // Remembers the table's id and not its row, because the sorts below change which row shows it.
    const int id = lobby.GetTableRows().Displayed(20).id;
    EXPECT_EQ(lobby.NameLabel().GetText(), GetTableDisplayName(lobby.GetTableRows().Displayed(20)));
    EXPECT_EQ(lobby.InfoLabel().GetText(), TableInfoText(lobby.GetTableRows().Displayed(20)));
    EXPECT_TRUE(lobby.HasTimer(IDT_TABLE_DETAILS));
    // Column 6 comes twice so that a second click on the column already sorted is covered as well
    // as a change of column.
    for (int column : {0, 6, 6, 1}) {
        lobby.TablesList().OnColumnClick(column);
        const int row = list.SelectedRow();
        ASSERT_GE(row, 0) << column;
        EXPECT_EQ(lobby.GetTableRows().Displayed(static_cast<std::size_t>(row)).id, id) << column;
    }
    // A new list of five tables that lacks the selected one.
    lobby.SetTableRows(Tables(5, 100));
    // The new ids run from 100 to 104 and the old ones from 1 to 30, so the selected table cannot
    // be in the new list; the selection must go, and with it the name and the details timer.
    EXPECT_EQ(list.ItemCount(), 5);
    EXPECT_EQ(list.SelectedRow(), -1);
    EXPECT_EQ(lobby.NameLabel().GetText(), "");
    EXPECT_FALSE(lobby.HasTimer(IDT_TABLE_DETAILS));
    // Asks for rows 5 to 7 as well, which existed while the list held 30 tables. The values are
    // not checked; the point is that the model answers for a row that is gone without reading
    // beyond its five tables.
    for (int row = 0; row < 8; ++row)
        for (int column = 0; column < 8; ++column)
            list.Model().data(list.Model().index(row, column)); // never past the rows
    // And one that keeps it finds it again.
    auto rows = Tables(5, 100);
    // Adds the table with id 21 to the same five, so the list that arrives differs from the one
    // shown but still holds the selected table. The sort by column 1 is still on and may put the
    // newcomer above it, hence the comparison by id.
    rows.push_back(Tables(30)[20]);
    list.SelectRow(2);
    const int kept = lobby.GetTableRows().Displayed(2).id;
    lobby.SetTableRows(rows);
    ASSERT_GE(list.SelectedRow(), 0);
    EXPECT_EQ(lobby.GetTableRows().Displayed(static_cast<std::size_t>(list.SelectedRow())).id,
              kept);
}

TEST_F(Lobby, MoneyTabsAndHideFullFilterTheRows) {
    CClientMainDlg& lobby = Open();
    lobby.SetTableRows(Tables(30));
    lobby.ApplyFilters(); // play money, the first tab
    EXPECT_EQ(lobby.TablesList().Window()->ItemCount(), 20);
    Click(IDC_REAL_MONEY_TAB);
    EXPECT_EQ(lobby.TablesList().Window()->ItemCount(), 10);
    Click(IDC_ALL_MONEY_TAB);
    EXPECT_EQ(lobby.TablesList().Window()->ItemCount(), 30);
    // setChecked() changes the box but does not emit clicked(), so the command a user's click
    // would cause is dispatched by hand.
    lobby.HideFullCheck().Window()->setChecked(true);
    lobby.Dispatch(WM_COMMAND, MakeWParam(IDC_HIDE_FULL, 0));
    // A table is full when players equal seats. Six players sit at indexes 6, 13, 20 and 27, but
    // the even ones have ten seats, so 13 and 27 drop out and 28 of 30 remain.
    EXPECT_EQ(lobby.TablesList().Window()->ItemCount(), 28); // tables 13 and 27 are full
}

TEST_F(Lobby, RegistryOptionsOfAnotherTypeAreIgnored) {
    {
        // The inner block closes the key before the lobby is built and reads the options.
        CRegistryKey key;
        ASSERT_EQ(key.Create(OrbellePokerKey), ERROR_SUCCESS);
        key.SetDWORDValue("Animation", 0);
        key.SetStringValue("Sound", "0");
        key.SetDWORDValue("MuckLosingHand", 7);
    }
    CClientMainDlg& lobby = Open();
    // Four cases: a number 0 switches an option off, a string "0" has the wrong type and leaves
    // the default on, an option that was not stored is on by default, and a number other than 0 or
    // 1, here 7, counts as on.
    EXPECT_FALSE(lobby.GetOption(ID_ANIMATION));
    EXPECT_TRUE(lobby.GetOption(ID_SOUND));
    EXPECT_TRUE(lobby.GetOption(ID_DISPLAY_BET_AMOUNTS));
    EXPECT_TRUE(lobby.GetOption(ID_MUCK_LOSING_HAND));
    // Client.ini gives seconds and the lobby keeps milliseconds: 20 becomes 20000. The tournaments
    // interval is absent from the file, so its default of ten minutes applies.
    EXPECT_EQ(lobby.GetTablesInterval(), 20000u);
    EXPECT_EQ(lobby.GetTournamentsInterval(), 600000u);
    lobby.UpdateLobbyUI();
    EXPECT_FALSE(lobby.MenuAction(ID_ANIMATION)->isChecked());
    EXPECT_TRUE(lobby.MenuAction(ID_MUCK_LOSING_HAND)->isChecked());
}

TEST_F(Lobby, TableStateMarksThePlayerWaitingOnlyWhileItsUserDetailsAreKnown) {
    CClientMainDlg& lobby = Open();
    Click(IDC_ALL_MONEY_TAB);
    lobby.SetTableRows(Tables(3));
    lobby.TablesList().Window()->SelectRow(1);
    const int id = lobby.GetTableRows().Displayed(1).id;
    auto state = lobby.GetLobbyConnection()->CreateMessage(23);
    state->SetInt("tableId", id);
    Poker::CTablePlayerInfo player;
    player.PlayerNick = "ann";
    state->List<Poker::CTablePlayerInfo>("seats").Add(player);
    state->List<Poker::CTablePlayerInfo>("waitList").Add(player);

    // No "UserDetails" yet.
    lobby.ShowTableDetails(*state);
    // The same player is seated and waiting, yet the list has four rows: two more than the entries
    // in the message.
    EXPECT_EQ(lobby.GetTableDetails().size(), 4u);
    EXPECT_FALSE(lobby.IsOnWaitList());
    EXPECT_EQ(lobby.DetailsList().Window()->ItemCount(), 4);

    auto details = lobby.GetLobbyConnection()->CreateMessage(51);
    details->SetString("nickName", "ann");
    // Hands the message over to the lobby. The wait-list mark is worked out while a state is
    // shown, so the same state has to be shown again to see the effect.
    lobby.SetLastUserDetails(std::move(details));
    lobby.ShowTableDetails(*state);
    EXPECT_TRUE(lobby.IsOnWaitList());

    // A notice that ends the login drops them; an empty one shows no box.
    auto notice = lobby.GetLobbyConnection()->CreateMessage(32);
    notice->SetInt("resultCode", 4);
    lobby.ShowServerNotice(*notice, true);
    EXPECT_EQ(lobby.GetLastUserDetails(), nullptr);
    lobby.ShowTableDetails(*state);
    EXPECT_FALSE(lobby.IsOnWaitList());

    state->SetInt("tableId", id + 1); // another table: ignored
    // Emptied so that a state wrongly taken would show: the details would no longer have four
    // rows.
    state->List<Poker::CTablePlayerInfo>("waitList").Elements().clear();
    lobby.ShowTableDetails(*state);
    EXPECT_EQ(lobby.GetTableDetails().size(), 4u);
}

// A lobby that files children the way the table-opening commands will.
class FilingLobby : public CClientMainDlg {
public:
    using CClientMainDlg::CClientMainDlg;
    // The filed entries are null. They are removed here, before the base class destructor runs, so
    // that it meets no null window among its children.
    ~FilingLobby() override { m_children.clear(); }
    // A null window is enough for the colour test, which depends on the id being filed and not on
    // what is filed under it.
    void File(int id) { m_children[static_cast<std::uint32_t>(id)] = nullptr; }
};

// A tournament opens its own lobby window, filed under its id; opening it
// again brings that window forward.
TEST_F(Lobby, OpeningATournamentFilesItsLobbyWindow) {
    CClientMainDlg& lobby = Open();
    Click(IDC_SCHEDULED_TAB);
    Poker::CTournamentInfo tournament;
    tournament.id = 42;
    tournament.name = "Sunday";
    lobby.SetTournamentRows({tournament});
    lobby.TablesList().Window()->SelectRow(0);
    Click(IDC_OPEN_SELECTED);
    // Must be an assertion, since at() on the next line throws for an id that is not there.
    ASSERT_EQ(lobby.GetChildren().count(42), 1u);
    auto* child = dynamic_cast<CTournamentLobbyDlg*>(lobby.GetChildren().at(42));
    ASSERT_NE(child, nullptr);
    EXPECT_TRUE(child->isVisible());
    // The tournament window shares the lobby's connection and does not open a second one.
    EXPECT_EQ(child->GetLobbyConnection(), lobby.GetLobbyConnection());
    EXPECT_FALSE(child->IsStartConfirmed());
    Click(IDC_OPEN_SELECTED);
    EXPECT_EQ(lobby.GetChildren().size(), 1u);
    // Ending the dialog takes it out of the children at once, but its destruction is left to
    // OnIdle(); child must not be used after that call.
    child->EndDialog(IDCANCEL);
    EXPECT_EQ(lobby.GetChildren().count(42), 0u);
    lobby.OnIdle();
    EXPECT_FALSE(lobby.HasPendingDestroy());
}

TEST_F(Lobby, RowsWithAnOpenWindowAreBlue) {
    // A local lobby of the derived class, so Open() and Click(), which work on m_lobby, cannot
    // serve here.
    FilingLobby lobby(LobbySettingsSource{Path("Client.ini")});
    ASSERT_TRUE(lobby.Create());
    lobby.Dispatch(WM_COMMAND, MakeWParam(IDC_ALL_MONEY_TAB, BN_CLICKED));
    lobby.SetTableRows(Tables(4));
    lobby.File(lobby.GetTableRows().Displayed(2).id);
    CListModel& model = lobby.TablesList().Window()->Model();
    for (int row = 0; row < 4; ++row) {
        const QVariant color = model.data(model.index(row, 0), Qt::ForegroundRole);
        // A row without a window gives no colour at all; the invalid QVariant is turned into a
        // default QColor so that both cases fit one comparison.
        EXPECT_EQ(color.isValid() ? color.value<QColor>() : QColor(),
                  row == 2 ? QColor(0, 0, 255) : QColor())
            << row;
    }
    // Closes the window while the lobby is still whole; it goes out of scope before TearDown()
    // waits for the connection threads.
    lobby.DestroyWindow();
}

TEST_F(Lobby, CommandStatesAndTitleFollowTheConnectionAndWaiting) {
    CClientMainDlg& lobby = Open();
    for (int i = 0; i < 500 && !lobby.GetLobbyConnection()->IsConnected(); ++i)
        QTest::qWait(10);
    ASSERT_TRUE(lobby.GetLobbyConnection()->IsConnected());
    // The states are worked out in this call, so it is repeated after each change before anything
    // is read.
    lobby.UpdateLobbyUI();
    EXPECT_EQ(lobby.windowTitle().toStdString(), ClientConfig.ClientTitle);
    // The game-server request is still waiting for its answer.
    EXPECT_FALSE(lobby.MenuAction(ID_LOGIN)->isEnabled());
    EXPECT_FALSE(lobby.GameTab(1).isEnabled());
    lobby.EndWaiting();
    lobby.UpdateLobbyUI();
    EXPECT_TRUE(lobby.MenuAction(ID_LOGIN)->isEnabled());
    EXPECT_TRUE(lobby.FormButton(3).isEnabled());
    EXPECT_TRUE(lobby.MenuAction(ID_CASHIER)->isEnabled());
    // Being connected is not enough for these two: nobody has logged in, so there is nothing to
    // log out of and no table may be created.
    EXPECT_FALSE(lobby.MenuAction(ID_LOGOUT)->isEnabled());
    EXPECT_FALSE(lobby.MenuAction(ID_CREATE_TABLE)->isEnabled());
    EXPECT_FALSE(lobby.FormButton(0).isEnabled()); // nothing selected
    EXPECT_TRUE(lobby.GameTab(1).isEnabled());
}

TEST_F(Lobby, TheMenuBarHoldsEveryCommandOfTheLobbyMenu) {
    CClientMainDlg& lobby = Open();
    const auto* bar = lobby.findChild<QMenuBar*>();
    ASSERT_NE(bar, nullptr);
    QStringList titles;
    for (QAction* action : bar->actions())
        titles << action->text();
    // The texts keep their '&', which marks the shortcut letter, and the comparison covers the
    // order of the menus too.
    EXPECT_EQ(titles, (QStringList{"&Lobby", "&Game", "&Account", "&Options", "&Help"}));
    for (int id :
         {ID_LOGIN, ID_LOGOUT, ID_CASHIER, ID_EXIT, ID_CREATE_TABLE, ID_GAME_HISTORY,
          ID_NEW_ACCOUNT, ID_CHANGE_PASSWORD, ID_CHANGE_ADDRESS, ID_CHANGE_EMAIL, ID_ANIMATION,
          ID_SOUND, ID_DISPLAY_BET_AMOUNTS, ID_MUCK_LOSING_HAND, ID_APP_ABOUT})
        EXPECT_NE(lobby.MenuAction(id), nullptr) << id;
    EXPECT_EQ(lobby.MenuAction(ID_GAME_HISTORY)->text(), "Game &History...");
    EXPECT_TRUE(lobby.MenuAction(ID_SOUND)->isCheckable());
    EXPECT_FALSE(lobby.MenuAction(ID_LOGIN)->isCheckable());
    // The skinned area starts under the menu bar.
    EXPECT_EQ(lobby.ClientArea().y(), bar->height());
}

// What a player sees: the hold'em tab with thirty tables of both money
// types, one selected with its players.
TEST_F(Lobby, WritesTheLobbyWindowPicture) {
    CClientMainDlg& lobby = Open();
    Click(IDC_ALL_MONEY_TAB);
    lobby.SetTableRows(Tables(30));
    lobby.TablesList().OnColumnClick(0);
    lobby.TablesList().Window()->SelectRow(3);
    auto state = lobby.GetLobbyConnection()->CreateMessage(23);
    // The list has been sorted by name, so the id is taken from the displayed row; a state for a
    // table other than the selected one would be ignored.
    state->SetInt("tableId", lobby.GetTableRows().Displayed(3).id);
    const char* names[] = {"ann", "bob", "cid", "dee"};
    int cash = 1250;
    for (const char* nick : names) {
        Poker::CTablePlayerInfo player;
        player.PlayerNick = nick;
        player.PlayerCity = "Lyon";
        // Raises the running sum and stores it in one step, giving 2025, 2800, 3575 and 4350.
        player.cash = cash += 775;
        state->List<Poker::CTablePlayerInfo>("seats").Add(player);
    }
    lobby.ShowTableDetails(*state);
    lobby.UpdateLobbyUI();
    lobby.show();
    // Checks that the picture could be written, not what it shows; it is there for a person to
    // look at.
    EXPECT_TRUE(SaveWindowPng(lobby, std::string(TEST_OUTPUT_DIR) + "/lobby-window.png"));
}

} // namespace
