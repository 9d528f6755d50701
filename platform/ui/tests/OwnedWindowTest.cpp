/*
 * Checks what owning a window means: who is destroyed with whom, who is blocked by a box, and
 * where a window is placed. Ownership is kept apart from Qt parenthood, so an owned window can be
 * destroyed while its C++ object lives on. Most modal cases install a hook that runs while the box
 * is open, look at or change the windows there, and end the box from inside. Since MessageBox
 * blocks, results are carried out of the hook in captured locals.
 */
#include "UiTestSupport.h"
#include "platform/core/WindowMessaging.h"
#include "platform/ui/MessageBox.h"

#include <QScreen>
#include <QWindow>
#include <gtest/gtest.h>
#include <memory>

using namespace Platform;
using namespace UiTest;

namespace {

// Answers WM_CREATE with the result given and may end itself in WM_INITDIALOG.
class StartingDialog : public CDialog {
public:
    // A result of 0 accepts the creation and -1 refuses it.
    LRESULT createResult = 0;
    int endInInit = 0; // 0: do not end
    int finalMessages = 0;

protected:
    bool ProcessWindowMessage(UINT message, WPARAM, LPARAM, LRESULT& result) override {
        if (message == WM_CREATE) {
            result = createResult;
            // Returning true makes the result above the answer to WM_CREATE. WM_INITDIALOG returns
            // false even after EndDialog, leaving the rest to the base class.
            return true;
        }
        if (message == WM_INITDIALOG && endInInit != 0)
            EndDialog(endInInit);
        return false;
    }
    void OnFinalMessage() override { ++finalMessages; }
};

} // namespace

TEST(UiOwnedWindows, AnOwnedWindowIsTransientForItsOwnerAndNeverItsChild) {
    RecordingWindow lobby;
    lobby.Create();
    auto owned = std::make_unique<RecordingWindow>();
    // Only a control inside the lobby, to show that an owner given as a child widget is resolved
    // to its top-level window.
    QPushButton* control = new QPushButton("x", &lobby);
    ASSERT_TRUE(owned->Create(control)); // owned by the control's window
    EXPECT_EQ(owned->parentWidget(), nullptr);
    EXPECT_TRUE(owned->isWindow());
    EXPECT_EQ(owned->Owner(), &lobby);
    owned->show();
    // Asked after show(), when the owned widget has a native window whose transient parent can be
    // read.
    EXPECT_EQ(owned->windowHandle()->transientParent(), lobby.windowHandle());
    // A widget made with a Qt parent leaves it when it becomes an owned window.
    RecordingWindow dialogParent;
    auto* wasChild = new RecordingWindow;
    wasChild->setParent(&dialogParent);
    ASSERT_TRUE(wasChild->Create(&lobby));
    EXPECT_EQ(wasChild->parentWidget(), nullptr);
    // Having lost its Qt parent in Create(), the object is no longer deleted by dialogParent and
    // has to be deleted here.
    delete wasChild;
    // Destroying the owner destroys what it owns (the object stays the caller's).
    const WindowHandle ownedHandle = owned->Handle();
    lobby.DestroyWindow();
    EXPECT_FALSE(IsWindow(ownedHandle));
    // Exactly one of each: the owner's destruction must not report the end of the owned window
    // twice.
    EXPECT_EQ(owned->finalMessages, 1);
    EXPECT_EQ(owned->Count(WM_DESTROY), 1);
}

TEST(UiOwnedWindows, DeletingTheOwnerDeletesNoOwnedWindow) {
    auto owner = std::make_unique<QWidget>(); // not even a window of this layer
    RecordingWindow owned;
    ASSERT_TRUE(owned.Create(owner.get()));
    owner.reset();
    EXPECT_FALSE(owned.IsWindow()); // destroyed with its owner, as the platform does
    EXPECT_EQ(owned.Owner(), nullptr);
    EXPECT_EQ(owned.finalMessages, 1);
    owned.show(); // the object is alive and usable
    EXPECT_TRUE(owned.isVisible());
}

TEST(UiOwnedWindows, ACreateHandlerThatRefusesLeavesNoWindow) {
    StartingDialog dialog;
    dialog.createResult = -1;
    EXPECT_FALSE(dialog.Create());
    EXPECT_FALSE(dialog.IsWindow());
    // The window did exist long enough to receive WM_CREATE, so its refusal still brings one final
    // message.
    EXPECT_EQ(dialog.finalMessages, 1);
    EXPECT_EQ(dialog.RunModal(nullptr), -1);
    // A refused creation leaves the object reusable: the same dialog can be created once its
    // handler agrees.
    dialog.createResult = 0;
    EXPECT_TRUE(dialog.Create());
    EXPECT_TRUE(dialog.IsWindow());
}

TEST(UiOwnedWindows, ADialogEndedWhileItStartsIsNeverShown) {
    RecordingWindow owner;
    owner.Create();
    StartingDialog dialog;
    // Makes the dialog call EndDialog from its own WM_INITDIALOG, before there is anything to
    // show.
    dialog.endInInit = IDCANCEL;
    bool hookCalled = false;
    HookScope hook([&](const CModalView&) { hookCalled = true; });
    EXPECT_EQ(dialog.RunModal(&owner), IDCANCEL);
    EXPECT_FALSE(dialog.IsWindow());
    // Lets queued events run, so that a hook call that was merely delayed would be noticed.
    QTest::qWait(0);
    EXPECT_FALSE(hookCalled);
}

// A lobby owns two tables and a tournament lobby; a box on one table blocks
// that table alone, and a box on the lobby blocks the lobby alone.
TEST(UiOwnedWindows, ModalityReachesTheOwnerOnlyAcrossTheLobbyAndItsTables) {
    ClickableWindow lobby;
    ClickableWindow table1(&lobby);
    ClickableWindow table2(&lobby);
    ClickableWindow tournament(&lobby);
    // The order matters: before and after are filled in this order and compared by index.
    std::vector<ClickableWindow*> all{&lobby, &table1, &table2, &tournament};
    struct Case {
        ClickableWindow* owner;
        const char* name;
    };
    for (const Case& c : {Case{&table1, "table 1"}, Case{&lobby, "lobby"}}) {
        std::vector<int> before, after;
        // Click counts carry over from the first case to the second, so only the difference is
        // compared.
        for (auto* window : all)
            before.push_back(window->Clicks());
        bool blockedSeen = false;
        HookScope hook([&](const CModalView& view) {
            // Clicks every window while the box is open, the blocked one included; its click must
            // have no effect.
            for (auto* window : all)
                window->ClickButton();
            for (auto* window : all)
                after.push_back(window->Clicks());
            blockedSeen = IsWindowBlocked(*c.owner);
            EndDialog(view.handle, IDOK);
        });
        EXPECT_EQ(MessageBox(c.owner, "Wait", "", MB_OK), IDOK);
        // If the hook did not run, after is empty and must not be indexed.
        ASSERT_EQ(after.size(), all.size());
        // With the box on table 1 the differences are 1, 0, 1, 1. With the box on the lobby they
        // are 0, 1, 1, 1, so the tables it owns stay usable.
        for (std::size_t i = 0; i < all.size(); ++i)
            EXPECT_EQ(after[i] - before[i], all[i] == c.owner ? 0 : 1) << c.name << " window " << i;
        EXPECT_TRUE(blockedSeen) << c.name;
        EXPECT_FALSE(IsWindowBlocked(*c.owner)) << c.name;
    }
}

TEST(UiOwnedWindows, TheOwnerDestroyedWhileItsBoxIsOpenEndsTheBoxCleanly) {
    struct Case {
        bool deleteObject; // else DestroyWindow
    };
    for (const Case c : {Case{false}, Case{true}}) {
        auto table = std::make_unique<RecordingWindow>();
        table->Create();
        WindowHandle box;
        // The hook never ends the box itself. Losing the owner has to do that, and MessageBox then
        // returns 0, which is no button's id.
        HookScope hook([&](const CModalView& view) {
            box = view.handle;
            if (c.deleteObject)
                table.reset();
            else
                table->DestroyWindow();
        });
        EXPECT_EQ(MessageBox(table.get(), "The table is closed.", "", MB_OK), 0) << c.deleteObject;
        // Proves that the hook ran and stored a real handle, without which the next check would
        // say nothing.
        EXPECT_FALSE(box.IsNull());
        EXPECT_FALSE(IsWindow(box));
        EXPECT_EQ(GetActiveWindow() == box, false);
    }
}

TEST(UiOwnedWindows, ABoxOwnedByABoxBlocksTheFirstBoxButNotTheTable) {
    ClickableWindow table;
    int firstResult = -1;
    bool tableBlockedInner = false;
    bool tableBlockedOuter = false;
    int hookCalls = 0;
    HookScope hook([&](const CModalView& view) {
        // The inner MessageBox enters this same hook again before the first call has finished, so
        // the counter tells the outer box from the inner one.
        if (++hookCalls == 1) {
            tableBlockedOuter = IsWindowBlocked(table);
            firstResult = MessageBox(view.widget, "Inner", "", MB_OKCANCEL);
            EndDialog(view.handle, IDYES);
            return;
        }
        tableBlockedInner = IsWindowBlocked(table);
        // The inner box was given the outer box's widget as owner, so its Owner() leads back to
        // the outer box.
        auto* outerBox = CWindowCore::FromWidget(view.widget)->Owner();
        EXPECT_TRUE(outerBox && IsWindowBlocked(*outerBox));
        // The two boxes end with different results, so a mix-up between them would show in the
        // checks below.
        EndDialog(view.handle, IDCANCEL);
    });
    EXPECT_EQ(MessageBox(&table, "Outer", "", MB_YESNO), IDYES);
    EXPECT_EQ(firstResult, IDCANCEL);
    EXPECT_TRUE(tableBlockedOuter);
    EXPECT_TRUE(tableBlockedInner); // its box is still open beneath the inner one
}

// The widget of the active window: the newest open box, else the layer's
// window that is active, never a widget of another kind.
TEST(UiOwnedWindows, TheActiveWindowWidgetIsTheNewestBoxElseTheActiveWindow) {
    ClickableWindow table;
    table.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&table));
    EXPECT_EQ(GetActiveWindowWidget(), &table);
    QWidget* duringBox = nullptr;
    HookScope hook([&](const CModalView& view) {
        duringBox = GetActiveWindowWidget();
        EXPECT_EQ(duringBox, view.widget);
        EndDialog(view.handle, IDOK);
    });
    MessageBox(&table, "Seat reserved.", "", MB_OK);
    EXPECT_NE(duringBox, nullptr);
    // A plain Qt widget is active now but does not belong to this layer, so the answer is null and
    // not the table.
    QWidget plain;
    plain.show();
    plain.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&plain));
    EXPECT_EQ(GetActiveWindowWidget(), nullptr);
}

TEST(UiOwnedWindows, WindowsAreCentredOnTheirOwnerOrTheScreenAndKeptOnIt) {
    RecordingWindow lobby;
    lobby.Create();
    lobby.resize(400, 300);
    const QRect area = lobby.screen()->availableGeometry();
    enum class Around { Owner, Screen, Corner };
    struct Case {
        Around around;
        QPoint ownerAt;
        QSize size;
    };
    // The corner case puts the 400 by 300 lobby at the screen's corner. A 600 by 500 window
    // centred on it would start about 100 pixels outside on both axes, so it is moved to the
    // corner instead.
    const Case cases[] = {
        {Around::Owner, {100, 120}, {200, 100}},
        {Around::Corner, {area.left(), area.top()}, {600, 500}}, // would stick out
        {Around::Screen, {}, {200, 100}},
    };
    for (const auto& c : cases) {
        lobby.move(c.ownerAt);
        RecordingWindow window;
        // Sized before centring, because the position depends on the window's frame size.
        window.resize(c.size);
        window.Create(c.around == Around::Screen ? nullptr : &lobby);
        window.CenterWindow();
        const QRect frame = window.frameGeometry();
        const QPoint centre =
            c.around == Around::Owner ? lobby.frameGeometry().center() : area.center();
        // For a lobby at (100, 120) without frame borders the centre is (299, 269), so a 200 by
        // 100 window belongs at (199, 219).
        const QPoint expected = c.around == Around::Corner
                                    ? area.topLeft()
                                    : centre - QPoint(frame.width() / 2, frame.height() / 2);
        EXPECT_EQ(frame.topLeft(), expected) << static_cast<int>(c.around);
    }
}
