#pragma once

#include "platform/core/IMessageTarget.h"
#include "platform/core/WindowHandle.h"
#include "platform/core/WindowRegistration.h"

#include <QPoint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

class QAbstractButton;
class QAction;
class QCloseEvent;
class QEventLoop;
class QMouseEvent;
class QTimer;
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
};
using ModalHook = std::function<void(const CModalView&)>;

// The part of every window that keeps the system's ways over a QWidget: a
// handle for post and send while the window exists, numeric messages through
// one procedure, command ids, timers by id, modal loops that block only the
// owner, and closing through the system command. User-interface thread only;
// the object is the caller's, and destroying the window leaves it alive (the
// final-message hook is where a window hands itself over for deletion).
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

    // Makes the window: a top-level window owned by owner (or none), or, with
    // asChild, a child control of it. Registers the handle and sends
    // WM_INITDIALOG. The window stays hidden until shown.
    bool Create(QWidget* owner = nullptr, bool asChild = false);
    // The handle goes first (sends waiting for the window return at once),
    // then timers stop, WM_DESTROY is handled, the widget hides and the
    // final-message hook runs.
    void DestroyWindow();

    // Modal run: creates the window owned by owner, blocks owner only (no
    // owner: blocks nothing), returns the code given to EndDialog. Posts and
    // sends to every window go on being handled meanwhile.
    int RunModal(QWidget* owner);
    // Ends the modal loop with the code (a later call changes nothing); on a
    // modeless window, hides it.
    void EndDialog(int code);
    bool IsModal() const { return m_modalLoop != nullptr; }

    // Timers by id; setting a running id restarts it. Intervals below the
    // platform's floor of 10 ms are raised to it. WM_TIMER carries the id.
    // False when the window does not exist.
    bool SetTimer(std::uintptr_t id, unsigned milliseconds);
    bool KillTimer(std::uintptr_t id);
    bool HasTimer(std::uintptr_t id) const { return m_timers.count(id) != 0; }

    // A click or a menu choice sends WM_COMMAND with the id (code BN_CLICKED
    // or 0) to this window.
    void BindCommand(QAbstractButton& button, int id);
    void BindCommand(QAction& action, int id);

    // Frameless windows of a skin move when their background is dragged.
    void SetDragByBackground(bool on) { m_dragByBackground = on; }

    // Runs the window procedure on this thread; exceptions are reported and
    // swallowed here, since Qt must not see them.
    LRESULT Dispatch(UINT message, WPARAM wParam = 0, LPARAM lParam = 0);

    LRESULT OnWindowMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

    // Test hook: called when any modal window or message box starts its loop.
    static void SetModalHook(ModalHook hook);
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
    LRESULT Procedure(UINT message, WPARAM wParam, LPARAM lParam);

    QWidget& m_widget;
    std::optional<CWindowRegistration> m_registration;
    std::map<std::uintptr_t, std::unique_ptr<QTimer>> m_timers;
    QEventLoop* m_modalLoop = nullptr;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
    int m_modalResult = 0;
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

} // namespace Platform
