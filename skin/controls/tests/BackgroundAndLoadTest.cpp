// The background under controls, and loading failures of every kind.
#include "platform/ui/Painting.h"
#include "skin/PainterContext.h"
#include "skin/controls/ButtonControl.h"
#include "skin/controls/CheckBoxControl.h"
#include "skin/controls/EditControl.h"
#include "skin/controls/HyperlinkControl.h"
#include "skin/controls/ImgLabelControl.h"
#include "skin/controls/LabelControl.h"
#include "skin/controls/TryLoadControl.h"
#include "skin/controls/tests/ControlsFixture.h"

#include <QPainter>

using namespace ControlsTest;

namespace {

using ControlsBackgroundTest = ControlsTest::ControlsTest;
using LoadControlTest = ControlsTest::ControlsTest;

// Growth is shared between both sides: the picture is 320 wide and the window 310, so the left
// edge moves by (320 - 310) / 2 = 5, from 100 to 95. The height already matches, so y stays.
TEST_F(ControlsBackgroundTest, FitWindowGivesTheClientAreaThePictureSizeAroundItsCentre) {
    Platform::CWindow dialog;
    dialog.setGeometry(100, 100, 310, 200); // 10 pixels narrower than the picture
    background.FitWindow(dialog);
    EXPECT_EQ(dialog.geometry(), QRect(95, 100, 320, 200));
    // Once the size fits, another call must not move the window any further.
    background.FitWindow(dialog);
    EXPECT_EQ(dialog.geometry(), QRect(95, 100, 320, 200));
}

TEST_F(ControlsBackgroundTest, DrawBackgroundCopiesThePieceUnderTheControl) {
    QImage surface = Platform::CreateSurface(30, 20);
    {
        // The painter lives in an inner scope so that it has finished with the surface before the
        // pixels are read.
        QPainter painter(&surface);
        Controls::CPainterContext dc(painter);
        // The first argument is the control's origin on the background, the rectangle is x, y,
        // width and height within the control. Surface pixel (5, 4) therefore shows background
        // pixel (50 + 5, 60 + 4), and the last one filled is (5 + 20 - 1, 4 + 10 - 1) = (24, 13).
        background.DrawBackground({50, 60}, Controls::CRect(5, 4, 20, 10), dc);
    }
    EXPECT_EQ(surface.pixelColor(5, 4), BackgroundAt(55, 64));
    EXPECT_EQ(surface.pixelColor(24, 13), BackgroundAt(74, 73));
    // The neighbours just left and right of the rectangle stay transparent, so the copy is clipped
    // to it.
    EXPECT_EQ(surface.pixelColor(4, 4).alpha(), 0);
    EXPECT_EQ(surface.pixelColor(25, 4).alpha(), 0);
}

// Every kind, over nodes that lack what it needs.
TEST_F(LoadControlTest, AFailedLoadIsFalseAndLeavesTheControlHidden) {
    WriteStrip("ok.png", 4);
    WritePaletteStrip("palette.png");
    Controls::CButtonControl button;
    Controls::CCheckBoxControl box;
    Controls::CEditControl edit;
    Controls::CImgLabelControl plate;
    Controls::CLabelControl label;
    Controls::CHyperlinkControl link;
    ASSERT_TRUE(button.Create(&window, 1, &background));
    ASSERT_TRUE(box.Create(&window, 2, &background));
    ASSERT_TRUE(edit.Create(&window, 3, &background));
    ASSERT_TRUE(plate.Create(&window, 4, &background));
    ASSERT_TRUE(label.Create(&window, 5, &background));
    ASSERT_TRUE(link.Create(&window, 6, &background));
    // Results come back in the order button, box, edit, plate, label, link. Every control is tried
    // even after another has failed.
    const auto loadAll = [&](const std::string& path) {
        return std::vector<bool>{
            TryLoadControl(provider, path, button), TryLoadControl(provider, path, box),
            TryLoadControl(provider, path, edit),   TryLoadControl(provider, path, plate),
            TryLoadControl(provider, path, label),  TryLoadControl(provider, path, link)};
    };
    // Keep this order equal to the one in loadAll and in the loaded columns, because the loop
    // below pairs them by index.
    const std::vector<QWidget*> controls = {&button, &box, &edit, &plate, &label, &link};

    // A picture that is missing or refused fails just the four kinds that need frames. A bad
    // number in the box or the style, or a path that finds no node, fails all six.
    const struct {
        const char* name;
        std::string node;
        const char* path;
        std::vector<bool> loaded; // labels and links need no frames
    } cases[] = {
        {"a path to nothing",
         ControlNode("x", "ok.png", 0, 0, 40, 20),
         "/no/such/node",
         {false, false, false, false, false, false}},
        {"a refused picture",
         ControlNode("x", "palette.png", 0, 0, 40, 20),
         "/x",
         {false, false, false, false, true, true}},
        {"a missing file",
         ControlNode("x", "none.png", 0, 0, 40, 20),
         "/x",
         {false, false, false, false, true, true}},
        {"no file element",
         R"(<res name="x"><pos x="1"/></res>)",
         "/x",
         {false, false, false, false, true, true}},
        {"a box that is no number",
         R"(<res name="x"><file src="ok.png"/><pos x="abc"/></res>)",
         "/x",
         {false, false, false, false, false, false}},
        {"a style that is no number",
         R"(<res name="x"><file src="ok.png"/><style font-size="big"/></res>)",
         "/x",
         {false, false, false, false, false, false}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The same controls serve every case, so a label shown by one case would still be visible
        // in the next without this.
        for (QWidget* control : controls)
            control->hide();
        LoadRes(c.node);
        EXPECT_EQ(loadAll(c.path), c.loaded);
        for (std::size_t i = 0; i < controls.size(); ++i)
            EXPECT_EQ(controls[i]->isVisible(), c.loaded[i]) << i;
    }
    // The same six objects now load a good node, which shows that the failures above came from the
    // nodes and left no control unusable.
    LoadRes(ControlNode("x", "ok.png", 0, 0, 40, 20));
    EXPECT_EQ(loadAll("/x"), std::vector<bool>(6, true));
}

} // namespace
