/*
 * Checks whether a dialog shows the icons of its screen graphics, of the skin or of the program.
 * The sources get different colours, so the centre pixel of a shown icon tells where it came from.
 * The choice is made while the dialog is created, so graphics and skin loader must be in place
 * before Create.
 */
#include "skin/dialogs/DialogIcons.h"

#include "DialogsTestSupport.h"

#include <gtest/gtest.h>

using namespace Platform;
using namespace DialogsTest;

namespace {

// Puts a skin icon loader in place for the test's lifetime.
class SkinIcons : public ::testing::Test {
protected:
    // Drops the loader before the members go, because its lambda writes to kinds through this.
    ~SkinIcons() override { SetSkinIconLoader({}); }

    // The skin has these icons of kind "CLIENT" (a null one: none).
    void SetSkin(QIcon big, QIcon small) {
        // The icons are captured by value since the loader runs after SetSkin has returned; each
        // request is recorded, so a test can tell whether the skin was asked.
        SetSkinIconLoader([this, big, small](int kind, IconSize size) {
            kinds.push_back(kind);
            return size == IconSize::Big ? big : small;
        });
    }

    std::vector<int> kinds;
};

QRgb ProgramCentre(IconSize size) {
    const int pixels = size == IconSize::Big ? 32 : 16;
    return CentreOf(LoadResourceIcon(ProgramIconId, size), pixels);
}

} // namespace

TEST(DialogIcons, TheProgramIconIsBuiltInAtBothSizes) {
    for (auto [size, pixels] : {std::pair{IconSize::Small, 16}, std::pair{IconSize::Big, 32}}) {
        const QIcon icon = LoadResourceIcon(ProgramIconId, size);
        ASSERT_FALSE(icon.isNull()) << pixels;
        // Exactly one size in each icon: the small one is a picture of its own, not the big one
        // offered for scaling.
        EXPECT_EQ(icon.availableSizes(), QList<QSize>{QSize(pixels, pixels)});
        const QImage image = icon.pixmap(pixels, pixels).toImage();
        EXPECT_EQ(qAlpha(image.pixel(0, 0)), 0); // round: the corners are clear
        EXPECT_EQ(qAlpha(image.pixel(pixels / 2, pixels / 2)), 255);
    }
    EXPECT_TRUE(LoadResourceIcon(102, IconSize::Big).isNull());
}

TEST_F(SkinIcons, TheScreenGraphicsIconsWinWhenItHasBoth) {
    TestGraphics graphics;
    graphics.big = SolidIcon(Qt::blue, 32);
    graphics.small = SolidIcon(Qt::green, 16);
    SetSkin(SolidIcon(Qt::red, 32), SolidIcon(Qt::red, 16));
    TestDialog dialog(&graphics);
    ASSERT_TRUE(dialog.Create());
    EXPECT_EQ(CentreOf(GetWindowIcon(dialog, IconSize::Big), 32), QColor(Qt::blue).rgb());
    EXPECT_EQ(CentreOf(GetWindowIcon(dialog, IconSize::Small), 16), QColor(Qt::green).rgb());
    // Set, not taken over, and the skin was not asked.
    EXPECT_TRUE(dialog.GetHeldBigIcon().isNull());
    EXPECT_TRUE(dialog.GetHeldSmallIcon().isNull());
    EXPECT_TRUE(kinds.empty());
    // The window's Qt icon carries both sizes.
    EXPECT_EQ(CentreOf(dialog.windowIcon(), 16), QColor(Qt::green).rgb());
    EXPECT_EQ(CentreOf(dialog.windowIcon(), 32), QColor(Qt::blue).rgb());
}

TEST_F(SkinIcons, AMissingSkinIconIsTheProgramsIcon) {
    struct Case {
        bool skinBig, skinSmall, graphicsBig;
    };
    // Magenta must never show: graphics with only a big icon count as having none. In the first
    // case the big icon is the skin's blue and the small one the program's.
    for (const Case c : {Case{true, false, true}, Case{false, true, false},
                         Case{false, false, false}, Case{true, true, true}}) {
        kinds.clear();
        TestGraphics graphics; // at most one icon of its own: the skin's are used
        if (c.graphicsBig)
            graphics.big = SolidIcon(Qt::magenta, 32);
        SetSkin(c.skinBig ? SolidIcon(Qt::blue, 32) : QIcon(),
                c.skinSmall ? SolidIcon(Qt::green, 16) : QIcon());
        TestDialog dialog(&graphics);
        ASSERT_TRUE(dialog.Create());
        // The skin is asked for both sizes even when the big one is missing.
        EXPECT_EQ(kinds, (std::vector<int>{1, 1}));
        EXPECT_EQ(CentreOf(GetWindowIcon(dialog, IconSize::Big), 32),
                  c.skinBig ? QColor(Qt::blue).rgb() : ProgramCentre(IconSize::Big));
        EXPECT_EQ(CentreOf(GetWindowIcon(dialog, IconSize::Small), 16),
                  c.skinSmall ? QColor(Qt::green).rgb() : ProgramCentre(IconSize::Small));
        // Both are held in every case, since a program icon that stands in is kept like one from
        // the skin.
        EXPECT_FALSE(dialog.GetHeldBigIcon().isNull());
        EXPECT_FALSE(dialog.GetHeldSmallIcon().isNull());
        dialog.DestroyIcons();
        EXPECT_TRUE(dialog.GetHeldBigIcon().isNull());
    }
}

TEST(DialogIcons, WithoutASkinTheWindowShowsTheProgramsIcon) {
    // A skin left loaded by another test could supply the icons and hide the fallback.
    ASSERT_FALSE(TheSkinResources.IsLoaded());
    TestDialog dialog;
    ASSERT_TRUE(dialog.Create());
    EXPECT_EQ(CentreOf(GetWindowIcon(dialog, IconSize::Big), 32), ProgramCentre(IconSize::Big));
    EXPECT_EQ(CentreOf(GetWindowIcon(dialog, IconSize::Small), 16), ProgramCentre(IconSize::Small));
}
