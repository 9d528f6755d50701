// The window part shared by every kind: attaching, applying the skin, the
// layout with offsets, painting over the owner, hover, state images, show,
// place and enable.
#include "GraphicFixture.h"
#include "platform/ui/WindowCore.h"
#include "skin/PainterContext.h"
#include "skin/graphic/GraphicButtonControl.h"
#include "skin/graphic/GraphicTextControl.h"

#include <QLabel>
#include <QPainter>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

using namespace GraphicTest;

namespace {

constexpr int ButtonId = 1001;
const QColor Red(255, 0, 0);
const QColor Green(0, 255, 0);
const QColor Blue(0, 0, 255);
const QColor Yellow(255, 255, 0);
const QColor Grey(128, 128, 128);

// An owner with one push button item of that id, as a dialog has it.
struct ButtonFixture : testing::Test {
    // Members are destroyed in reverse order, so the control goes before the owner, which deletes
    // the item as its child.
    OwnerWindow owner;
    QPushButton* item = new QPushButton(&owner);
    CGraphicButtonControl button;
    Pictures pictures;

    // The item starts at (0, 0) with 60 by 24, and the description asks for (10, 20) with 100 by
    // 30. The difference lets a test tell which of the two was used.
    ButtonFixture() {
        item->setGeometry(0, 0, 60, 24);
        Platform::SetControlId(*item, ButtonId);
        button.SetOwner(&owner);
        button.SetX(10);
        button.SetY(20);
        button.SetWidth(100);
        button.SetHeight(30);
    }
    // The normal image is always loaded in grey, so grey on the item means that no state image was
    // chosen.
    void LoadLooks(bool disabled, bool hot, bool focused) {
        pictures.Fill(button, 100, 30, Grey);
        if (disabled)
            pictures.Fill(button.Image(ControlImage::Disabled), 100, 30, Red);
        if (hot)
            pictures.Fill(button.Image(ControlImage::Hot), 100, 30, Green);
        if (focused)
            pictures.Fill(button.Image(ControlImage::Focused), 100, 30, Blue);
    }
    // Through a neighbouring point: a move to where the pointer already is
    // (left there by another test) is not delivered.
    void MoveMouse(QPoint to) {
        QTest::mouseMove(owner.windowHandle(), to + QPoint(1, 1));
        QTest::mouseMove(owner.windowHandle(), to);
        QCoreApplication::processEvents();
    }
    // The colour in the middle of the button's item.
    QColor Face() { return owner.Picture().pixelColor(item->geometry().center()); }
};

} // namespace

TEST(GraphicControlDescription, StartsCentredWithNoOwnerOffsetsOrTag) {
    CGraphicControl control;
    EXPECT_EQ(control.GetHAlign(), 0);
    EXPECT_EQ(control.GetVAlign(), 0);
    EXPECT_EQ(control.GetOwner(), nullptr);
    EXPECT_EQ(control.GetHOffset(), 0);
    EXPECT_EQ(control.GetTag(), 0);
    // The normal image is the control's own base part and not a separate member, so loading into
    // the control loads this image.
    EXPECT_EQ(&control.Image(ControlImage::Normal), static_cast<CGraphicImage*>(&control));
    EXPECT_FALSE(control.Image(ControlImage::Selected).IsLoaded());
}

// The first form uses one rectangle as both source and target. The second takes the piece at (100,
// 50) and puts it at (20, 20), so surface point (21, 22) must show the owner's (100 + 1, 50 + 2) =
// (101, 52).
TEST(GraphicControlOwner, TheRectangleFormsAskForTheirPieceOfBackground) {
    OwnerWindow owner;
    QImage surface(40, 40, QImage::Format_ARGB32_Premultiplied);
    surface.fill(Qt::transparent);
    QPainter painter(&surface);
    Controls::CPainterContext dc(painter);
    owner.PaintBackgroundRect(QRect(5, 6, 10, 4), dc);
    owner.PaintBackgroundTo(QPoint(100, 50), QRect(20, 20, 8, 8), dc);
    painter.end();
    ASSERT_EQ(owner.pieces.size(), 2u);
    EXPECT_EQ(owner.pieces[0].src, QPoint(5, 6));
    EXPECT_EQ(owner.pieces[0].size, QSize(10, 4));
    EXPECT_TRUE(SameColor(surface.pixelColor(5, 6), Pattern(5, 6)));
    EXPECT_EQ(owner.pieces[1].src, QPoint(100, 50));
    EXPECT_TRUE(SameColor(surface.pixelColor(21, 22), Pattern(101, 52)));
}

// A size of 0 means that the skin gives none. The position still comes from the skin, so the item
// moves to (10, 20) and keeps its 60 by 24.
TEST_F(ButtonFixture, AZeroWidthAndHeightTakeTheItemsSize) {
    button.SetWidth(0);
    button.SetHeight(0);
    ASSERT_TRUE(button.SubclassWindow(owner, ButtonId));
    EXPECT_EQ(button.GetBox().size(), QSize(60, 24));
    EXPECT_EQ(item->geometry(), QRect(10, 20, 60, 24));
}

TEST_F(ButtonFixture, SubclassingTwiceAttachesOnceAndAppliesTheSkinAgain) {
    ASSERT_TRUE(button.SubclassWindow(item));
    button.SetX(40);
    // Attaching again to the same item is allowed and applies the changed X, but must not install
    // a second event filter.
    ASSERT_TRUE(button.SubclassWindow(item));
    EXPECT_EQ(item->geometry(), QRect(40, 20, 100, 30));

    owner.ShowExposed();
    owner.pieces.clear();
    // repaint paints at once, without waiting for the event loop, so the pieces can be counted on
    // the next line. The clear before it drops those from the first showing.
    item->repaint();
    EXPECT_EQ(owner.pieces.size(), 1u); // one filter, one paint
}

TEST_F(ButtonFixture, AnItemOfAnotherClassOrNoneIsLeftUnskinned) {
    QLabel label(&owner);
    Platform::SetControlId(label, 77);
    // Id 77 belongs to a label, not a push button, and id 78 to nothing. Both return false and
    // leave the control unattached.
    EXPECT_FALSE(button.SubclassWindow(owner, 77));
    EXPECT_FALSE(button.SubclassWindow(owner, 78));
    EXPECT_EQ(button.Widget(), nullptr);
    EXPECT_EQ(label.geometry().topLeft(), QPoint(0, 0));
}

TEST_F(ButtonFixture, TheImagesRegionBecomesTheItemsMaskAndLeavesTheImage) {
    QImage shape(100, 30, QImage::Format_ARGB32);
    shape.fill(Qt::transparent);
    for (int y = 0; y < 30; ++y)
        for (int x = 50; x < 100; ++x)
            shape.setPixelColor(x, y, Red);
    button.Load(pictures.Write("shape", shape), true);
    ASSERT_TRUE(button.HasRegion());
    button.SetOffsets(3, 2);

    ASSERT_TRUE(button.SubclassWindow(item));
    EXPECT_FALSE(button.HasRegion());
    // The opaque half is (50, 0) with 50 by 30 in the image. The item begins one offset inside the
    // box, so the region moves back by (3, 2) to (47, -2).
    EXPECT_EQ(item->mask(), QRegion(47, -2, 50, 30));
    // The shaped image still lets the owner's picture show where it is clear.
    owner.ShowExposed();
    owner.pieces.clear();
    item->repaint();
    EXPECT_EQ(owner.pieces.size(), 1u);
}

TEST_F(ButtonFixture, WithOffsetsEveryLayerLiesWhereTheSkinPutIt) {
    QImage look(100, 30, QImage::Format_ARGB32);
    look.fill(Qt::transparent);
    look.setPixelColor(5, 5, Red);
    look.setPixelColor(95, 25, Red);
    button.Load(pictures.Write("look", look), false);
    button.SetOffsets(3, 2);
    ASSERT_TRUE(button.SubclassWindow(item));
    owner.ShowExposed();

    // The box (10, 20) with 100 by 30 shrinks by the offsets on each side: 10 + 3 = 13, 20 + 2 =
    // 22, 100 - 6 = 94 and 30 - 4 = 26.
    EXPECT_EQ(item->geometry(), QRect(13, 22, 94, 26));
    const QImage picture = owner.Picture();
    // The image is still laid out from the box's corner and not the item's: its pixel (5, 5)
    // appears at (15, 25) and (95, 25) at (105, 45).
    EXPECT_TRUE(SameColor(picture.pixelColor(15, 25), Red));
    EXPECT_TRUE(SameColor(picture.pixelColor(105, 45), Red));
    // Where the image is clear, the owner's pattern must continue unbroken. Two of the points lie
    // next to opposite corners of the item, where a shift by the offsets would show.
    for (QPoint p : {QPoint(14, 23), QPoint(60, 40), QPoint(106, 47)})
        EXPECT_TRUE(SameColor(picture.pixelColor(p), Pattern(p.x(), p.y())))
            << p.x() << "," << p.y();
    ASSERT_FALSE(owner.pieces.empty());
    // The owner is asked for the background of the whole box, not only of the smaller item.
    EXPECT_EQ(owner.pieces.back().src, QPoint(10, 20));
    EXPECT_EQ(owner.pieces.back().size, QSize(100, 30));
}

TEST_F(ButtonFixture, AnOpaqueImageAsksTheOwnerForNothing) {
    LoadLooks(false, false, false);
    ASSERT_FALSE(button.IsTransparent());
    ASSERT_TRUE(button.SubclassWindow(item));
    owner.ShowExposed();
    item->repaint();
    // An opaque image covers its area, so asking for a background under it would be wasted
    // painting.
    EXPECT_TRUE(owner.pieces.empty());
    EXPECT_TRUE(SameColor(Face(), Grey));
}

TEST_F(ButtonFixture, HoveringShowsTheHotImageAndTheHandUntilTheMouseLeaves) {
    LoadLooks(false, true, false);
    button.SetHandCursor(true);
    ASSERT_TRUE(button.SubclassWindow(item));
    owner.ShowExposed();

    MoveMouse(QPoint(50, 30));
    EXPECT_TRUE(button.IsHovering());
    EXPECT_TRUE(SameColor(Face(), Green));
    EXPECT_EQ(item->cursor().shape(), Qt::PointingHandCursor);

    MoveMouse(QPoint(300, 200));
    EXPECT_FALSE(button.IsHovering());
    EXPECT_TRUE(SameColor(Face(), Grey));
    // The attribute is cleared again, which means that the item has no cursor of its own left, not
    // that it was given an arrow.
    EXPECT_FALSE(item->testAttribute(Qt::WA_SetCursor));
}

TEST_F(ButtonFixture, AnItemsOwnCursorComesBackAfterTheHandAndWhenTheControlGoes) {
    item->setCursor(Qt::IBeamCursor);
    // A separate control on the heap lets the test destroy it while the mouse is still over the
    // item. The cursor must then come back without a leave event.
    auto control = std::make_unique<CGraphicButtonControl>();
    control->SetHandCursor(true);
    ASSERT_TRUE(control->SubclassWindow(item));
    owner.ShowExposed();
    MoveMouse(item->geometry().center());
    EXPECT_EQ(item->cursor().shape(), Qt::PointingHandCursor);
    MoveMouse(QPoint(300, 200));
    EXPECT_EQ(item->cursor().shape(), Qt::IBeamCursor);
    MoveMouse(item->geometry().center());
    control.reset();
    EXPECT_EQ(item->cursor().shape(), Qt::IBeamCursor);
}

TEST_F(ButtonFixture, WithoutHoverTrackingNeitherTheHotImageNorTheHandShow) {
    LoadLooks(false, true, false);
    button.SetTrackHover(false);
    ASSERT_TRUE(button.SubclassWindow(item));
    owner.ShowExposed();
    MoveMouse(QPoint(50, 30));
    EXPECT_FALSE(button.IsHovering());
    EXPECT_TRUE(SameColor(Face(), Grey));
    EXPECT_FALSE(item->testAttribute(Qt::WA_SetCursor));
}

// The global is read when a button is constructed: changing it afterwards does not alter withHand.
// It ends as false, so later tests start without the hand.
TEST_F(ButtonFixture, ButtonsTakeTheHandCursorSettingOfTheSkin) {
    g_HandOverButtons = true;
    CGraphicButtonControl withHand;
    g_HandOverButtons = false;
    CGraphicButtonControl withoutHand;
    EXPECT_TRUE(withHand.GetHandCursor());
    EXPECT_FALSE(withoutHand.GetHandCursor());
}

TEST_F(ButtonFixture, TheStateImageIsTheFirstOfDisabledHotFocusedThatHasABitmap) {
    struct Case {
        bool disabled, hovering, focused;
        bool disabledImage, hotImage, focusedImage;
        QColor expected;
    };
    // A state whose image has no bitmap is skipped and the next one is tried. In the second row
    // the control is disabled without a disabled image, so the hot one shows; in the last row no
    // active state has an image, which leaves the normal one.
    const Case cases[] = {
        {true, true, true, true, true, true, Red},
        {true, true, false, false, true, true, Green},
        {false, true, true, true, true, true, Green},
        {false, false, true, true, true, true, Blue},
        {false, false, true, true, true, false, Grey},
        {false, false, false, true, true, true, Grey},
        {true, false, false, false, false, true, Grey},
    };
    owner.ShowExposed();
    owner.activateWindow();
    // Keyboard focus takes effect only in an active window, so the rows that set focus need this
    // wait.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&owner));
    for (const Case& c : cases) {
        CGraphicButtonControl control;
        QPushButton* face = new QPushButton(&owner);
        // A child added to an owner that is already visible stays hidden until it is shown.
        face->show();
        control.SetX(10);
        control.SetY(20);
        control.SetWidth(100);
        control.SetHeight(30);
        pictures.Fill(control, 100, 30, Grey);
        if (c.disabledImage)
            pictures.Fill(control.Image(ControlImage::Disabled), 100, 30, Red);
        if (c.hotImage)
            pictures.Fill(control.Image(ControlImage::Hot), 100, 30, Green);
        if (c.focusedImage)
            pictures.Fill(control.Image(ControlImage::Focused), 100, 30, Blue);
        ASSERT_TRUE(control.SubclassWindow(face));
        if (c.focused)
            face->setFocus();
        MoveMouse(c.hovering ? QPoint(50, 30) : QPoint(300, 200));
        // Disabling comes after focus and hover, as a disabled widget cannot take the focus. It
        // also sets the alpha to 127, so the full alpha has to be set after it.
        control.EnableControl(!c.disabled);
        control.SetAlpha(255); // pure colours to compare; the alpha has a test of its own
        EXPECT_TRUE(SameColor(owner.Picture().pixelColor(60, 35), c.expected))
            << "case " << (&c - cases);
        // The pointer leaves before the item is deleted, so the next row starts without hover and
        // no old button lies under the new one.
        MoveMouse(QPoint(300, 200));
        delete face;
    }
}

TEST_F(ButtonFixture, HidingAControlWithOffsetsRepaintsTheOwnerAroundTheBox) {
    button.SetOffsets(3, 2);
    ASSERT_TRUE(button.SubclassWindow(item));
    owner.ShowExposed();
    // Cleared after the first showing, so that only what the hiding causes is collected.
    owner.painted = {};
    // The result is the visibility before the call: true here, and false for the call that shows
    // the item again.
    EXPECT_TRUE(button.ShowWindow(false));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !owner.painted.isEmpty(); }));
    // The box covers (10, 20) to (109, 49). The repaint starts one offset before it, 10 - 3 = 7
    // and 20 - 2 = 18, and ends two offsets after it, 109 + 6 = 115 and 49 + 4 = 53.
    EXPECT_EQ(owner.painted.boundingRect(), QRect(QPoint(7, 18), QPoint(115, 53)));
    EXPECT_FALSE(button.ShowWindow(true));
}

TEST_F(ButtonFixture, HidingWithoutOffsetsLeavesTheRepaintToTheWindowSystem) {
    ASSERT_TRUE(button.SubclassWindow(item));
    owner.ShowExposed();
    owner.painted = {};
    button.ShowWindow(false);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !owner.painted.isEmpty(); }));
    // With no offsets the item fills the box, so exactly the box is repainted and nothing around
    // it.
    EXPECT_EQ(owner.painted.boundingRect(), QRect(10, 20, 100, 30));
}

TEST_F(ButtonFixture, EnablingSetsTheAlphaAndTellsWhetherItWasDisabled) {
    ASSERT_TRUE(button.SubclassWindow(item));
    // The result describes the state before the call: false because the item was enabled, then
    // true because it was disabled.
    EXPECT_FALSE(button.EnableControl(false));
    EXPECT_EQ(button.GetAlpha(), 127);
    EXPECT_FALSE(item->isEnabled());
    EXPECT_TRUE(button.EnableControl(true));
    EXPECT_EQ(button.GetAlpha(), 255);
    EXPECT_TRUE(item->isEnabled());
}

TEST_F(ButtonFixture, PlacingTheWindowMovesTheBoxWithIt) {
    button.SetOffsets(3, 2);
    ASSERT_TRUE(button.SubclassWindow(item));
    // The rectangle given is the item's, and the box is worked out around it: 53 - 3 = 50, 62 - 2
    // = 60, 50 + 6 = 56 and 20 + 4 = 24.
    ASSERT_TRUE(button.SetWindowPos(QRect(53, 62, 50, 20)));
    EXPECT_EQ(button.GetBox(), QRect(50, 60, 56, 24));
    // With SWP_NOSIZE the 10 by 10 is ignored: the item moves but keeps 50 by 20, and the box
    // keeps its width of 56.
    ASSERT_TRUE(button.SetWindowPos(QRect(0, 0, 10, 10), SWP_NOSIZE));
    EXPECT_EQ(item->geometry(), QRect(0, 0, 50, 20));
    EXPECT_EQ(button.GetBox().width(), 56);
}

TEST_F(ButtonFixture, EveryTextReachesTheItem) {
    // A text set before attaching reaches the item when the control attaches, and later ones go to
    // it directly. A null text counts as empty.
    button.SetText("Deal");
    ASSERT_TRUE(button.SubclassWindow(item));
    EXPECT_EQ(item->text(), "Deal");
    button.SetText(std::string("Fold"));
    EXPECT_EQ(item->text(), "Fold");
    button.SetWindowText(nullptr);
    EXPECT_EQ(button.GetText(), "");
    EXPECT_EQ(item->text(), "");
}
