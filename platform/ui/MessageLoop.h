#pragma once

#include "platform/core/IQueueWaker.h"

#include <QKeyEvent>
#include <QPointer>
#include <atomic>
#include <memory>
#include <vector>

class QEventLoop;
class QObject;
class QSocketNotifier;
class QWidget;

namespace Platform {

class CThreadMessageQueue;

// Work a window does when the loop has nothing else to do: called each time
// the user-interface thread's loop, at any level, is about to wait.
class IIdleHandler {
public:
    virtual bool OnIdle() = 0;

protected:
    ~IIdleHandler() = default;
};

// A key press on its way to its widget.
struct CKeyMessage {
    QWidget* target = nullptr; // the widget that has the keyboard focus
    int virtualKey = 0;        // the system's key code (VK_RETURN, VK_ESCAPE, VK_TAB, ...)
    Qt::KeyboardModifiers modifiers;
    QString text; // the characters the key types; empty for none
};

// Sees every key press before its widget does; true keeps it from the widget.
class IMessageFilter {
public:
    virtual bool PreTranslateMessage(const CKeyMessage& message) = 0;

protected:
    ~IMessageFilter() = default;
};

inline constexpr int VK_BACK = 0x08;
inline constexpr int VK_TAB = 0x09;
inline constexpr int VK_RETURN = 0x0D;
inline constexpr int VK_SHIFT = 0x10;
inline constexpr int VK_CONTROL = 0x11;
inline constexpr int VK_MENU = 0x12;
inline constexpr int VK_ESCAPE = 0x1B;
inline constexpr int VK_SPACE = 0x20;
inline constexpr int VK_LEFT = 0x25;
inline constexpr int VK_UP = 0x26;
inline constexpr int VK_RIGHT = 0x27;
inline constexpr int VK_DOWN = 0x28;
inline constexpr int VK_DELETE = 0x2E;

// The system's key code for a Qt key: letters and digits as their upper-case
// characters; 0 for keys that have none here.
int VirtualKeyFromQt(int qtKey);

// The user-interface thread's message loop over Qt's event loop. Made once,
// on the thread that made the QApplication, before any window; it serves the
// facility's posts and sends to that thread's windows inside every Qt loop
// (modal dialogs, message boxes and menus included), runs the idle handlers
// and the key filters, and ends Run on the quit message.
class CMessageLoop : public IQueueWaker {
public:
    CMessageLoop();
    ~CMessageLoop();
    CMessageLoop(const CMessageLoop&) = delete;
    CMessageLoop& operator=(const CMessageLoop&) = delete;

    // The loop of the user-interface thread; null before it is made.
    static CMessageLoop* Current();

    // Until the quit message; returns its exit code.
    int Run();

    // Handlers are called newest first; one may remove itself or another
    // while they run. Not owned.
    void AddMessageFilter(IMessageFilter* filter);
    void RemoveMessageFilter(IMessageFilter* filter);
    void AddIdleHandler(IIdleHandler* handler);
    void RemoveIdleHandler(IIdleHandler* handler);

    // True while a loop above Run's (a modal one) is running: idle work that
    // frees windows waits until it is false, because the code that opened the
    // modal loop may belong to such a window.
    bool InNestedLoop() const;

    // Handles sends and posts queued now; for tests and for code that must
    // let queued messages through without waiting.
    void PumpQueued();

    // IQueueWaker, any thread, with the queue's lock held.
    void Wake() override;

private:
    class CKeyFilter;

    void Drain();
    void RunIdleHandlers();
    bool FilterKey(QObject* receiver, QKeyEvent& event);

    std::shared_ptr<CThreadMessageQueue> m_queue;
    int m_wakeFd = -1;
    std::unique_ptr<QSocketNotifier> m_wakeNotifier;
    std::unique_ptr<CKeyFilter> m_keyFilter;
    std::atomic<bool> m_wakePending{false};
    std::vector<IMessageFilter*> m_filters;
    std::vector<IIdleHandler*> m_idleHandlers;
    bool m_inIdle = false;
    QPointer<QEventLoop> m_mainLoop;
    int m_mainLevel = -1;
    bool m_quitTaken = false;
    int m_exitCode = 0;
};

} // namespace Platform
