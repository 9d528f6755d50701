/*
 * Gives Qt widgets the life and message flow of the platform's windows. Create registers a handle
 * and sends the creation messages; after that, close requests, timers and commands pass through
 * Dispatch to Procedure, which asks ProcessWindowMessage first and falls back to DefWindowProc.
 * RunModal runs a nested event loop and puts the window on a shared modal stack, which the
 * application-wide filter reads to hold input back from owners. Handlers may delete the window, so
 * code that continues after one first copies m_alive and tests it before touching members.
 */
#include "platform/ui/WindowCore.h"

#include "platform/core/ExceptionReport.h"
#include "platform/core/WindowMessaging.h"
#include "platform/ui/SystemClock.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDialog>
#include <QEventLoop>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>
#include <QTimer>
#include <QVariant>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <vector>

namespace Platform {

namespace {

// Asks a window to end its modal loop; handled by the window base itself.
constexpr UINT WM_END_DIALOG_REQUEST = 0xBFFF;

// The platform raises shorter timer intervals to this.
constexpr unsigned TimerFloorMs = 10;

// Holds the address of the widget's CWindowCore as an integer, so that FromWidget can get from a
// plain QWidget to its window object.
const char* const CoreProperty = "platformWindowCore";
const char* const ControlIdProperty = "platformControlId";

// Every window object of this layer, and the open modal windows, oldest
// first. User-interface thread only.
std::vector<CWindowCore*> g_windows;
std::vector<CWindowCore*> g_modalStack;
ModalHook g_modalHook;

void Erase(std::vector<CWindowCore*>& list, CWindowCore* core) {
    list.erase(std::remove(list.begin(), list.end(), core), list.end());
}

// Input that a blocked window does not get. Paint, resize and the rest go on,
// so a blocked table still shows what its connection tells it.
bool IsInput(const QEvent& event) {
    switch (event.type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::Wheel:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::Shortcut:
    case QEvent::ContextMenu:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
        return true;
    case QEvent::Close:
        return event.spontaneous(); // the close box; code may still close it
    default:
        return false;
    }
}

// Qt delivers a shortcut's event to the QShortcut object, which is no widget, so its window is
// found through its parent. Receivers of other kinds give null and are never blocked.
QWidget* WindowOf(QObject* receiver) {
    if (receiver->isWidgetType())
        return static_cast<QWidget*>(receiver)->window();
    if (auto* shortcut = qobject_cast<QShortcut*>(receiver))
        if (auto* parent = qobject_cast<QWidget*>(shortcut->parent()))
            return parent->window();
    return nullptr;
}

} // namespace

// Keeps input from the windows that own an open modal window. Qt's own window
// modality is not used: it also blocks the owner's owner (through the chain
// of transient parents), and a box on one table must leave the lobby free.
class CModalBlocker : public QObject {
public:
    // Once per application; the filter goes with it.
    static void Install() {
        // The pointer clears itself when the application deletes the filter, so a later
        // application object gets a new one.
        static QPointer<CModalBlocker> blocker;
        if (blocker || !qApp)
            return;
        blocker = new CModalBlocker(qApp);
        qApp->installEventFilter(blocker);
    }

    explicit CModalBlocker(QObject* application) : QObject(application) {}

    static CWindowCore* BlockerOf(const QWidget& window) {
        // Only the direct owner matches, so the owner's owner stays free. A dialog that has ended
        // no longer counts, even while its entry is still on the stack under a newer loop.
        for (auto it = g_modalStack.rbegin(); it != g_modalStack.rend(); ++it)
            if ((*it)->BlocksItsOwner() && (*it)->m_owner == &window)
                return *it;
        return nullptr;
    }

    bool eventFilter(QObject* receiver, QEvent* event) override {
        if (g_modalStack.empty() || !IsInput(*event))
            return false;
        auto* window = WindowOf(receiver);
        auto* blocker = window ? BlockerOf(*window) : nullptr;
        if (!blocker)
            return false;
        if (event->type() == QEvent::MouseButtonPress) {
            // As on the platform: a click on the owner brings its box forward.
            blocker->m_widget.raise();
            blocker->m_widget.activateWindow();
        }
        // Returning true stops the event here, before the blocked widget sees it.
        return true;
    }
};

CWindowCore::CWindowCore(QWidget& widget) : m_widget(widget) {
    m_widget.setProperty(CoreProperty, QVariant::fromValue(reinterpret_cast<quintptr>(this)));
    g_windows.push_back(this);
}

// The flag is cleared first, so callers still on the stack, such as RunModal, learn that their
// members are gone. A running modal loop is told to exit, and the stack entry is removed here
// because RunModal will no longer do it. WM_DESTROY is not sent for this window: overrides of the
// derived class can't be reached from a base destructor.
CWindowCore::~CWindowCore() {
    *m_alive = false;
    QObject::disconnect(m_ownerWatch);
    Erase(g_windows, this);
    Erase(g_modalStack, this);
    DestroyOwnedWindows();
    StopTimers();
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

// A window that already exists is left as it is and keeps its owner. Creation fails when WM_CREATE
// returns -1, or when either creation message destroys the window.
bool CWindowCore::Create(QWidget* owner, bool asChild) {
    if (IsWindow())
        return true;
    if (asChild)
        m_widget.setParent(owner);
    else
        MakeTopLevel(owner);
    // Registration comes before WM_CREATE so that handlers can already use the handle. The copy in
    // m_timerWindow outlives the registration: DestroyWindow drops the handle before StopTimers,
    // which still needs the same keys to find the timers.
    m_registration.emplace(*this);
    m_timerWindow = Handle();
    auto alive = m_alive;
    if (Dispatch(WM_CREATE) == -1) {
        if (*alive)
            DestroyWindow(); // may delete this
        return false;
    }
    if (!*alive)
        return false;
    Dispatch(WM_INITDIALOG);
    return *alive && IsWindow();
}

void CWindowCore::MakeTopLevel(QWidget* owner) {
    QWidget* top = owner ? owner->window() : nullptr;
    auto flags = m_widget.windowFlags();
    if (!(flags & Qt::Window))
        flags |= Qt::Window;
    // Only when something changes: setting flags again remakes the window.
    if (m_widget.parentWidget() || flags != m_widget.windowFlags())
        m_widget.setParent(nullptr, flags);
    // The watch on a former owner is dropped first, or the destruction of that owner would still
    // destroy this window.
    QObject::disconnect(m_ownerWatch);
    m_owner = top;
    if (!top)
        return;
    // The window system keeps an owned window above its owner and with it;
    // Qt keeps the two apart otherwise.
    top->winId();
    m_widget.winId();
    m_widget.windowHandle()->setTransientParent(top->windowHandle());
    m_ownerWatch = QObject::connect(top, &QObject::destroyed, &m_widget, [this] {
        // The owner is forgotten first, because it is already being destroyed and must not be
        // reached from the teardown below.
        m_owner = nullptr;
        DestroyWindow();
    });
}

void CWindowCore::DestroyOwnedWindows() {
    // Owned windows may delete themselves, and each other, as they go.
    std::vector<std::pair<CWindowCore*, std::shared_ptr<bool>>> owned;
    // Collected before any is destroyed, because destroying a window can change g_windows. Each
    // flag is shared with its window and can be read after that window is gone.
    for (auto* core : g_windows)
        if (core != this && core->m_owner == &m_widget)
            owned.emplace_back(core, core->m_alive);
    for (auto& [core, alive] : owned)
        if (*alive)
            core->DestroyWindow();
}

// Owned windows go first, and their handlers may destroy this one too, hence the second check. By
// the time WM_DESTROY is handled, Handle() is empty and the timers are stopped. OnFinalMessage
// comes last because no member may be touched after it.
void CWindowCore::DestroyWindow() {
    if (!IsWindow())
        return;
    auto alive = m_alive;
    DestroyOwnedWindows();
    if (!*alive || !IsWindow())
        return;
    m_registration.reset();
    StopTimers();
    if (m_modalLoop)
        m_modalLoop->exit(m_modalResult);
    Dispatch(WM_DESTROY);
    m_widget.hide();
    OnFinalMessage(); // may delete this
}

void CWindowCore::CenterWindow() {
    const QScreen* screen = m_owner ? m_owner->screen() : m_widget.screen();
    if (!screen)
        return;
    const QRect area = screen->availableGeometry();
    const QRect around = m_owner ? m_owner->frameGeometry() : area;
    const QSize size = m_widget.frameGeometry().size();
    QPoint topLeft = around.center() - QPoint(size.width() / 2, size.height() / 2);
    // Keeps the window inside the available area. With left 0, right 1919 and a width of 400, x is
    // held between 0 and 1520. For a width of 2000 the upper bound would be -80, so max() raises
    // it to 0: the left edge stays on the screen and clamp gets a valid range.
    topLeft.setX(std::clamp(topLeft.x(), area.left(),
                            std::max(area.left(), area.right() + 1 - size.width())));
    topLeft.setY(std::clamp(topLeft.y(), area.top(),
                            std::max(area.top(), area.bottom() + 1 - size.height())));
    m_widget.move(topLeft);
}

// Returns the code given to EndDialog, or -1 when the window is already modal, can't be created or
// is deleted during creation. A window destroyed without EndDialog while the loop runs gives 0,
// the initial m_modalResult.
int CWindowCore::RunModal(QWidget* owner) {
    if (m_modalLoop || m_modalStarting)
        return -1;
    m_modalResult = 0;
    m_modalEnded = false;
    // Lets EndDialog record an answer from WM_CREATE or WM_INITDIALOG, when there is no loop to
    // exit yet.
    m_modalStarting = true;
    auto alive = m_alive;
    const bool created = Create(owner);
    if (!*alive)
        return -1;
    m_modalStarting = false;
    if (!created)
        return -1;
    if (m_modalEnded) {
        // Ended while it was being made: never shown.
        const int code = m_modalResult;
        // The code was copied first because this call may delete the object.
        DestroyWindow();
        return code;
    }
    CModalBlocker::Install();
    // Qt's modality stays off: the blocker keeps input from the owner alone.
    m_widget.setWindowModality(Qt::NonModal);
    QEventLoop loop;
    m_modalLoop = &loop;
    // On the stack before it is shown, so the owner is already blocked when the window appears.
    g_modalStack.push_back(this);
    m_widget.show();
    m_widget.raise();
    m_widget.activateWindow();
    if (g_modalHook)
        NotifyModalStarted(ModalViewOf());
    const int code = loop.exec();
    // The destructor has already taken the entry off the stack, so only the local code is used.
    if (!*alive)
        return code;
    // The loop is a local variable, so the pointer must be cleared before this method returns. It
    // also keeps DestroyWindow from calling exit on a loop that has finished.
    m_modalLoop = nullptr;
    Erase(g_modalStack, this);
    DestroyWindow();
    return code;
}

bool CWindowCore::BlocksItsOwner() const {
    return m_modalLoop && !m_modalEnded && m_owner;
}

CModalView CWindowCore::ModalViewOf() const {
    CModalView view;
    view.handle = Handle();
    view.widget = &m_widget;
    view.caption = m_widget.windowTitle().toStdString();
    return view;
}

// Does not destroy the window: RunModal does that once its loop returns. On a window that is not
// modal it only hides.
void CWindowCore::EndDialog(int code) {
    // Hidden at once, so the owner is free again even while a newer modal
    // loop still runs on top of this one.
    m_widget.hide();
    if ((m_modalLoop || m_modalStarting) && !m_modalEnded) {
        // The first answer counts.
        m_modalEnded = true;
        m_modalResult = code;
        if (m_modalLoop)
            m_modalLoop->exit(code);
    }
}

// An id already in use is passed to StartTimer again under the same key. Intervals below the floor
// are raised, so 3 becomes 10.
bool CWindowCore::SetTimer(std::uintptr_t id, unsigned milliseconds, TimerPrecision precision) {
    if (!IsWindow())
        return false;
    // A test may change the clock between windows; a window's timers stay
    // on the one they were started on until they stop.
    if (m_timers.empty())
        m_timerClock = &Clock();
    m_timers.insert(id);
    m_timerClock->StartTimer({m_timerWindow, id}, std::max(milliseconds, TimerFloorMs), precision,
                             [this, id] { Dispatch(WM_TIMER, id); });
    return true;
}

bool CWindowCore::KillTimer(std::uintptr_t id) {
    if (!m_timers.erase(id))
        return false;
    m_timerClock->StopTimer({m_timerWindow, id});
    return true;
}

void CWindowCore::StopTimers() {
    for (auto id : m_timers)
        m_timerClock->StopTimer({m_timerWindow, id});
    m_timers.clear();
}

// With the widget as the connection's context, Qt drops the connection when the widget is
// destroyed. Command ids are cut to 16 bits to fit the low word.
void CWindowCore::BindCommand(QAbstractButton& button, int id) {
    QObject::connect(&button, &QAbstractButton::clicked, &m_widget, [this, id] {
        Dispatch(WM_COMMAND, MakeWParam(static_cast<std::uint16_t>(id), BN_CLICKED));
    });
}

void CWindowCore::BindCommand(QAction& action, int id) {
    QObject::connect(&action, &QAction::triggered, &m_widget, [this, id] {
        // Code 0 marks a menu command, where a button sends BN_CLICKED and a shortcut sends
        // AcceleratorCode.
        Dispatch(WM_COMMAND, MakeWParam(static_cast<std::uint16_t>(id), 0));
    });
}

// Replaces the whole table. When a key occurs twice, the first entry wins.
void CWindowCore::SetAccelerators(const std::vector<CAccelerator>& table) {
    for (auto& shortcut : m_accelerators)
        delete shortcut.data();
    m_accelerators.clear();
    std::vector<QKeySequence> taken;
    for (const auto& entry : table) {
        // Two shortcuts on one key would both stay silent in Qt.
        if (std::find(taken.begin(), taken.end(), entry.key) != taken.end())
            continue;
        taken.push_back(entry.key);
        auto* shortcut = new QShortcut(entry.key, &m_widget);
        shortcut->setContext(Qt::WindowShortcut);
        const auto command = entry.command;
        QObject::connect(shortcut, &QShortcut::activated, &m_widget, [this, command] {
            // The block applies to top-level windows, so a child window asks about the window it
            // sits in.
            if (!IsWindowBlocked(*m_widget.window()))
                Dispatch(WM_COMMAND, MakeWParam(command, AcceleratorCode));
        });
        m_accelerators.emplace_back(shortcut);
    }
}

LRESULT CWindowCore::Dispatch(UINT message, WPARAM wParam, LPARAM lParam) {
    LRESULT result = 0;
    // The result starts at 0, which is what the sender gets if Procedure throws and the wrapper
    // returns.
    CallReportingExceptions([&] { result = Procedure(message, wParam, lParam); });
    return result;
}

LRESULT CWindowCore::OnWindowMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    return Dispatch(message, wParam, lParam);
}

LRESULT CWindowCore::Procedure(UINT message, WPARAM wParam, LPARAM lParam) {
    // Handled ahead of ProcessWindowMessage, so a message map can't swallow the request. The 1
    // tells the sender it was handled.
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
    // The low four bits are masked off before the comparison, so they don't affect which command
    // is recognised.
    if (message == WM_SYSCOMMAND && (wParam & 0xFFF0) == SC_CLOSE)
        return Procedure(WM_CLOSE, 0, 0);
    // A dialog turns the request into IDCANCEL and stays open unless its handler ends it. Other
    // windows are destroyed, which may delete this object, so no member is used afterwards.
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
    // The grab point relative to the frame: a press at (130, 70) on a window at (100, 50) stores
    // (30, 20), and moving to (200, 100) then places the window at (170, 80).
    m_dragOffset = event.globalPosition().toPoint() - m_widget.frameGeometry().topLeft();
    return true;
}

bool CWindowCore::OnMouseMove(QMouseEvent& event) {
    // Checks the held buttons, because a move event has no button of its own. Without the left
    // button the move goes to the base class.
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
    if (!g_modalHook)
        return;
    QPointer<QWidget> widget = view.widget;
    // Waits for the event loop, so a hook set off by RunModal runs inside the modal loop and can
    // end it. By then the window may have closed or the hook changed, so both are checked again.
    // An empty handle is accepted, and then only the widget's visibility counts.
    QTimer::singleShot(0, widget, [view, widget] {
        const bool open = widget && widget->isVisible() &&
                          (view.handle.IsNull() || Platform::IsWindow(view.handle));
        if (g_modalHook && open)
            g_modalHook(view);
    });
}

void EndDialog(WindowHandle window, int code) {
    SendMessage(window, WM_END_DIALOG_REQUEST, static_cast<WPARAM>(code));
}

// The newest modal window takes precedence over the one Qt considers active. A window without a
// CWindowCore gives an empty handle.
WindowHandle GetActiveWindow() {
    if (!g_modalStack.empty())
        return g_modalStack.back()->Handle();
    if (auto* core = CWindowCore::FromWidget(QApplication::activeWindow()))
        return core->Handle();
    return {};
}

QWidget* GetActiveWindowWidget() {
    if (!g_modalStack.empty())
        return &g_modalStack.back()->Widget();
    QWidget* active = QApplication::activeWindow();
    return CWindowCore::FromWidget(active) ? active : nullptr;
}

bool IsWindowBlocked(const QWidget& window) {
    return CModalBlocker::BlockerOf(window) != nullptr;
}

void SetControlId(QWidget& control, int id) {
    control.setProperty(ControlIdProperty, id);
}

int ControlId(const QWidget& control) {
    // A control without an id reads as 0, which is why FindControl refuses to search for 0.
    return control.property(ControlIdProperty).toInt();
}

QWidget* FindControl(const QWidget& window, int id) {
    if (id == 0)
        return nullptr;
    // Searches nested children too and returns the first match, so ids should be unique within a
    // window.
    for (auto* child : window.findChildren<QWidget*>())
        if (ControlId(*child) == id)
            return child;
    return nullptr;
}

void SetTabOrder(const QWidget& window, const std::vector<int>& ids) {
    QWidget* previous = nullptr;
    for (int id : ids) {
        auto* control = FindControl(window, id);
        // A missing id is skipped without breaking the chain: for 1, 2, 3 with no control 2, Tab
        // goes from 1 to 3.
        if (!control)
            continue;
        if (previous)
            QWidget::setTabOrder(previous, control);
        previous = control;
    }
}

bool IsDialogEnterKey(const QKeyEvent& event) {
    const bool enter = event.key() == Qt::Key_Return || event.key() == Qt::Key_Enter;
    // The keypad's Enter carries KeypadModifier, so that one is ignored; Shift+Enter still gives
    // false.
    return enter && (event.modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
}

bool HasDefaultButton(const QWidget& dialog) {
    for (auto* button : dialog.findChildren<QPushButton*>())
        if (button->isDefault() && button->isVisible())
            return true;
    return false;
}

LRESULT SendCommand(QWidget& control, std::uint16_t code) {
    // Starts at the parent and stops at the nearest ancestor that is a window of this layer, which
    // may itself be a child window. Without one, nothing is sent and the result is 0.
    for (auto* widget = control.parentWidget(); widget; widget = widget->parentWidget())
        if (auto* core = CWindowCore::FromWidget(widget))
            return core->Dispatch(WM_COMMAND,
                                  MakeWParam(static_cast<std::uint16_t>(ControlId(control)), code));
    return 0;
}

} // namespace Platform
