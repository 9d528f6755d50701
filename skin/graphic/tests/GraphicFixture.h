#pragma once

#include "platform/ui/Window.h"
#include "skin/GraphicImage.h"
#include "skin/graphic/GraphicListViewControlOwner.h"

#include <QImage>
#include <QRegion>
#include <QTemporaryDir>
#include <string>
#include <utility>
#include <vector>

namespace GraphicTest {

// The owner's background: every pixel tells where it lies.
QColor Pattern(int x, int y);
// Compares colours without their alpha.
inline bool SameColor(QColor a, QColor b) {
    return a.rgb() == b.rgb();
}

// Skin pictures written as PNG files for the test's lifetime.
class Pictures {
public:
    std::string Write(const std::string& name, const QImage& image);
    std::string Filled(const std::string& name, int width, int height, QColor color);
    // Loads a picture of one colour into the image (regions from alpha).
    void Fill(CGraphicImage& image, int width, int height, QColor color, bool region = false);

private:
    QTemporaryDir m_folder;
    int m_count = 0;
};

// A window that paints the known pattern and hands out pieces of it, records
// what its controls tell it and the area of its last paint.
class OwnerWindow : public Platform::CWindow, public CGraphicListViewControlOwner {
public:
    explicit OwnerWindow(int width = 400, int height = 300);

    void PaintBackground(const QPoint& src, const QPoint& dst, int cx, int cy,
                         Controls::CPainterContext& dc) override;
    void OnListViewSort(CGraphicListViewControl* list, bool redraw) override;

    // What a person sees of the window and its controls.
    QImage Picture();
    // Shows the window and waits until it is exposed.
    void ShowExposed();

    struct Piece {
        QPoint src;
        QSize size;
    };
    std::vector<Piece> pieces;               // every background piece asked for
    std::vector<std::pair<int, bool>> sorts; // sort column and order at each sort
    struct Scroll {
        Platform::UINT message;
        Platform::WPARAM wParam;
        Platform::LPARAM lParam;
    };
    std::vector<Scroll> scrolls;
    QRegion painted; // the region of every paint since the last clear

protected:
    void paintEvent(QPaintEvent* event) override;
    bool ProcessWindowMessage(Platform::UINT message, Platform::WPARAM wParam,
                              Platform::LPARAM lParam, Platform::LRESULT& result) override;

private:
    Pictures m_pictures;
    CGraphicImage m_background;
};

// The bounding box of the pixels of that colour inside the area.
QRect FindColor(const QImage& image, QColor color, const QRect& area);

} // namespace GraphicTest
