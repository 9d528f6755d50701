/*
 * Follows a window from creation to destruction and checks the messages its procedure sees on the
 * way: timers, commands, closing, painting and dragging. RecordingWindow keeps each message, so
 * most tests act on the window and then count or inspect what arrived; a handler passed to it
 * decides whether a message is treated as handled. Handles, timers and posted messages depend on
 * the window existing, so Create comes first. PaintedWindow serves the capture test with colours
 * at known places.
 */
#include "UiTestSupport.h"
#include "platform/core/WindowMessaging.h"
#include "platform/ui/Painting.h"
#include "platform/ui/Screenshot.h"
#include "platform/ui/WindowHelpers.h"

#include <QAction>
#include <QElapsedTimer>
#include <QPainter>
#include <QPushButton>
#include <gtest/gtest.h>

using namespace Platform;
using namespace UiTest;

namespace {

// A window that paints its background red and holds a child that paints
// only its left half blue.
class PaintedWindow : public CWindow {
public:
    class HalfChild : public QWidget {
    public:
        using QWidget::QWidget;
        void paintEvent(QPaintEvent*) override {
            QPainter painter(this);
            // Leaves the right half unpainted on purpose, so the parent's background has to show
            // there.
            painter.fillRect(0, 0, width() / 2, height(), Qt::blue);
        }
    };
    PaintedWindow() {
        resize(120, 80);
        child = new HalfChild(this);
        // Covers x 20 to 59 and y 20 to 39, so the blue half ends at x 39. The parent's text
        // starts at y 50, clear of the child.
        child->setGeometry(20, 20, 40, 20);
    }
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.fillRect(rect(), Qt::red);
        painter.setPen(Qt::white);
        DrawText(painter, "Table 1", QRect(0, 50, width(), 30),
                 DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    }
    HalfChild* child;
};

} // namespace

TEST(UiWindow, HandleLivesFromCreateToDestroyAndPostsAfterAreDropped) {
    RecordingWindow window;
    EXPECT_TRUE(window.Handle().IsNull());
    window.Create();
    const auto handle = window.Handle();
    EXPECT_TRUE(IsWindow(handle));
    EXPECT_EQ(window.Count(WM_INITDIALOG), 1);
    // The message is still in the queue when the window is destroyed on the next line, as the
    // event loop has not run in between.
    PostMessage(handle, WM_USER);
    window.DestroyWindow();
    EXPECT_FALSE(IsWindow(handle));
    EXPECT_EQ(window.Count(WM_DESTROY), 1);
    EXPECT_EQ(window.finalMessages, 1);
    // Gives the event loop time to deliver the posted message, so the count of zero means that it
    // was dropped and not merely late.
    QTest::qWait(20);
    EXPECT_EQ(window.Count(WM_USER), 0);
    window.DestroyWindow(); // once only
    EXPECT_EQ(window.finalMessages, 1);
}

TEST(UiWindow, TimersByIdWithTheTenMillisecondFloor) {
    RecordingWindow window;
    EXPECT_FALSE(window.SetTimer(1, 10)); // no window yet
    window.Create();
    QElapsedTimer clock;
    clock.start();
    // Asks for 1 ms and gets the floor of 10 ms. Three ticks then take about 30 ms; the check
    // allows 28 to leave room for timer rounding.
    ASSERT_TRUE(window.SetTimer(7, 1));
    ASSERT_TRUE(WaitFor([&] { return window.Count(WM_TIMER) >= 3; }));
    EXPECT_GE(clock.elapsed(), 28); // three ticks of at least 10 ms
    for (const auto& seen : window.seen) {
        if (seen.message == WM_TIMER) {
            EXPECT_EQ(seen.wParam, 7u);
        }
    }
    // An id names one timer, so setting it again replaces the interval. If a second timer were
    // added instead, the fast one would keep raising the count during the wait.
    window.SetTimer(7, 100000); // restart with a long interval
    const int ticks = window.Count(WM_TIMER);
    QTest::qWait(50);
    EXPECT_EQ(window.Count(WM_TIMER), ticks);
    EXPECT_TRUE(window.KillTimer(7));
    // The second call finds no timer with this id and reports that.
    EXPECT_FALSE(window.KillTimer(7));
    window.SetTimer(8, 10);
    // Destroying the window ends its timers too; timer 8 is left running to show it.
    window.DestroyWindow();
    EXPECT_FALSE(window.HasTimer(8));
}

TEST(UiWindow, ATimerHandlerMayKillItsOwnTimer) {
    RecordingWindow* self = nullptr;
    // The handler reaches the window through a pointer filled in after construction. It kills the
    // timer while that timer's own tick is being delivered, with the id taken from wParam.
    RecordingWindow window([&](UINT message, WPARAM wParam, LPARAM, LRESULT&) {
        if (message == WM_TIMER)
            self->KillTimer(wParam);
        return true;
    });
    self = &window;
    window.Create();
    window.SetTimer(3, 10);
    ASSERT_TRUE(WaitFor([&] { return window.Count(WM_TIMER) == 1; }));
    // Four intervals long, so a timer that had survived would have ticked again.
    QTest::qWait(40);
    EXPECT_EQ(window.Count(WM_TIMER), 1);
}

TEST(UiWindow, ButtonsAndMenuEntriesSendTheirCommandIds) {
    RecordingWindow window;
    window.Create();
    // Declared after the window and so destroyed before it. This order matters because a parent
    // widget deletes the children it still has, and this one lives on the stack.
    QPushButton button("OK", &window);
    QAction action("Exit");
    window.BindCommand(button, 11605);
    window.BindCommand(action, IDCLOSE);
    button.click();
    action.trigger();
    ASSERT_EQ(window.Count(WM_COMMAND), 2);
    std::vector<WPARAM> commands;
    for (const auto& seen : window.seen)
        if (seen.message == WM_COMMAND)
            commands.push_back(seen.wParam);
    // A button sends its id in the low word and BN_CLICKED in the high word, while a menu entry
    // sends the bare id. Handlers should compare the low word.
    EXPECT_EQ(commands, (std::vector<WPARAM>{MakeWParam(11605, BN_CLICKED), IDCLOSE}));
}

TEST(UiWindow, TheCloseBoxGoesThroughTheSystemCommand) {
    bool refuse = true;
    RecordingWindow window([&](UINT message, WPARAM wParam, LPARAM, LRESULT&) {
        // Returning true marks the system command as handled, which stops the close before
        // WM_CLOSE is sent.
        return message == WM_SYSCOMMAND && wParam == SC_CLOSE && refuse;
    });
    window.Create();
    window.show();
    window.close();
    EXPECT_TRUE(window.IsWindow()); // the window said no
    EXPECT_TRUE(window.isVisible());
    refuse = false;
    window.close();
    EXPECT_FALSE(window.IsWindow()); // unhandled: closed and destroyed
    // Two attempts but one WM_CLOSE: the refused one never got that far.
    EXPECT_EQ(window.Count(WM_CLOSE), 1);
    EXPECT_EQ(window.finalMessages, 1);
}

TEST(UiWindow, AChildThatPaintsPartOfItselfShowsTheParentBeneath) {
    PaintedWindow window;
    window.Create();
    window.show();
    const QImage image = CaptureWindow(window);
    EXPECT_EQ(image.format(), QImage::Format_ARGB32_Premultiplied);
    // x 25 lies in the child's blue half, 20 to 39, and x 55 in the half it leaves alone, 40 to
    // 59.
    EXPECT_EQ(image.pixelColor(25, 30), QColor(Qt::blue));
    EXPECT_EQ(image.pixelColor(55, 30), QColor(Qt::red)); // the child's unpainted half
    const std::string path = PicturePath("ui-test-window");
    ASSERT_TRUE(SaveWindowPng(window, path));
    EXPECT_EQ(QImage(QString::fromStdString(path)).size(), window.size());
}

TEST(UiWindow, FramelessSkinnedWindowIsShapedAndDraggedByItsBackground) {
    QImage skin = CreateSurface(100, 60);
    {
        // The ellipse leaves the corners transparent, which the mask checks below rely on. The
        // block ends the painter before the skin is used.
        QPainter painter(&skin);
        painter.setBrush(Qt::green);
        painter.setPen(Qt::NoPen);
        painter.drawEllipse(skin.rect());
    }
    RecordingWindow window;
    window.Create();
    window.resize(skin.size());
    SetWindowShape(window, skin);
    window.SetDragByBackground(true);
    window.move(100, 100);
    window.show();
    EXPECT_TRUE(window.windowFlags() & Qt::FramelessWindowHint);
    EXPECT_FALSE(window.mask().contains(QPoint(0, 0)));
    EXPECT_TRUE(window.mask().contains(QPoint(50, 30)));
    const QPoint start = window.pos();
    QTest::mousePress(&window, Qt::LeftButton, {}, QPoint(50, 30));
    // Built by hand to carry the held left button and a global position. That position is computed
    // before the window moves.
    QMouseEvent move(QEvent::MouseMove, QPointF(70, 45), window.mapToGlobal(QPointF(70, 45)),
                     Qt::NoButton, Qt::LeftButton, {});
    QApplication::sendEvent(&window, &move);
    QTest::mouseRelease(&window, Qt::LeftButton, {}, QPoint(70, 45));
    // The window moves by the pointer's path, from (50, 30) to (70, 45), and the release at the
    // end adds nothing.
    EXPECT_EQ(window.pos(), start + QPoint(20, 15));
}
