#pragma once

#include "platform/core/WindowMessages.h"
#include "platform/ui/Window.h"
#include "skin/controls/ControlsBackground.h"
#include "skin/res/ResProvider.h"

#include <QColor>
#include <QEvent>
#include <QImage>
#include <QObject>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <utility>
#include <vector>

namespace ControlsTest {

// The colours of the frame rows the strips are made of, from the top.
inline const std::vector<QColor> RowColors = {QColor(200, 0, 0), QColor(0, 200, 0),
                                              QColor(0, 0, 200), QColor(200, 200, 0)};
inline constexpr int FrameWidth = 40;
inline constexpr int FrameHeight = 20;

// The background picture: red by column, green by row, blue 128.
QColor BackgroundAt(int x, int y);

// Counts the paint events of the objects it filters.
class PaintCounter : public QObject {
public:
    int Take() { return std::exchange(m_paints, 0); }

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        m_paints += event->type() == QEvent::Paint;
        return false;
    }

private:
    int m_paints = 0;
};

// A window that paints the background picture and records its commands.
class CTestWindow : public Platform::CWindow {
public:
    explicit CTestWindow(const Controls::CControlsBackground& background);

    struct Command {
        int id;
        int code;
    };
    std::vector<Command> commands;

protected:
    bool ProcessWindowMessage(Platform::UINT message, Platform::WPARAM wParam,
                              Platform::LPARAM lParam, Platform::LRESULT& result) override;
    void paintEvent(QPaintEvent* event) override;

private:
    const Controls::CControlsBackground& m_background;
};

// A shown window over the background, a provider over res.xml texts and
// PNG strips written to a folder of the test's own.
class ControlsTest : public testing::Test {
protected:
    ControlsTest();
    ~ControlsTest() override;

    // One frame a colour, stacked from the top, FrameWidth x FrameHeight each.
    std::string WriteStrip(const std::string& name, int rows) const;
    // A palette picture, which the image reader refuses.
    std::string WritePaletteStrip(const std::string& name) const;
    void WriteImage(const std::string& name, const QImage& image) const;
    // Loads a res.xml whose root holds the given nodes.
    void LoadRes(const std::string& nodes);

    // What the window shows now; pixel (x, y) of it.
    QImage Capture();
    QColor PixelAt(int x, int y) { return Capture().pixelColor(x, y); }

    std::filesystem::path folder;
    Res::CResProvider provider;
    Controls::CControlsBackground background;
    CTestWindow window{background};
};

// The node of a control: frames from file, box at (x, y) of w x h, and the
// extra elements (style, text, params).
std::string ControlNode(const std::string& name, const std::string& file, int x, int y, int w,
                        int h, const std::string& extra = "");

// The mouse moving to the point of the widget, as the widget sees it.
void MoveMouse(QWidget& widget, const QPoint& point);

// Channels within tolerance.
::testing::AssertionResult Near(const QColor& actual, const QColor& expected, int tolerance = 2);
// frame at alpha over the background's colour.
QColor Blend(const QColor& frame, const QColor& under, int alpha);

// The bounding box of the pixels darker than 60 in every channel.
QRect DarkPixels(const QImage& image, const QRect& area);

} // namespace ControlsTest
