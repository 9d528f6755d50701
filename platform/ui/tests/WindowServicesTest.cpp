/*
 * Exercises the services around windows: tracking tips, window cursors, the save dialog, exception
 * reporting, bringing to front and capturing at a display scale. Modal dialogs block their caller,
 * so the save test installs a hook that runs while the dialog is open, drives it from inside and
 * leaves its findings in locals that are checked once the call returns. ReportedExceptions swaps
 * the program-wide exception reporter for its lifetime. Effects that pass through the event loop,
 * such as activation, are waited for.
 */
#include "UiTestSupport.h"
#include "platform/core/ExceptionReport.h"
#include "platform/ui/Cursors.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Painting.h"
#include "platform/ui/SaveFileDialog.h"
#include "platform/ui/Screenshot.h"
#include "platform/ui/TrackingToolTip.h"
#include "platform/ui/WindowHelpers.h"

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

using namespace Platform;
using namespace UiTest;

namespace {

// Collects what reaches the exception reporter while it lives.
struct ReportedExceptions {
    ReportedExceptions() {
        // Setting a reporter hands back the one before it, which the destructor puts in place
        // again. The lambda holds this object's address, so the object has to stay where it is
        // while installed.
        previous = SetExceptionReporter([this](const std::string& what) { texts.push_back(what); });
    }
    ~ReportedExceptions() { SetExceptionReporter(previous); }
    std::vector<std::string> texts;
    ExceptionReporter previous;
};

} // namespace

TEST(UiWindowServices, ATrackingTipFollowsItsPointAndShowsPlainText) {
    RecordingWindow table;
    table.Create();
    table.setGeometry(100, 100, 400, 300);
    table.show();
    CTrackingToolTip tip(&table);
    // The tags are there on purpose: a label that guessed its format would take them for rich text
    // and hide them.
    tip.SetText("The table is <b>disconnected</b>.");
    EXPECT_EQ(tip.Widget().textFormat(), Qt::PlainText);
    EXPECT_EQ(tip.Widget().parentWidget(), nullptr);
    tip.Activate(true);
    EXPECT_TRUE(tip.IsShown());
    // Showing the tip must not take the activation away from the window in use.
    EXPECT_NE(QApplication::activeWindow(), &tip.Widget());
    for (QPoint point : {QPoint(120, 130), QPoint(300, 200)}) {
        tip.TrackPosition(point);
        EXPECT_EQ(tip.Position(), point);
    }
    tip.CenterOn(table);
    const QRect tipRect(tip.Position(), tip.Size());
    // Two pixels of slack cover the rounding of both centres when a width or height is even.
    EXPECT_LE((tipRect.center() - table.mapToGlobal(table.rect().center())).manhattanLength(), 2);
    tip.Activate(false);
    EXPECT_FALSE(tip.IsShown());
}

TEST(UiWindowServices, TheWindowCursorOverridesChildrenAndGivesTheirsBack) {
    RecordingWindow lobby;
    // The two children differ in what has to come back: the edit has a cursor of its own, the
    // label just inherits its parent's.
    auto* edit = new QLineEdit(&lobby); // an I-beam of its own
    auto* plain = new QLabel("Tables", &lobby);
    lobby.Create();
    ShowWindowCursor(lobby, SystemCursor::AppStarting);
    EXPECT_TRUE(HasWindowCursor(lobby));
    // In Qt a child's own cursor wins over its parent's, so setting the lobby's alone would leave
    // the I-beam over the edit.
    for (QWidget* widget :
         {static_cast<QWidget*>(&lobby), static_cast<QWidget*>(edit), static_cast<QWidget*>(plain)})
        EXPECT_EQ(widget->cursor().shape(), Qt::BusyCursor);
    // The second call must not store the busy cursor as the state to return to, or ending would
    // bring back busy instead of the I-beam.
    ShowWindowCursor(lobby, SystemCursor::Wait); // replaces, keeps what was before
    EXPECT_EQ(edit->cursor().shape(), Qt::WaitCursor);
    EndWindowCursor(lobby);
    EXPECT_FALSE(HasWindowCursor(lobby));
    EXPECT_EQ(edit->cursor().shape(), Qt::IBeamCursor);
    // The label has to lose its cursor altogether; giving it an arrow would look the same but stop
    // it from following its parent later.
    EXPECT_FALSE(plain->testAttribute(Qt::WA_SetCursor));
    EXPECT_EQ(lobby.cursor().shape(), Qt::ArrowCursor);
    EndWindowCursor(lobby); // nothing to end
}

TEST(UiWindowServices, TheSaveDialogIsModalToItsOwnerAndAsksBeforeReplacing) {
#ifdef __SANITIZE_THREAD__
    GTEST_SKIP() << "Qt's file dialog reads folders on a thread of its own, synchronised "
                    "inside Qt where ThreadSanitizer cannot see it";
#endif
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    // An empty file is enough, as its existence is what brings up the question about replacing.
    QFile existing(folder.filePath("old.html"));
    ASSERT_TRUE(existing.open(QIODevice::WriteOnly));
    existing.close();
    ClickableWindow lobby;
    ClickableWindow table;
    // The first filter's label already contains its pattern and is shown as it stands, while "All
    // Files" gets its pattern appended, as the name filters checked below show.
    CSaveFileOptions options{"Save Game Report As",
                             {{"Web Page (*.html)", "*.html"}, {"All Files", "*.*"}},
                             "html",
                             folder.path().toStdString(),
                             true};
    struct Case {
        const char* typed;
        int replaceAnswer;    // 0: no question expected
        const char* expected; // null: cancelled
    };
    // "report" has no extension and gets the default one, giving report.html, which does not exist
    // and raises no question. "old.html" exists and is confirmed. The null name cancels.
    const Case cases[] = {
        {"report", 0, "report.html"}, {"old.html", IDYES, "old.html"}, {nullptr, 0, nullptr}};
    for (const auto& c : cases) {
        bool lobbyFree = false, tableBlocked = false;
        std::vector<std::string> questions;
        // Runs for each modal view that opens: the file dialog first and, for an existing name,
        // the message box as well. The two are told apart by messageBox.
        HookScope hook([&](const CModalView& view) {
            if (view.messageBox) {
                questions.push_back(view.text);
                EndDialog(view.handle, c.replaceAnswer);
                return;
            }
            auto* dialog = qobject_cast<QFileDialog*>(view.widget);
            ASSERT_NE(dialog, nullptr);
            EXPECT_EQ(dialog->windowTitle(), "Save Game Report As");
            EXPECT_EQ(dialog->nameFilters(), QStringList({"Web Page (*.html)", "All Files (*.*)"}));
            // Clicks both windows while the dialog is open. The table owns the dialog and must not
            // receive its click, while the lobby must stay usable.
            lobby.ClickButton();
            table.ClickButton();
            lobbyFree = lobby.Clicks() == 1;
            tableBlocked = table.Clicks() == 0;
            if (!c.typed) {
                QTest::keyClick(dialog, Qt::Key_Escape);
                return;
            }
            // Typed into the name field, as the player does.
            auto* name = dialog->findChild<QLineEdit*>("fileNameEdit");
            ASSERT_NE(name, nullptr);
            name->setText(c.typed);
            // Called by name through the meta-object because accept is protected in QFileDialog.
            QMetaObject::invokeMethod(dialog, "accept");
        });
        // Clicks are counted from the seen messages, so those of the previous case have to go
        // first.
        lobby.seen.clear();
        table.seen.clear();
        // Returns after the dialog has closed; by then the hook has filled in the two flags and
        // the questions.
        const auto chosen = GetSaveFileName(&table, options);
        EXPECT_TRUE(lobbyFree);
        EXPECT_TRUE(tableBlocked);
        if (c.expected)
            EXPECT_EQ(chosen, folder.filePath(c.expected).toStdString());
        else
            EXPECT_FALSE(chosen);
        EXPECT_EQ(questions.size(), c.replaceAnswer ? 1u : 0u);
        if (!questions.empty())
            EXPECT_EQ(questions[0], "old.html already exists.\nDo you want to replace it?");
    }
}

TEST(UiWindowServices, AnExceptionFromAnEventHandlerIsReportedAndTheProgramGoesOn) {
    ReportedExceptions reported;
    bool after = false;
    // Queued before the timer that sets the flag, so reaching the flag shows that the event loop
    // survived the exception.
    QTimer::singleShot(0, [] { throw std::runtime_error("bad skin frame"); });
    QTimer::singleShot(0, [&] { after = true; });
    ASSERT_TRUE(WaitFor([&] { return after; }));
    EXPECT_EQ(reported.texts, (std::vector<std::string>{"bad skin frame"}));
    // Window handlers and posted messages report through the same place.
    RecordingWindow window([](UINT message, WPARAM, LPARAM, LRESULT&) -> bool {
        // Throws an int, which carries no text, so the report falls back to "unknown exception".
        if (message == WM_USER)
            throw 42;
        return false;
    });
    window.Create();
    window.Dispatch(WM_USER);
    EXPECT_EQ(reported.texts.back(), "unknown exception");
}

TEST(UiWindowServices, BringingAMinimisedWindowToFrontRestoresAndActivatesIt) {
    RecordingWindow other;
    other.Create();
    other.show();
    RecordingWindow table;
    table.Create();
    table.show();
    table.showMinimized();
    other.activateWindow();
    // The other window must really be active first, or the table's activation at the end would
    // show nothing.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
    SetWindowFlashing(table, true);
    BringWindowToFront(table);
    EXPECT_FALSE(table.isMinimized());
    EXPECT_TRUE(QTest::qWaitForWindowActive(&table));
    EXPECT_TRUE(WaitFor([&] { return !IsWindowFlashing(table); })); // activation ends it
}

// The scale policy: windows are laid out in logical pixels, skin pictures are
// drawn at their logical size (each picture pixel covers scale x scale device
// pixels, unsmoothed) and window captures hold device pixels. This test runs
// at the scale the test run sets (QT_SCALE_FACTOR; 2 in its own run).
TEST(UiDpi, SkinPicturesScaleByWholeDevicePixelsAndCapturesHoldDevicePixels) {
    const double scale = qEnvironmentVariableIsSet("QT_SCALE_FACTOR")
                             ? qEnvironmentVariable("QT_SCALE_FACTOR").toDouble()
                             : 1.0;
    // A picture of one-pixel stripes, red and blue.
    QImage stripes = CreateSurface(4, 4);
    // Even columns are red and odd ones blue, so smoothing or an offset of one pixel would change
    // the colours read back.
    for (int x = 0; x < 4; ++x)
        for (int y = 0; y < 4; ++y)
            stripes.setPixelColor(x, y, x % 2 ? Qt::blue : Qt::red);
    class Skinned : public CWindow {
    public:
        explicit Skinned(const QImage& picture) : m_picture(picture) { resize(20, 10); }
        void paintEvent(QPaintEvent*) override {
            QPainter painter(this);
            painter.fillRect(rect(), Qt::white);
            DrawBitmap(painter, 2, 3, m_picture, m_picture.rect(), false);
        }

    private:
        QImage m_picture;
    } window(stripes);
    window.Create();
    window.show();
    EXPECT_DOUBLE_EQ(window.devicePixelRatioF(), scale);
    const QImage capture = CaptureWindow(window);
    // At a scale of 2 the 20 x 10 window gives a capture of 40 x 20 pixels.
    EXPECT_EQ(capture.size(), QSize(20, 10) * scale);
    EXPECT_DOUBLE_EQ(capture.devicePixelRatio(), scale);
    const int s = static_cast<int>(scale);
    // Reads the picture's top row in device pixels. At scale 2 it starts at (4, 6) and x runs from
    // 0 to 7: 0 and 1 are red, 2 and 3 blue, and so on.
    for (int x = 0; x < 4 * s; ++x)
        EXPECT_EQ(capture.pixelColor(2 * s + x, 3 * s), QColor(x / s % 2 ? Qt::blue : Qt::red))
            << x;
    // One logical pixel left of the picture, where the background must be untouched.
    EXPECT_EQ(capture.pixelColor(1 * s, 3 * s), QColor(Qt::white));
}
