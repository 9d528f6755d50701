// The game report window: its page file, saving, keys, links and charsets.
#include "clients/common/dialogs/history/ReportDlg.h"

#include "HistoryTestSupport.h"
#include "clients/common/dialogs/history/HistoryCommands.h"
#include "clients/common/dialogs/history/ReportBrowser.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Screenshot.h"
#include "protocol/Message.h"
#include "protocol/MessageFactory.h"

#include <QDir>
#include <QGuiApplication>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBrowser>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <sys/stat.h>

using namespace Platform;
using namespace HistoryTest;
namespace fs = std::filesystem;

namespace {

constexpr int GameReportType = 53;

// The html is a plain byte string in no fixed charset, so a test can hand over Windows-1252 and
// UTF-8 pages alike.
std::unique_ptr<Poker::CMessage> MakeReport(const std::string& html) {
    auto report = TheMessageFactory.CreateMessage(nullptr, GameReportType);
    report->SetString("html", html);
    return report;
}

// Binary mode keeps CR LF pairs as they are on every platform. A file that can't be opened reads
// as an empty string, so comparing it with a page that has content fails.
std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

void Click(QWidget& window, int id) {
    qobject_cast<QPushButton*>(FindControl(window, id))->click();
}

// A page with the bytes a re-rendering would change: CR LF line ends, a
// Windows-1252 letter, markup Qt would rewrite.
const std::string SamplePage =
    "<html><body>\r\n<h3>Game #12345</h3>\r\n<p>Pl\xE9yer <b>bets</b> 5\x80</p>\r\n"
    "<font color=red>Seat 1</font></body></html>\r\n";

// Each test gets its own runtime folder for the pages and leaves no window.
class ReportWindow : public ::testing::Test {
protected:
    // The folder must be set before a window opens, because that is when its page file is placed.
    // The old value is copied into a string, since setenv may invalidate the pointer getenv
    // returned.
    void SetUp() override {
        if (const char* old = std::getenv("XDG_RUNTIME_DIR"))
            m_oldRuntime = old;
        ::setenv("XDG_RUNTIME_DIR", m_runtime.path().toLocal8Bit().constData(), 1);
        // Records the links instead of starting a real browser. The opener is shared by all report
        // windows and captures this fixture, so TearDown has to remove it.
        CReportDlg::SetUrlOpener([this](const std::string& url) {
            opened.push_back(url);
            return true;
        });
    }
    // Windows go first, and the deferred deletes are run by hand because no event loop follows;
    // this way the pages are gone before the runtime folder is. The chooser is reset since those
    // set by tests may capture locals that no longer exist here. An unset variable is restored as
    // unset, not as empty.
    void TearDown() override {
        CReportDlg::CloseAll();
        RunDeferredDeletes();
        CReportDlg::SetUrlOpener({});
        CReportDlg::SetSaveFileChooser({});
        if (m_oldRuntime)
            ::setenv("XDG_RUNTIME_DIR", m_oldRuntime->c_str(), 1);
        else
            ::unsetenv("XDG_RUNTIME_DIR");
    }

    std::string RuntimeFolder() const { return m_runtime.path().toStdString(); }
    // Counts each direct entry of the folder, so a file saved there by a test counts along with
    // the windows' own pages.
    std::size_t FilesInRuntime() const {
        return static_cast<std::size_t>(
            std::distance(fs::directory_iterator(RuntimeFolder()), fs::directory_iterator()));
    }

    std::vector<std::string> opened;

private:
    QTemporaryDir m_runtime;
    std::optional<std::string> m_oldRuntime;
};

} // namespace

TEST_F(ReportWindow, KeepsThePageBytesInAPrivateFileUntilClosed) {
    // QPointer turns null when the window object is destroyed, which lets the test tell a closed
    // window from a deleted one.
    QPointer<CReportDlg> window = CReportDlg::Open(MakeReport(SamplePage));
    ASSERT_TRUE(window);
    EXPECT_EQ(window->windowTitle(), "Game History - Orbelle Poker");
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->Owner(), nullptr);
    const std::string path = window->GetTempPath();
    ASSERT_FALSE(path.empty());
    EXPECT_EQ(fs::path(path).parent_path(), fs::path(RuntimeFolder()));
    EXPECT_EQ(fs::path(path).extension(), ".html");
    EXPECT_EQ(ReadFile(path), SamplePage);
    // lstat does not follow a symbolic link, so a link in place of the page would fail the
    // regular-file check. Mode 0600 lets only the owner read and write the report.
    struct stat info {};
    ASSERT_EQ(::lstat(path.c_str(), &info), 0);
    EXPECT_TRUE(S_ISREG(info.st_mode));
    EXPECT_EQ(info.st_mode & 0777, 0600u);

    // Closing has two stages: the click ends the window at once, but the object lives until the
    // deferred deletes run, so calling IsWindow() through the pointer is still valid on the next
    // line.
    Click(*window, IDCLOSE);
    EXPECT_FALSE(window->IsWindow());
    RunDeferredDeletes();
    EXPECT_FALSE(window);
    EXPECT_FALSE(fs::exists(path));
    EXPECT_TRUE(CReportDlg::OpenWindows().empty());
}

// close() takes the path of the title bar's close box rather than that of the Close button; both
// must end with the object and its file gone.
TEST_F(ReportWindow, TheCloseBoxDeletesWindowAndPage) {
    QPointer<CReportDlg> window = CReportDlg::Open(MakeReport(SamplePage));
    ASSERT_TRUE(window);
    const std::string path = window->GetTempPath();
    window->close();
    RunDeferredDeletes();
    EXPECT_FALSE(window);
    EXPECT_FALSE(fs::exists(path));
}

TEST_F(ReportWindow, TwoReportsAtOnceHaveTwoFilesAndTheShutdownDeletesBoth) {
    CReportDlg* first = CReportDlg::Open(MakeReport("<p>first</p>"));
    CReportDlg* second = CReportDlg::Open(MakeReport("<p>second</p>"));
    ASSERT_TRUE(first && second);
    EXPECT_NE(first->GetTempPath(), second->GetTempPath());
    EXPECT_EQ(ReadFile(first->GetTempPath()), "<p>first</p>");
    EXPECT_EQ(ReadFile(second->GetTempPath()), "<p>second</p>");
    EXPECT_EQ(CReportDlg::OpenWindows().size(), 2u);

    // Closing one leaves the other's page alone.
    const std::string secondPath = second->GetTempPath();
    // After the deferred deletes the first pointer is dangling, so from here on only the second
    // window's copied path and the folder's file count are used.
    Click(*first, IDCLOSE);
    RunDeferredDeletes();
    EXPECT_TRUE(fs::exists(secondPath));
    EXPECT_EQ(FilesInRuntime(), 1u);

    // No deferred deletes are run after this call, so the zero count below shows that both pages
    // are removed by the time it returns.
    CloseReportWindows();
    EXPECT_TRUE(CReportDlg::OpenWindows().empty());
    EXPECT_EQ(FilesInRuntime(), 0u);
}

TEST_F(ReportWindow, WithoutARuntimeFolderThePageGoesToTheTemporaryFolder) {
    ::unsetenv("XDG_RUNTIME_DIR");
    // This page lies outside the fixture's folder, so closing the window in TearDown is what
    // removes it, not the cleanup of the folder.
    CReportDlg* window = CReportDlg::Open(MakeReport("<p>x</p>"));
    ASSERT_TRUE(window);
    EXPECT_EQ(fs::path(window->GetTempPath()).parent_path(),
              fs::path(QDir::tempPath().toStdString()));
}

TEST_F(ReportWindow, SaveAsWritesTheOriginalBytes) {
    CSaveFileOptions asked;
    const std::string target = RuntimeFolder() + "/saved.html";
    // Stands in for the file dialog: it keeps the options it was asked with and returns a fixed
    // path. Both are captured by reference, so they have to outlive the click on Save As.
    CReportDlg::SetSaveFileChooser([&](QWidget*, const CSaveFileOptions& options) {
        asked = options;
        return std::optional<std::string>(target);
    });
    CReportDlg* window = CReportDlg::Open(MakeReport(SamplePage));
    ASSERT_TRUE(window);
    // With a script in place an unexpected error box is recorded and answered; without one it
    // would wait for a player and hang the test.
    ModalScript script;
    Click(*window, CReportDlg::IDC_SAVE_AS);
    EXPECT_TRUE(script.boxes.empty());
    EXPECT_EQ(ReadFile(target), SamplePage);
    EXPECT_EQ(asked.title, "Save Game Report As");
    using Filters = std::vector<std::pair<std::string, std::string>>;
    EXPECT_EQ(asked.filters, (Filters{{"Web Page (*.html)", "*.html"}, {"All Files", "*.*"}}));
    EXPECT_EQ(asked.defaultExtension, "html");
    EXPECT_TRUE(asked.overwritePrompt);

    // The saved copy stays when the window goes.
    Click(*window, IDCLOSE);
    RunDeferredDeletes();
    EXPECT_EQ(ReadFile(target), SamplePage);
}

// An empty optional is the chooser's way to say cancelled. That must pass silently: no file and no
// error box.
TEST_F(ReportWindow, CancellingSaveAsWritesNothing) {
    CReportDlg::SetSaveFileChooser(
        [](QWidget*, const CSaveFileOptions&) { return std::optional<std::string>(); });
    CReportDlg* window = CReportDlg::Open(MakeReport(SamplePage));
    ASSERT_TRUE(window);
    ModalScript script;
    Click(*window, CReportDlg::IDC_SAVE_AS);
    EXPECT_TRUE(script.boxes.empty());
    EXPECT_EQ(FilesInRuntime(), 1u); // the window's own page
}

// The two targets fail at different steps. /dev/full can be opened but refuses the data, and for a
// page this small the error may show only when buffered bytes are flushed; the other path fails on
// opening, as its folder does not exist. Both must lead to the same box.
TEST_F(ReportWindow, ASaveThatFailsSaysSo) {
    for (const std::string target :
         {std::string("/dev/full"), RuntimeFolder() + "/no/such/x.html"}) {
        // The lambda refers to this pass's target, which is valid because the click happens in the
        // same pass and the next pass sets a new chooser.
        CReportDlg::SetSaveFileChooser(
            [&](QWidget*, const CSaveFileOptions&) { return std::optional<std::string>(target); });
        CReportDlg* window = CReportDlg::Open(MakeReport(SamplePage));
        ASSERT_TRUE(window);
        ModalScript script;
        Click(*window, CReportDlg::IDC_SAVE_AS);
        ASSERT_EQ(script.boxes.size(), 1u) << target;
        EXPECT_EQ(script.boxes[0].text, "Cannot create the file. Try to select another file name.");
        EXPECT_EQ(script.boxes[0].caption, "Save Game Report As");
        EXPECT_EQ(script.boxes[0].type, MB_OK | MB_ICONSTOP);
    }
}

TEST_F(ReportWindow, EnterAndEscapeLeaveItOpen) {
    CReportDlg* window = CReportDlg::Open(MakeReport(SamplePage));
    ASSERT_TRUE(window);
    window->activateWindow();
    // Keys are sent to the window itself, to a button and to the browser, as each may handle or
    // pass on a key in its own way. Return and the keypad's Enter are separate keys in Qt.
    for (QWidget* target : {static_cast<QWidget*>(window), FindControl(*window, IDCLOSE),
                            static_cast<QWidget*>(window->Browser())}) {
        QTest::keyClick(target, Qt::Key_Escape);
        QTest::keyClick(target, Qt::Key_Return);
        QTest::keyClick(target, Qt::Key_Enter, Qt::KeypadModifier);
    }
    // Runs any pending delete, so a window closed by a key would really be gone. The list is then
    // checked before the pointer is used, since the pointer would dangle in that case.
    RunDeferredDeletes();
    ASSERT_EQ(CReportDlg::OpenWindows().size(), 1u);
    EXPECT_TRUE(window->IsWindow());
    EXPECT_TRUE(window->isVisible());
}

TEST_F(ReportWindow, OnlyWebLinksReachTheBrowserOpener) {
    CReportDlg* window =
        CReportDlg::Open(MakeReport("<p><a href=\"http://example.org/hand?id=1\">web</a></p>"
                                    "<p><a href=\"file:///etc/passwd\">file</a></p>"
                                    "<p><a href=\"javascript:alert(1)\">script</a></p>"
                                    "<p><a href=\"HTTPS://example.org/s\">secure</a></p>"));
    ASSERT_TRUE(window);
    QTextBrowser* browser = window->Browser();
    // A real click on each link, found by its text.
    for (const QString word : {"web", "file", "script", "secure"}) {
        // The position one past the start of the match lies inside the link's text, not at its
        // edge. cursorRect gives viewport coordinates, which is why the click goes to the viewport
        // and not to the browser widget.
        QTextCursor found = browser->document()->find(word);
        ASSERT_FALSE(found.isNull()) << word.toStdString();
        QTextCursor at(browser->document());
        at.setPosition(found.selectionStart() + 1);
        const QPoint point = browser->cursorRect(at).center();
        QTest::mouseClick(browser->viewport(), Qt::LeftButton, {}, point);
    }
    // The file and javascript links leave no entry. The last link is written as HTTPS but arrives
    // as https, because QUrl puts the scheme in lower case.
    EXPECT_EQ(opened,
              (std::vector<std::string>{"http://example.org/hand?id=1", "https://example.org/s"}));
    EXPECT_TRUE(window->IsWindow());
}

TEST_F(ReportWindow, LoadsNoResourceThePageNames) {
    const std::string image = RuntimeFolder() + "/dot.png";
    // The image really exists, so a browser that read local files would succeed here; a missing
    // file would make the checks below pass for the wrong reason.
    QImage(4, 4, QImage::Format_ARGB32).save(QString::fromStdString(image));
    CReportDlg* window = CReportDlg::Open(
        MakeReport("<img src=\"file://" + image + "\"><img src=\"http://example.org/x.png\">"));
    ASSERT_TRUE(window);
    CReportBrowser* browser = window->Browser();
    // Asks the browser directly and then through its document, which could also hold a resource
    // loaded while the page was laid out.
    EXPECT_FALSE(browser
                     ->loadResource(QTextDocument::ImageResource,
                                    QUrl::fromLocalFile(QString::fromStdString(image)))
                     .isValid());
    EXPECT_FALSE(browser->document()
                     ->resource(QTextDocument::ImageResource,
                                QUrl::fromLocalFile(QString::fromStdString(image)))
                     .isValid());
}

TEST_F(ReportWindow, ShowsThePageInItsCharset) {
    struct Case {
        std::string bytes;
        QString text;
    };
    // The first page declares no charset and its E9 byte followed by a space is not valid UTF-8,
    // so it is read as Windows-1252, where 80 is the euro sign. The second declares UTF-8. Both
    // show the same text.
    const Case cases[] = {
        {"<p>caf\xE9 5\x80</p>", QString::fromUtf8("caf\xC3\xA9 5\xE2\x82\xAC")},
        {"<html><head><meta http-equiv=\"Content-Type\" content=\"text/html; charset=utf-8\">"
         "</head><body>caf\xC3\xA9 5\xE2\x82\xAC</body></html>",
         QString::fromUtf8("caf\xC3\xA9 5\xE2\x82\xAC")},
    };
    for (const Case& c : cases) {
        CReportDlg* window = CReportDlg::Open(MakeReport(c.bytes));
        ASSERT_TRUE(window);
        EXPECT_EQ(window->Browser()->toPlainText().trimmed(), c.text);
        // Decoding is for the view only; the file keeps the bytes as they came.
        EXPECT_EQ(ReadFile(window->GetTempPath()), c.bytes);
    }
}

TEST_F(ReportWindow, GrowsWithTheWindowAndKeepsTheButtonsAtTheBottomRight) {
    CReportDlg* window = CReportDlg::Open(MakeReport(SamplePage));
    ASSERT_TRUE(window);
    const QRect available = window->screen()->availableGeometry();
    // One pixel of slack covers the rounding when a width or height is halved.
    EXPECT_LE(std::abs(window->geometry().center().x() - available.center().x()), 1);
    EXPECT_LE(std::abs(window->geometry().center().y() - available.center().y()), 1);
    // No minimum size may hold the window back, or the 240 by 160 pass below could not be reached.
    EXPECT_EQ(window->minimumSize(), QSize(0, 0));
    QWidget* close = FindControl(*window, IDCLOSE);
    QWidget* save = FindControl(*window, CReportDlg::IDC_SAVE_AS);
    for (QSize size : {QSize(700, 520), QSize(240, 160)}) {
        window->resize(size);
        // Lets the resize and the layout take effect before positions are read.
        QCoreApplication::processEvents();
        EXPECT_EQ(window->size(), size);
        const QRect browser = window->Browser()->geometry();
        // The margins are fixed while the window changes. At 240 by 160 the browser must be wider
        // than 200, and the Close button must end beyond 220 across and 140 down.
        EXPECT_GT(browser.width(), size.width() - 40);
        EXPECT_LT(browser.bottom(), save->geometry().top());
        EXPECT_LT(save->geometry().right(), close->geometry().left());
        EXPECT_GT(close->geometry().right(), size.width() - 20);
        EXPECT_GT(close->geometry().bottom(), size.height() - 20);
    }
}

// Rows are added until the page reaches 31900 bytes. A row is at most 44 bytes and the closing
// tags take 22, so the page stays below 32000 and the resize only pads it with spaces, never cuts
// it. "Hand 300" begins some 13000 bytes in, so a page cut short early would lack it.
TEST_F(ReportWindow, ALongPageLoads) {
    std::string page = "<html><body><table>";
    for (int row = 0; page.size() < 31900; ++row)
        page += "<tr><td>Hand " + std::to_string(row) + "</td><td>raises 20</td></tr>";
    page += "</table></body></html>";
    page.resize(32000, ' ');
    CReportDlg* window = CReportDlg::Open(MakeReport(page));
    ASSERT_TRUE(window);
    EXPECT_EQ(ReadFile(window->GetTempPath()), page);
    EXPECT_TRUE(window->Browser()->toPlainText().contains("Hand 300"));
}

// What a person sees of a report.
TEST_F(ReportWindow, Screenshot) {
    // No charset is declared, so the E9 and 80 bytes also show in the picture whether the
    // Windows-1252 fallback works.
    const std::string page =
        "<html><body><h3>Game #12345 &mdash; Hold'em, limit 2/4</h3>"
        "<p>Table <b>Orion</b>, 2026-12-26 21:14:03</p>"
        "<table border=1 cellpadding=3><tr><th>Seat</th><th>Player</th><th>Cards</th>"
        "<th>Result</th></tr>"
        "<tr><td>1</td><td>ann\xE9</td><td>A&spades; K&spades;</td><td>won 36.00 \x80</td></tr>"
        "<tr><td>2</td><td>bob</td><td>Q&hearts; Q&diams;</td><td>lost 18.00</td></tr>"
        "</table><p><a href=\"http://example.org/rules\">Rules</a></p></body></html>";
    CReportDlg* window = CReportDlg::Open(MakeReport(page));
    ASSERT_TRUE(window);
    window->resize(560, 360);
    // The new size has to be laid out before the window is drawn into the PNG.
    QCoreApplication::processEvents();
    EXPECT_TRUE(SaveWindowPng(*window, std::string(TEST_OUTPUT_DIR) + "/game-report.png"));
}
