// Copies of control descriptions and of graphic controls: every field, their
// own pixels and regions, and never a second control on one window.
#include "GraphicFixture.h"
#include "skin/PainterContext.h"
#include "skin/graphic/GraphicControl.h"
#include "skin/graphic/GraphicTextControl.h"

#include <QLabel>
#include <QPainter>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

using namespace GraphicTest;

namespace {

// What the description draws on a white 40 x 40 canvas.
QImage Drawn(CGraphicControl& control) {
    // The canvas is larger than the 6 by 6 image at (4, 5), so a wrong position shows up as well
    // as wrong pixels.
    QImage canvas(40, 40, QImage::Format_ARGB32_Premultiplied);
    canvas.fill(Qt::white);
    QPainter painter(&canvas);
    Controls::CPainterContext dc(painter);
    control.Draw(dc);
    painter.end();
    return canvas;
}

struct GraphicControlCopies : testing::Test {
    Pictures pictures;
    OwnerWindow owner;

    // A description at (4, 5) with a shaped 6 x 6 normal image whose left
    // half is transparent, all four state images, and every other field set.
    void Skin(CGraphicControl& control) {
        control.SetX(4);
        control.SetY(5);
        QImage half(6, 6, QImage::Format_ARGB32);
        half.fill(Qt::red);
        for (int y = 0; y < 6; ++y)
            for (int x = 0; x < 3; ++x)
                half.setPixel(x, y, 0);
        // The second argument asks for a region from the picture's opaque pixels, here columns 3
        // to 5. The state images are filled with one colour over their whole area.
        control.Load(pictures.Write("half.png", half), true);
        pictures.Fill(control.Image(ControlImage::Disabled), 6, 6, Qt::gray);
        pictures.Fill(control.Image(ControlImage::Hot), 6, 6, Qt::green);
        pictures.Fill(control.Image(ControlImage::Focused), 6, 6, Qt::blue);
        pictures.Fill(control.Image(ControlImage::Selected), 6, 6, Qt::yellow);
        control.CreateFont("DejaVu Sans", 9, "bold", "", Qt::black);
        control.SetOwner(&owner);
        control.SetOffsets(1, 2);
        control.SetTag(3);
        control.Text2() = "two";
        control.Text3() = "three";
        control.Text4() = "four";
        control.SetTextColor2(Qt::red);
        control.SetTextColor3(Qt::blue);
    }

    // Compares the fields and each image's properties but no pixels; position and pixels are left
    // to the tests that draw.
    static void ExpectSame(CGraphicControl& copy, CGraphicControl& source) {
        EXPECT_EQ(copy.GetOwner(), source.GetOwner());
        EXPECT_EQ(copy.GetHOffset(), source.GetHOffset());
        EXPECT_EQ(copy.GetVOffset(), source.GetVOffset());
        EXPECT_EQ(copy.GetTag(), source.GetTag());
        EXPECT_EQ(copy.Text2(), source.Text2());
        EXPECT_EQ(copy.Text3(), source.Text3());
        EXPECT_EQ(copy.Text4(), source.Text4());
        EXPECT_EQ(copy.GetTextColor2(), source.GetTextColor2());
        EXPECT_EQ(copy.GetTextColor3(), source.GetTextColor3());
        for (const ControlImage which :
             {ControlImage::Normal, ControlImage::Disabled, ControlImage::Hot,
              ControlImage::Focused, ControlImage::Selected}) {
            const CGraphicImage& a = copy.Image(which);
            const CGraphicImage& b = source.Image(which);
            EXPECT_EQ(a.IsLoaded(), b.IsLoaded());
            EXPECT_EQ(a.HasRegion(), b.HasRegion());
            EXPECT_EQ(a.GetWidth(), b.GetWidth());
            EXPECT_EQ(a.IsTransparent(), b.IsTransparent());
            EXPECT_EQ(a.GetAlpha(), b.GetAlpha());
            EXPECT_EQ(a.GetPath(), b.GetPath());
        }
    }
};

// The source is destroyed before the copy draws, so a copy that merely pointed at the source's
// pixels or region would not pass.
TEST_F(GraphicControlCopies, ACopyKeepsEveryFieldAndDrawsAfterItsSourceIsGone) {
    auto source = std::make_unique<CGraphicControl>();
    Skin(*source);
    const QImage before = Drawn(*source);
    CGraphicControl copy = *source;
    ExpectSame(copy, *source);
    source.reset();

    EXPECT_EQ(Drawn(copy), before);
    // The image starts at (4, 5), so canvas point (8, 6) is image point (4, 1), in the red right
    // half.
    EXPECT_EQ(Drawn(copy).pixelColor(8, 6), QColor(Qt::red));
    // The region lies in the image's own coordinates.
    EXPECT_FALSE(copy.HitTest(1, 1));
    // Column 1 lies in the transparent half and column 4 in the red one.
    EXPECT_TRUE(copy.HitTest(4, 1));
}

TEST_F(GraphicControlCopies, AssignmentReplacesEverythingAndSelfAssignmentChangesNothing) {
    CGraphicControl source;
    Skin(source);
    CGraphicControl target;
    target = source;
    ExpectSame(target, source);
    // Assigning through a second name for the same object must not release the images before they
    // are copied.
    CGraphicControl& alias = target;
    target = alias;
    ExpectSame(target, source);

    // A description without images leaves the target none.
    target = CGraphicControl();
    // An assignment has to clear as well as fill: old images, regions and the owner must all go.
    // The source stays loaded, since the target held its own copies.
    EXPECT_FALSE(target.IsLoaded());
    EXPECT_FALSE(target.HasRegion());
    EXPECT_FALSE(target.Image(ControlImage::Selected).IsLoaded());
    EXPECT_FALSE(target.Image(ControlImage::Selected).HasRegion());
    EXPECT_EQ(target.GetOwner(), nullptr);
    EXPECT_TRUE(source.IsLoaded());
}

TEST_F(GraphicControlCopies, AGrowingListOfTextControlsKeepsEveryElementDrawing) {
    std::vector<CGraphicTextControl> texts;
    for (int i = 0; i < 40; ++i) {
        // Each element is a copy of a local that dies at the end of its round, and it is copied
        // again whenever the vector grows. The type declares its copy constructor and so gets no
        // implicit move.
        CGraphicTextControl text;
        Skin(text);
        text.SetText("row " + std::to_string(i));
        texts.push_back(text);
    }
    for (CGraphicTextControl& text : texts) {
        EXPECT_EQ(text.Widget(), nullptr);
        EXPECT_TRUE(text.GetFont().IsValid());
        EXPECT_EQ(Drawn(text).pixelColor(8, 6), QColor(Qt::red));
    }
    EXPECT_EQ(texts[39].GetText(), "row 39");
}

TEST_F(GraphicControlCopies, ACopyOfAnAttachedControlIsAttachedToNoWindow) {
    CGraphicTextControl attached;
    attached.SetOwner(&owner);
    ASSERT_TRUE(attached.Create(owner, 1200));
    QWidget* item = attached.Widget();
    {
        // The inner scope ends the life of the copies while the first control is still in use.
        // Their destructors must not detach it or remove its label.
        CGraphicTextControl copy = attached;
        EXPECT_EQ(copy.Widget(), nullptr);
        EXPECT_EQ(copy.GetTrackHover(), attached.GetTrackHover());
        CGraphicTextControl other;
        Skin(other);
        // Assigning keeps the target's own window.
        attached = other;
        // The other direction: a target without a window stays without one, even when the source
        // has one.
        copy = attached;
        EXPECT_EQ(copy.Widget(), nullptr);
    }
    EXPECT_EQ(attached.Widget(), item);
    // The tag 3 came with the assigned description, while the label is still the one made by
    // Create.
    EXPECT_EQ(attached.GetTag(), 3);
    EXPECT_TRUE(attached.SetLabelText("still attached"));
}

} // namespace
