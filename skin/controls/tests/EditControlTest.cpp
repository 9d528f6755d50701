/*
 * Shows a skinned edit control in a window, over a frame strip of three rows, and checks which row
 * is painted, what typing repaints and when the text is masked. Each test starts with LoadEdit,
 * which creates the control, loads its node and waits for the window to become active; FramePixel
 * then reads the painted frame.
 */
#include "skin/controls/EditControl.h"

#include "skin/controls/TryLoadControl.h"
#include "skin/controls/tests/ControlsFixture.h"

#include <QTest>

using namespace ControlsTest;
using Controls::CEditControl;

namespace {

constexpr int EditId = 1301;

class EditControlTest : public ControlsTest::ControlsTest {
protected:
    void LoadEdit(bool plain) {
        LoadRes(ControlNode("edt", WriteStrip("edt.png", 3), 20, 30, 40, 20,
                            R"(<style font-name="DejaVu Sans" font-size="9" color="#000000"/>)"));
        ASSERT_TRUE(edit.Create(&window, EditId, &background, plain));
        ASSERT_TRUE(TryLoadControl(provider, "/edt", edit));
        // Qt gives keyboard focus only inside the active window, so without this wait a later
        // setFocus could leave hasFocus() false.
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    }
    // With the node's position of 20, 30 this samples the point 21, 31, just inside the corner.
    QColor FramePixel() { return PixelAt(edit.x() + 1, edit.y() + 1); }

    CEditControl edit;
};

TEST_F(EditControlTest, FocusShowsRowOneAndReadOnlyRowTwoEvenWithFocus) {
    LoadEdit(true);
    EXPECT_TRUE(Near(FramePixel(), RowColors[0]));
    edit.setFocus();
    ASSERT_TRUE(edit.hasFocus());
    EXPECT_TRUE(Near(FramePixel(), RowColors[1]));
    edit.setReadOnly(true);
    EXPECT_TRUE(Near(FramePixel(), RowColors[2]));
}

TEST_F(EditControlTest, TypingRepaintsTheFrameAndTheWindowHearsNothing) {
    LoadEdit(true);
    edit.setFocus();
    // Lets the paints caused by taking focus run before the counter goes in, so that only typing
    // is counted.
    QCoreApplication::processEvents();
    PaintCounter paints;
    edit.installEventFilter(&paints);
    QTest::keyClicks(&edit, "abc");
    QCoreApplication::processEvents();
    EXPECT_GT(paints.Take(), 0);
    EXPECT_EQ(edit.GetText(), "abc");
    EXPECT_TRUE(window.commands.empty());
    // The typed text shows over the frame in the style's colour.
    EXPECT_FALSE(DarkPixels(Capture(), edit.geometry()).isEmpty());
}

TEST_F(EditControlTest, AnEditIsAPasswordFieldUnlessPlain) {
    LoadEdit(false);
    EXPECT_EQ(edit.echoMode(), QLineEdit::Password);
    edit.SetText("secret");
    EXPECT_EQ(edit.text(), "secret");
}

} // namespace
