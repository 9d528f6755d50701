/*
 * Checks the cursor that a window and its child controls show while the window is waiting or busy.
 * Steps are held as data and played through Take, so one table covers different orders of the
 * begin and end calls. The other tests cover cursors set during a wait and windows destroyed
 * before the wait ends.
 */
#include "skin/dialogs/PokerWaitingDlg.h"

#include "DialogsTestSupport.h"

#include <QLabel>
#include <gtest/gtest.h>

using namespace Platform;

namespace {

// Bases are destroyed in reverse order, so here the waiting part goes before the widget.
class WaitingWindow : public CWindow, public CPokerWaitingDlg<WaitingWindow> {
public:
    WaitingWindow() {
        // The label belongs to the window as its Qt parent. Its hand cursor differs from the
        // window's arrow, so a wrong restore shows up.
        link = new QLabel("Lobby", this);
        link->setCursor(Qt::PointingHandCursor);
        Create();
    }
    QLabel* link;
};

enum Step { BeginWaiting, EndWaiting, BeginBusy, EndBusy };

void Take(WaitingWindow& window, Step step) {
    switch (step) {
    case BeginWaiting:
        return window.BeginWaiting();
    case EndWaiting:
        return window.EndWaiting();
    case BeginBusy:
        return window.BeginBusy();
    case EndBusy:
        return window.EndBusy();
    }
}

} // namespace

TEST(PokerWaitingDlg, TheWaitCursorShowsWhileWaitingOrBusy) {
    struct Case {
        std::vector<Step> steps;
        std::vector<bool> shown; // after each step
    };
    // Waiting and busy are separate states, and either one keeps the cursor. Neither is a count:
    // two BeginWaiting calls are undone by one EndWaiting. An end without a begin changes nothing.
    const Case cases[] = {
        {{BeginWaiting, BeginBusy, EndWaiting, EndBusy}, {true, true, true, false}},
        {{BeginBusy, BeginWaiting, EndBusy, EndWaiting}, {true, true, true, false}},
        {{BeginWaiting, BeginWaiting, EndWaiting}, {true, true, false}},
        {{EndWaiting, EndBusy}, {false, false}},
        {{BeginBusy, EndWaiting, EndBusy}, {true, true, false}},
    };
    for (const Case& c : cases) {
        WaitingWindow window;
        for (std::size_t i = 0; i < c.steps.size(); ++i) {
            Take(window, c.steps[i]);
            const bool shown = c.shown[i];
            EXPECT_EQ(window.IsWaitCursorShown(), shown) << i;
            EXPECT_EQ(window.cursor().shape(), shown ? Qt::BusyCursor : Qt::ArrowCursor) << i;
            EXPECT_EQ(window.link->cursor().shape(),
                      shown ? Qt::BusyCursor : Qt::PointingHandCursor)
                << i;
        }
    }
}

TEST(PokerWaitingDlg, ControlsDoNotBringTheirCursorsBackWhileWaiting) {
    WaitingWindow window;
    WaitingWindow other;
    window.show();
    window.BeginWaiting();
    // A control sets its own cursor as the mouse moves over it.
    window.link->setCursor(Qt::IBeamCursor);
    EXPECT_EQ(window.link->cursor().shape(), Qt::BusyCursor);
    QTest::mouseMove(window.link, QPoint(2, 2));
    EXPECT_EQ(window.link->cursor().shape(), Qt::BusyCursor);
    // Other windows keep theirs.
    other.link->setCursor(Qt::IBeamCursor);
    EXPECT_EQ(other.link->cursor().shape(), Qt::IBeamCursor);
    window.EndWaiting();
    // The hand from before the wait returns, not the I-beam set during it.
    EXPECT_EQ(window.link->cursor().shape(), Qt::PointingHandCursor);
    // After the wait, a control's own cursor change takes effect at once again.
    window.link->setCursor(Qt::IBeamCursor);
    EXPECT_EQ(window.link->cursor().shape(), Qt::IBeamCursor);
}

TEST(PokerWaitingDlg, AWindowDestroyedWhileWaitingGoesCleanly) {
    // Either order of destruction: the widget first, or the waiting part.
    auto* window = new WaitingWindow;
    window->BeginBusy();
    delete window;
    // With the bases swapped, the widget is destroyed first and the waiting part must cope without
    // it.
    struct WidgetFirst : CPokerWaitingDlg<WidgetFirst>, CWindow {};
    auto* first = new WidgetFirst;
    first->BeginWaiting();
    delete first;
}
