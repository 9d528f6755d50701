#pragma once

#include "platform/core/ManualClock.h"
#include "platform/ui/SystemClock.h"
#include "platform/ui/Window.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QEvent>
#include <QTest>
#include <functional>
#include <vector>

namespace BoxesTest {

// Sets the modal hook for its lifetime.
struct HookScope {
    explicit HookScope(Platform::ModalHook hook) {
        Platform::CWindowCore::SetModalHook(std::move(hook));
    }
    ~HookScope() { Platform::CWindowCore::SetModalHook({}); }
};

// The window layer's timers on a clock the test moves.
struct ClockScope {
    Platform::CManualClock clock;
    ClockScope() { Platform::SetClock(&clock); }
    ~ClockScope() { Platform::SetClock(nullptr); }
};

// Runs the deletions windows asked for.
inline void FlushDeletes() {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// A lobby-like owner that records every seat answer and may act inside its
// handler.
class AnswerOwner : public Platform::CWindow {
public:
    struct Answer {
        Platform::WPARAM wParam;
        Platform::LPARAM lParam;
    };

    AnswerOwner() {
        resize(400, 300);
        Create();
        show();
    }

    std::vector<Answer> answers;
    std::function<void()> onAnswer;

protected:
    bool ProcessWindowMessage(Platform::UINT message, Platform::WPARAM wParam,
                              Platform::LPARAM lParam, Platform::LRESULT& result) override {
        if (message != Platform::WM_TIMER_QUESTION_ANSWER)
            return false;
        answers.push_back({wParam, lParam});
        if (onAnswer)
            onAnswer();
        result = 0;
        return true;
    }
};

// The button of that id in the window.
inline QAbstractButton* Button(const QWidget& window, int id) {
    return qobject_cast<QAbstractButton*>(Platform::FindControl(window, id));
}

inline void Click(const QWidget& window, int id) {
    QTest::mouseClick(Button(window, id), Qt::LeftButton);
}

} // namespace BoxesTest
