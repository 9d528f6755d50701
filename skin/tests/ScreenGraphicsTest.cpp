// The screen graphics objects: window icons and the tournament lobby's
// captions merged into its background.
#include "SkinFiles.h"
#include "SkinTestSupport.h"
#include "skin/LobbyGraphics.h"
#include "skin/PainterContext.h"
#include "skin/ToursLobbyGraphics.h"

#include <QPainter>
#include <gtest/gtest.h>
#include <memory>

namespace {

QImage Drawn(CGraphicImage& graphics) {
    // The canvas starts opaque white, so whatever the graphics leave uncovered stays recognisable,
    // and the painter is ended before the image is handed out.
    QImage canvas(4, 4, QImage::Format_ARGB32_Premultiplied);
    canvas.fill(0xFFFFFFFF);
    QPainter painter(&canvas);
    Controls::CPainterContext dc(painter);
    graphics.Draw(dc);
    painter.end();
    return canvas;
}

TEST(ScreenGraphics, IconsLoadAtBothSizesAndAFailedLoadLeavesNone) {
    CSkinFolder folder;
    const std::string icon = folder.Write("a.ico", IcoBytes(Qt::red));
    std::unique_ptr<CScreenGraphics> graphics = std::make_unique<CLobbyGraphics>();
    EXPECT_FALSE(graphics->IsTransparent());
    EXPECT_TRUE(graphics->GetSmallIcon().isNull());
    // The same 32 x 32 file feeds both calls; the small icon has to come out at 16 x 16.
    graphics->LoadSmallIcon(icon);
    graphics->LoadBigIcon(icon);
    EXPECT_EQ(graphics->GetSmallIcon().availableSizes().value(0), QSize(16, 16));
    EXPECT_EQ(graphics->GetBigIcon().availableSizes().value(0), QSize(32, 32));
    // A later file that does not load drops the earlier icon.
    graphics->LoadSmallIcon(folder.Path() + "missing.ico");
    graphics->LoadBigIcon(folder.Write("broken.ico", "not an icon"));
    EXPECT_TRUE(graphics->GetSmallIcon().isNull());
    EXPECT_TRUE(graphics->GetBigIcon().isNull());
}

TEST(ToursLobbyGraphics, FirstDrawMergesTheCaptionsOnceAndFreesThem) {
    CSkinFolder folder;
    CToursLobbyGraphics graphics;
    graphics.Load(folder.Write("back.png", PngBytes(4, 4, Qt::blue)), false);
    CGraphicImagePoint& tables = graphics.GetCaptionTables();
    // Y is not set here; the red pixel expected at (1, 0) relies on it starting at 0.
    tables.SetX(1);
    tables.Load(folder.Write("tables.png", PngBytes(1, 1, Qt::red)), false);
    CGraphicImagePoint& details = graphics.GetCaptionDetails();
    details.SetX(2);
    details.SetY(3);
    details.Load(folder.Write("details.png", PngBytes(1, 1, QColor(0, 255, 0, 128))), false);

    const QImage first = Drawn(graphics);
    EXPECT_EQ(first.pixel(0, 0), 0xFF0000FFu);
    EXPECT_EQ(first.pixel(1, 0), 0xFFFF0000u);
    // Half green over blue.
    EXPECT_EQ(qGreen(first.pixel(2, 3)), 128);
    // Alpha 128 leaves 255 - 128 = 127 parts of the blue below, so blue is 255 x 127 / 255 = 127.
    EXPECT_EQ(qBlue(first.pixel(2, 3)), 127);
    EXPECT_FALSE(tables.IsLoaded());
    EXPECT_FALSE(details.IsLoaded());
    // The captions are unloaded by now, so an equal second picture means their pixels belong to
    // the background. Merging again would blend the half-transparent caption a second time and
    // change (2, 3).
    EXPECT_EQ(Drawn(graphics), first);
}

TEST(ToursLobbyGraphics, WithoutCaptionsDrawsTheBackgroundAlone) {
    CSkinFolder folder;
    CToursLobbyGraphics graphics;
    // Nothing is loaded yet: this draw just has to get through, as the canvas is non-null whatever
    // is painted.
    EXPECT_FALSE(Drawn(graphics).isNull());
    graphics.Load(folder.Write("back.png", PngBytes(4, 4, Qt::blue)), false);
    EXPECT_EQ(Drawn(graphics).pixel(3, 3), 0xFF0000FFu);
}

} // namespace
