/*
 * Gives the graphic control tests picture files to load and a window to own the controls. The
 * window's constructor writes a pattern whose colours tell each pixel's position and loads it back
 * as the background. The window paints itself with that background and hands out pieces of it on
 * request, so a test can compare a pixel with Pattern to see whether the background shows through.
 * Requests, sorts, scroll messages and painted areas pile up in public members, which a test
 * clears before the step it wants to watch.
 */
#include "GraphicFixture.h"

#include "skin/PainterContext.h"
#include "skin/graphic/GraphicListViewControl.h"
#include "skin/graphic/ScrollNotification.h"

#include <QPaintEvent>
#include <QPainter>
#include <QTest>
#include <gtest/gtest.h>

namespace GraphicTest {

// Red holds x and green holds y, both wrapped at 256: x 300 gives red 44. Blue is fixed at 0x40,
// so a test colour with another blue can't be mistaken for background.
QColor Pattern(int x, int y) {
    return QColor(x % 256, y % 256, 0x40);
}

std::string Pictures::Write(const std::string& name, const QImage& image) {
    // The running number keeps pictures of the same name apart: "fill" written twice gives
    // fill0.png and fill1.png.
    const std::string path =
        m_folder.filePath(QString::fromStdString(name + std::to_string(m_count++) + ".png"))
            .toStdString();
    image.save(QString::fromStdString(path), "PNG");
    return path;
}

std::string Pictures::Filled(const std::string& name, int width, int height, QColor color) {
    // An opaque colour gives a picture without alpha, as an opaque skin
    // image is.
    QImage image(width, height,
                 color.alpha() == 255 ? QImage::Format_RGB32 : QImage::Format_ARGB32);
    image.fill(color);
    return Write(name, image);
}

void Pictures::Fill(CGraphicImage& image, int width, int height, QColor color, bool region) {
    image.Load(Filled("fill", width, height, color), region);
}

OwnerWindow::OwnerWindow(int width, int height) {
    resize(width, height);
    QImage pattern(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            pattern.setPixelColor(x, y, Pattern(x, y));
    m_background.SetTransparent(false);
    m_background.Load(m_pictures.Write("background", pattern), false);
}

void OwnerWindow::PaintBackground(const QPoint& src, const QPoint& dst, int cx, int cy,
                                  Controls::CPainterContext& dc) {
    // Only the source and size are kept; where the piece lands in the control is not recorded.
    pieces.push_back({src, {cx, cy}});
    m_background.DrawFragment(dst.x(), dst.y(), src.x(), src.y(), cx, cy, dc);
}

void OwnerWindow::OnListViewSort(CGraphicListViewControl* list, bool) {
    sorts.emplace_back(list->GetSortColumn(), list->IsAscending());
}

QImage OwnerWindow::Picture() {
    return grab().toImage().convertToFormat(QImage::Format_RGB32);
}

void OwnerWindow::ShowExposed() {
    show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(this));
}

void OwnerWindow::paintEvent(QPaintEvent* event) {
    painted += event->region();
    QPainter painter(this);
    Controls::CPainterContext dc(painter);
    m_background.Draw(dc);
}

bool OwnerWindow::ProcessWindowMessage(Platform::UINT message, Platform::WPARAM wParam,
                                       Platform::LPARAM lParam, Platform::LRESULT&) {
    if (message == WM_HSCROLL || message == WM_VSCROLL)
        scrolls.push_back({message, wParam, lParam});
    return false;
}

QRect FindColor(const QImage& image, QColor color, const QRect& area) {
    // Starts null, and uniting a null rectangle with a pixel gives just that pixel. With no match
    // it stays null, which callers test with isEmpty().
    QRect found;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (image.pixel(x, y) == color.rgb())
                found |= QRect(x, y, 1, 1);
    return found;
}

} // namespace GraphicTest
