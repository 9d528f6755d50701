#pragma once

#include "platform/ui/WindowCore.h"

#include <QCoreApplication>
#include <QEvent>
#include <QTimer>
#include <functional>
#include <string>
#include <vector>

namespace HistoryTest {

// A message box as the player saw it.
struct SeenBox {
    std::string text;
    std::string caption;
    unsigned type = 0;
};

// Answers every message box with OK and keeps what it said; hands every
// other modal window to onWindow, later from the loop that shows it, so
// that the window's own loop runs what onWindow does.
class ModalScript {
public:
    using WindowStep = std::function<void(const Platform::CModalView&)>;

    explicit ModalScript(WindowStep onWindow = {}) : m_onWindow(std::move(onWindow)) {
        Platform::CWindowCore::SetModalHook([this](const Platform::CModalView& view) {
            if (view.messageBox) {
                boxes.push_back({view.text, view.caption, view.type});
                if (onBox)
                    onBox();
                Later([handle = view.handle] { Platform::EndDialog(handle, Platform::IDOK); });
                if (afterBox)
                    Later(afterBox);
                return;
            }
            if (m_onWindow)
                Later([this, view] { m_onWindow(view); });
        });
    }
    ~ModalScript() { Platform::CWindowCore::SetModalHook({}); }
    ModalScript(const ModalScript&) = delete;
    ModalScript& operator=(const ModalScript&) = delete;

    static void Later(std::function<void()> step) { QTimer::singleShot(0, std::move(step)); }

    std::vector<SeenBox> boxes;
    // Runs when a box shows, before it is answered.
    std::function<void()> onBox;
    // Runs after each box was answered.
    std::function<void()> afterBox;

private:
    WindowStep m_onWindow;
};

// Deletes the windows that asked to be deleted later.
inline void RunDeferredDeletes() {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace HistoryTest
