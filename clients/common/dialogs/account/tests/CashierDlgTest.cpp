// The cashier over the default skin: what its labels show before and after
// fresh details, when reloading is offered, its note, its requests and
// refusals, the deposit command and a skin without the buttons' background.
#include "clients/common/dialogs/account/CashierDlg.h"

#include "AccountTestSupport.h"
#include "net/ClientConfig.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Screenshot.h"
#include "protocol/Message.h"
#include "protocol/Money.h"
#include "skin/res/ResProvider.h"

#include <fstream>

using namespace AccountTest;
using TestServer::Drop;
using TestServer::Send;
using TestServer::Stall;
using D = CCashierDlg;

namespace {

// The cashier is tested at two levels. The CashierTexts tests call the static functions that turn
// details, a freshness flag and a reload limit into label texts, with no window or server. The
// Cashier tests run the real dialog over a loaded skin against a scripted server, with a main
// window that counts deposit commands. There the dialog opens, asks for the balance, and the
// script then waits in the event loop for the answers before it clicks on.
constexpr unsigned Stop = Platform::MB_OK | Platform::MB_ICONSTOP;
// Positions passed to the cashier's Label(). The enum is unscoped with std::size_t beneath it, so
// the names convert to an index without a cast.
enum : std::size_t { UserId = 2, Name = 4, City = 6, Email = 8, Real = 11, Play = 13, Note = 14 };

// Only the play balance varies between callers. The real balance of 12345 differs from the 2500
// the scripted server sends, so a label showing the old figure would be noticed.
std::unique_ptr<Poker::CMessage> Details(int playCash) {
    auto details = TheMessageFactory.CreateMessage(nullptr, 51);
    details->SetString("nickName", "player01");
    details->SetString("firstName", "Ann");
    details->SetString("familyName", "Lee");
    details->SetString("city", "Oslo");
    details->SetString("eMail", "ann@example.com");
    details->SetInt("realCash", 12345);
    details->SetInt("playCash", playCash);
    return details;
}

TEST(CashierTexts, LabelsAndReloadFollowTheDetails) {
    InitTextConverters();
    const auto none = D::AccountInfo(nullptr, false, 1000);
    for (const std::string* text :
         {&none.userId, &none.name, &none.city, &none.eMail, &none.real, &none.play})
        EXPECT_EQ(*text, "getting...");
    EXPECT_FALSE(none.reloadEnabled);

    const auto details = Details(999);
    // Details that are not fresh still supply the name, city and e-mail, but both balances stay
    // hidden. Reloading stays off too, although 999 is below the limit of 1000.
    const auto stale = D::AccountInfo(details.get(), false, 1000);
    EXPECT_EQ(stale.userId, "player01");
    EXPECT_EQ(stale.name, "Ann Lee");
    EXPECT_EQ(stale.city, "Oslo");
    EXPECT_EQ(stale.eMail, "ann@example.com");
    EXPECT_EQ(stale.real, "getting...");
    EXPECT_EQ(stale.play, "getting...");
    EXPECT_FALSE(stale.reloadEnabled);

    const auto fresh = D::AccountInfo(details.get(), true, 1000);
    EXPECT_EQ(fresh.real, FormatMoney(12345, 'R'));
    EXPECT_EQ(fresh.play, FormatMoney(999, 'P'));
    // Reloading needs a balance strictly below the limit, compared without losing sign or range.
    // Converted to unsigned, -5 would become 4294967291 and no longer be below 1000; converted to
    // a signed 32-bit value, the limit 4000000000 would become -294967296 and 2000000000 would no
    // longer be below it.
    const struct {
        int playCash;
        std::uint32_t limit;
        bool enabled;
    } reloads[] = {{999, 1000, true},
                   {1000, 1000, false},
                   {-5, 1000, true},
                   {0, 0, false},
                   {2000000000, 4000000000u, true}};
    for (const auto& r : reloads)
        EXPECT_EQ(D::AccountInfo(Details(r.playCash).get(), true, r.limit).reloadEnabled, r.enabled)
            << r.playCash << " " << r.limit;
}

TEST(CashierTexts, TheNoteFillsTwoPlacesAndKeepsEveryOtherPercent) {
    // The format is not handed to printf rules: the first two "%s" take the two values in order
    // and everything else is copied. In "%d %s %s %s %n" that gives 10 and 20, while the third
    // "%s", the "%d" and the "%n" stay as they are.
    const struct {
        const char *format, *note;
    } cases[] = {
        {"Up to %s, %s per reload", "Up to 10, 20 per reload"},
        {"Below %s", "Below 10"},
        {"100% free, %s", "100% free, 10"},
        {"%d %s %s %s %n", "%d 10 20 %s %n"},
        {"No places", "No places"},
        {"%", "%"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(D::PlayMoneyNote(c.format, "10", "20"), c.note) << c.format;
}

// The main window the deposit command goes to.
class CMainWindow : public Platform::CWindow {
public:
    CMainWindow() {
        resize(800, 600);
        Create();
        show();
    }
    int deposits = 0;

protected:
    bool ProcessWindowMessage(Platform::UINT message, Platform::WPARAM wParam, Platform::LPARAM,
                              Platform::LRESULT& result) override {
        // The command id is in the low word of wParam. Returning false leaves other messages to
        // the window's normal handling.
        if (message != Platform::WM_COMMAND || Platform::LoWord(wParam) != D::DepositCommand)
            return false;
        ++deposits;
        result = 0;
        return true;
    }
};

class Cashier : public CAccountFixture {
protected:
    void SetUp() override {
        CAccountFixture::SetUp();
        // SetUp runs for each test, but the static makes Initialize run once per process. The Load
        // below is repeated each time, because one test replaces the resources with a broken file.
        static const bool initialised = (TheResProvider.Initialize(), true);
        (void)initialised;
        TheResProvider.Load(SKIN_SOURCE_DIR "res.xml");
    }
    void TearDown() override {
        ClientConfig = CClientConfig();
        CAccountFixture::TearDown();
    }

    static std::string Text(D& cashier, std::size_t label) {
        return cashier.Label(label).GetText();
    }

    CMainWindow m_main;
};

// Opens with the given details and no balances, asks for them, shows the
// late answer, reloads below the limit, shows a refusal and opens the
// deposit page once.
TEST_F(Cashier, ShowsTheDelayedDetailsReloadsAndOpensTheDepositPage) {
    // The 100 ms stall leaves time to see the waiting state before the details arrive. Request
    // names are matched as exact text, so "AddPLayMoney" must keep its spelling.
    CGameConnection* lobby = StartServer(
        TestServer::CScenario()
            .OnRequest("GetBalance", {Stall(100ms), Send("UserDetails", {{"nickName", "player01"},
                                                                         {"firstName", "Ann"},
                                                                         {"familyName", "Lee"},
                                                                         {"playCash", 500},
                                                                         {"realCash", 2500}})})
            .OnRequest("AddPLayMoney", {Send("Result", {{"resultCode", 3}, {"text", "Not now"}})}));
    auto details = Details(500);
    D cashier(m_main.Handle(), lobby, details.get());
    // The lambda refers to script inside its own initialiser, which works because the steps run
    // only later, within DoModal.
    CModalScript script([&] {
        EXPECT_EQ(Text(cashier, Name), "Ann Lee");
        EXPECT_EQ(Text(cashier, City), "Oslo");
        EXPECT_EQ(Text(cashier, Real), "getting...");
        EXPECT_EQ(Text(cashier, Play), "getting...");
        EXPECT_FALSE(cashier.ReloadButton().isEnabled());
        EXPECT_TRUE(cashier.IsWaiting());
        // WaitFor runs the event loop, so the dialog can handle the late answer while the script
        // is still inside the hook.
        ASSERT_TRUE(WaitFor([&] { return Text(cashier, Play) != "getting..."; }));
        EXPECT_FALSE(cashier.IsWaiting());
        EXPECT_EQ(Text(cashier, Real), FormatMoney(2500, 'R'));
        EXPECT_EQ(Text(cashier, Play), FormatMoney(500, 'P'));
        // The new details replace the old ones as a whole; "Oslo" is not carried over.
        EXPECT_EQ(Text(cashier, City), ""); // the fresh details have none
        EXPECT_TRUE(cashier.ReloadButton().isEnabled());
        EXPECT_TRUE(cashier.ReloadButton().isVisible());
        Platform::SaveWindowPng(cashier, TEST_OUTPUT_DIR "/cashier.png");
        QTest::mouseClick(&cashier.ReloadButton(), Qt::LeftButton);
        // The refusal must have been shown before the cashier is closed by the Exit click below.
        ASSERT_TRUE(WaitFor([&] { return !script.boxes.empty(); }));
        QTest::mouseClick(&cashier.BuyButton(), Qt::LeftButton);
        QTest::mouseClick(&cashier.ExitButton(), Qt::LeftButton);
    });
    EXPECT_EQ(cashier.DoModal(&m_main), Platform::IDCANCEL);
    EXPECT_EQ(script.boxes, std::vector<SBox>({{"Not now", "Lobby Server", Stop}}));
    EXPECT_EQ(m_main.deposits, 1);
    EXPECT_EQ(Requests("GetBalance").size(), 1u);
    EXPECT_EQ(Requests("AddPLayMoney").size(), 1u);
    // Both the limit and the amount in the note are 1000 here, with the configuration left as it
    // is.
    EXPECT_EQ(Text(cashier, Note), "Reload play chips below " + FormatMoney(1000, 'P') + ", " +
                                       FormatMoney(1000, 'P') + " at a time.");
}

// Without the buttons' background one "Error" box, no buttons, and the
// cashier works on: details that answer another request still show; a
// dropped connection closes it.
TEST_F(Cashier, WithoutTheButtonsBackgroundItWorksOnAndADisconnectClosesIt) {
    const std::string broken = m_folder.path().toStdString() + "/res.xml";
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before Load reads it.
    std::ofstream(broken) << "<res-set name=\"root\"><res-set name=\"lobby\"/></res-set>";
    TheResProvider.Load(broken);
    CGameConnection* lobby = StartServer(TestServer::CScenario().OnRequest(
        "GetBalance",
        {Send("UserDetails", {{"srcMsgId", 99999}, {"nickName", "player01"}, {"playCash", 5000}}),
         Drop()}));
    // With no details given at the start, the user id checked at the end can only have come from
    // the server's message.
    D cashier(m_main.Handle(), lobby, nullptr);
    bool hidden = false;
    CModalScript script([&] {
        // Visibility is recorded while the dialog is open, since after DoModal the buttons would
        // count as hidden anyway. The script clicks nothing, so only the dropped connection ends
        // the loop.
        hidden = !cashier.ExitButton().isVisible() && !cashier.ReloadButton().isVisible() &&
                 !cashier.BuyButton().isVisible();
    });
    EXPECT_EQ(cashier.DoModal(&m_main), Platform::IDCANCEL);
    EXPECT_TRUE(hidden);
    ASSERT_EQ(script.boxes.size(), 1u);
    EXPECT_EQ(script.boxes[0].caption, "Error");
    EXPECT_EQ(script.boxes[0].type, Stop);
    EXPECT_EQ(Text(cashier, UserId), "player01");
}

} // namespace
