#pragma once

#include "platform/core/ManualClock.h"
#include "platform/ui/Window.h"
#include "skin/richedit/EditStyles.h"

#include <QLineEdit>
#include <QPoint>
#include <gtest/gtest.h>
#include <map>
#include <string>
#include <vector>

class CRichTextPane;

namespace RichEditTest {

// The styles the about box and the table chat give their panes.
inline constexpr std::uint32_t AboutStyle =
    ES_MULTILINE | ES_AUTOVSCROLL | ES_NOHIDESEL | ES_READONLY | ES_DISABLENOSCROLL | ES_SAVESEL;
inline constexpr std::uint32_t ChatStyle =
    ES_MULTILINE | ES_AUTOVSCROLL | ES_READONLY | ES_DISABLENOSCROLL | ES_SAVESEL;

// A shown window with one line edit that can hold the focus; links open
// into a list, timers run on a manual clock, menus are answered by a hook.
class CPaneFixture : public testing::Test {
protected:
    CPaneFixture();
    ~CPaneFixture() override;

    // The enabled state of each item of the next menu shown, by its text;
    // then the item with that id is chosen (0: the menu is closed).
    std::map<std::string, bool> AnswerMenu(QWidget& target, QPoint at, int choose = 0);

    // The point in the pane's coordinates over the character at position.
    static QPoint PointOf(const CRichTextPane& pane, int position);
    static void Click(QWidget& widget, QPoint point);

    Platform::CManualClock clock;
    Platform::CWindow window;
    QLineEdit* other = nullptr;
    std::vector<std::string> opened;
    int menusShown = 0;
};

} // namespace RichEditTest
