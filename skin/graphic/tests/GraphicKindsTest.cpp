// The text, button, action button, check box, edit and scroll bar kinds.
#include "GraphicFixture.h"
#include "skin/graphic/GraphicActionButtonControl.h"
#include "skin/graphic/GraphicCheckboxControl.h"
#include "skin/graphic/GraphicEditControl.h"
#include "skin/graphic/GraphicScrollBarControl.h"
#include "skin/graphic/GraphicTextControl.h"
#include "skin/graphic/ScrollNotification.h"

#include <QGuiApplication>
#include <QTest>
#include <gtest/gtest.h>

using namespace GraphicTest;

namespace {

// A glyph that fills its cell, so that the text's colour shows unblended.
const char* const Block = "\u2588";

// Sets up one control of a kind and the Qt widget it is to skin. The widget is a child of the
// owner, which deletes it. Members go in reverse order, so the control is destroyed before the
// owner and its widget.
template <class Control, class Item> struct KindFixture : testing::Test {
    OwnerWindow owner;
    Item* item = new Item(&owner);
    Control control;
    Pictures pictures;

    // Sets the skin's box only; nothing is attached yet, so a test can still change the size,
    // images or font before Apply.
    KindFixture() {
        control.SetOwner(&owner);
        control.SetX(20);
        control.SetY(30);
        control.SetWidth(120);
        control.SetHeight(20);
    }
    // Attaches the control before the window is shown, so the first paint already has the skin.
    // Call it once the test's skin settings are in place.
    void Apply() {
        ASSERT_TRUE(control.SubclassWindow(item));
        owner.ShowExposed();
    }
    // The box of the item within the owner's picture.
    QRect Box() const { return item->geometry(); }
};

using ActionButtonTest = KindFixture<CGraphicActionButtonControl, QPushButton>;
using ButtonTest = KindFixture<CGraphicButtonControl, QPushButton>;
using CheckboxTest = KindFixture<CGraphicCheckboxControl, QCheckBox>;
using EditTest = KindFixture<CGraphicEditControl, QLineEdit>;
using TextTest = KindFixture<CGraphicTextControl, QLabel>;
using ScrollBarTest = KindFixture<CGraphicScrollBarControl, QScrollBar>;

} // namespace

TEST_F(ActionButtonTest, TheCaptionIsTheActionsTextUpperCasedUnlessCapitalizeIsOff) {
    // 77 belongs to the set but has no text of its own, which separates "not in the set" from "no
    // caption known".
    control.Actions() = {2, 3, 77};
    Apply();
    struct Case {
        int code;
        bool capitalize;
        bool accepted;
        const char* caption;
        int action;
    };
    // The rows run in order on one control. The refused code 9 expects "Call" and action 3 because
    // the row before left them there. Code 0 is accepted although it isn't in the set, and clears
    // both caption and action.
    const Case cases[] = {
        {2, true, true, "CHECK", 2},     {3, false, true, "Call", 3},
        {9, true, false, "Call", 3},     // not in the button's set: nothing changes
        {77, true, true, "UNKNOWN", 77}, // no text of its own: the converter's default
        {0, true, true, "", 0},
    };
    for (const Case& c : cases) {
        control.SetCapitalize(c.capitalize);
        EXPECT_EQ(control.SetAction(c.code), c.accepted) << c.code;
        EXPECT_EQ(control.GetText(), c.caption) << c.code;
        EXPECT_EQ(item->text().toStdString(), c.caption) << c.code;
        EXPECT_EQ(control.GetAction(), c.action) << c.code;
    }
    EXPECT_TRUE(control.HasAction(77));
    EXPECT_FALSE(control.HasAction(9));
}

TEST_F(ButtonTest, ADisabledButtonFadesItsTextByTheImagesAlpha) {
    control.CreateFont("DejaVu Sans", 14, "", "", QColor(0, 64, 200));
    control.SetText(Block);
    Apply();
    control.EnableControl(false);
    // Each channel of the ink is 128 higher, capped at 255: 0 becomes 128, 64 becomes 192, and 200
    // becomes 255.
    EXPECT_TRUE(SameColor(owner.Picture().pixelColor(Box().center()), QColor(128, 192, 255)));
    control.EnableControl(true);
    EXPECT_TRUE(SameColor(owner.Picture().pixelColor(Box().center()), QColor(0, 64, 200)));
}

TEST_F(ButtonTest, APressedButtonWithoutSelectedImageMovesOnlyItsCaption) {
    const QColor face(90, 90, 90);
    const QColor ink(250, 250, 0);
    pictures.Fill(control, 120, 20, face);
    control.CreateFont("DejaVu Sans", 8, "", "", ink);
    control.SetHAlign(1); // a centred caption would also move by half the added pixel
    control.SetText(Block);
    Apply();
    // The caption's box at rest, taken before the press so that the pressed one can be compared
    // with it.
    const QRect up = FindColor(owner.Picture(), ink, Box());
    QTest::mousePress(item, Qt::LeftButton, {}, QPoint(5, 5));
    ASSERT_TRUE(item->isDown());
    // The pressed look is kept in an image, so the button can be released before the comparisons.
    const QImage pressed = owner.Picture();
    QTest::mouseRelease(item, Qt::LeftButton, {}, QPoint(5, 5));

    // Without any ink found at rest, the shift below would say nothing about the caption.
    ASSERT_FALSE(up.isEmpty());
    EXPECT_EQ(FindColor(pressed, ink, Box()), up.translated(1, 1));
    // Had the face moved along with the caption, this corner would show the owner's pattern
    // instead.
    EXPECT_TRUE(SameColor(pressed.pixelColor(Box().topLeft()), face));
}

TEST_F(ButtonTest, APressedButtonShowsItsSelectedImage) {
    pictures.Fill(control, 120, 20, QColor(90, 90, 90));
    // The same press as in the test above, but with a selected image the face itself changes.
    pictures.Fill(control.Image(ControlImage::Selected), 120, 20, QColor(0, 0, 200));
    Apply();
    QTest::mousePress(item, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_TRUE(SameColor(owner.Picture().pixelColor(Box().topLeft()), QColor(0, 0, 200)));
    QTest::mouseRelease(item, Qt::LeftButton, {}, QPoint(5, 5));
}

// Checks the layout in numbers. A 13 pixel box in a height of 20 starts at y (20 - 13) / 2 = 3,
// with x fixed at 2. The 7 pixel mark is centred in the box, (13 - 7) / 2 = 3 further on, at (5,
// 6). The text starts at 13 + 6 = 19, counted from the box's width.
TEST_F(CheckboxTest, TheBoxSitsAtTwoCentredAndTheTextStartsSixPastIt) {
    const QColor boxColor(255, 255, 255);
    const QColor markColor(0, 0, 0);
    const QColor ink(255, 0, 255);
    pictures.Fill(control, 13, 13, boxColor);
    pictures.Fill(control.Image(ControlImage::Selected), 7, 7, markColor);
    control.CreateFont("DejaVu Sans", 9, "", "", ink);
    // Set again because loading the box image fitted the control to 13 by 13.
    control.SetWidth(120);
    control.SetHeight(20);
    control.SetText(Block);
    // Keeps the focus rectangle away for now. It is drawn in the ink colour, so FindColor would
    // take it for the start of the text.
    item->setFocusPolicy(Qt::NoFocus);
    Apply();
    ASSERT_EQ(control.GetBox().height(), 20);

    const QPoint at = Box().topLeft();
    QImage picture = owner.Picture();
    EXPECT_EQ(FindColor(picture, boxColor, Box()), QRect(at + QPoint(2, 3), QSize(13, 13)));
    const QRect text = FindColor(picture, ink, Box());
    ASSERT_FALSE(text.isEmpty());
    // The ink may begin up to 2 pixels after the text's start at 19, since a glyph need not touch
    // the left edge of its cell.
    EXPECT_GE(text.left() - at.x(), 19);
    EXPECT_LE(text.left() - at.x(), 21);
    EXPECT_TRUE(FindColor(picture, markColor, Box()).isEmpty());

    // The middle of the box, which covers 2 to 14 across and 3 to 15 down.
    QTest::mouseClick(item, Qt::LeftButton, {}, QPoint(8, 9));
    ASSERT_TRUE(item->isChecked());
    picture = owner.Picture();
    EXPECT_EQ(FindColor(picture, markColor, Box()), QRect(at + QPoint(5, 6), QSize(7, 7)));
    // The focus rectangle starts 2 pixels before the text.
    item->setFocusPolicy(Qt::StrongFocus);
    item->setFocus();
    // One pixel wide, at 19 - 2 = 17, so that the text's own ink, found at 19 or later, can't
    // satisfy the check.
    const QRect focusColumn(at.x() + 17, at.y(), 1, 20);
    EXPECT_FALSE(FindColor(owner.Picture(), ink, focusColumn).isEmpty());
    EXPECT_TRUE(control.HoverHitTest(2, 3));
    // 15 is the first column past the box, so the text beside the box doesn't count as a hover.
    EXPECT_FALSE(control.HoverHitTest(15, 3));
}

TEST_F(EditTest, ATransparentEditTypesOverTheOwnersPictureAndRepaintsAfterEachChange) {
    control.SetTextColor(QColor(0, 0, 0));
    Apply();
    // Far to the right of the two digits typed below, so this pixel should show background before
    // and after typing.
    const QPoint inside = Box().topLeft() + QPoint(100, 10);
    EXPECT_TRUE(SameColor(owner.Picture().pixelColor(inside), Pattern(inside.x(), inside.y())));
    item->setFocus();
    // Drops the requests made while showing, so that the next one must come from the typing.
    owner.pieces.clear();
    QTest::keyClicks(item, "25");
    // The wait runs the event loop until the edit repaints by itself. It must come before
    // Picture(), because grabbing the window paints the edit and would ask for a piece anyway.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !owner.pieces.empty(); }));
    EXPECT_EQ(item->text(), "25");
    const QImage picture = owner.Picture();
    EXPECT_TRUE(SameColor(picture.pixelColor(inside), Pattern(inside.x(), inside.y())));
    EXPECT_FALSE(FindColor(picture, QColor(0, 0, 0), Box()).isEmpty());
}

TEST_F(EditTest, AnOpaqueEditIsFilledWithTheWindowColour) {
    // A tag of 1 makes the edit opaque; the test above leaves the tag alone and gets the owner's
    // picture.
    control.SetTag(1);
    Apply();
    const QPoint inside = Box().topLeft() + QPoint(100, 10);
    EXPECT_TRUE(SameColor(owner.Picture().pixelColor(inside),
                          QGuiApplication::palette().color(QPalette::Base)));
    // Showing and grabbing have both painted the edit by now, so an empty list means that an
    // opaque edit never asked the owner for background.
    EXPECT_TRUE(owner.pieces.empty());
}

TEST_F(EditTest, AReadOnlyEditShowsTheHotImageAndADisabledOneItsDisabledImage) {
    pictures.Fill(control, 120, 20, QColor(10, 10, 10));
    pictures.Fill(control.Image(ControlImage::Hot), 120, 20, QColor(0, 200, 0));
    pictures.Fill(control.Image(ControlImage::Disabled), 120, 20, QColor(200, 0, 0));
    Apply();
    const QPoint inside = Box().topLeft() + QPoint(100, 10);
    item->setReadOnly(true);
    EXPECT_TRUE(SameColor(owner.Picture().pixelColor(inside), QColor(0, 200, 0)));
    // The item is still read-only here, so this also shows that the disabled image wins over the
    // hot one.
    control.EnableControl(false);
    EXPECT_TRUE(SameColor(owner.Picture().pixelColor(inside), QColor(200, 0, 0)));
}

// The control keeps the text for itself. A label that held it too would have a second copy to
// paint under the skin's. The empty label is checked after each way of setting the text: before
// attaching, after it, and through SetWindowText and SetLabelText.
TEST_F(TextTest, TheSkinPaintsTheTextAndTheLabelNeverHoldsIt) {
    const QColor ink(0, 0, 255);
    control.CreateFont("DejaVu Sans", 12, "", "", ink);
    control.SetText("Lobby");
    Apply();
    EXPECT_EQ(item->text(), "");
    control.SetText("Tables");
    control.SetWindowText("Players");
    EXPECT_EQ(item->text(), "");
    EXPECT_EQ(control.GetText(), "Players");
    EXPECT_TRUE(control.SetLabelText(Block));
    EXPECT_EQ(item->text(), "");
    EXPECT_TRUE(SameColor(owner.Picture().pixelColor(Box().center()), ink));
    // A null pointer is accepted and clears the text.
    control.SetLabelText(nullptr);
    EXPECT_EQ(control.GetText(), "");
}

// Here the control makes its own label instead of taking over an existing one. The label can be
// found by its id in the window and stays hidden until someone shows it.
TEST_F(TextTest, ATextMadeAtRunTimeIsAHiddenControlOfItsWindow) {
    CGraphicTextControl made;
    ASSERT_TRUE(made.Create(owner, 4321));
    QWidget* label = Platform::FindControl(owner, 4321);
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(made.Widget(), label);
    EXPECT_TRUE(label->isHidden());
}

TEST_F(ScrollBarTest, AScrollBarKeepsItsLookAndTellsTheWindowOfEachMove) {
    Platform::CWindowCore* core = &owner;
    ASSERT_NE(core, nullptr);
    // The orientation decides the message: a vertical bar reports WM_VSCROLL.
    item->setOrientation(Qt::Vertical);
    item->setRange(0, 10);
    control.SetWidth(16);
    control.SetHeight(100);
    Apply();
    // Forces a paint at once. No request for background follows, because the bar keeps its native
    // look.
    item->repaint();
    EXPECT_TRUE(owner.pieces.empty());

    item->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    // One step sends two messages, the move and then the end of scrolling. The assertion stops the
    // test before the entries are read if either is absent.
    ASSERT_EQ(owner.scrolls.size(), 2u);
    EXPECT_EQ(owner.scrolls[0].message, WM_VSCROLL);
    EXPECT_EQ(owner.scrolls[0].wParam, Platform::MakeWParam(SB_LINEDOWN, 0));
    // The message carries the widget's pointer, so the window can tell which bar moved.
    EXPECT_EQ(owner.scrolls[0].lParam, reinterpret_cast<Platform::LPARAM>(item));
    EXPECT_EQ(owner.scrolls[1].wParam, Platform::MakeWParam(SB_ENDSCROLL, 0));
    EXPECT_EQ(item->value(), 1);
}
