/*
 * Tests how a lobby disposes of its child windows, then the option flags of a child and the
 * packing of a command record. A child whose window is destroyed takes its id out of the lobby's
 * list and queues itself in its WM_DESTROY handler; the lobby's idle handler later deletes what is
 * queued. The children count their deletions in an int of the test that they hold by reference, so
 * that int must outlive them.
 */
#include "skin/dialogs/BasicLobby.h"

#include "DialogsTestSupport.h"
#include "skin/dialogs/BasicChildWindow.h"
#include "skin/dialogs/PendingCommand.h"

#include <QTimer>
#include <gtest/gtest.h>

using namespace Platform;
using namespace DialogsTest;

namespace {

// Posted to a child so that its window is destroyed from inside its own message handler.
constexpr UINT WM_TEST_CLOSE = WM_USER + 10;

// A lobby whose idle time deletes the children that have gone.
class TestLobby : public CPokerDlgT<TestLobby, 801>, public CBasicLobby {
public:
    // Creating the window runs OnInitDialog, which registers the lobby as an idle handler; without
    // that IdleTime would never reach OnIdle.
    TestLobby() : CPokerDlgT(Resource()) { Create(); }
    void OnInitDialog(LPARAM) { InitPokerDialog(); }
    const TestGraphics* GetScreenGraphics() const { return nullptr; }
    bool OnIdle() override {
        DestroyPendingChildren();
        return false;
    }
    bool ShowLogin() override { return false; }
    QWidget* GetLobbyWindow() override { return this; }

    void File(std::uint32_t id, CBasicChildWindow* child) { m_children[id] = child; }

    static const CDialogResource& Resource() {
        static const CDialogResource resource{801, 100, 60, "Lobby", {}};
        return resource;
    }
};

// A table window: when its window goes, it leaves its lobby's list and
// queues itself for deletion. Counts its deletions.
class TestChild : public CWindow, public CBasicChildWindow {
public:
    TestChild(TestLobby& lobby, std::uint32_t id, int& deleted)
        : CBasicChildWindow(&lobby), m_id(id), m_deleted(deleted) {
        Create(&lobby);
        lobby.File(id, this);
    }
    ~TestChild() override { ++m_deleted; }

    CFakeDlg* GetFakeDlg() override { return nullptr; }
    QWidget* GetChildWindow() override { return this; }
    void Destroy() override {
        if (onDestroy)
            onDestroy();
        // Children must come from new, and nothing may touch a member after this line.
        delete this;
    }
    void Login(const std::string&, const std::string&) override {}
    void Logout() override {}
    void BeginLoginWait() override {}
    bool IsSeated() override { return false; }
    CGameConnection* GetConnection() override { return nullptr; }
    void EndLoginWait(bool) override {}

    std::function<void()> onDestroy;

protected:
    bool ProcessWindowMessage(UINT message, WPARAM, LPARAM, LRESULT&) override {
        if (message == WM_TEST_CLOSE) {
            DestroyWindow();
            // DestroyWindow has already run the WM_DESTROY branch below, so the child is queued by
            // now; a queue that deleted at once would have freed the object under this handler.
            EXPECT_EQ(m_deleted, 0); // still here: its handler runs
            return true;
        }
        if (message == WM_DESTROY) {
            GetOwnerLobby()->RemoveChildId(m_id);
            GetOwnerLobby()->DeferDestroy(this);
        }
        return false;
    }

private:
    std::uint32_t m_id;
    int& m_deleted;
};

} // namespace

TEST(BasicLobby, RemoveChildIdTakesOutOnlyAFiledId) {
    TestLobby lobby;
    int deleted = 0;
    auto* child = new TestChild(lobby, 7, deleted);
    lobby.RemoveChildId(8);
    EXPECT_EQ(lobby.GetChildren().size(), 1u);
    lobby.RemoveChildId(7);
    EXPECT_TRUE(lobby.GetChildren().empty());
    EXPECT_EQ(deleted, 0); // taking the id out deletes nothing
    // WM_DESTROY asks to remove id 7 a second time, which must do no harm, and queues the child
    // for the next line to delete.
    child->DestroyWindow();
    lobby.DestroyPendingChildren();
    EXPECT_EQ(deleted, 1);
}

TEST(BasicLobby, AChildClosedInItsHandlerIsDeletedAtTheNextIdleTimeOnly) {
    TestLobby lobby;
    int deleted = 0;
    auto* child = new TestChild(lobby, 12, deleted);
    PostMessage(child->Handle(), WM_TEST_CLOSE);
    // Delivers the posted message without an idle time, so the child is queued but not yet
    // deleted.
    CMessageLoop::Current()->PumpQueued();
    EXPECT_EQ(deleted, 0);
    EXPECT_TRUE(lobby.GetChildren().empty());
    EXPECT_TRUE(lobby.HasPendingDestroy());
    IdleTime();
    EXPECT_EQ(deleted, 1);
    EXPECT_FALSE(lobby.HasPendingDestroy());
}

TEST(BasicLobby, ChildrenWaitWhileAModalLoopIsOpen) {
    auto& loop = *CMessageLoop::Current();
    TestLobby lobby;
    int deleted = 0;
    auto* child = new TestChild(lobby, 3, deleted);
    // Starts at -1 so that the test fails if the hook never runs.
    int deletedInBox = -1;
    HookScope hook([&](const CModalView& view) {
        PostMessage(child->Handle(), WM_TEST_CLOSE);
        IdleTime(); // idle times inside the box's loop
        deletedInBox = deleted;
        EndDialog(view.handle, IDOK);
    });
    // The timer fires once Run is under way, so the box opens its own loop inside the main one.
    // The hook closes the child there and then ends the box; the quit message makes Run return 0.
    QTimer::singleShot(0, &lobby, [&] {
        lobby.MessageBox("Leave the table?", "Table", MB_OKCANCEL);
        PostQuitMessage(0);
    });
    EXPECT_EQ(loop.Run(), 0);
    EXPECT_EQ(deletedInBox, 0);
    IdleTime(); // at the main level
    EXPECT_EQ(deleted, 1);
}

TEST(BasicLobby, AChildQueuedWhileOthersGoWaitsForTheNextTime) {
    TestLobby lobby;
    int deleted = 0;
    auto* first = new TestChild(lobby, 1, deleted);
    auto* second = new TestChild(lobby, 2, deleted);
    auto* third = new TestChild(lobby, 3, deleted);
    // Going, the first takes the second window with it, which queues it.
    first->onDestroy = [&] { second->DestroyWindow(); };
    first->DestroyWindow();
    third->DestroyWindow();
    lobby.DestroyPendingChildren();
    // The first's Destroy closes the second's window while the lobby is working through its queue.
    // The second joins the queue too late for this round, so the count is 2 and not 3.
    EXPECT_EQ(deleted, 2); // the first and the third
    EXPECT_TRUE(lobby.HasPendingDestroy());
    lobby.DestroyPendingChildren();
    EXPECT_EQ(deleted, 3);
}

TEST(BasicLobby, TheLobbyDeletesWhatIsStillQueuedWhenItGoes) {
    // Declared outside the block because the children raise it while the lobby is being destroyed
    // at the block's end.
    int deleted = 0;
    {
        TestLobby lobby;
        new TestChild(lobby, 1, deleted);
        new TestChild(lobby, 2, deleted);
        lobby.DestroyWindow(); // its owned windows go first and queue themselves
        EXPECT_EQ(deleted, 0);
    }
    EXPECT_EQ(deleted, 2);
}

TEST(BasicChildWindow, OptionsStartOnOnOnOffAndTheSettersStoreThem) {
    TestLobby lobby;
    int deleted = 0;
    auto* child = new TestChild(lobby, 1, deleted);
    EXPECT_TRUE(child->GetAnimation());
    EXPECT_TRUE(child->GetSound());
    EXPECT_TRUE(child->GetDisplayBetAmounts());
    EXPECT_FALSE(child->GetMuckLosingHand());
    using Setter = bool (CBasicChildWindow::*)(bool);
    using Getter = bool (CBasicChildWindow::*)() const;
    const std::pair<Setter, Getter> options[] = {
        {&CBasicChildWindow::SetAnimation, &CBasicChildWindow::GetAnimation},
        {&CBasicChildWindow::SetSound, &CBasicChildWindow::GetSound},
        {&CBasicChildWindow::SetDisplayBetAmounts, &CBasicChildWindow::GetDisplayBetAmounts},
        {&CBasicChildWindow::SetMuckLosingHand, &CBasicChildWindow::GetMuckLosingHand},
    };
    // Going on, off and on again changes each option in both directions, whichever value it starts
    // with; each setter also returns the value it stored.
    for (auto [set, get] : options)
        for (bool on : {true, false, true}) {
            EXPECT_EQ((child->*set)(on), on);
            EXPECT_EQ((child->*get)(), on);
        }
    child->Destroy();
    EXPECT_EQ(deleted, 1);
}

TEST(PendingCommand, MakeCommandMsgPacksTheIdLowAndTheCodeHigh) {
    const auto window = WindowHandle::FromValue(42);
    PendingCommand record;
    EXPECT_EQ(&MakeCommandMsg(record, window, 0, 40106, 0), &record);
    EXPECT_EQ(record.window, window);
    EXPECT_EQ(record.message, WM_COMMAND);
    EXPECT_EQ(record.wParam, WPARAM(40106));
    EXPECT_EQ(record.lParam, 0);
    MakeCommandMsg(record, window, 1, 40101, -5);
    // The code lands above the low 16 bits: 1 * 65536 + 40101 = 105637. The same record is used
    // again, so the earlier id and code must be gone.
    EXPECT_EQ(record.wParam, MakeWParam(40101, 1));
    EXPECT_EQ(record.lParam, -5);
}
