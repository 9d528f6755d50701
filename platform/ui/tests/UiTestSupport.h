#pragma once

#include "platform/ui/Window.h"

#include <QApplication>
#include <QPushButton>
#include <QTest>
#include <functional>
#include <string>
#include <vector>

namespace UiTest {

// A window that records what reaches its procedure and lets the test answer.
class RecordingWindow : public Platform::CWindow {
public:
    using Handler =
        std::function<bool(Platform::UINT, Platform::WPARAM, Platform::LPARAM, Platform::LRESULT&)>;
    struct Seen {
        Platform::UINT message;
        Platform::WPARAM wParam;
        Platform::LPARAM lParam;
    };

    explicit RecordingWindow(Handler handler = {}) : m_handler(std::move(handler)) {
        resize(200, 120);
    }

    std::vector<Seen> seen;
    int finalMessages = 0;

    int Count(Platform::UINT message) const {
        int count = 0;
        for (const auto& s : seen)
            count += s.message == message;
        return count;
    }

protected:
    bool ProcessWindowMessage(Platform::UINT message, Platform::WPARAM wParam,
                              Platform::LPARAM lParam, Platform::LRESULT& result) override {
        seen.push_back({message, wParam, lParam});
        return m_handler && m_handler(message, wParam, lParam, result);
    }
    void OnFinalMessage() override { ++finalMessages; }

private:
    Handler m_handler;
};

// A window with one button bound to a command, to see whether clicks get
// through while a modal window is open.
class ClickableWindow : public RecordingWindow {
public:
    explicit ClickableWindow(QWidget* owner = nullptr) {
        button = new QPushButton("Go", this);
        button->setGeometry(10, 10, 80, 30);
        Create(owner);
        BindCommand(*button, 100);
        show();
    }
    // A click that goes through the window system, as a person's would.
    void ClickButton() {
        QTest::mouseClick(windowHandle(), Qt::LeftButton, {}, button->geometry().center());
    }
    int Clicks() const {
        int clicks = 0;
        for (const auto& s : seen)
            clicks += s.message == Platform::WM_COMMAND && Platform::LoWord(s.wParam) == 100;
        return clicks;
    }
    QPushButton* button;
};

// Sets the modal hook for its lifetime.
struct HookScope {
    explicit HookScope(Platform::ModalHook hook) {
        Platform::CWindowCore::SetModalHook(std::move(hook));
    }
    ~HookScope() { Platform::CWindowCore::SetModalHook({}); }
};

// Where a test writes a picture of a window: the build folder, one file per
// platform, since the offscreen and the X server runs may write at once.
inline std::string PicturePath(const std::string& name) {
    return std::string(TEST_OUTPUT_DIR) + "/" + name + "-" +
           QGuiApplication::platformName().toStdString() + ".png";
}

// Lets Qt run until the condition holds; false after the time-out.
inline bool WaitFor(const std::function<bool()>& condition, int milliseconds = 5000) {
    return QTest::qWaitFor(condition, milliseconds);
}

} // namespace UiTest

// Qt's own worker threads (painting and image work on large areas, sound
// loading) meet in Qt's uninstrumented futex locks, which ThreadSanitizer
// cannot see, so it reports races inside Qt. Tests that start such threads
// without any thread of the project's are left to the other builds.
#if defined(__SANITIZE_THREAD__)
#define UI_TEST_THREAD_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(thread_sanitizer)
#define UI_TEST_THREAD_SANITIZER 1
#endif
#endif
#ifdef UI_TEST_THREAD_SANITIZER
#define SKIP_UNDER_THREAD_SANITIZER()                                                              \
    GTEST_SKIP() << "Qt's worker threads synchronise out of ThreadSanitizer's sight"
#else
#define SKIP_UNDER_THREAD_SANITIZER() static_cast<void>(0)
#endif
