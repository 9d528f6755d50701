#include "platform/ui/WindowCore.h"

#include "platform/core/WindowMessaging.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDialog>
#include <QEventLoop>
#include <QMouseEvent>
#include <QTimer>
#include <QVariant>
#include <QWidget>
#include <algorithm>
#include <iostream>
#include <vector>

namespace Platform {

namespace {

// Asks a window to end its modal loop; handled by the window base itself.
constexpr UINT WM_END_DIALOG_REQUEST = 0xBFFF;

// The platform raises shorter timer intervals to this.
constexpr unsigned TimerFloorMs = 10;

const char* const CoreProperty = "platformWindowCore";

// Open modal windows, oldest first. User-interface thread only.
std::vector<CWindowCore*> g_modalStack;
ModalHook g_modalHook;

void Report(const char* what) {
    std::cerr << "unhandled exception in a window message handler: " << what << '\n';
}

} // namespace

CWindowCore::CWindowCore(QWidget& widget) : m_widget(widget) {
    m_widget.setProperty(CoreProperty, QVariant::fromValue(reinterpret_cast<quintptr>(this)));
}

CWindowCore::~CWindowCore() {
    *m_alive = false;
    g_modalStack.erase(std::remove(g_modalStack.begin(), g_modalStack.end(), this),
                       g_modalStack.end());
    if (m_modalLoop)
        m_modalLoop->exit(m_modalResult);
    m_registration.reset();
}

WindowHandle CWindowCore::Handle() const {
    return m_registration ? m_registration->Handle() : WindowHandle();
}

CWindowCore* CWindowCore::FromWidget(const QWidget* widget) {
    if (!widget)
        return nullptr;
    auto value = widget->property(CoreProperty);
    return value.isValid() ? reinterpret_cast<CWindowCore*>(value.value<quintptr>()) : nullptr;
}

bool CWindowCore::Create(QWidget* owner, bool asChild) {
    if (IsWindow())
        return true;
    if (asChild) {
        m_widget.setParent(owner);
    } else {
        auto flags = m_widget.windowFlags();
        if (!(flags & Qt::Window))
            flags |= Qt::Window;
        m_widget.setParent(owner ? owner->window() : nullptr, flags);
    }
    m_registration.emplace(*this);
    Dispatch(WM_INITDIALOG);
    return true;
}

void CWindowCore::DestroyWindow() {
    if (!IsWindow())
        return;
    m_registration.reset();
    for (auto& [id, timer] : m_timers)
        timer.release()->deleteLater();
    m_timers.clear();
    if (m_modalLoop)
        m_modalLoop->exit(m_modalResult);
    Dispatch(WM_DESTROY);
    m_widget.hide();
    OnFinalMessage(); // may delete this
}

int CWindowCore::RunModal(QWidget* owner) {
    if (m_modalLoop)
        return -1;
    Create(owner);
    // Only the owner's window waits; every other window goes on working.
    m_widget.setWindowModality(owner ? Qt::WindowModal : Qt::NonModal);
    QEventLoop loop;
    m_modalLoop = &loop;
    m_modalResult = 0;
    m_modalEnded = false;
    g_modalStack.push_back(this);
    auto alive = m_alive;
    m_widget.show();
    m_widget.raise();
    m_widget.activateWindow();
    if (g_modalHook) {
        CModalView view = ModalViewOf();
        QTimer::singleShot(0, &m_widget, [view] { NotifyModalStarted(view); });
    }
    const int code = loop.exec();
    if (!*alive)
        return code;
    m_modalLoop = nullptr;
    g_modalStack.erase(std::remove(g_modalStack.begin(), g_modalStack.end(), this),
                       g_modalStack.end());
    DestroyWindow();
    return code;
}

CModalView CWindowCore::ModalViewOf() const {
    CModalView view;
    view.handle = Handle();
    view.widget = &m_widget;
    view.caption = m_widget.windowTitle().toStdString();
    return view;
}

void CWindowCore::EndDialog(int code) {
    // Hidden at once, so the owner is free again even while a newer modal
    // loop still runs on top of this one.
    m_widget.hide();
    if (m_modalLoop && !m_modalEnded) {
        // The first answer counts.
        m_modalEnded = true;
        m_modalResult = code;
        m_modalLoop->exit(code);
    }
}

bool CWindowCore::SetTimer(std::uintptr_t id, unsigned milliseconds) {
    if (!IsWindow())
        return false;
    auto& timer = m_timers[id];
    if (!timer) {
        timer = std::make_unique<QTimer>();
        timer->setTimerType(Qt::PreciseTimer);
        QObject::connect(timer.get(), &QTimer::timeout, &m_widget,
                         [this, id] { Dispatch(WM_TIMER, id); });
    }
    timer->start(static_cast<int>(std::max(milliseconds, TimerFloorMs)));
    return true;
}

bool CWindowCore::KillTimer(std::uintptr_t id) {
    auto it = m_timers.find(id);
    if (it == m_timers.end())
        return false;
    // The timer may be the one whose signal is running now.
    it->second->stop();
    it->second.release()->deleteLater();
    m_timers.erase(it);
    return true;
}

void CWindowCore::BindCommand(QAbstractButton& button, int id) {
    QObject::connect(&button, &QAbstractButton::clicked, &m_widget, [this, id] {
        Dispatch(WM_COMMAND, MakeWParam(static_cast<std::uint16_t>(id), BN_CLICKED));
    });
}

void CWindowCore::BindCommand(QAction& action, int id) {
    QObject::connect(&action, &QAction::triggered, &m_widget, [this, id] {
        Dispatch(WM_COMMAND, MakeWParam(static_cast<std::uint16_t>(id), 0));
    });
}

LRESULT CWindowCore::Dispatch(UINT message, WPARAM wParam, LPARAM lParam) {
    try {
        return Procedure(message, wParam, lParam);
    } catch (const std::exception& e) {
        Report(e.what());
    } catch (...) {
        Report("unknown exception");
    }
    return 0;
}

LRESULT CWindowCore::OnWindowMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    return Dispatch(message, wParam, lParam);
}

LRESULT CWindowCore::Procedure(UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_END_DIALOG_REQUEST) {
        EndDialog(static_cast<int>(wParam));
        return 1;
    }
    LRESULT result = 0;
    if (ProcessWindowMessage(message, wParam, lParam, result))
        return result;
    return DefWindowProc(message, wParam, lParam);
}

bool CWindowCore::ProcessWindowMessage(UINT, WPARAM, LPARAM, LRESULT&) {
    return false;
}

LRESULT CWindowCore::DefWindowProc(UINT message, WPARAM wParam, LPARAM) {
    if (message == WM_SYSCOMMAND && (wParam & 0xFFF0) == SC_CLOSE)
        return Procedure(WM_CLOSE, 0, 0);
    if (message == WM_CLOSE) {
        if (qobject_cast<QDialog*>(&m_widget))
            return Procedure(WM_COMMAND, MakeWParam(IDCANCEL, BN_CLICKED), 0);
        DestroyWindow();
    }
    return 0;
}

void CWindowCore::OnCloseEvent(QCloseEvent& event) {
    // Qt never closes the window by itself: the window procedure decides.
    event.ignore();
    if (IsWindow())
        Dispatch(WM_SYSCOMMAND, SC_CLOSE);
}

bool CWindowCore::OnMousePress(QMouseEvent& event) {
    if (!m_dragByBackground || event.button() != Qt::LeftButton || !m_widget.isWindow())
        return false;
    m_dragOffset = event.globalPosition().toPoint() - m_widget.frameGeometry().topLeft();
    return true;
}

bool CWindowCore::OnMouseMove(QMouseEvent& event) {
    if (!m_dragOffset || !(event.buttons() & Qt::LeftButton))
        return false;
    m_widget.move(event.globalPosition().toPoint() - *m_dragOffset);
    return true;
}

bool CWindowCore::OnMouseRelease(QMouseEvent& event) {
    if (!m_dragOffset || event.button() != Qt::LeftButton)
        return false;
    m_dragOffset.reset();
    return true;
}

void CWindowCore::SetModalHook(ModalHook hook) {
    g_modalHook = std::move(hook);
}

void CWindowCore::NotifyModalStarted(const CModalView& view) {
    if (g_modalHook && Platform::IsWindow(view.handle))
        g_modalHook(view);
}

void EndDialog(WindowHandle window, int code) {
    SendMessage(window, WM_END_DIALOG_REQUEST, static_cast<WPARAM>(code));
}

WindowHandle GetActiveWindow() {
    if (!g_modalStack.empty())
        return g_modalStack.back()->Handle();
    if (auto* core = CWindowCore::FromWidget(QApplication::activeWindow()))
        return core->Handle();
    return {};
}

} // namespace Platform
