// The game history over real TLS against the scripted server: the prompt's
// id goes out as "GetGameReport", and every "GameReport" that comes back
// opens a report window.
#include "HistoryTestSupport.h"
#include "clients/common/dialogs/history/GetGameHistoryDlg.h"
#include "clients/common/dialogs/history/HistoryCommands.h"
#include "clients/common/dialogs/history/ReportBrowser.h"
#include "clients/common/dialogs/history/ReportDlg.h"
#include "net/GameConnection.h"
#include "net/PkConnectionEventSinkWindow.h"
#include "net/SocketStartup.h"
#include "platform/ui/Window.h"
#include "tools/testserver/TestServer.h"

#include <QDeadlineTimer>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTextBrowser>
#include <chrono>
#include <gtest/gtest.h>

using namespace Platform;
using namespace HistoryTest;
using namespace std::chrono_literals;

namespace {

// The type number of the incoming report, different from that of the request.
constexpr int GameReportType = 53;

// What the lobby does with the lobby server's reports, and nothing else.
class ReportLobby : public CWindow, public CPkConnectionEventSinkWindow<ReportLobby> {
public:
    // Detaches while the lobby is still a whole object, before its base classes are destroyed.
    ~ReportLobby() override { DetachAll(); }

    void OnConnectionEvent(CPkConnectionEvent& event) {
        // Events of another kind, without a message or with another message type are dropped.
        if (event.kind == ConnectionEventKind::Message && event.message &&
            event.message->TypeId() == GameReportType)
            OpenGameReport(*event.message);
    }

protected:
    bool ProcessWindowMessage(UINT message, WPARAM wParam, LPARAM lParam,
                              LRESULT& result) override {
        if (message != WM_CONNECTION_EVENT)
            return false;
        // Connection events arrive as window messages, so the reports are opened from the event
        // loop that RunUntil keeps going.
        result = OnQueuedEvent(wParam, lParam);
        return true;
    }
};

// Lets the loop run until the condition holds or five seconds are up.
bool RunUntil(const std::function<bool()>& done) {
    QDeadlineTimer deadline(5000);
    while (!done() && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    // Asks once more, so a condition met in the last pass before the deadline still counts.
    return done();
}

std::string LongPage() {
    std::string page = "<html><body><pre>";
    // The lines are at most 31 bytes long here, so the loop ends below 31931. With the 20 bytes of
    // closing tags the page stays under 32000, and the resize only pads it with blanks and never
    // cuts a tag off.
    for (int line = 0; page.size() < 31900; ++line)
        page += "Hand " + std::to_string(line) + ": seat 3 raises to 40\n";
    page += "</pre></body></html>";
    page.resize(32000, ' ');
    return page;
}

class GameReportEndToEnd : public ::testing::Test {
protected:
    // ReportTempFolder prefers this variable, so the pages of the test's windows land in a folder
    // of its own.
    void SetUp() override {
        ::setenv("XDG_RUNTIME_DIR", m_runtime.path().toLocal8Bit().constData(), 1);
    }
    void TearDown() override {
        CReportDlg::CloseAll();
        // Deletions queued with deleteLater run now instead of during a later test.
        RunDeferredDeletes();
        ::unsetenv("XDG_RUNTIME_DIR");
    }

private:
    // Outlives TearDown, so the windows have deleted their files before the folder goes.
    QTemporaryDir m_runtime;
};

} // namespace

TEST_F(GameReportEndToEnd, ThePromptsIdIsRequestedAndEveryReportOpensAWindow) {
    const std::string page = LongPage();
    TestServer::CScenario scenario;
    // One request is answered by two reports, which is why two windows are awaited below.
    scenario.OnRequest("GetGameReport",
                       {TestServer::Send("GameReport", {{"html", page}}),
                        // Not asked for: the lobby opens it all the same.
                        TestServer::Send("GameReport", {{"html", "<p>second</p>"}})});
    TestServer::CTestServer server(std::move(scenario));
    server.Start();
    QTemporaryDir folder;
    // The file has to be written before StartupSockets is given its path.
    const std::string caFile = folder.path().toStdString() + "/ca.pem";
    // The client trusts the server's own authority besides the system's.
    server.Certificate().WriteCa(caFile);
    StartupSockets(true, false, caFile);

    std::optional<std::int32_t> id;
    {
        // Types and clicks like a player, so the id passes through the prompt's own checks. The
        // script must exist before the prompt blocks in its modal loop.
        ModalScript script([](const CModalView& view) {
            qobject_cast<QLineEdit*>(FindControl(*view.widget, CGetGameHistoryDlg::IDC_GAME_ID))
                ->setText("4321");
            qobject_cast<QPushButton*>(FindControl(*view.widget, IDOK))->click();
        });
        id = ShowGameHistoryPrompt(nullptr);
    }
    // Stops the test when there is no id, since *id is read below.
    ASSERT_EQ(id, 4321);

    {
        ReportLobby lobby;
        ASSERT_TRUE(lobby.Create());
        lobby.SetEventWindow(lobby.CWindow::Handle());
        CGameConnection* connection =
            CGameConnection::GetOrCreate("127.0.0.1", server.Port(), &lobby, 1);
        connection->Send(MakeGameReportRequest(&connection->Session(), *id));

        // Replies arrive through the event loop, so the test has to keep it running until both
        // windows are there.
        ASSERT_TRUE(RunUntil([] { return CReportDlg::OpenWindows().size() == 2; }));
        const auto records = server.Log().Snapshot();
        ASSERT_EQ(records.size(), 1u);
        ASSERT_FALSE(records[0].messages.empty());
        // Looks at the last message only; what the client sent before it is left open.
        EXPECT_EQ(records[0].messages.back().typeName, "GetGameReport");
        EXPECT_EQ(records[0].messages.back().fields.at("gameId"), "4321");

        const auto& windows = CReportDlg::OpenWindows();
        // The list keeps the order of construction, so the first window holds the report that was
        // sent first.
        EXPECT_EQ(windows[0]->GetHtml(), page);
        EXPECT_TRUE(windows[0]->Browser()->toPlainText().contains("Hand 500: seat 3"));
        EXPECT_EQ(windows[1]->GetHtml(), "<p>second</p>");
    }
    // The lobby is gone by now. The connection threads have to end before the server stops and the
    // socket layer is cleaned up.
    EXPECT_TRUE(CGameConnection::WaitForAllThreads(5s));
    server.Stop();
    CleanupSockets();
}
