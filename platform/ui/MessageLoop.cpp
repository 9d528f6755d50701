#include "platform/ui/MessageLoop.h"

#include "platform/core/ExceptionReport.h"
#include "platform/core/ThreadMessageQueue.h"
#include "platform/core/WaitCursorScope.h"
#include "platform/core/WindowSlot.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QCursor>
#include <QEvent>
#include <QEventLoop>
#include <QSocketNotifier>
#include <QThread>
#include <QWidget>
#include <algorithm>
#include <cstdint>
#include <stdexcept>
#include <sys/eventfd.h>
#include <unistd.h>

namespace Platform {

namespace {

CMessageLoop* g_current = nullptr;

// Posted messages handled per drain before Qt's own events get a turn.
constexpr int PostsPerDrain = 256;

} // namespace

class CMessageLoop::CKeyFilter : public QObject {
public:
    explicit CKeyFilter(CMessageLoop& loop) : m_loop(loop) {}
    bool eventFilter(QObject* receiver, QEvent* event) override {
        if (event->type() == QEvent::KeyPress)
            return m_loop.FilterKey(receiver, static_cast<QKeyEvent&>(*event));
        return false;
    }

private:
    CMessageLoop& m_loop;
};

int VirtualKeyFromQt(int key) {
    struct Entry {
        int qt;
        int vk;
    };
    static const Entry table[] = {
        {Qt::Key_Backspace, VK_BACK}, {Qt::Key_Tab, VK_TAB},         {Qt::Key_Backtab, VK_TAB},
        {Qt::Key_Return, VK_RETURN},  {Qt::Key_Enter, VK_RETURN},    {Qt::Key_Escape, VK_ESCAPE},
        {Qt::Key_Space, VK_SPACE},    {Qt::Key_Left, VK_LEFT},       {Qt::Key_Up, VK_UP},
        {Qt::Key_Right, VK_RIGHT},    {Qt::Key_Down, VK_DOWN},       {Qt::Key_Delete, VK_DELETE},
        {Qt::Key_Shift, VK_SHIFT},    {Qt::Key_Control, VK_CONTROL}, {Qt::Key_Alt, VK_MENU},
    };
    for (const auto& entry : table)
        if (entry.qt == key)
            return entry.vk;
    if ((key >= Qt::Key_0 && key <= Qt::Key_9) || (key >= Qt::Key_A && key <= Qt::Key_Z))
        return key; // Qt and the system share the ASCII codes here
    return 0;
}

CMessageLoop::CMessageLoop()
    : m_queue(CThreadMessageQueue::Current()), m_keyFilter(std::make_unique<CKeyFilter>(*this)) {
    if (g_current)
        throw std::logic_error("the user-interface thread has a message loop already");
    if (!qApp || QThread::currentThread() != qApp->thread())
        throw std::logic_error("the message loop is made on the thread of the QApplication");
    // Other threads wake the loop through an event counter that Qt watches in
    // every loop it runs, modal ones included: one write per burst, nothing
    // allocated, and nothing that Qt's own event queue could drop or merge.
    m_wakeFd = eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
    if (m_wakeFd < 0)
        throw std::runtime_error("cannot make the message loop's wake counter");
    m_wakeNotifier = std::make_unique<QSocketNotifier>(m_wakeFd, QSocketNotifier::Read);
    QObject::connect(m_wakeNotifier.get(), &QSocketNotifier::activated, m_wakeNotifier.get(),
                     [this] { Drain(); });
    g_current = this;
    // Windows come and go; only the quit message ends the program.
    QGuiApplication::setQuitOnLastWindowClosed(false);
    qApp->installEventFilter(m_keyFilter.get());
    QObject::connect(QThread::currentThread()->eventDispatcher(),
                     &QAbstractEventDispatcher::aboutToBlock, m_wakeNotifier.get(),
                     [this] { RunIdleHandlers(); });
    CWaitCursorScope::SetHooks([] { QApplication::setOverrideCursor(Qt::WaitCursor); },
                               [] { QApplication::restoreOverrideCursor(); });
    m_queue->SetWaker(this);
}

CMessageLoop::~CMessageLoop() {
    m_queue->SetWaker(nullptr);
    CWaitCursorScope::SetHooks(nullptr, nullptr);
    qApp->removeEventFilter(m_keyFilter.get());
    m_wakeNotifier.reset();
    ::close(m_wakeFd);
    g_current = nullptr;
}

CMessageLoop* CMessageLoop::Current() {
    return g_current;
}

void CMessageLoop::Wake() {
    if (m_wakePending.exchange(true))
        return;
    const std::uint64_t one = 1;
    [[maybe_unused]] auto written = ::write(m_wakeFd, &one, sizeof one);
}

void CMessageLoop::Drain() {
    // Cleared first: whatever arrives from now on wakes us again.
    std::uint64_t count = 0;
    [[maybe_unused]] auto read = ::read(m_wakeFd, &count, sizeof count);
    m_wakePending = false;
    // A handler that throws leaves the rest of the sends queued with no wake
    // to come: go on until none is left, or their senders would wait for ever.
    // (Qt must not see exceptions: what a handler lets out is reported.)
    for (bool more = true; more;)
        CallReportingExceptions([&] {
            m_queue->ServeSentMessages();
            more = false;
        });
    for (int handled = 0; handled < PostsPerDrain; ++handled) {
        CPostedMessage posted;
        if (!m_queue->TakePosted(posted))
            return;
        if (posted.window) {
            LRESULT ignored = 0;
            CallReportingExceptions([&] {
                posted.window->Deliver(posted.message, posted.wParam, posted.lParam, ignored);
            });
        } else if (posted.message == WM_QUIT) {
            m_quitTaken = true;
            m_exitCode = static_cast<int>(posted.wParam);
            if (m_mainLoop)
                m_mainLoop->exit(m_exitCode);
        }
    }
    Wake(); // more is queued: come back after Qt's own events
}

void CMessageLoop::PumpQueued() {
    while (m_queue->HasWork())
        Drain();
}

int CMessageLoop::Run() {
    if (m_mainLoop)
        throw std::logic_error("the main message loop is already running");
    if (!m_quitTaken) {
        QEventLoop loop;
        m_mainLoop = &loop;
        m_mainLevel = QThread::currentThread()->loopLevel() + 1;
        loop.exec();
        m_mainLoop = nullptr;
        m_mainLevel = -1;
    }
    m_quitTaken = false;
    return m_exitCode;
}

bool CMessageLoop::InNestedLoop() const {
    return m_mainLevel >= 0 && QThread::currentThread()->loopLevel() > m_mainLevel;
}

template <class T> static void AddOnce(std::vector<T*>& list, T* item) {
    if (item && std::find(list.begin(), list.end(), item) == list.end())
        list.push_back(item);
}

template <class T> static void Remove(std::vector<T*>& list, T* item) {
    list.erase(std::remove(list.begin(), list.end(), item), list.end());
}

void CMessageLoop::AddMessageFilter(IMessageFilter* filter) {
    AddOnce(m_filters, filter);
}
void CMessageLoop::RemoveMessageFilter(IMessageFilter* filter) {
    Remove(m_filters, filter);
}
void CMessageLoop::AddIdleHandler(IIdleHandler* handler) {
    AddOnce(m_idleHandlers, handler);
}
void CMessageLoop::RemoveIdleHandler(IIdleHandler* handler) {
    Remove(m_idleHandlers, handler);
}

void CMessageLoop::RunIdleHandlers() {
    if (m_inIdle)
        return; // an idle handler that runs a loop of its own
    m_inIdle = true;
    auto handlers = m_idleHandlers;
    for (auto it = handlers.rbegin(); it != handlers.rend(); ++it) {
        // Skip a handler that an earlier one removed.
        if (std::find(m_idleHandlers.begin(), m_idleHandlers.end(), *it) != m_idleHandlers.end())
            CallReportingExceptions([&] { (*it)->OnIdle(); });
    }
    m_inIdle = false;
}

bool CMessageLoop::FilterKey(QObject* receiver, QKeyEvent& event) {
    // A key press travels up to the parents when its widget ignores it; the
    // filters see it once, on its first receiver.
    auto* focus = QApplication::focusWidget();
    if (focus ? receiver != focus
              : !(receiver->isWidgetType() && static_cast<QWidget*>(receiver)->isWindow()))
        return false;
    CKeyMessage message{static_cast<QWidget*>(receiver), VirtualKeyFromQt(event.key()),
                        event.modifiers(), event.text()};
    auto filters = m_filters;
    bool consumed = false;
    for (auto it = filters.rbegin(); it != filters.rend() && !consumed; ++it) {
        if (std::find(m_filters.begin(), m_filters.end(), *it) != m_filters.end())
            CallReportingExceptions([&] { consumed = (*it)->PreTranslateMessage(message); });
    }
    return consumed;
}

} // namespace Platform
