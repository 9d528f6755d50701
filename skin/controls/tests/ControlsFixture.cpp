/*
 * Gives the control tests a shown window over a known background, a resource provider, and helpers
 * that write strips and compare pixels. The constructor makes a temporary folder, writes and loads
 * the background, then shows the window, and the destructor removes the folder. Tests write
 * pictures and a res.xml there, load controls from them and read colours from a capture.
 * Background and frames have computable colours, so an expected pixel can be worked out without a
 * reference picture.
 */
#include "skin/controls/tests/ControlsFixture.h"

#include "platform/ui/Screenshot.h"
#include "skin/PainterContext.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QTest>
#include <cstdlib>
#include <fstream>
#include <stdexcept>

namespace ControlsTest {

namespace {

// The window gets the same size as the picture, so each point of it has a background colour that
// BackgroundAt can tell.
constexpr int BackgroundWidth = 320;
constexpr int BackgroundHeight = 200;

} // namespace

QColor BackgroundAt(int x, int y) {
    // The remainder keeps the channel in range, as the picture is wider than 256: x = 300 gives
    // red 44.
    return QColor(x % 256, y % 256, 128);
}

// Only a reference is kept, so the background must outlive the window. The fixture declares it
// first for that reason.
CTestWindow::CTestWindow(const Controls::CControlsBackground& background)
    : m_background(background) {}

bool CTestWindow::ProcessWindowMessage(Platform::UINT message, Platform::WPARAM wParam,
                                       Platform::LPARAM, Platform::LRESULT&) {
    // WM_COMMAND carries the control's id in the low word of wParam and the notification code in
    // the high word. The message is recorded but still reported as not handled.
    if (message == Platform::WM_COMMAND)
        commands.push_back({Platform::LoWord(wParam), Platform::HiWord(wParam)});
    return false;
}

void CTestWindow::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    Controls::CPainterContext dc(painter);
    m_background.OnEraseBkgnd(dc);
}

ControlsTest::ControlsTest() {
    // mkdtemp needs the six X at the end and overwrites them in place, so the folder's name is
    // read from the same string afterwards.
    std::string pattern =
        (std::filesystem::temp_directory_path() / "controls-test-XXXXXX").string();
    if (!mkdtemp(pattern.data()))
        throw std::runtime_error("cannot make a temporary folder");
    folder = pattern;
    provider.Initialize();

    QImage picture(BackgroundWidth, BackgroundHeight, QImage::Format_RGB32);
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            picture.setPixelColor(x, y, BackgroundAt(x, y));
    WriteImage("background.png", picture);
    background.Picture().LoadPng((folder / "background.png").string());

    window.Create();
    window.resize(BackgroundWidth, BackgroundHeight);
    window.show();
    // Captures are only meaningful once the window is on the screen, so construction waits for
    // that.
    if (!QTest::qWaitForWindowExposed(&window))
        throw std::runtime_error("the test window is not shown");
}

ControlsTest::~ControlsTest() {
    // The overload with an error code does not throw, which matters in a destructor: a folder that
    // cannot be removed must not end the test run.
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
}

void ControlsTest::WriteImage(const std::string& name, const QImage& image) const {
    if (!image.save(QString::fromStdString((folder / name).string()), "PNG"))
        throw std::runtime_error("cannot write " + name);
}

std::string ControlsTest::WriteStrip(const std::string& name, int rows) const {
    QImage strip(FrameWidth, FrameHeight * rows, QImage::Format_ARGB32);
    for (int row = 0; row < rows; ++row)
        for (int y = 0; y < FrameHeight; ++y)
            for (int x = 0; x < FrameWidth; ++x)
                strip.setPixelColor(x, row * FrameHeight + y,
                                    RowColors[static_cast<std::size_t>(row % 4)]);
    // Colours repeat after four rows, as the index is row % 4.
    WriteImage(name, strip);
    return name;
}

std::string ControlsTest::WritePaletteStrip(const std::string& name) const {
    // An indexed image with a colour table is saved as a palette PNG. All pixels use entry 0, the
    // only one.
    QImage strip(FrameWidth, FrameHeight * 2, QImage::Format_Indexed8);
    strip.setColorTable({qRgb(10, 20, 30)});
    strip.fill(0);
    WriteImage(name, strip);
    return name;
}

void ControlsTest::LoadRes(const std::string& nodes) {
    const auto path = folder / "res.xml";
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before the provider reads it.
    std::ofstream(path) << "<res-set name=\"root\">" << nodes << "</res-set>";
    provider.Load(path.string());
}

QImage ControlsTest::Capture() {
    return Platform::CaptureWindow(window);
}

std::string ControlNode(const std::string& name, const std::string& file, int x, int y, int w,
                        int h, const std::string& extra) {
    // Nothing is escaped, so the arguments must already be valid XML, and extra is inserted as
    // whole elements.
    return "<res name=\"" + name + "\"><file src=\"" + file + "\"/><pos x=\"" + std::to_string(x) +
           "\" y=\"" + std::to_string(y) + "\" w=\"" + std::to_string(w) + "\" h=\"" +
           std::to_string(h) + "\"/>" + extra + "</res>";
}

void MoveMouse(QWidget& widget, const QPoint& point) {
    // Sent straight to the widget and handled before the call returns, so the position of the real
    // pointer does not matter.
    QMouseEvent move(QEvent::MouseMove, point, widget.mapToGlobal(point), Qt::NoButton,
                     Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(&widget, &move);
}

::testing::AssertionResult Near(const QColor& actual, const QColor& expected, int tolerance) {
    // Alpha is not compared. The tolerance absorbs the rounding of blending.
    const bool near = std::abs(actual.red() - expected.red()) <= tolerance &&
                      std::abs(actual.green() - expected.green()) <= tolerance &&
                      std::abs(actual.blue() - expected.blue()) <= tolerance;
    if (near)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "(" << actual.red() << ", " << actual.green() << ", " << actual.blue()
           << ") is not near (" << expected.red() << ", " << expected.green() << ", "
           << expected.blue() << ")";
}

QColor Blend(const QColor& frame, const QColor& under, int alpha) {
    const auto mix = [alpha](int top, int bottom) {
        // Integer division rounds down: 200 over 22 at alpha 153 gives 32844 / 255 = 128. Alpha
        // 255 returns the frame's colour unchanged.
        return (top * alpha + bottom * (255 - alpha)) / 255;
    };
    return QColor(mix(frame.red(), under.red()), mix(frame.green(), under.green()),
                  mix(frame.blue(), under.blue()));
}

QRect DarkPixels(const QImage& image, const QRect& area) {
    QRect box;
    // QRect's right and bottom are the last pixels inside, hence <=. Uniting with the initial null
    // rectangle yields the pixel itself, and with no dark pixel the null rectangle is returned.
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x) {
            const QColor c = image.pixelColor(x, y);
            if (c.red() < 60 && c.green() < 60 && c.blue() < 60)
                box |= QRect(x, y, 1, 1);
        }
    return box;
}

} // namespace ControlsTest
