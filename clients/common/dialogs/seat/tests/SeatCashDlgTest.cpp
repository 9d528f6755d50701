// The buy-in dialog over a real lobby window, whose last "UserDetails" gives
// the balance and whose lobby-server connection (to the scripted server)
// brings new ones while the dialog is open.
#include "clients/common/dialogs/seat/SeatCashDlg.h"

#include "clients/common/dialogs/ClientMainDlg.h"
#include "clients/common/dialogs/MainDlg.h"
#include "net/ClientDataModel.h"
#include "net/GameConnection.h"
#include "net/SocketStartup.h"
#include "platform/ui/ListView.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Screenshot.h"
#include "platform/ui/WindowHelpers.h"
#include "protocol/TableInfo.h"
#include "protocol/TextConverter.h"
#include "skin/SkinResources.h"
#include "skin/res/ResProvider.h"
#include "tools/testserver/TestServer.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <optional>

using namespace Platform;
using namespace std::chrono_literals;

namespace {

// These repeat the message ids the dialog keeps private in its source file, and must be changed
// together with them.
constexpr int UserDetails = 51;
constexpr int GetBalance = 37;

// Amounts are in cents, and a maxCash of -1 means no maximum. The money type 'R' makes the dialog
// read "realCash", and the base stake of 100 gives the "1/2" seen in the first row.
Poker::CTableInfo CashTable(int minCash, int maxCash, int type = 'H') {
    Poker::CTableInfo table;
    table.id = 7;
    table.name = "Aurora";
    table.type = type;
    table.mt = 'R';
    table.baseStake = 100;
    table.potType = 'F';
    table.seats = 10;
    table.minCash = minCash;
    table.maxCash = maxCash;
    return table;
}

// The qobject_cast gives null when the control is of another class, so the id must belong to a
// line edit.
QLineEdit* Edit(QWidget& dialog, int id) {
    return qobject_cast<QLineEdit*>(FindControl(dialog, id));
}
std::string LabelText(QWidget& dialog, int id) {
    return qobject_cast<QLabel*>(FindControl(dialog, id))->text().toStdString();
}
// click() runs the connected handlers before it returns, so a click on OK has passed through the
// whole of OnOK by then, including a message box.
void Click(QWidget& dialog, int id) {
    qobject_cast<QAbstractButton*>(FindControl(dialog, id))->click();
}
// A timer of zero runs the step from the event loop, so it waits until the modal loop being
// started is turning.
void Later(std::function<void()> step) {
    QTimer::singleShot(0, std::move(step));
}

// What one modal run showed and ended with.
struct BuyInRun {
    int result = 0;
    // Stays 0 unless OK was accepted, since the dialog sets its cash nowhere else.
    std::int32_t cash = 0;
    std::vector<std::string> boxes; // "caption|text"
    int beeps = 0;
};

class BuyIn : public ::testing::Test {
protected:
    // The server starts first because its certificate goes to StartupSockets and its port into the
    // settings file, which must be written before the lobby window reads it. The configuration
    // folder points into the temporary one, away from the user's own settings.
    void SetUp() override {
        ASSERT_TRUE(m_folder.isValid());
        qputenv("XDG_CONFIG_HOME", m_folder.path().toUtf8());
        InitTextConverters();
        TheSkinResources.Load(SKIN_SOURCE_DIR);
        // The static makes Initialize run once for the whole process, although SetUp runs for each
        // test.
        static const bool resDocument = (TheResProvider.Initialize(), true);
        (void)resDocument;
        TheResProvider.Load(std::string(SKIN_SOURCE_DIR) + "res.xml");
        m_server.Start();
        const std::string ca = Path("ca.pem");
        m_server.Certificate().WriteCa(ca);
        StartupSockets(true, false, ca);
        std::ofstream(Path("Client.ini"))
            << "[Connection]\nLobbyAddress=127.0.0.1\nLobbyClientPort=" << m_server.Port() << "\n";
        ClientDataModel.loginDialogShown = true; // no login dialog on connect
        m_lobby = std::make_unique<CClientMainDlg>(LobbySettingsSource{Path("Client.ini")});
        ASSERT_TRUE(m_lobby->Create());
        SetMainDlg(m_lobby.get());
        SetBeepHook([this] { ++m_beeps; });
    }
    // The hooks go first because the beep hook refers to this fixture. The lobby goes before the
    // wait, so that its connection's thread can end, and the sockets are cleaned up only after all
    // threads are done.
    void TearDown() override {
        SetBeepHook({});
        CWindowCore::SetModalHook({});
        SetMainDlg(nullptr);
        m_lobby.reset();
        EXPECT_TRUE(CGameConnection::WaitForAllThreads(5s));
        m_server.Stop();
        CleanupSockets();
        TheSkinResources.Release();
    }

    std::string Path(const char* name) const {
        return (m_folder.path() + "/" + name).toStdString();
    }

    // No value stands for a lobby that has received no details yet, which the dialog treats as a
    // balance of 0.
    void SetBalance(std::optional<int> realCash) {
        if (!realCash)
            return m_lobby->SetLastUserDetails(nullptr);
        auto details = m_lobby->GetLobbyConnection()->CreateMessage(UserDetails);
        details->SetInt("realCash", *realCash);
        // Differs from the real balances used in the tests, so reading the wrong field at a
        // real-money table would show.
        details->SetInt("playCash", 777);
        m_lobby->SetLastUserDetails(std::move(details));
    }

    void WaitConnected() {
        ASSERT_TRUE(
            QTest::qWaitFor([&] { return m_lobby->GetLobbyConnection()->IsConnected(); }, 5000));
    }

    // Runs the dialog; onOpen acts on it once its loop runs. Boxes are
    // answered with OK and then the dialog is cancelled.
    BuyInRun Run(const Poker::CTableInfo& table, std::function<void(CSeatCashDlg&)> onOpen) {
        BuyInRun run;
        CSeatCashDlg dialog(table);
        // The hook is called for the dialog and again for a message box opened over it;
        // view.messageBox tells them apart. The steps are queued because the loop that is to carry
        // them out has yet to run.
        CWindowCore::SetModalHook([&](const CModalView& view) {
            if (view.messageBox) {
                run.boxes.push_back(view.caption + "|" + view.text);
                // The box is ended before the dialog under it is cancelled. The handle is copied,
                // so the step does not depend on the view after the hook has returned.
                Later([handle = view.handle] { EndDialog(handle, IDOK); });
                Later([&] { Click(dialog, IDCANCEL); });
                return;
            }
            Later([&] { onOpen(dialog); });
        });
        // Beeps from an earlier run in the same test must not count for this one.
        m_beeps = 0;
        run.result = dialog.RunModal(m_lobby.get());
        // The hook refers to locals of this function, so it is removed before they go.
        CWindowCore::SetModalHook({});
        run.cash = dialog.GetCash();
        run.beeps = m_beeps;
        return run;
    }

    QTemporaryDir m_folder;
    TestServer::CTestServer m_server{TestServer::CScenario()};
    std::unique_ptr<CClientMainDlg> m_lobby;
    int m_beeps = 0;
};

// Checks what the dialog shows on opening. The cap and the limit text take the smaller of maximum
// and balance, while the range row follows the table alone. With a balance of 550 under a minimum
// of 1000 the proposal drops from 10.00 to 5.50.
TEST_F(BuyIn, CapProposalAndRangeFollowTheTableAndTheBalance) {
    struct Case {
        const char* name;
        int minCash, maxCash;
        std::optional<int> balance;
        std::int32_t cap;
        const char* proposal;
        const char* limit;
        const char* range;
    };
    const Case cases[] = {
        {"balance below the maximum", 1000, 10000, 5000, 5000, "10.00", "50", "10 - 100"},
        {"maximum below the balance", 1000, 10000, 50000, 10000, "10.00", "100", "10 - 100"},
        {"no maximum", 1000, -1, 20000, 20000, "10.00", "200", "10 - Unlimited"},
        {"balance below the minimum", 1000, 10000, 550, 550, "5.50", "5.50", "10 - 100"},
        {"no details yet", 1000, 10000, std::nullopt, 0, "0.00", "0", "10 - 100"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetBalance(c.balance);
        std::string proposal, limit, range;
        // Starts at a value the dialog does not give in these cases, so the expected cap of 0
        // without details proves that the step ran.
        std::int32_t cap = -1;
        Run(CashTable(c.minCash, c.maxCash), [&](CSeatCashDlg& dialog) {
            proposal = Edit(dialog, CSeatCashDlg::IDC_AMOUNT)->text().toStdString();
            limit = LabelText(dialog, CSeatCashDlg::IDC_LIMIT);
            range = dialog.InfoRows().back().second;
            cap = dialog.GetCap();
            Click(dialog, IDCANCEL);
        });
        EXPECT_EQ(cap, c.cap);
        EXPECT_EQ(proposal, c.proposal);
        EXPECT_EQ(limit, c.limit);
        EXPECT_EQ(range, c.range);
    }
}

// The balance of 5000 lies below the table's maximum of 10000, so it is the upper limit
// throughout. "60" is refused although the table would allow it, "50" just passes, and "9.99"
// falls one cent below the minimum.
TEST_F(BuyIn, OkBringsTheTypedAmountOrTheCapAndRefusesWhatIsOutsideTheRange) {
    struct Case {
        const char* typed; // null: the proposal as shown
        bool maxBuyIn;
        int result;
        std::int32_t cash;
        bool rangeError;
        bool beep;
    };
    const Case cases[] = {
        {nullptr, false, IDOK, 1000, false, false},
        {"60", false, IDCANCEL, 0, true, false},
        {"60", true, IDOK, 5000, false, false}, // the radio wins over the text
        {"50", false, IDOK, 5000, false, false},
        {"25.505", false, IDOK, 2551, false, false}, // pasted; rounded half up
        {"9.99", false, IDCANCEL, 0, true, false},
        {"99999999999", false, IDCANCEL, 0, true, false},
        {"-20", false, IDCANCEL, 0, true, false},
        {"abc", false, IDCANCEL, 0, false, true},
        {"", false, IDCANCEL, 0, false, true},
    };
    SetBalance(5000);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed ? c.typed : "(proposal)");
        bool refusedFocused = false;
        const BuyInRun run = Run(CashTable(1000, 10000), [&](CSeatCashDlg& dialog) {
            // setText does not go through the key filter, so it stands for a paste and can bring
            // in signs, points and letters.
            QLineEdit* amount = Edit(dialog, CSeatCashDlg::IDC_AMOUNT);
            if (c.typed)
                amount->setText(c.typed);
            if (c.maxBuyIn)
                Click(dialog, CSeatCashDlg::IDC_MAX_BUYIN);
            Click(dialog, IDOK);
            // Still visible means that OK was not accepted. Text that is no number opens no box
            // whose answer would also cancel the dialog, so the step has to cancel it here or the
            // modal run would not end.
            if (dialog.isVisible()) {
                refusedFocused = dialog.focusWidget() == amount;
                Later([&] { Click(dialog, IDCANCEL); });
            }
        });
        EXPECT_EQ(run.result, c.result);
        // After a cancel the cash has no meaning, so it is compared only for accepted amounts.
        if (c.result == IDOK) {
            EXPECT_EQ(run.cash, c.cash);
        }
        if (c.rangeError) {
            ASSERT_EQ(run.boxes.size(), 1u);
            // The upper figure is the balance of 50 and not the table's 100.
            EXPECT_EQ(run.boxes[0], "Error|You are only allowed to bring in 10 to 50.");
        } else {
            EXPECT_TRUE(run.boxes.empty());
        }
        EXPECT_EQ(run.beeps > 0, c.beep);
        if (c.beep) {
            EXPECT_TRUE(refusedFocused);
        }
    }
}

TEST_F(BuyIn, TheAmountFieldTakesTypedDigitsOnly) {
    SetBalance(5000);
    std::string shown;
    const BuyInRun run = Run(CashTable(1000, 10000), [&](CSeatCashDlg& dialog) {
        QLineEdit* amount = Edit(dialog, CSeatCashDlg::IDC_AMOUNT);
        amount->setFocus();
        // With the proposal selected, the first digit replaces it instead of being added to it.
        amount->selectAll();
        // The letter, the point and the minus are swallowed, which leaves 35, or 3500 cents,
        // inside the range of 1000 to 5000.
        QTest::keyClicks(amount, "3x.5-");
        shown = amount->text().toStdString();
        Click(dialog, IDOK);
    });
    EXPECT_EQ(shown, "35");
    EXPECT_EQ(run.result, IDOK);
    EXPECT_EQ(run.cash, 3500);
}

TEST_F(BuyIn, InformationRowsShowBlindsAtBoardGamesAndAnteAtStud) {
    SetBalance(5000);
    using Rows = std::vector<std::pair<std::string, std::string>>;
    Rows holdem, stud;
    // Runs the same table once as each game type. The lambda copies the pointer under its own name
    // because C++17 does not let it capture a structured binding directly.
    for (auto [type, rows] : {std::pair{'H', &holdem}, std::pair{'S', &stud}})
        Run(CashTable(1000, -1, type), [rows = rows](CSeatCashDlg& dialog) {
            *rows = dialog.InfoRows();
            Click(dialog, IDCANCEL);
        });
    const std::string realMoney = TheMoneyTypeConverter.GetByValue('R').text;
    // The stake of 100 cents appears as "1/2" in the first row, and the small blind as ".50"
    // without a leading zero. The order of the rows is tested too, including the empty one before
    // the range.
    const Rows expectedHoldem{{realMoney, "1/2"},
                              {"Game Type:", TheGameTypeConverter.GetByValue('H').text},
                              {"Table Name:", "Aurora"},
                              {"Max Players:", "10"},
                              {"Account Balance:", "50"},
                              {"Small Blind:", ".50"},
                              {"Big Blind:", "1"},
                              {"", ""},
                              {"Buy-in Range:", "10 - Unlimited"}};
    EXPECT_EQ(holdem, expectedHoldem);
    // Stops the test before rows 5 and 6 are read from a list that might be shorter.
    ASSERT_EQ(stud.size(), expectedHoldem.size());
    EXPECT_EQ(stud[5].first, "Ante:");
    EXPECT_EQ(stud[6].first, "Bring In:");
}

TEST_F(BuyIn, PasswordRowIsHiddenAndTheDialogTwentyPixelsLower) {
    SetBalance(5000);
    int okBottomGap = 0, height = 0;
    bool passwordShown = true;
    Run(CashTable(1000, 10000), [&](CSeatCashDlg& dialog) {
        // Must be read while the dialog is open, because children of a hidden window count as not
        // visible.
        passwordShown = FindControl(dialog, CSeatCashDlg::IDC_PASSWORD)->isVisible() ||
                        FindControl(dialog, CSeatCashDlg::IDC_PASSWORD_LABEL)->isVisible();
        height = dialog.height();
        okBottomGap = dialog.height() - FindControl(dialog, IDOK)->geometry().bottom();
        SaveWindowPng(dialog, TEST_OUTPUT_DIR "/buyin_dialog.png");
        Click(dialog, IDCANCEL);
    });
    CSeatCashDlg unopened(CashTable(1000, 10000));
    EXPECT_FALSE(passwordShown);
    // The constructor lays the dialog out with the password row in place and the row is taken out
    // only at WM_INITDIALOG, so an unopened dialog gives the height to compare with.
    EXPECT_EQ(height, unopened.height() - CSeatCashDlg::HiddenPasswordHeight);
    // An equal gap below OK shows that the buttons moved up by as much as the dialog shrank.
    EXPECT_EQ(okBottomGap, unopened.height() - FindControl(unopened, IDOK)->geometry().bottom());
}

// A deposit made elsewhere reaches the open dialog: the balance row, the cap
// and the proposal follow the new "UserDetails" from the lobby server.
TEST_F(BuyIn, UserDetailsFromTheLobbyServerUpdateTheOpenDialog) {
    // The message is pushed through this connection, so it must stand before the dialog attaches
    // to it.
    WaitConnected();
    // Opens with a cap of 10000, the table's maximum, and a proposal of 10.00; the 700 pushed
    // later lies below both.
    SetBalance(50000);
    std::string balanceRow, limit, proposal;
    std::int32_t cap = 0;
    Run(CashTable(1000, 10000), [&](CSeatCashDlg& dialog) {
        // The cap falls below the proposed 10.00, so the proposal falls too.
        m_server.Push({TestServer::Send("UserDetails", {{"realCash", 700}, {"playCash", 1}})});
        // The balance is the first thing the dialog changes, and the row, the limit and the
        // proposal follow in the same call on this thread. Once the wait sees 700 they are all up
        // to date.
        EXPECT_TRUE(QTest::qWaitFor([&] { return dialog.GetBalance() == 700; }, 5000));
        balanceRow = dialog.InfoRows()[CSeatCashDlg::BalanceRow].second;
        limit = LabelText(dialog, CSeatCashDlg::IDC_LIMIT);
        proposal = Edit(dialog, CSeatCashDlg::IDC_AMOUNT)->text().toStdString();
        cap = dialog.GetCap();
        Click(dialog, IDCANCEL);
    });
    EXPECT_EQ(balanceRow, "7");
    EXPECT_EQ(limit, "7");
    EXPECT_EQ(proposal, "7.00");
    // 700 is the pushed "realCash"; the "playCash" of 1 must play no part at this table.
    EXPECT_EQ(cap, 700);
}

// No dialog is opened: the request is a static call that needs just the lobby's connection.
TEST_F(BuyIn, RequestBalanceAsksTheLobbyServer) {
    WaitConnected();
    CSeatCashDlg::RequestBalance();
    // The server receives the request on its own time, so the log is watched for up to five
    // seconds until some record holds a message with the balance request's id.
    EXPECT_TRUE(m_server.Log().WaitUntil(
        [](const TestServer::CTrafficLog::Records& records) {
            for (const auto& record : records)
                for (const auto& message : record.messages)
                    if (message.typeId == GetBalance)
                        return true;
            return false;
        },
        5s));
}

} // namespace
