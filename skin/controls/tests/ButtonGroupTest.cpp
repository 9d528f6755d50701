/*
 * Checks that a group keeps at most one of its buttons checked and passes enabling on to all of
 * them. The fixture makes three tabs from one skin node, sets them side by side and adds them to
 * the group; the tests then drive the group and look at the tabs.
 */
#include "skin/controls/ButtonGroup.h"

#include "skin/controls/ButtonControl.h"
#include "skin/controls/TryLoadControl.h"
#include "skin/controls/tests/ControlsFixture.h"

#include <QTest>
#include <array>

using namespace ControlsTest;
using Controls::CButtonControl;

namespace {

class ButtonGroupTest : public ControlsTest::ControlsTest {
protected:
    ButtonGroupTest() {
        LoadRes(ControlNode("tab", WriteStrip("tab.png", 3), 0, 0, 40, 20));
        for (std::size_t i = 0; i < tabs.size(); ++i) {
            tabs[i].Create(&window, 2000 + static_cast<int>(i), &background);
            TryLoadControl(provider, "/tab", tabs[i]);
            // All three load the same node at (0, 0), so each is moved here to its own place: x 0,
            // 50 and 100.
            tabs[i].SetPosition({50 * static_cast<int>(i), 0, 40, 20, 0, 0});
        }
        // The list ends with a null pointer, and the tabs are still expected to keep the indexes 0
        // to 2.
        group.Add({&tabs[0], &tabs[1], &tabs[2], nullptr});
    }

    // Declared before the group, which is given their addresses, so the group is destroyed first.
    std::array<CButtonControl, 3> tabs;
    Controls::CButtonGroup group;
};

TEST_F(ButtonGroupTest, SelectingChecksOneTabAndGivesTheOtherItsHoverBack) {
    EXPECT_EQ(group.GetSelectedIndex(), -1);
    EXPECT_EQ(group.GetSelectedId(), -1);

    group.Select(tabs[1]);
    EXPECT_EQ(group.GetSelectedIndex(), 1);
    EXPECT_EQ(group.GetSelectedId(), 2001);
    // Selecting a tab turns off its hover look and its hand cursor; selecting another tab turns
    // them back on.
    EXPECT_FALSE(tabs[1].GetHoverFlags().hover);
    EXPECT_FALSE(tabs[1].GetHoverFlags().hand);
    // A checked tab shows row 2 and ignores the mouse over it.
    MoveMouse(tabs[1], QPoint(5, 5));
    EXPECT_FALSE(tabs[1].IsHovered());
    EXPECT_TRUE(Near(PixelAt(tabs[1].x() + 2, 2), RowColors[2]));

    group.Select(tabs[1]); // again: nothing changes
    EXPECT_EQ(group.GetSelectedIndex(), 1);

    group.SelectById(2002);
    EXPECT_EQ(group.GetSelectedId(), 2002);
    EXPECT_FALSE(tabs[1].IsChecked());
    EXPECT_TRUE(tabs[1].GetHoverFlags().hover);
    EXPECT_TRUE(tabs[1].GetHoverFlags().hand);

    group.SelectById(4711); // no such tab
    EXPECT_EQ(group.GetSelectedId(), 2002);
}

TEST_F(ButtonGroupTest, EnableAllReachesEveryTab) {
    group.EnableAll(false);
    for (const auto& tab : tabs)
        EXPECT_FALSE(tab.isEnabled());
    group.EnableAll(true);
    for (const auto& tab : tabs)
        EXPECT_TRUE(tab.isEnabled());
}

} // namespace
