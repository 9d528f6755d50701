#pragma once

#include "platform/ui/Window.h"
#include "skin/dialogs/PokerDlgT.h"
#include "skin/image/Image.h"

#include <QColor>
#include <QEventLoop>
#include <QIcon>
#include <QPixmap>
#include <QTest>
#include <QTimer>
#include <functional>
#include <vector>

namespace DialogsTest {

// The least a window's screen graphics offers: a background and two icons.
struct TestGraphics {
    Controls::CImage background;
    QIcon big;
    QIcon small;

    const Controls::CImage* GetBitmap() const {
        return background.HasBitmap() ? &background : nullptr;
    }
    const QIcon& GetBigIcon() const { return big; }
    const QIcon& GetSmallIcon() const { return small; }

    // An opaque background of that size: a vertical gradient from top to
    // bottom colour.
    void SetBackground(int width, int height, QColor top = QColor(20, 90, 50),
                       QColor bottom = QColor(5, 40, 20)) {
        background = Controls::CImage(false);
        background.Create(width, height);
        for (int y = 0; y < height; ++y) {
            const double t = height > 1 ? double(y) / (height - 1) : 0;
            const auto mix = [t](int a, int b) { return int(a + (b - a) * t + 0.5); };
            for (int x = 0; x < width; ++x) {
                auto* pixel = background.PixelAt(x, y);
                pixel[0] = std::uint8_t(mix(top.blue(), bottom.blue()));
                pixel[1] = std::uint8_t(mix(top.green(), bottom.green()));
                pixel[2] = std::uint8_t(mix(top.red(), bottom.red()));
                pixel[3] = 255;
            }
        }
    }
};

// An icon of one colour at that size.
inline QIcon SolidIcon(QColor colour, int size) {
    QPixmap pixmap(size, size);
    pixmap.fill(colour);
    return QIcon(pixmap);
}

// The colour in the middle of the icon at that size.
inline QRgb CentreOf(const QIcon& icon, int size) {
    const QImage image = icon.pixmap(size, size).toImage();
    return image.pixel(image.width() / 2, image.height() / 2);
}

// A small main window: an edit, a label and OK and Cancel buttons.
inline const CDialogResource& TestResource() {
    static const CDialogResource resource{
        1601,
        200,
        100,
        "Table",
        {
            {1001, DialogItemKind::Static, 7, 7, 60, 8, "Player:"},
            {1002, DialogItemKind::Edit, 70, 6, 120, 12, ""},
            {1003, DialogItemKind::Frame, 7, 30, 186, 40, ""},
            {Platform::IDOK, DialogItemKind::DefPushButton, 86, 80, 50, 14, "OK"},
            {Platform::IDCANCEL, DialogItemKind::PushButton, 142, 80, 50, 14, "Cancel"},
        }};
    return resource;
}

// A main window over the template that records what reaches its hooks.
class TestDialog : public CPokerDlgT<TestDialog, 1601> {
public:
    explicit TestDialog(TestGraphics* graphics = nullptr,
                        const CDialogResource& resource = TestResource())
        : CPokerDlgT(resource), m_graphics(graphics) {}

    void OnInitDialog(Platform::LPARAM) { InitPokerDialog(); }
    const TestGraphics* GetScreenGraphics() const { return m_graphics; }
    bool OnIdle() override { return false; }

    bool OnDialogKey(int key) {
        dialogKeys.push_back(key);
        return useDialogKeys;
    }
    int GetStatusBarHeight() const { return statusBarHeight; }
    void EndDialog(int code) override {
        endCodes.push_back(code);
        CPokerDlgT::EndDialog(code);
    }

    std::vector<int> dialogKeys;
    std::vector<int> endCodes;
    std::vector<Platform::WPARAM> passedCommands;
    bool useDialogKeys = true;
    int statusBarHeight = 0;

protected:
    bool ProcessWindowMessage(Platform::UINT message, Platform::WPARAM wParam,
                              Platform::LPARAM lParam, Platform::LRESULT& result) override {
        if (CPokerDlgT::ProcessWindowMessage(message, wParam, lParam, result))
            return true;
        if (message == Platform::WM_COMMAND)
            passedCommands.push_back(wParam);
        return false;
    }

private:
    TestGraphics* m_graphics;
};

// Lets Qt run a loop that waits, so the loop's idle handlers run.
inline void IdleTime() {
    QEventLoop loop;
    QTimer::singleShot(20, &loop, &QEventLoop::quit);
    loop.exec();
}

// Sets the modal hook for its lifetime.
struct HookScope {
    explicit HookScope(Platform::ModalHook hook) {
        Platform::CWindowCore::SetModalHook(std::move(hook));
    }
    ~HookScope() { Platform::CWindowCore::SetModalHook({}); }
};

} // namespace DialogsTest
