// The lobby's game history and about commands and its game reports, against
// the scripted server over TLS.
#include "clients/common/dialogs/ClientMainDlg.h"
#include "clients/common/dialogs/LobbyIds.h"
#include "clients/common/dialogs/LoginDlgSkinable.h"
#include "clients/common/dialogs/history/AboutDlg.h"
#include "clients/common/dialogs/history/ReportDlg.h"
#include "net/GameConnection.h"
#include "net/SocketStartup.h"
#include "platform/ui/WindowCore.h"
#include "skin/SkinResources.h"
#include "skin/res/ResProvider.h"
#include "tools/testserver/TestServer.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QTemporaryDir>
#include <QTimer>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <gtest/gtest.h>
#include <stdexcept>

using namespace Platform;
using namespace std::chrono_literals;

namespace {

bool RunUntil(const std::function<bool()>& done) {
    QDeadlineTimer deadline(5000);
    while (!done() && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    return done();
}

// The modal windows the lobby opened, each answered: the about box with a
// click's IDOK, every other window with Cancel.
struct ModalAnswers {
    ModalAnswers() {
        CWindowCore::SetModalHook([this](const CModalView& view) {
            const bool about = dynamic_cast<CAboutDlg*>(view.widget) != nullptr;
            if (about)
                ++aboutBoxes;
            else if (dynamic_cast<CLoginDlgSkinable*>(view.widget))
                ++logins;
            else
                ++otherWindows;
            QTimer::singleShot(
                0, [handle = view.handle, about] { EndDialog(handle, about ? IDOK : IDCANCEL); });
        });
    }
    ~ModalAnswers() { CWindowCore::SetModalHook({}); }

    int aboutBoxes = 0;
    int logins = 0;
    int otherWindows = 0;
};

class LobbyHistory : public ::testing::Test {
protected:
    void SetUp() override {
        ::setenv("XDG_CONFIG_HOME", m_folder.path().toLocal8Bit().constData(), 1);
        ::setenv("XDG_RUNTIME_DIR", m_folder.path().toLocal8Bit().constData(), 1);
        TheSkinResources.Load(SKIN_SOURCE_DIR);
        // The lobby's buttons come from res.xml. The document is made once per
        // run, by whichever suite of this program comes first.
        static const bool resDocument = [] {
            try {
                TheResProvider.Initialize();
            } catch (const std::exception&) {
            }
            return true;
        }();
        (void)resDocument;
        TheResProvider.Load(std::string(SKIN_SOURCE_DIR) + "res.xml");
    }
    void TearDown() override {
        CReportDlg::CloseAll();
        TheSkinResources.Release();
        ::unsetenv("XDG_RUNTIME_DIR");
    }

    // A Client.ini for the lobby server at port, trusting the server's CA.
    std::filesystem::path ClientIni(const TestServer::CTestServer& server) {
        const std::string folder = m_folder.path().toStdString();
        server.Certificate().WriteCa(folder + "/ca.pem");
        StartupSockets(true, false, folder + "/ca.pem");
        const std::filesystem::path ini = folder + "/Client.ini";
        std::ofstream(ini) << "[Connection]\nLobbyAddress=127.0.0.1\nLobbyClientPort="
                           << server.Port() << "\n";
        return ini;
    }

private:
    QTemporaryDir m_folder;
};

} // namespace

TEST_F(LobbyHistory, ReportsOpenWindowsAndTheCommandsReachTheirDialogs) {
    TestServer::CScenario scenario;
    scenario.OnConnect({TestServer::Send("GameReport", {{"html", "<p>hand 77</p>"}})});
    TestServer::CTestServer server(std::move(scenario));
    server.Start();
    ModalAnswers answers;
    {
        CClientMainDlg lobby(LobbySettingsSource{ClientIni(server)});
        ASSERT_TRUE(lobby.Create());

        // A report nobody asked for opens a window of its own.
        ASSERT_TRUE(RunUntil([] { return CReportDlg::OpenWindows().size() == 1; }));
        EXPECT_EQ(CReportDlg::OpenWindows()[0]->GetHtml(), "<p>hand 77</p>");
        const int loginsSoFar = answers.logins;

        lobby.Dispatch(WM_COMMAND, MakeWParam(ID_APP_ABOUT, 0));
        EXPECT_EQ(answers.aboutBoxes, 1);

        // Logged out, the history command asks for the login first.
        lobby.Dispatch(WM_COMMAND, MakeWParam(ID_GAME_HISTORY, 0));
        EXPECT_EQ(answers.logins, loginsSoFar + 1);
        EXPECT_EQ(answers.otherWindows, 0) << "no game-id prompt before the login";

        // Closing the lobby closes the report windows with their pages.
        const std::string page = CReportDlg::OpenWindows()[0]->GetTempPath();
        lobby.Dispatch(WM_COMMAND, MakeWParam(IDCLOSE, 0));
        EXPECT_TRUE(CReportDlg::OpenWindows().empty());
        EXPECT_FALSE(std::filesystem::exists(page));
    }
    EXPECT_TRUE(CGameConnection::WaitForAllThreads(5s));
    server.Stop();
    CleanupSockets();
}
