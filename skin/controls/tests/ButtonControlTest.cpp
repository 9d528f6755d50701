/*
 * Checks a button loaded from a skin node: the frame row and blending for each state, its answer
 * to mouse and keys, the command it sends to the window, its mask and its place in the box. Each
 * test writes a PNG strip, loads a node that names it, and calls Create before TryLoadControl.
 * Results are read from the button itself or from a capture of the window. Table-driven tests
 * mostly build a new button per case, while the others share the fixture's one.
 */
#include "skin/controls/ButtonControl.h"

#include "skin/controls/TryLoadControl.h"
#include "skin/controls/tests/ControlsFixture.h"

#include <QTest>
#include <limits>

using namespace ControlsTest;
using Controls::CButtonControl;

namespace {

constexpr int ButtonId = 1001;

// Holds one button for the tests that need no more. The pixel helpers add the button's current
// position, so they are meaningful only after LoadButton has placed it.
class ButtonControlTest : public ControlsTest::ControlsTest {
protected:
    // A button at (x, y) from a strip of rows frames, with the extra elements.
    void LoadButton(int rows, const std::string& extra = "", int x = 20, int y = 30) {
        LoadRes(
            ControlNode("btn", WriteStrip("btn.png", rows), x, y, FrameWidth, FrameHeight, extra));
        // The ASSERT macros return from this helper alone, which is also why it must be void.
        ASSERT_TRUE(button.Create(&window, ButtonId, &background));
        ASSERT_TRUE(TryLoadControl(provider, "/btn", button));
    }
    // A pixel of the frame away from the caption, in window coordinates.
    QColor FramePixel() { return PixelAt(button.x() + 2, button.y() + 2); }
    QColor Under() { return BackgroundAt(button.x() + 2, button.y() + 2); }
    QPoint Centre() const { return button.rect().center(); }

    CButtonControl button;
};

// Makes a button take its disabled look from a fourth row of the strip instead of blending the
// normal row.
const char* const Opaque = R"(<params disabled-transparent="false"/>)";

TEST_F(ButtonControlTest, EachStateDrawsItsFrameRowOverTheBackground) {
    struct Case {
        const char* name;
        int rows;
        const char* params;
        // A plain function pointer is enough because the lambdas in the table capture nothing.
        void (*setUp)(CButtonControl&);
        int row;
        int alpha;
    };
    // Alpha 153 is 60% of 255. For the transparent disabled button, row 0 red (200, 0, 0) over the
    // background (22, 32, 128) gives (200 * 153 + 22 * 102) / 255 = 128 for red, and 12 and 51 for
    // green and blue. Checked and pressed both use row 2.
    const Case cases[] = {
        {"normal", 3, "", [](CButtonControl&) {}, 0, 255},
        {"disabled-transparent, 3 frames", 3, "", [](CButtonControl& b) { b.setEnabled(false); }, 0,
         153},
        {"opaque disabled, 4 frames", 4, Opaque, [](CButtonControl& b) { b.setEnabled(false); }, 3,
         255},
        {"checked", 3, "", [](CButtonControl& b) { b.SetChecked(true); }, 2, 255},
        {"pressed", 4, Opaque, [](CButtonControl& b) { b.setDown(true); }, 2, 255},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new button per case keeps the disabled, checked or pressed state of one case out of
        // the next.
        CButtonControl fresh;
        LoadRes(ControlNode("btn", WriteStrip("btn.png", c.rows), 20, 30, 40, 20, c.params));
        ASSERT_TRUE(fresh.Create(&window, ButtonId, &background));
        ASSERT_TRUE(TryLoadControl(provider, "/btn", fresh));
        c.setUp(fresh);
        // The button stands at (20, 30), so (22, 32) is two pixels inside its corner, and the
        // background there is what a translucent frame lets through.
        const QColor expected = Blend(RowColors[c.row], BackgroundAt(22, 32), c.alpha);
        EXPECT_TRUE(Near(PixelAt(22, 32), expected));
    }
}

TEST_F(ButtonControlTest, HoverShowsRowOneWithTheHandAndLeavingEndsIt) {
    LoadButton(3);
    MoveMouse(button, Centre());
    EXPECT_TRUE(button.IsHovered());
    EXPECT_EQ(button.cursor().shape(), Qt::PointingHandCursor);
    EXPECT_TRUE(Near(FramePixel(), RowColors[1]));

    // The pointer was never really moved, so the leave event has to be sent by hand as well.
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(&button, &leave);
    EXPECT_FALSE(button.IsHovered());
    // Qt sets this attribute while a widget has a cursor of its own, so false means that the hand
    // was removed and the parent's cursor applies again.
    EXPECT_FALSE(button.testAttribute(Qt::WA_SetCursor));
    EXPECT_TRUE(Near(FramePixel(), RowColors[0]));
}

TEST_F(ButtonControlTest, PressedShowsRowTwoAndMovesTheCaptionOnePixel) {
    // Rows 0 and 2 of the same colour, so that only the caption differs.
    QImage strip(FrameWidth, FrameHeight * 3, QImage::Format_RGB32);
    // Light grey lies far above the limit of 60 in DarkPixels, and the background always has blue
    // 128, so only caption pixels are counted.
    strip.fill(QColor(230, 230, 230));
    WriteImage("same.png", strip);
    LoadRes(ControlNode("btn", "same.png", 20, 30, 40, 20, "<text>Go</text>"));
    ASSERT_TRUE(button.Create(&window, ButtonId, &background));
    ASSERT_TRUE(TryLoadControl(provider, "/btn", button));
    const QRect area = button.geometry();
    const QRect released = DarkPixels(Capture(), area);
    // Without any dark pixel there would be no caption to follow, and the comparisons below would
    // prove nothing about its movement.
    ASSERT_FALSE(released.isEmpty());

    // Press and release are sent apart so that the window can be captured while the button is
    // held.
    QTest::mousePress(&button, Qt::LeftButton, {}, Centre());
    EXPECT_EQ(button.GetState(), Controls::StateActive);
    EXPECT_EQ(DarkPixels(Capture(), area), released.translated(1, 1));
    QTest::mouseRelease(&button, Qt::LeftButton, {}, Centre());
    EXPECT_EQ(DarkPixels(Capture(), area), released);
}

TEST_F(ButtonControlTest, ClickSpaceAndEnterTellTheWindow) {
    LoadButton(3);
    QTest::mouseClick(&button, Qt::LeftButton, {}, Centre());
    button.setFocus();
    QTest::keyClick(&button, Qt::Key_Space);
    QTest::keyClick(&button, Qt::Key_Return);
    // Exactly three, one for each action: a click must not report its press and its release
    // separately.
    ASSERT_EQ(window.commands.size(), 3u);
    for (const auto& command : window.commands) {
        EXPECT_EQ(command.id, ButtonId);
        EXPECT_EQ(command.code, Platform::BN_CLICKED);
    }
}

TEST_F(ButtonControlTest, AShapedButtonTakesTheOutlineOfItsNormalFrame) {
    QImage strip(FrameWidth, FrameHeight * 3, QImage::Format_ARGB32);
    strip.fill(Qt::transparent);
    // Only x 10 to 29 and y 5 to 14 of the first frame become opaque. The other two rows stay
    // fully transparent, so a mask taken from them would be empty.
    for (int y = 5; y < 15; ++y)
        for (int x = 10; x < 30; ++x)
            strip.setPixelColor(x, y, Qt::red);
    WriteImage("shape.png", strip);
    LoadRes(ControlNode("btn", "shape.png", 0, 0, 40, 20));
    // The last argument asks for the shaped button, whose mask follows the opaque pixels of row 0.
    ASSERT_TRUE(button.Create(&window, ButtonId, &background, true));
    ASSERT_TRUE(TryLoadControl(provider, "/btn", button));
    EXPECT_EQ(button.mask().boundingRect(), QRect(10, 5, 20, 10));
}

TEST_F(ButtonControlTest, DisabledTransparentDecidesTheRowsOfTheStrip) {
    struct Case {
        const char* params;
        bool transparent;
    };
    // A missing element or attribute counts as true. The value is matched with its case, so "True"
    // is not true and the button expects four rows.
    const Case cases[] = {
        {"", true},
        {"<params/>", true},
        {R"(<params disabled-transparent="true"/>)", true},
        {R"(<params disabled-transparent="True"/>)", false},
        {R"(<params disabled-transparent="false"/>)", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.params);
        CButtonControl fresh;
        LoadRes(ControlNode("btn", WriteStrip("btn.png", 4), 0, 0, 40, 20, c.params));
        ASSERT_TRUE(fresh.Create(&window, ButtonId, &background));
        ASSERT_TRUE(TryLoadControl(provider, "/btn", fresh));
        EXPECT_EQ(fresh.IsDisabledTransparent(), c.transparent);
        EXPECT_EQ(fresh.Frames().GetRows(), c.transparent ? 3 : 4);
        // Frames are cut from the whole picture: 80 / 4 or 80 / 3 high.
        EXPECT_EQ(fresh.GetSize().cy, c.transparent ? 26 : 20);
    }
}

TEST_F(ButtonControlTest, TheWindowTakesTheNaturalSizeAlignedInTheBox) {
    const char* const aligns[] = {"left", "center", "right"};
    const char* const valigns[] = {"top", "middle", "bottom"};
    // The box is 60 x 30 and the frame 40 x 20, which leaves 20 pixels across and 10 down. Left,
    // centre and right put 0, 10 or 20 of them before the frame, and top, middle and bottom 0, 5
    // or 10 above it.
    const int xs[] = {100, 110, 120};
    const int ys[] = {50, 55, 60};
    WriteStrip("btn.png", 3);
    for (int a = 0; a < 3; ++a)
        for (int v = 0; v < 3; ++v) {
            SCOPED_TRACE(std::string(aligns[a]) + " " + valigns[v]);
            CButtonControl fresh;
            LoadRes(std::string("<res name=\"btn\"><file src=\"btn.png\"/>") +
                    "<pos x=\"100\" y=\"50\" w=\"60\" h=\"30\" align=\"" + aligns[a] +
                    "\" valign=\"" + valigns[v] + "\"/></res>");
            ASSERT_TRUE(fresh.Create(&window, ButtonId, &background));
            ASSERT_TRUE(TryLoadControl(provider, "/btn", fresh));
            // The strip is 40 x 60 cut into 3 rows: 40 x 20 frames.
            EXPECT_EQ(fresh.geometry(), QRect(xs[a], ys[v], 40, 20));
        }
}

TEST_F(ButtonControlTest, AButtonWiderThanItsBoxOverhangsBothSidesWhenCentred) {
    // The frame is 30 pixels wider than the 60 pixel box, so centring gives 100 + (60 - 90) / 2 =
    // 85, an overhang of 15 on each side.
    QImage strip(90, FrameHeight * 3, QImage::Format_RGB32);
    strip.fill(Qt::gray);
    WriteImage("wide.png", strip);
    LoadRes(
        R"(<res name="btn"><file src="wide.png"/><pos x="100" y="50" w="60" h="20" align="center"/></res>)");
    ASSERT_TRUE(button.Create(&window, ButtonId, &background));
    ASSERT_TRUE(TryLoadControl(provider, "/btn", button));
    EXPECT_EQ(button.geometry(), QRect(85, 50, 90, 20));
}

} // namespace

namespace {

// Skin files may hold any 32-bit box; the sanitizer build fails on overflow.
TEST_F(ButtonControlTest, BoxesAtTheEndsOfTheIntegerRangeArePlacedWithoutOverflow) {
    LoadButton(3);
    constexpr int Max = std::numeric_limits<int>::max();
    constexpr int Min = std::numeric_limits<int>::min();
    // Plain int arithmetic would overflow on these: in the third box x + w is twice the maximum,
    // and in the first the width is the minimum even before the frame's width is subtracted.
    for (const Controls::CPosition& box : {Controls::CPosition(Max, Max, Min, Min, 2, 2),
                                           Controls::CPosition(Min, Min, Max, Max, 1, 1),
                                           Controls::CPosition(Max, Min, Max, Min, 2, 1)}) {
        button.SetPosition(box);
        // The window keeps the size of its frame however extreme the box is, and the box is handed
        // back as it was given.
        EXPECT_EQ(button.size(), QSize(FrameWidth, FrameHeight));
        EXPECT_EQ(button.GetBox().x, box.x);
    }
}

} // namespace
