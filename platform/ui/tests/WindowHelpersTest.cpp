/*
 * Checks the small window helpers one at a time against real Qt widgets: column widths, combo
 * entries, regions cut from a picture's alpha, moving, raising and flashing windows, and the wait
 * cursor. Most tests set up a widget or image, call the helper and compare the result with numbers
 * worked out by hand. The region helper is also compared with a slow pixel-by-pixel build. The
 * raising and flashing test depends on window activation, which arrives through the event loop, so
 * it waits instead of checking at once.
 */
#include "platform/ui/WindowHelpers.h"

#include "UiTestSupport.h"
#include "platform/core/WaitCursorScope.h"

#include <QComboBox>
#include <QHeaderView>
#include <QPainter>
#include <QStandardItemModel>
#include <QStyle>
#include <QTreeView>
#include <gtest/gtest.h>

using namespace Platform;
using namespace UiTest;

TEST(UiWindowHelpers, ListViewColumnsShareTheWidthByWeight) {
    QTreeView view;
    // Starts with five columns so that the count of three below shows that surplus columns are
    // removed.
    QStandardItemModel model(0, 5);
    view.setModel(&model);
    const int scrollBar = view.style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, &view);
    // Room for the scroll bar and 4 pixels more is added on top, so 400 remain to be shared.
    // Weights 1, 1 and 2 then give 400 / 4 = 100 per unit: 100, 100 and 200.
    view.resize(400 + scrollBar + 4, 200);
    SetListViewColumns(
        view,
        {{1, "Table", LVCFMT_LEFT}, {1, "Stakes", LVCFMT_RIGHT}, {2, "Players", LVCFMT_CENTER}});
    ASSERT_EQ(model.columnCount(), 3);
    EXPECT_EQ(view.header()->sectionSize(0), 100);
    EXPECT_EQ(view.header()->sectionSize(1), 100);
    EXPECT_EQ(view.header()->sectionSize(2), 200);
    EXPECT_EQ(model.headerData(1, Qt::Horizontal).toString(), "Stakes");
    // The mask leaves the horizontal part, so a vertical flag set beside it does not matter.
    EXPECT_EQ(model.headerData(1, Qt::Horizontal, Qt::TextAlignmentRole).value<Qt::Alignment>() &
                  Qt::AlignHorizontal_Mask,
              Qt::AlignRight);
    EXPECT_EQ(model.headerData(2, Qt::Horizontal, Qt::TextAlignmentRole).value<Qt::Alignment>() &
                  Qt::AlignHorizontal_Mask,
              Qt::AlignHCenter);
}

TEST(UiWindowHelpers, MoneyTypeChoices) {
    QComboBox combo;
    FillMoneyTypeCombo(combo, "Play money", "Real money");
    ASSERT_EQ(combo.count(), 2);
    EXPECT_EQ(combo.currentIndex(), 0);
    // The numbers stored with the entries are fixed, while the labels come from the caller. Code
    // that reads the choice should use the item data.
    EXPECT_EQ(combo.itemData(0).toInt(), 80);
    EXPECT_EQ(combo.itemData(1).toInt(), 82);
    EXPECT_EQ(combo.itemText(1), "Real money");
}

TEST(UiWindowHelpers, RegionFromAlphaTakesRunsOfPixelsAtLeastFive) {
    QImage image(5, 2, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    // Sits on both sides of the limit: 5 counts and 4 does not. Row 0 gives the runs x 0 to 1 and
    // x 4, the latter ending at the image's edge with no clear pixel after it; row 1 gives x 1 to
    // 3.
    const int alphas[2][5] = {{5, 5, 4, 0, 255}, {0, 255, 255, 255, 0}};
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 5; ++x)
            image.setPixel(x, y, qRgba(0, 0, 0, alphas[y][x]));
    const QRegion region = RegionFromAlpha(image);
    EXPECT_EQ(region, QRegion(0, 0, 2, 1) + QRegion(4, 0, 1, 1) + QRegion(1, 1, 3, 1));
}

// Built in one step from bands of rows, the region holds exactly the pixels
// that a region built pixel by pixel holds, in no more rectangles.
TEST(UiWindowHelpers, RegionFromAlphaHoldsTheSamePixelsAsOneBuiltPixelByPixel) {
    QImage image(80, 60, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    {
        // The block ends the painter before the pixels are read. Antialiasing gives the ellipse's
        // rim partial alpha values, so the limit of 5 matters there.
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setBrush(Qt::black);
        painter.drawEllipse(0, 0, 80, 60);
        // A hole, so that some rows have two runs.
        painter.setCompositionMode(QPainter::CompositionMode_Clear);
        // Clear mode is needed because painting a transparent colour in the default mode would
        // leave the black pixels as they are.
        painter.fillRect(30, 20, 20, 10, Qt::transparent);
    }
    QRegion runByRun;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qAlpha(image.pixel(x, y)) >= 5)
                runByRun += QRect(x, y, 1, 1);
    const QRegion region = RegionFromAlpha(image);
    // The exclusive-or holds the pixels found in just one of the regions, so empty means equal
    // however the rectangles are cut.
    EXPECT_TRUE(region.xored(runByRun).isEmpty());
    EXPECT_LE(region.rectCount(), runByRun.rectCount());
    EXPECT_EQ(region.boundingRect(), runByRun.boundingRect());
    QImage clear(4, 4, QImage::Format_ARGB32);
    clear.fill(Qt::transparent);
    EXPECT_TRUE(RegionFromAlpha(clear).isEmpty());
}

TEST(UiWindowHelpers, MoveBringToFrontAndFlashing) {
    RecordingWindow window;
    window.Create();
    auto* child = new QWidget(&window);
    // Created after the child and therefore stacked above it. Without it the child would be last
    // already, and the order check would prove nothing.
    auto* sibling = new QWidget(&window);
    child->setGeometry(10, 20, 30, 30);
    MoveWindowBy(*child, 5, -3);
    EXPECT_EQ(child->pos(), QPoint(15, 17));
    EXPECT_EQ(window.children().indexOf(child), window.children().size() - 1); // on top
    (void)sibling;

    window.showMinimized();
    BringWindowToFront(window);
    EXPECT_FALSE(window.isMinimized());

    RecordingWindow other;
    other.Create();
    other.show();
    other.activateWindow();
    // Moves the focus away from the window that is to flash. The result is not asserted, so the
    // test goes on even if activation does not come in time.
    WaitFor([&] { return other.isActiveWindow(); }, 1000);
    SetWindowFlashing(window, true);
    EXPECT_TRUE(IsWindowFlashing(window));
    SetWindowFlashing(window, false);
    EXPECT_FALSE(IsWindowFlashing(window));
    SetWindowFlashing(*child, true); // a child flashes its window
    EXPECT_TRUE(IsWindowFlashing(window));
    BringWindowToFront(window);
    EXPECT_TRUE(WaitFor([&] { return !IsWindowFlashing(window); }, 2000)); // until focused
}

TEST(UiWindowHelpers, CodeBelowTheWindowLayerGetsTheWaitCursor) {
    {
        // The inner block ends the scope, so the check after it sees whether the override cursor
        // was removed again.
        CWaitCursorScope scope;
        ASSERT_NE(QApplication::overrideCursor(), nullptr);
        EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
    }
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}
