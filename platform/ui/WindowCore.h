#pragma once

#include "platform/core/IClock.h"
#include "platform/core/IMessageTarget.h"
#include "platform/core/WindowHandle.h"
#include "platform/core/WindowRegistration.h"

#include <QKeySequence>
#include <QMetaObject>
#include <QPoint>
#include <QPointer>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

class QAbstractButton;
class QAction;
class QCloseEvent;
class QEventLoop;
class QMouseEvent;
class QShortcut;
class QWidget;

namespace Platform {

// What tests see of a modal window when it starts its loop.
struct CModalView {
    WindowHandle handle;
    QWidget* widget = nullptr;
    bool messageBox = false;
    std::string text; // message boxes only
    std::string caption;
    unsigned type = 0; // message boxes only: the MB_ flags
    bool menu = false; // a popup menu: widget is its QMenu
};
using ModalHook = std::function<void(const CModalView&)>;

// One entry of an accelerator table: the key and the command it gives.
struct CAccelerator {
    QKeySequence key;
    std::uint16_t command = 0;
};

// The notification code of WM_COMMAND from an accelerator.
inline constexpr std::uint16_t AcceleratorCode = 1;

// WM_CREATE: a result of -1 refuses the window.
inline constexpr UINT WM_CREATE = 0x0001;

// The part of every window that keeps the system's ways over a QWidget: a
// handle for post and send while the window exists, numeric messages through
// one procedure, command ids, timers by id, modal loops that block only the
// owner, and closing through the system command. User-interface thread only;
// the object is the caller's, and destroying the window leaves it alive (the
// final-message hook is where a window hands itself over for deletion).
//
// An owned window is a top-level window whose transient parent is its
// owner's window, never a Qt child of it: deleting the owner deletes nothing
// else. Destroying a window (DestroyWindow, or deleting its object) destroys
// the windows it owns first, which ends their modal loops.
class CWindowCore : public IMessageTarget {
public:
    explicit CWindowCore(QWidget& widget);
    virtual ~CWindowCore();
    CWindowCore(const CWindowCore&) = delete;
    CWindowCore& operator=(const CWindowCore&) = delete;

    QWidget& Widget() const { return m_widget; }
    // Null before Create and after the window is destroyed.
    WindowHandle Handle() const;
    bool IsWindow() const { return m_registration.has_value(); }
    static CWindowCore* FromWidget(const QWidget* widget);

    // Makes the window: a top-level window owned by owner's window (or none;
    // a Qt parent the widget had is dropped), or, with asChild, a child
    // control of owner. Registers the handle, sends WM_CREATE and then
    // WM_INITDIALOG. When WM_CREATE answers -1 the window is destroyed again
    // and Create returns false. The window stays hidden until shown.
    bool Create(QWidget* owner = nullptr, bool asChild = false);
    // Owned windows go first. Then the handle goes (sends waiting for the
    // window return at once), timers stop, WM_DESTROY is handled, the widget
    // hides and the final-message hook runs.
    void DestroyWindow();
    // The owner's window given to Create; null for none or once it is gone.
    QWidget* Owner() const { return m_owner; }
    // Centres the window on its owner's window, or on the screen without one,
    // kept inside the screen's available area.
    void CenterWindow();

    // Modal run: creates the window owned by owner, blocks owner's window
    // only (no owner: blocks nothing; the owner's own owner stays free),
    // returns the code given to EndDialog, also when that came during
    // WM_INITDIALOG. 0 when the window was destroyed without an answer (its
    // owner went, say), -1 when it could not be created. Posts and sends to
    // every window go on being handled meanwhile.
    int RunModal(QWidget* owner);
    // Ends the modal loop with the code (a later call changes nothing); on a
    // modeless window, hides it.
    void EndDialog(int code);
    bool IsModal() const { return m_modalLoop != nullptr; }

    // Timers by id, on the layer's clock (Platform::Clock()); setting a
    // running id restarts it. Intervals below the platform's floor of 10 ms
    // are raised to it. WM_TIMER carries the id. Precise timers are for
    // animation steps. False when the window does not exist.
    bool SetTimer(std::uintptr_t id, unsigned milliseconds,
                  TimerPrecision precision = TimerPrecision::Coarse);
    bool KillTimer(std::uintptr_t id);
    bool HasTimer(std::uintptr_t id) const { return m_timers.count(id) != 0; }

    // A click or a menu choice sends WM_COMMAND with the id (code BN_CLICKED
    // or 0) to this window.
    void BindCommand(QAbstractButton& button, int id);
    void BindCommand(QAction& action, int id);

    // Replaces the window's accelerator table: each key, while the window is
    // active and not blocked by a modal window, sends WM_COMMAND with the
    // command and code AcceleratorCode. A key listed twice fires its first
    // entry.
    void SetAccelerators(const std::vector<CAccelerator>& table);

    // Frameless windows of a skin move when their background is dragged.
    void SetDragByBackground(bool on) { m_dragByBackground = on; }

    // Runs the window procedure on this thread; exceptions are reported and
    // swallowed here, since Qt must not see them.
    LRESULT Dispatch(UINT message, WPARAM wParam = 0, LPARAM lParam = 0);

    LRESULT OnWindowMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

    // Test hook: called when any modal window or message box starts its loop.
    static void SetModalHook(ModalHook hook);
    // Tells the hook about the view once the loop that shows it runs; nothing
    // when the widget has gone or hidden by then.
    static void NotifyModalStarted(const CModalView& view);

protected:
    // What the modal hook is told about this window; message boxes add theirs.
    virtual CModalView ModalViewOf() const;

    // The window's message map; true when it handled the message.
    virtual bool ProcessWindowMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result);
    // What is left unhandled: the system command to close becomes WM_CLOSE;
    // WM_CLOSE destroys a modeless window and sends IDCANCEL to a modal one.
    LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam);
    // After the window has gone.
    virtual void OnFinalMessage() {}

    // For the widget's event overrides.
    void OnCloseEvent(QCloseEvent& event);
    bool OnMousePress(QMouseEvent& event);
    bool OnMouseMove(QMouseEvent& event);
    bool OnMouseRelease(QMouseEvent& event);

private:
    friend class CModalBlocker;

    LRESULT Procedure(UINT message, WPARAM wParam, LPARAM lParam);
    void MakeTopLevel(QWidget* owner);
    void DestroyOwnedWindows();
    void StopTimers();
    bool BlocksItsOwner() const;

    QWidget& m_widget;
    std::optional<CWindowRegistration> m_registration;
    WindowHandle m_timerWindow;     // the handle the timers were started with
    IClock* m_timerClock = nullptr; // the clock the running timers are on
    std::set<std::uintptr_t> m_timers;
    std::vector<QPointer<QShortcut>> m_accelerators;
    QPointer<QWidget> m_owner;
    QMetaObject::Connection m_ownerWatch;
    QEventLoop* m_modalLoop = nullptr;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
    int m_modalResult = 0;
    bool m_modalStarting = false; // between RunModal and its loop
    bool m_modalEnded = false;
    bool m_dragByBackground = false;
    std::optional<QPoint> m_dragOffset;
};

// Ends the modal dialog or message box of that handle with the code, from the
// user-interface thread or any other (then after it was handled there).
void EndDialog(WindowHandle window, int code);

// The newest modal window of this layer that is open, else the active window
// when it is one of this layer's; null otherwise.
WindowHandle GetActiveWindow();
// The widget of that window; null when there is none.
QWidget* GetActiveWindowWidget();

// True while an open modal window of this layer is owned by the window (a
// top-level widget): its input is then kept from it and its children.
bool IsWindowBlocked(const QWidget& window);

// Control ids, the dialog-item lookup: a control is found among the
// window's descendants by the id set on it (0: none).
void SetControlId(QWidget& control, int id);
int ControlId(const QWidget& control);
QWidget* FindControl(const QWidget& window, int id);
// Tab moves through these controls of the window in this order.
void SetTabOrder(const QWidget& window, const std::vector<int>& ids);

// A control telling its window: WM_COMMAND with the control's id and the
// code, handled at once by the nearest enclosing window of this layer (lParam
// 0). Returns the handler's result; 0 when no window encloses the control.
LRESULT SendCommand(QWidget& control, std::uint16_t code);

} // namespace Platform
