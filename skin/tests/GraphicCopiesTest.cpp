// Copies of the skin's text boxes and image texts: every field, and pixels
// and regions of their own.
#include "SkinFiles.h"
#include "SkinTestSupport.h"
#include "skin/GraphicImageText.h"
#include "skin/PainterContext.h"

#include <QPainter>
#include <gtest/gtest.h>

namespace {

// A text box at (1, 2, 30, 40) with every field away from its default and
// a 2 x 2 picture whose top-left corner is transparent.
class GraphicCopies : public ::testing::Test {
protected:
    void SetUp() override {
        m_source = CGraphicImageText();
        m_source.SetX(1);
        m_source.SetY(2);
        m_source.SetWidth(30);
        m_source.SetHeight(40);
        m_source.SetText("Seat");
        m_source.CreateFont("DejaVu Sans", 9, "bold", "italic", Qt::red);
        m_source.SetHAlign(2);
        m_source.SetVAlign(2);
        m_source.SetMargin(3);
        m_source.SetAlpha(100);
        // Must come after the box is set, because loading fits the box to the picture around its
        // centre: x becomes 1 + (30 - 2) / 2 = 15 and y becomes 2 + (40 - 2) / 2 = 21. The last
        // argument asks for a region.
        m_source.Load(m_folder.Write("corner.png", PngWithTransparentCorner(Qt::blue)), true);
    }

    // Box and picture each have a GetWidth, so the calls name the base class they mean. Both are
    // compared, because a copy could get one right and the other wrong.
    static void ExpectSame(const CGraphicImageText& copy, const CGraphicImageText& source) {
        EXPECT_EQ(copy.GetX(), source.GetX());
        EXPECT_EQ(copy.GetY(), source.GetY());
        EXPECT_EQ(copy.CGraphicRect::GetWidth(), source.CGraphicRect::GetWidth());
        EXPECT_EQ(copy.CGraphicRect::GetHeight(), source.CGraphicRect::GetHeight());
        EXPECT_EQ(copy.GetText(), source.GetText());
        // A failed ASSERT leaves only this helper and the calling test goes on. It guards the
        // handles below, which are dereferenced only when both fonts are valid.
        ASSERT_EQ(copy.GetFont().IsValid(), source.GetFont().IsValid());
        if (source.GetFont().IsValid()) {
            // Compares the fonts themselves, so two separate but equal fonts pass.
            EXPECT_EQ(*copy.GetFont().GetHandle(), *source.GetFont().GetHandle());
        }
        EXPECT_EQ(copy.GetTextColor(), source.GetTextColor());
        EXPECT_EQ(copy.GetHAlign(), source.GetHAlign());
        EXPECT_EQ(copy.GetVAlign(), source.GetVAlign());
        EXPECT_EQ(copy.GetMargin(), source.GetMargin());
        EXPECT_EQ(copy.IsLoaded(), source.IsLoaded());
        EXPECT_EQ(copy.HasRegion(), source.HasRegion());
        EXPECT_EQ(copy.CGraphicImage::GetWidth(), source.CGraphicImage::GetWidth());
        EXPECT_EQ(copy.IsTransparent(), source.IsTransparent());
        EXPECT_EQ(copy.GetAlpha(), source.GetAlpha());
        EXPECT_EQ(copy.GetPath(), source.GetPath());
    }

    CSkinFolder m_folder;
    CGraphicImageText m_source;
};

TEST_F(GraphicCopies, ACopyHasEveryFieldAndOutlivesItsSource) {
    // Kept on the heap so that it can be destroyed while the copy lives on. A copy that shared
    // pixels or region with it would fail in the checks after the reset.
    auto source = std::make_unique<CGraphicImageText>(m_source);
    const CGraphicImageText copy = *source;
    ExpectSame(copy, m_source);
    source.reset();

    ASSERT_TRUE(copy.HasRegion());
    // With a region, the hit test counts from the picture's own corner, and that corner is
    // transparent.
    EXPECT_FALSE(copy.HitTest(0, 0));
    EXPECT_TRUE(copy.HitTest(1, 1));
    QImage canvas(32, 32, QImage::Format_ARGB32_Premultiplied);
    canvas.fill(0xFFFFFFFF);
    QPainter painter(&canvas);
    Controls::CPainterContext dc(painter);
    // The first copy is const, so drawing uses a copy of the copy, which must be just as complete.
    auto drawn = copy;
    EXPECT_TRUE(drawn.Draw(dc));
    painter.end();
    // The box took the picture's size around its centre: (15, 21).
    EXPECT_EQ(copy.GetX(), 15);
    // The transparent corner leaves the canvas white. The pixel diagonal to it is blue with alpha
    // 100, which lowers the red of the white below and keeps the blue at 255.
    EXPECT_EQ(canvas.pixel(15, 21), 0xFFFFFFFFu);
    EXPECT_LT(qRed(canvas.pixel(16, 22)), 255);
    EXPECT_EQ(qBlue(canvas.pixel(16, 22)), 255);
}

// Free drops the picture and the region of the copy. If the two objects shared either of them, the
// source would lose it too.
TEST_F(GraphicCopies, ChangingACopyLeavesTheSourceAlone) {
    CGraphicImageText copy = m_source;
    copy.Free();
    copy.SetText("other");
    EXPECT_TRUE(m_source.IsLoaded());
    EXPECT_TRUE(m_source.HasRegion());
    EXPECT_EQ(m_source.GetText(), "Seat");
}

TEST_F(GraphicCopies, AssignmentReplacesEveryFieldAndSelfAssignmentKeepsThem) {
    CGraphicImageText target;
    target = m_source;
    ExpectSame(target, m_source);

    const CGraphicImageText before = target;
    CGraphicImageText& alias = target;
    // The alias refers to the target itself, so this assigns an object to itself. Code that frees
    // its own picture before copying would lose it here, and the copy made before shows what must
    // remain.
    target = alias;
    ExpectSame(target, before);

    // An image-less description over one with a picture leaves none.
    target = CGraphicImageText();
    // Assignment must also take things away: picture, region and font of the old value may not
    // survive when the new one has none.
    EXPECT_FALSE(target.IsLoaded());
    EXPECT_FALSE(target.HasRegion());
    EXPECT_FALSE(target.GetFont().IsValid());
    EXPECT_TRUE(m_source.IsLoaded());
}

TEST_F(GraphicCopies, TextBoxesCopyAndAssignAsValues) {
    // Copies only the text box part of the image text; the picture stays behind.
    CGraphicText text = m_source;
    EXPECT_EQ(text.GetText(), "Seat");
    EXPECT_EQ(text.GetMargin(), 3);
    CGraphicText other;
    other.SetFont(text.GetFont(), Qt::green);
    text = other;
    EXPECT_EQ(text.GetTextColor(), QColor(Qt::green));
    EXPECT_TRUE(text.GetFont().IsValid());
    // The other box was given a font and a colour but no text, and its empty text replaces "Seat".
    EXPECT_EQ(text.GetText(), "");
}

} // namespace
