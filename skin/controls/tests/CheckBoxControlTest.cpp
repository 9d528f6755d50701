/*
 * Checks that a check box toggles and repaints at once, takes its size from frame and caption, and
 * survives a failed load. Each test prepares the box with LoadBox and then calls TryLoadControl
 * itself, since one of them expects it to fail.
 */
#include "skin/controls/CheckBoxControl.h"

#include "skin/controls/TryLoadControl.h"
#include "skin/controls/tests/ControlsFixture.h"

#include <QTest>

using namespace ControlsTest;
using Controls::CCheckBoxControl;

namespace {

constexpr int BoxId = 1101;

class CheckBoxControlTest : public ControlsTest::ControlsTest {
protected:
    void LoadBox(const std::string& file) {
        LoadRes(ControlNode("chk", file, 20, 40, 200, 30));
        ASSERT_TRUE(box.Create(&window, BoxId, &background));
    }
    QColor FramePixel() { return PixelAt(box.x() + 2, box.y() + box.height() / 2); }

    CCheckBoxControl box;
};

TEST_F(CheckBoxControlTest, AClickTogglesAndRepaintsWithRowOneAtOnce) {
    LoadBox(WriteStrip("chk.png", 2));
    ASSERT_TRUE(TryLoadControl(provider, "/chk", box));
    // Paints still pending from loading are handled first, so that the counter sees only those
    // caused by the click.
    QCoreApplication::processEvents();
    PaintCounter paints;
    box.installEventFilter(&paints);
    QTest::mouseClick(&box, Qt::LeftButton, {}, QPoint(5, 5));
    // No event was handled between the click and here.
    EXPECT_GT(paints.Take(), 0);
    EXPECT_TRUE(box.isChecked());
    EXPECT_TRUE(Near(FramePixel(), RowColors[1]));
    ASSERT_EQ(window.commands.size(), 1u);
    EXPECT_EQ(window.commands[0].id, BoxId);

    box.setFocus();
    QTest::keyClick(&box, Qt::Key_Space);
    // The earlier Take set the counter back to zero, so this counts the paints of the space key
    // alone.
    EXPECT_GT(paints.Take(), 0);
    EXPECT_FALSE(box.isChecked());
    EXPECT_TRUE(Near(FramePixel(), RowColors[0]));
}

TEST_F(CheckBoxControlTest, ItsSizeIsTheFrameTwoPixelsAndTheCaption) {
    LoadBox(WriteStrip("chk.png", 2));
    ASSERT_TRUE(TryLoadControl(provider, "/chk", box));
    // With no caption the size is 42 x 20, so the 200 x 30 box in the node does not stretch the
    // control.
    EXPECT_EQ(box.size(), QSize(FrameWidth + 2, FrameHeight));
    box.SetText("Remember me");
    const Controls::CSize text = box.MeasureText(box.font());
    // The caption adds its measured width, and the height is that of the taller of the two.
    EXPECT_EQ(box.size(), QSize(FrameWidth + 2 + text.cx, std::max(FrameHeight, text.cy)));
}

// The login window sets the caption of an optional box whether it loaded or
// not.
TEST_F(CheckBoxControlTest, ABoxWhoseFramesFailedHasNoSizeAndPaintsNoFrame) {
    LoadBox(WritePaletteStrip("palette.png"));
    EXPECT_FALSE(TryLoadControl(provider, "/chk", box));
    EXPECT_FALSE(box.isVisible());
    EXPECT_EQ(box.GetFrameSize().cx, 0);
    EXPECT_NO_THROW(box.SetText("Remember me"));
    // Checked and shown by force, the box has to paint a state for which it has no frame row, and
    // the background must remain visible.
    box.setChecked(true);
    box.show();
    const QImage image = Capture();
    EXPECT_TRUE(
        Near(image.pixelColor(box.x() + 1, box.y() + 1), BackgroundAt(box.x() + 1, box.y() + 1)));
}

} // namespace
