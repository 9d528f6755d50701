// Labels, links and picture labels.
#include "platform/ui/Painting.h"
#include "skin/controls/HyperlinkControl.h"
#include "skin/controls/ImgLabelControl.h"
#include "skin/controls/LabelControl.h"
#include "skin/controls/TryLoadControl.h"
#include "skin/controls/tests/ControlsFixture.h"

#include <QTest>

using namespace ControlsTest;
using Controls::CHyperlinkControl;
using Controls::CImgLabelControl;
using Controls::CLabelControl;

namespace {

constexpr int LabelId = 1201;

// Names no colour; the tests that search for text with DarkPixels rely on the default being dark.
const char* const Black = R"(<style font-name="DejaVu Sans" font-size="9"/>)";

// Every node gets the same rectangle, 150 by 24 at 30, 40, which the geometry checks and sample
// points below count on. The extra text goes in unescaped, so it must be well-formed markup.
std::string TextNode(const std::string& name, const std::string& extra) {
    return "<res name=\"" + name + "\"><pos x=\"30\" y=\"40\" w=\"150\" h=\"24\"/>" + extra +
           "</res>";
}

using TextControlsTest = ControlsTest::ControlsTest;

TEST_F(TextControlsTest, ALabelGivenItsOwnTextDoesNothing) {
    LoadRes(TextNode("lbl", std::string(Black) + "<text>Players</text>"));
    CLabelControl label;
    ASSERT_TRUE(label.Create(&window, LabelId, &background));
    ASSERT_TRUE(TryLoadControl(provider, "/lbl", label));
    QCoreApplication::processEvents();
    PaintCounter paints;
    label.installEventFilter(&paints);
    QCoreApplication::processEvents();
    // The count so far is thrown away, so the check after SetText starts from zero.
    paints.Take();
    label.SetText("Players");
    QCoreApplication::processEvents();
    EXPECT_EQ(paints.Take(), 0);
    label.SetText("Tables");
    QCoreApplication::processEvents();
    // Exactly one: however many updates the new text asks for, they must arrive as a single paint.
    EXPECT_EQ(paints.Take(), 1);
}

TEST_F(TextControlsTest, AutosizeTakesEffectWithTheNextText) {
    LoadRes(
        TextNode("lbl", std::string(Black) + R"(<text>Players</text><params autosize="true"/>)"));
    CLabelControl label;
    ASSERT_TRUE(label.Create(&window, LabelId, &background));
    ASSERT_TRUE(TryLoadControl(provider, "/lbl", label));
    EXPECT_TRUE(label.IsAutosize());
    // Loading leaves the node's full rectangle in place even though the flag is already set.
    EXPECT_EQ(label.geometry(), QRect(30, 40, 150, 24));
    label.SetText("Tables running");
    const Controls::CSize text = label.MeasureText(label.font());
    // The position stays, the width becomes the measured text plus 20 pixels and the height is the
    // text's own. The measuring comes after SetText because it takes only a font and works on the
    // label's current text.
    EXPECT_EQ(label.geometry(), QRect(30, 40, text.cx + 20, text.cy));
}

// Without a background of its own a label is transparent where it draws no
// text, not a black box.
TEST_F(TextControlsTest, ALabelWithoutBackgroundShowsItsParentBeneath) {
    LoadRes(TextNode("lbl", std::string(Black) + "<text>Players</text>"));
    CLabelControl label;
    ASSERT_TRUE(label.Create(&window, LabelId, nullptr));
    ASSERT_TRUE(TryLoadControl(provider, "/lbl", label));
    const QImage image = Capture();
    // The point lies 140 pixels into a label 150 wide, well to the right of the short caption, so
    // only the parent's background can show there.
    EXPECT_TRUE(Near(image.pixelColor(30 + 140, 40 + 2), BackgroundAt(170, 42)));
    EXPECT_FALSE(DarkPixels(image, label.geometry()).isEmpty());
}

// Both cases share the red normal style and differ in whether a hover style follows it. Without
// one, HoverLook must report the link's own red and regular weight; with one, blue and bold.
TEST_F(TextControlsTest, ALinkHoversInItsHoverStyleOrElseInItsOwn) {
    const std::string red = R"(<style font-name="DejaVu Sans" font-size="9" color="#C80000"/>)";
    const std::string hover =
        R"(<style name="hover" font-name="DejaVu Sans" font-size="12" font-weight="bold" color="#0000C8"/>)";
    struct Case {
        const char* name;
        std::string styles;
        QColor hovered;
        bool bold;
    };
    const Case cases[] = {
        {"with a hover style", red + hover, QColor(0, 0, 200), true},
        {"without", red, QColor(200, 0, 0), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LoadRes(TextNode("lnk", c.styles + "<text>Forgot password?</text>"));
        CHyperlinkControl link;
        ASSERT_TRUE(link.Create(&window, LabelId, &background));
        ASSERT_TRUE(TryLoadControl(provider, "/lnk", link));
        EXPECT_EQ(Platform::FromColorRef(link.Look().color), QColor(200, 0, 0));
        EXPECT_EQ(Platform::FromColorRef(link.HoverLook().color), c.hovered);
        EXPECT_EQ(link.HoverLook().font->bold(), c.bold);
        // The looks above are read without the mouse; this move checks that the link really enters
        // its hover state and shows the hand cursor.
        MoveMouse(link, QPoint(5, 5));
        EXPECT_TRUE(link.IsHovered());
        EXPECT_EQ(link.cursor().shape(), Qt::PointingHandCursor);
    }
}

TEST_F(TextControlsTest, ALinkTellsOnlyOfAPressAndAReleaseBothInside) {
    LoadRes(TextNode("lnk", std::string(Black) + "<text>Forgot password?</text>"));
    CHyperlinkControl link;
    ASSERT_TRUE(link.Create(&window, LabelId, &background));
    ASSERT_TRUE(TryLoadControl(provider, "/lnk", link));
    QTest::mousePress(&link, Qt::LeftButton, {}, QPoint(5, 5));
    // At y = 100 the release falls below the link, which is 24 high. It must also end the press,
    // or the lone release that follows would complete a click.
    QTest::mouseRelease(&link, Qt::LeftButton, {}, QPoint(5, 100));
    EXPECT_TRUE(window.commands.empty());
    QTest::mouseRelease(&link, Qt::LeftButton, {}, QPoint(5, 5)); // no press before
    EXPECT_TRUE(window.commands.empty());
    QTest::mouseClick(&link, Qt::LeftButton, {}, QPoint(5, 5));
    ASSERT_EQ(window.commands.size(), 1u);
    EXPECT_EQ(window.commands[0].id, LabelId);
    // Zero is the notification code of an ordinary button click, so the window can handle a link
    // like a button.
    EXPECT_EQ(window.commands[0].code, 0);
    EXPECT_TRUE(link.hasFocus());
}

// The caption's position is found from its dark pixels on a light grey plate 120 pixels wide: it
// must start within 3 pixels of the left edge or end beyond pixel 115 on the right.
TEST_F(TextControlsTest, APictureLabelPlacesItsCaptionAsItsBoxAligns) {
    QImage strip(120, 24, QImage::Format_RGB32);
    strip.fill(QColor(230, 230, 230));
    WriteImage("plate.png", strip);
    const QRect all(0, 0, 120, 24);
    QRect left;
    // The left case has to run first, since its rectangle supplies the width that the right case
    // compares with. Equal widths show that the caption moved without being clipped.
    for (const char* align : {"left", "right"}) {
        SCOPED_TRACE(align);
        LoadRes(std::string(R"(<res name="plate"><file src="plate.png"/>)") +
                R"(<pos x="30" y="40" w="120" h="24" align=")" + align + R"("/>)" + Black +
                "<text>Pot</text></res>");
        CImgLabelControl plate;
        ASSERT_TRUE(plate.Create(&window, LabelId, &background));
        ASSERT_TRUE(TryLoadControl(provider, "/plate", plate));
        // The grab renders the plate alone, so the rectangle is in the plate's own coordinates and
        // nothing of the window counts as text.
        const QRect text = DarkPixels(plate.grab().toImage(), all);
        ASSERT_FALSE(text.isEmpty());
        if (std::string(align) == "left") {
            left = text;
            EXPECT_LT(text.left(), 3);
        } else {
            EXPECT_GT(text.right(), 115);
            EXPECT_EQ(text.width(), left.width());
        }
    }
}

// The plate takes over parent, rectangle and id from a plain widget. The item is never shown, and
// the plate that replaces it must stay hidden too.
TEST_F(TextControlsTest, APictureLabelTakesThePlaceOfAnItem) {
    QWidget item(&window);
    Platform::SetControlId(item, LabelId);
    item.setGeometry(50, 60, 40, 20);
    CImgLabelControl plate;
    ASSERT_TRUE(plate.SubclassWindow(item, &background));
    EXPECT_EQ(plate.parentWidget(), &window);
    EXPECT_EQ(plate.geometry(), QRect(50, 60, 40, 20));
    EXPECT_FALSE(item.isVisible());
    EXPECT_FALSE(plate.isVisible());
    // Both widgets still exist at this point, so the lookup shows that the id now leads to the
    // plate and no longer to the item.
    EXPECT_EQ(Platform::FindControl(window, LabelId), &plate);
}

} // namespace
