/*
 * Checks modal boxes and dialogs: whom they block, what each way of closing them returns, and how
 * messages still reach the windows behind them. MessageBox and RunModal hold the calling test
 * until the box ends, so the work is done in a HookScope callback that runs inside the modal loop.
 * The callback notes what it sees in locals of the test and then ends the box with EndDialog, a
 * button or a key, and the checks on those locals follow after the return.
 */
#include "UiTestSupport.h"
#include "platform/core/WindowMessaging.h"
#include "platform/ui/MessageBox.h"

#include <QPushButton>
#include <QTimer>
#include <QWindow>
#include <future>
#include <gtest/gtest.h>

using namespace Platform;
using namespace UiTest;

namespace {

// A dialog that logs command ids and ends on IDOK alone. It reports IDCANCEL as handled without
// ending, so a test can tell a command that arrived from one that closed the dialog.
class ModalDialog : public CDialog {
public:
    std::vector<int> commands;

protected:
    bool ProcessWindowMessage(UINT message, WPARAM wParam, LPARAM, LRESULT&) override {
        if (message != WM_COMMAND)
            return false;
        commands.push_back(LoWord(wParam));
        if (LoWord(wParam) == IDOK)
            EndDialog(IDOK);
        return true; // IDCANCEL is swallowed, as the main windows do
    }
};

} // namespace

TEST(UiDialogs, AModalBoxBlocksOnlyItsOwner) {
    ClickableWindow owner;
    ClickableWindow other;
    // -1 cannot come from counting clicks, so a hook that did not run is not mistaken for a
    // blocked window.
    int ownerClicks = -1;
    int otherClicks = -1;
    HookScope hook([&](const CModalView& view) {
        owner.ClickButton();
        other.ClickButton();
        ownerClicks = owner.Clicks();
        otherClicks = other.Clicks();
        // The value given here becomes MessageBox's return value; without this call the box would
        // stay open.
        EndDialog(view.handle, IDNO);
    });
    EXPECT_EQ(MessageBox(&owner, "Leave the table?", "Table 1", MB_YESNO | MB_ICONQUESTION), IDNO);
    EXPECT_EQ(ownerClicks, 0);
    EXPECT_EQ(otherClicks, 1);
    owner.ClickButton();
    EXPECT_EQ(owner.Clicks(), 1); // free again once the box is gone
}

TEST(UiDialogs, ABoxWithoutOwnerBlocksNothing) {
    ClickableWindow window;
    int clicks = -1;
    HookScope hook([&](const CModalView& view) {
        window.ClickButton();
        clicks = window.Clicks();
        EndDialog(view.handle, IDOK);
    });
    // With no owner there is no window to disable, so the click made in the hook counts.
    MessageBox(nullptr, "Error", "Orbelle Poker", MB_ICONERROR);
    EXPECT_EQ(clicks, 1);
}

TEST(UiDialogs, TestsSeeTheBoxAndAnswerItThroughItsButtons) {
    RecordingWindow owner;
    owner.Create();
    // A copy that outlives the hook, so the texts and the handle can still be checked once the box
    // has closed.
    CModalView seen;
    bool openWhileShown = false;
    HookScope hook([&](const CModalView& view) {
        seen = view;
        // Must be read before a button is clicked, while the box is still open and active.
        openWhileShown = IsWindow(view.handle) && GetActiveWindow() == view.handle;
        for (auto* button : view.widget->findChildren<QPushButton*>())
            if (button->text().contains("Yes"))
                button->click();
    });
    EXPECT_EQ(
        MessageBox(&owner, "Do you really want to fold?", "Table 1", MB_YESNO | MB_ICONQUESTION),
        IDYES);
    EXPECT_TRUE(seen.messageBox);
    EXPECT_EQ(seen.text, "Do you really want to fold?");
    EXPECT_EQ(seen.caption, "Table 1");
    EXPECT_EQ(seen.type, MB_YESNO | MB_ICONQUESTION);
    EXPECT_TRUE(openWhileShown);
    EXPECT_FALSE(IsWindow(seen.handle));
}

TEST(UiDialogs, EscapeAndTheCloseBoxGiveTheBoxesCancelAnswer) {
    struct Case {
        unsigned type;
        int expected; // -1: the box stays open
    };
    // A single OK is also the answer to Escape, and a Cancel button answers for itself. Yes and No
    // offer no neutral answer, so that box ignores both ways of closing.
    const Case cases[] = {{MB_OK, IDOK}, {MB_OKCANCEL, IDCANCEL}, {MB_YESNO, -1}};
    for (const auto& c : cases) {
        for (bool viaEscape : {true, false}) {
            bool stillOpen = false;
            HookScope hook([&](const CModalView& view) {
                if (viaEscape)
                    QTest::keyClick(view.widget, Qt::Key_Escape);
                else
                    view.widget->close();
                stillOpen = view.widget->isVisible();
                // Only the MB_YESNO box gets here. It is ended with IDNO, which is why the check
                // below expects IDNO in place of -1.
                if (stillOpen)
                    EndDialog(view.handle, IDNO);
            });
            const int result = MessageBox(nullptr, "text", "", c.type);
            EXPECT_EQ(stillOpen, c.expected == -1) << c.type << viaEscape;
            EXPECT_EQ(result, c.expected == -1 ? IDNO : c.expected) << c.type << viaEscape;
        }
    }
}

// The main windows track their boxes: a message posted just before the box
// opens arrives inside its loop, when the box is the active window, and the
// window can later close every tracked box from outside.
TEST(UiDialogs, TrackedBoxesAreNamedInsideTheirLoopAndEndedFromOutside) {
    // Declared before the window whose handler fills it, and still alive when the timer reads it,
    // as MessageBox returns only after the timer has ended the box.
    std::vector<WindowHandle> tracked;
    RecordingWindow table([&](UINT message, WPARAM, LPARAM, LRESULT&) {
        if (message != WM_TRACK_MESSAGEBOX)
            return false;
        tracked.push_back(GetActiveWindow());
        // The timer lets this handler return first, so the box is ended from a later turn of its
        // own loop.
        QTimer::singleShot(10, [&] {
            // Newest first, so that with nested boxes the inner loop ends before the outer one;
            // boxes already gone are skipped.
            for (auto it = tracked.rbegin(); it != tracked.rend(); ++it)
                if (IsWindow(*it))
                    EndDialog(*it, IDCANCEL);
        });
        return true;
    });
    table.Create();
    // Posted, not sent: a send would be handled at once, before the box exists, and the active
    // window would not be the box.
    PostMessage(table.Handle(), WM_TRACK_MESSAGEBOX);
    EXPECT_EQ(MessageBox(&table, "You are away.", "Table 1", MB_OKCANCEL), IDCANCEL);
    ASSERT_EQ(tracked.size(), 1u);
    EXPECT_FALSE(tracked[0].IsNull());
    EXPECT_NE(tracked[0], table.Handle());
}

TEST(UiDialogs, SendsFromAnotherThreadAreServedWhileTheOwnerIsBlocked) {
    RecordingWindow owner([](UINT message, WPARAM, LPARAM, LRESULT& result) {
        result = message == WM_DAV_REQUEST_DONE ? 1 : 0;
        return true;
    });
    owner.Create();
    LRESULT answer = 0;
    HookScope hook([&](const CModalView& view) {
        // The send comes from a second thread and waits for this one, which owns the window, to
        // handle it.
        auto sent = std::async(std::launch::async,
                               [&] { return SendMessage(owner.Handle(), WM_DAV_REQUEST_DONE); });
        WaitFor(
            [&] { return sent.wait_for(std::chrono::seconds(0)) == std::future_status::ready; });
        answer = sent.get();
        EndDialog(view.handle, IDOK);
    });
    MessageBox(&owner, "busy", "", MB_OK);
    EXPECT_EQ(answer, 1);
}

TEST(UiDialogs, AModalDialogRoutesEscapeAndEnterThroughItsCommands) {
    ClickableWindow owner;
    ModalDialog dialog;
    auto* ok = new QPushButton("OK", &dialog);
    // Enter acts through the default button, whose bound IDOK is the command that ends the dialog.
    ok->setDefault(true);
    dialog.BindCommand(*ok, IDOK);
    bool ownerBlocked = false;
    bool escapeKeptOpen = false;
    HookScope hook([&](const CModalView& view) {
        EXPECT_EQ(view.widget, &dialog);
        owner.ClickButton();
        ownerBlocked = owner.Clicks() == 0;
        // Escape reaches the dialog as IDCANCEL, which it swallows, so it must still be open for
        // the Enter that follows.
        QTest::keyClick(&dialog, Qt::Key_Escape);
        escapeKeptOpen = dialog.IsWindow();
        QTest::keyClick(&dialog, Qt::Key_Return);
    });
    EXPECT_EQ(dialog.RunModal(&owner), IDOK);
    EXPECT_TRUE(ownerBlocked);
    EXPECT_TRUE(escapeKeptOpen);
    EXPECT_EQ(dialog.commands, (std::vector<int>{IDCANCEL, IDOK}));
    // Ending the dialog destroys its window, but the C++ object is a local and can still be asked.
    EXPECT_FALSE(dialog.IsWindow());
    EXPECT_FALSE(dialog.isVisible());
}

TEST(UiDialogs, DestroyingAModalWindowEndsItsLoop) {
    RecordingWindow owner;
    owner.Create();
    ModalDialog dialog;
    // No EndDialog here: destroying the window must release RunModal by itself, and the test would
    // hang if it did not. The returned value is left unchecked.
    HookScope hook([&](const CModalView&) { dialog.DestroyWindow(); });
    dialog.RunModal(&owner);
    EXPECT_FALSE(dialog.IsWindow());
}
