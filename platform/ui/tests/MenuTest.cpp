/*
 * Checks a menu built from a nested item list, first as data and then as an open popup. The popup
 * cases rely on a modal hook that runs while TrackPopup is still waiting: the hook must choose an
 * item or close the widget, or the call would not return. A recording owner window then shows
 * whether the choice was also posted as a command.
 */
#include "platform/ui/Menu.h"

#include "UiTestSupport.h"
#include "platform/core/WindowMessaging.h"
#include "platform/ui/MessageLoop.h"

#include <QMenu>
#include <future>
#include <gtest/gtest.h>

using namespace Platform;
using namespace UiTest;

namespace {

// The rich edit's own menu, with a submenu for the test's sake.
std::vector<CMenuItem> EditMenu() {
    return {{101, "&Copy"},
            {102, "Select &All", true, true},
            {},
            {0, "&More", true, false, {{201, "Clear"}, {202, "Paste", false}}}};
}

} // namespace

TEST(UiMenus, ItemsAreReachedByIdForEnablingCheckingAndDeleting) {
    CMenu menu(EditMenu());
    EXPECT_TRUE(menu.IsItemEnabled(101));
    EXPECT_TRUE(menu.IsItemChecked(102));
    // The item list gives 202 an enabled flag of false, so this also shows that the lookup
    // descends into submenus.
    EXPECT_FALSE(menu.IsItemEnabled(202)); // in the submenu
    EXPECT_TRUE(menu.EnableItem(202, true));
    EXPECT_TRUE(menu.IsItemEnabled(202));
    EXPECT_TRUE(menu.CheckItem(102, false));
    EXPECT_FALSE(menu.IsItemChecked(102));
    EXPECT_TRUE(menu.DeleteItem(201));
    EXPECT_FALSE(menu.HasItem(201));
    EXPECT_TRUE(menu.HasItem(202));
    for (bool (CMenu::*change)(int, bool) : {&CMenu::EnableItem, &CMenu::CheckItem})
        EXPECT_FALSE((menu.*change)(999, true));
    EXPECT_FALSE(menu.DeleteItem(999));
    EXPECT_FALSE(menu.HasItem(0));                // separators have no id
    // Two items, the separator and the submenu entry make 4. Deleting 201 inside the submenu does
    // not change this count.
    EXPECT_EQ(menu.Widget().actions().size(), 4); // the separator is there
}

TEST(UiMenus, APopupAnsweredFromATestReturnsOrPostsTheChoice) {
    RecordingWindow owner;
    owner.Create();
    CMenu menu(EditMenu());
    struct Case {
        int choose; // 0: dismiss
        unsigned flags;
        int expected;
    };
    for (const Case c :
         {Case{101, TPM_RETURNCMD, 101}, Case{201, TPM_RETURNCMD, 201}, Case{0, TPM_RETURNCMD, 0},
          Case{101, TPM_RIGHTBUTTON, 1}, Case{202, TPM_RETURNCMD, 0}}) {
        // The owner serves all cases, so messages of the previous case must go before WM_COMMAND
        // is counted.
        owner.seen.clear();
        QPoint shownAt;
        bool chosen = false;
        HookScope hook([&](const CModalView& view) {
            EXPECT_TRUE(view.menu);
            shownAt = view.widget->pos();
            chosen = ChooseMenuItem(view.widget, c.choose);
            if (!chosen)
                view.widget->close();
        });
        EXPECT_EQ(menu.TrackPopup(&owner, QPoint(40, 30), c.flags), c.expected) << c.choose;
        EXPECT_EQ(shownAt, QPoint(40, 30));
        EXPECT_EQ(chosen, c.expected != 0) << c.choose; // 202 is disabled
        // A posted command sits in the queue until it is pumped, so counting before this would
        // give 0.
        CMessageLoop::Current()->PumpQueued();
        const bool posted = !(c.flags & TPM_RETURNCMD) && c.expected;
        EXPECT_EQ(owner.Count(WM_COMMAND), posted ? 1 : 0) << c.choose;
        if (posted)
            EXPECT_EQ(owner.seen.back().wParam,
                      MakeWParam(static_cast<std::uint16_t>(c.choose), 0));
    }
}

TEST(UiMenus, SendsAreServedWhileAMenuIsOpen) {
    RecordingWindow owner([](UINT message, WPARAM, LPARAM, LRESULT& result) {
        result = message == WM_DAV_REQUEST_DONE ? 7 : 0;
        return true;
    });
    owner.Create();
    CMenu menu(EditMenu());
    LRESULT answer = 0;
    HookScope hook([&](const CModalView& view) {
        // The send comes from a second thread. Calling get() at once would block the thread that
        // has to answer it, hence the wait before it.
        auto sent = std::async(std::launch::async,
                               [&] { return SendMessage(owner.Handle(), WM_DAV_REQUEST_DONE); });
        WaitFor(
            [&] { return sent.wait_for(std::chrono::seconds(0)) == std::future_status::ready; });
        answer = sent.get();
        view.widget->close();
    });
    EXPECT_EQ(menu.TrackPopup(&owner, QPoint(10, 10), TPM_RETURNCMD), 0);
    EXPECT_EQ(answer, 7);
}
