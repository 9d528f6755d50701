// The program's body run in-process: each start-up failure with its box and
// exit code, the update gate's answers, the appearance option, the last
// session token, a handler's exception, and a normal close configured
// against the test server.
#include "app/ClientProgram.h"

#include "app/InstanceGuard.h"
#include "app/MainDialog.h"
#include "app/PlaceholderMainWindow.h"
#include "app/tests/RestmonCounter.h"
#include "net/ClientConfig.h"
#include "net/GameConnection.h"
#include "net/PasswordCipher.h"
#include "net/PkConnectionEventSink.h"
#include "net/SocketStartup.h"
#include "platform/core/WindowMessaging.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/RegistryKey.h"
#include "skin/SkinResources.h"
#include "skin/graphic/GraphicButtonControl.h"
#include "tools/testserver/TestServer.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QImage>
#include <QTemporaryDir>
#include <QTimer>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <stdexcept>
#include <utility>

namespace {

using namespace Platform;

// The cases compare the recorded type for equality, so a box that carries one flag more or fewer
// than these fails them.
constexpr unsigned ErrorBox = MB_OK | MB_ICONERROR;

// Builds the smallest skin file the tests need. Both arguments are pasted in as raw XML: `options`
// must be a whole element or empty, and an empty one leaves the document without an options node,
// which the missing-option cases rely on. `skin` becomes the content of the one skin, "plain".
std::string SkinDocument(const std::string& options, const std::string& skin = "") {
    return R"(<?xml version="1.0"?><skinfile>
  <resources path="">
    <resource type="img" path="img"/><resource type="icon" path="icons"/>
    <resource type="sound" path="snd"/><resource type="text" path="txt"/>
  </resources>
  <sounds><actions/></sounds>)" +
           options + "<skins><skin name=\"plain\">" + skin + "</skin></skins></skinfile>";
}

// Gives the complete options element that SkinDocument takes as its first argument. The value is
// put into the attribute unescaped, so it must not contain quotes or markup.
std::string AppearanceOption(const std::string& value) {
    return R"(<options><appearance><option name="HandOverButtons" value=")" + value +
           R"("/></appearance></options>)";
}

// What the modal hook copies out of a message box's view, so that a test can still look at it
// after the box has closed and the run has returned.
struct CBox {
    std::string text;
    std::string caption;
    unsigned type = 0;
};

// A program folder with a small skin, "Loader.ini" and "Client.ini", and the
// boxes the body showed, each answered with the next of the answers.
class ClientBody : public ::testing::Test {
protected:
    // Lays out the files of a start that succeeds; a test then removes or overwrites just what it
    // wants to go wrong. The hook ends each message box at once, so no run waits for a person, and
    // it leaves other modal windows alone.
    ClientBody() {
        Write("Resources.xml", SkinDocument(AppearanceOption("true")));
        Write("res.xml", "<res-set/>");
        Write("Loader.ini", "");
        Write("Client.ini", "[Update]\nURL=http://updates.example/setup\n");
        CWindowCore::SetModalHook([this](const CModalView& view) {
            if (!view.messageBox)
                return;
            m_boxes.push_back({view.text, view.caption, view.type});
            EndDialog(view.handle, m_answer);
        });
        // These are globals of the process, so values left by an earlier test would otherwise be
        // counted here. They are not reset between several runs within one test.
        g_restmonInits = g_restmonTerms = 0;
        g_HandOverButtons = false;
    }
    ~ClientBody() override {
        // The hook captures this fixture, and a factory may hold references to locals of the test
        // body, so both are dropped before the fixture goes.
        CWindowCore::SetModalHook(nullptr);
        SetMainWindowFactory(nullptr);
    }

public:
    // Ends with a slash because callers append file names directly. These helpers are public since
    // the lambdas of the case table call them through a ClientBody reference from within a derived
    // test class, where protected members would be out of reach.
    std::string Folder() const { return m_folder.path().toStdString() + "/"; }
    void Write(const std::string& name, const std::string& bytes) const {
        // The temporary stream is closed at the end of the statement, so the file is complete
        // before the body reads it. Binary mode keeps line ends as given, and an existing file is
        // replaced.
        std::ofstream(Folder() + name, std::ios::binary) << bytes;
    }
    void Remove(const std::string& name) const { std::filesystem::remove(Folder() + name); }

protected:
    // Runs the body; the main window, once shown, is closed as a player would
    // (unless it closes itself).
    int Run(bool closeMainWindow = true) {
        // Run() blocks until the program ends, so the closing has to come from a timer that fires
        // inside the program's own event loop. It polls every 5 ms, does nothing while the guard
        // has no main window, and posts WM_CLOSE so that the window handles it as an ordinary
        // message.
        QTimer closer;
        closer.setInterval(5);
        QObject::connect(&closer, &QTimer::timeout, [] {
            if (QWidget* window = TheInstanceGuard.MainWindow())
                PostMessage(CWindowCore::FromWidget(window)->Handle(), WM_CLOSE);
        });
        if (closeMainWindow)
            closer.start();
        // The second argument stands in for opening a browser: it records the address and reports
        // success. The runtime folder is the fixture's own, which lets a test hold the instance
        // guard on the same folder beforehand.
        CClientProgram program({Folder(), m_runtime.path().toStdString()},
                               [this](const std::string& url) {
                                   m_opened.push_back(url);
                                   return true;
                               });
        return program.Run();
    }

    QTemporaryDir m_folder;
    QTemporaryDir m_runtime;
    std::vector<CBox> m_boxes;
    std::vector<std::string> m_opened;
    int m_answer = IDOK;
};

TEST_F(ClientBody, FailedStartsShowTheirBoxAndCode) {
    const std::string question = "Your version of the Orbelle Poker have to be updated.\nWould "
                                 "you like to install the new version to continue playing?";
    const std::string setup = "http://updates.example/setup/OrbellePokerSetup.exe";
    const struct {
        const char* name;
        std::function<void(ClientBody&)> arrange;
        int answer;
        int exitCode;
        std::string boxStart; // the box's text begins so
        unsigned boxType;
        std::vector<std::string> opened;
    } cases[] = {
        {"no Resources.xml, no Loader.ini",
         [](ClientBody& t) {
             // With both files gone the expected box is still the skin's, which pins the order:
             // the skin is loaded before the update gate looks for "Loader.ini".
             t.Remove("Resources.xml");
             t.Remove("Loader.ini");
         },
         IDOK,
         ExitSkinFailure,
         "Error reading " + Folder() + "Resources.xml",
         ErrorBox,
         {}},
        {"no res.xml",
         [](ClientBody& t) { t.Remove("res.xml"); },
         IDOK,
         ExitSkinFailure,
         "Error loading file:" + Folder() + "res.xml",
         ErrorBox,
         {}},
        {"no Loader.ini, Yes",
         [](ClientBody& t) { t.Remove("Loader.ini"); },
         IDYES,
         ExitFailure,
         question,
         MB_YESNO | MB_ICONINFORMATION,
         {setup}},
        {"no Loader.ini, No",
         [](ClientBody& t) { t.Remove("Loader.ini"); },
         IDNO,
         ExitFailure,
         question,
         MB_YESNO | MB_ICONINFORMATION,
         {}},
        {"no Loader.ini, no URL",
         [](ClientBody& t) {
             // Without "Client.ini" there is no update URL to put in front, so the address
             // expected is the scheme followed directly by the setup file's name.
             t.Remove("Loader.ini");
             t.Remove("Client.ini");
         },
         IDYES,
         ExitFailure,
         question,
         MB_YESNO | MB_ICONINFORMATION,
         {"http://OrbellePokerSetup.exe"}},
        {"no HandOverButtons",
         [](ClientBody& t) { t.Write("Resources.xml", SkinDocument("")); },
         IDOK,
         ExitFailure,
         "Error reading " + Folder() + "Resources.xml.\nNode <options> not found.",
         ErrorBox,
         {}},
        {"main window not created",
         [](ClientBody&) {
             SetMainWindowFactory([] {
                 struct CRefused : CPlaceholderMainWindow {
                     bool ProcessWindowMessage(UINT m, WPARAM w, LPARAM l, LRESULT& r) override {
                         // A result of -1 for WM_CREATE refuses the window's creation. Returning
                         // true marks the message as handled, so the placeholder's own handling is
                         // skipped and cannot replace that result.
                         if (m == WM_CREATE) {
                             r = -1;
                             return true;
                         }
                         return CPlaceholderMainWindow::ProcessWindowMessage(m, w, l, r);
                     }
                 };
                 return std::make_unique<CRefused>();
             });
         },
         IDOK,
         ExitFailure,
         "Main dialog creation failed!\n",
         ErrorBox,
         {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        m_boxes.clear();
        m_opened.clear();
        m_answer = c.answer;
        // Every case starts again from the complete set of files, since the one before may have
        // removed or rewritten some. This must come before arrange, which would otherwise be
        // undone.
        Write("Resources.xml", SkinDocument(AppearanceOption("true")));
        Write("res.xml", "<res-set/>");
        Write("Loader.ini", "");
        Write("Client.ini", "[Update]\nURL=http://updates.example/setup\n");
        c.arrange(*this);
        EXPECT_EQ(Run(), c.exitCode);
        // Stops the test here if there is no box, because the next lines index the first one.
        // Exactly one is allowed, so a failure reported twice fails as well.
        ASSERT_EQ(m_boxes.size(), 1u);
        EXPECT_EQ(m_boxes[0].text.substr(0, c.boxStart.size()), c.boxStart);
        EXPECT_EQ(m_boxes[0].caption, "Orbelle Poker");
        EXPECT_EQ(m_boxes[0].type, c.boxType);
        EXPECT_EQ(m_opened, c.opened);
        // Also holds for the cases that fail after the skin was loaded, such as a missing
        // "Loader.ini": a failed run must leave no skin behind for the next run in this process.
        EXPECT_FALSE(TheSkinResources.IsLoaded());
        SetMainWindowFactory(nullptr);
    }
}

TEST_F(ClientBody, MissingOptionEndsWithTheTerminatedText) {
    Write("Resources.xml", SkinDocument(""));
    EXPECT_EQ(Run(), ExitFailure);
    ASSERT_EQ(m_boxes.size(), 1u);
    const std::string suffix = "\nThe application will be terminated.";
    // The case table checks only how this text begins; here the end is compared. The suffix has 36
    // characters, counting its line break, so the comparison starts 36 before the end of the text.
    EXPECT_EQ(m_boxes[0].text.substr(m_boxes[0].text.size() - suffix.size()), suffix);
    EXPECT_EQ(g_restmonInits, 0) << "no main window was made";
}

TEST_F(ClientBody, HandOverButtonsOnlyForExactlyTrue) {
    for (const auto& [value, on] : {std::pair{"true", true}, {"True", false}, {"", false}}) {
        Write("Resources.xml", SkinDocument(AppearanceOption(value)));
        // Starts as the opposite of what is expected, so a factory that is never called fails the
        // test. For "True" it starts as true and passes only if the factory ran and read false. As
        // "true" comes first, the later values also show that a run's setting does not carry over.
        bool seen = !on;
        SetMainWindowFactory([&seen] {
            seen = g_HandOverButtons; // as a button made by the lobby would read it
            return std::make_unique<CPlaceholderMainWindow>();
        });
        EXPECT_EQ(Run(), ExitNormal) << value << (m_boxes.empty() ? "" : m_boxes.back().text);
        EXPECT_EQ(seen, on) << value;
    }
    EXPECT_TRUE(m_boxes.empty());
}

TEST_F(ClientBody, PlaceholderShowsTheSkinsLobbyBackground) {
    // The picture's path is made up of two levels: "img" from the document's general resources and
    // "lobby" from the lobby screen's own resource element.
    std::filesystem::create_directories(Folder() + "img/lobby");
    QImage background(64, 48, QImage::Format_RGB32);
    background.fill(Qt::darkGreen);
    ASSERT_TRUE(background.save(QString::fromStdString(Folder() + "img/lobby/bg.png")));
    Write("Resources.xml",
          SkinDocument(
              AppearanceOption("true"),
              R"(<lobbyscreen img="bg.png"><resource type="img" path="lobby"/></lobbyscreen>)"));
    QSize shown;
    SetMainWindowFactory([&shown] {
        auto window = std::make_unique<CPlaceholderMainWindow>();
        // Read straight after construction, so the window must take its size from the background
        // in its constructor, and the skin must be loaded before the factory is called. Unequal
        // sides would reveal a swapped width and height.
        shown = window->size();
        return window;
    });
    EXPECT_EQ(Run(), ExitNormal);
    EXPECT_EQ(shown, QSize(64, 48));
}

// A main window that connects to the lobby server as the lobby does, and
// closes itself once connected; closing leaves the connection, whose thread
// then still writes and closes while the body ends.
class CConnectingWindow : public CPlaceholderMainWindow, public CPkConnectionEventSink {
public:
    explicit CConnectingWindow(std::uint16_t port) : m_port(port) {}
    // Covers a window destroyed without a WM_CLOSE: no connection may keep this object as its sink
    // once it is gone.
    ~CConnectingWindow() override { DetachAll(); }

    void OnConnecting(CGameConnection*) override {}
    // Posting defers the close to the window's message handling, so the detaching does not happen
    // inside the connection's own callback.
    void OnConnected(CGameConnection*) override { PostMessage(m_handle, WM_CLOSE); }
    void OnDisconnected(CGameConnection*) override {}
    void OnMessage(CGameConnection*, const Poker::CMessage&) override {}
    void OnError(CGameConnection*, const std::string&) override {}

protected:
    bool ProcessWindowMessage(UINT message, WPARAM wParam, LPARAM lParam,
                              LRESULT& result) override {
        if (message == WM_INITDIALOG) {
            // Stored before the connection is requested, because OnConnected posts to this handle.
            m_handle = Handle();
            m_connection = CGameConnection::GetOrCreate("127.0.0.1", m_port, this, 1);
        } else if (message == WM_CLOSE && m_connection) {
            // The member is cleared as it is handed over, so a repeated WM_CLOSE skips this branch
            // and does not detach twice. The message then still reaches the placeholder, which
            // does the closing.
            Detach(std::exchange(m_connection, nullptr));
        }
        return CPlaceholderMainWindow::ProcessWindowMessage(message, wParam, lParam, result);
    }

private:
    std::uint16_t m_port;
    WindowHandle m_handle;
    CGameConnection* m_connection = nullptr;
};

TEST_F(ClientBody, NormalCloseAgainstTheTestServer) {
    TestServer::CTestServer server(TestServer::CScenario::FromFile(LOBBY_SCENARIO));
    server.Start();
    server.Certificate().WriteCa(Folder() + "testserver-ca.pem");
    // Written after Start, when the server's port can be asked for. The CA file is named without a
    // folder, although it lies in the program folder.
    Write("Client.ini", "[Connection]\nLobbyAddress=127.0.0.1\nLobbyClientPort=" +
                            std::to_string(server.Port()) + "\nCAFile=testserver-ca.pem\n");
    SetMainWindowFactory(
        [port = server.Port()] { return std::make_unique<CConnectingWindow>(port); });
    // The closing timer stays off, since it could close the window before the connection is made;
    // the window closes itself from OnConnected.
    EXPECT_EQ(Run(false), ExitNormal);
    EXPECT_TRUE(m_boxes.empty());
    EXPECT_EQ(g_restmonInits, 1);
    EXPECT_EQ(g_restmonTerms, 1) << "the main window object is deleted once, after the loop";
    EXPECT_EQ(TheInstanceGuard.MainWindow(), nullptr);
    EXPECT_EQ(server.Log().ConnectionCount(), 1u) << "the client trusted the server's CA";
    // A wait of zero milliseconds makes this a plain check: the threads must have ended before Run
    // returned.
    EXPECT_TRUE(CGameConnection::WaitForAllThreads(std::chrono::milliseconds(0)))
        << "the body waited for the connection's thread";
    EXPECT_EQ(ClientSslContext(), nullptr) << "and then stopped the socket layer";
    server.Stop();
}

TEST_F(ClientBody, HandlerExceptionEndsTheRun) {
    SetMainWindowFactory([] {
        struct CFailing : CPlaceholderMainWindow {
            bool ProcessWindowMessage(UINT m, WPARAM w, LPARAM l, LRESULT& r) override {
                // The WM_CLOSE comes from Run's timer, so the exception is thrown from a handler
                // while the main loop is running. Its text must appear in the box ahead of the
                // termination line.
                if (m == WM_CLOSE)
                    throw std::runtime_error("table state lost");
                return CPlaceholderMainWindow::ProcessWindowMessage(m, w, l, r);
            }
        };
        return std::make_unique<CFailing>();
    });
    EXPECT_EQ(Run(), ExitFailure);
    ASSERT_EQ(m_boxes.size(), 1u);
    EXPECT_EQ(m_boxes[0].text, "table state lost\nThe application will be terminated.");
    EXPECT_EQ(g_restmonTerms, 1) << "the window object went before the box";
}

TEST_F(ClientBody, SecondInstanceLoadsNothing) {
    CInstanceGuard first;
    // Takes the guard on the folder that Run passes to the program, so the program is the second
    // instance. Both files are removed because a start that went on would then have to show a box.
    first.Open(m_runtime.path().toStdString());
    Remove("Resources.xml");
    Remove("Loader.ini");
    Write("LockedFiles.tsv", "a\tb\r\n");
    int requests = 0;
    first.SetActivationObserver([&] { ++requests; });
    EXPECT_EQ(Run(), ExitOtherInstance);
    EXPECT_TRUE(m_boxes.empty()) << "neither the skin nor the update gate was reached";
    EXPECT_TRUE(std::filesystem::exists(Folder() + "LockedFiles.tsv"));
    // The request reaches the first guard through the event loop, which no longer runs once Run
    // has returned. Events are therefore pumped in slices of up to 10 ms until it arrives, for
    // about two seconds at most.
    QDeadlineTimer deadline(2000);
    while (requests == 0 && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    EXPECT_EQ(requests, 1) << "the running client was asked to come to the front";
}

TEST_F(ClientBody, LastSessionAuthOnlyFromABinaryValue) {
    CRegistryKey key;
    ASSERT_EQ(key.Create(OrbellePokerKey), ERROR_SUCCESS);
    ASSERT_EQ(key.SetBinaryValue("LastSessionAuth", CPasswordCipher().Encrypt("token-7")),
              ERROR_SUCCESS);
    // The configuration is a global, so it is emptied before each run to prove that the run itself
    // filled it. Without the second clearing, "token-7" from the first run could remain and hide
    // how the number was treated.
    ClientConfig.lastSessionAuth.clear();
    EXPECT_EQ(Run(), ExitNormal);
    EXPECT_EQ(ClientConfig.lastSessionAuth, "token-7");
    // Replaces the value under the same name by one of another type, which must be ignored rather
    // than decrypted or turned into text.
    ASSERT_EQ(key.SetDWORDValue("LastSessionAuth", 7), ERROR_SUCCESS);
    ClientConfig.lastSessionAuth.clear();
    EXPECT_EQ(Run(), ExitNormal);
    EXPECT_EQ(ClientConfig.lastSessionAuth, "");
    // Removes the stored value so that later tests in this process do not start with it.
    key.DeleteValue("LastSessionAuth");
}

} // namespace
