#pragma once

#include "skin/dialogs/WaitCursorKeeper.h"

#include <QPointer>
#include <QWidget>

// The application-starting cursor over a window while it waits for an
// answer to its own request (waiting) or for something outside it (busy:
// for a child window, the lobby's login). The cursor shows while either is
// set and goes when both are clear; moving the mouse over the window's
// controls does not bring their own cursors back meanwhile. T is the window
// class (a QWidget).
template <class T> class CPokerWaitingDlg {
public:
    CPokerWaitingDlg() = default;
    ~CPokerWaitingDlg() { delete m_keeper.data(); }
    CPokerWaitingDlg(const CPokerWaitingDlg&) = delete;
    CPokerWaitingDlg& operator=(const CPokerWaitingDlg&) = delete;

    void SetWaitCursor(bool show) {
        m_cursorShown = show;
        if (show && !m_keeper)
            m_keeper = new CWaitCursorKeeper(static_cast<T&>(*this));
        else if (!show)
            delete m_keeper.data(); // the window's own cursors come back
    }

    void BeginWaiting() { Begin(m_waiting, m_busy); }
    void EndWaiting() { End(m_waiting, m_busy); }
    void BeginBusy() { Begin(m_busy, m_waiting); }
    void EndBusy() { End(m_busy, m_waiting); }

    bool IsWaiting() const { return m_waiting; }
    bool IsBusy() const { return m_busy; }
    bool IsWaitCursorShown() const { return m_cursorShown; }

private:
    void Begin(bool& flag, bool other) {
        if (flag)
            return;
        flag = true;
        if (!other)
            SetWaitCursor(true);
    }
    void End(bool& flag, bool other) {
        if (!flag)
            return;
        flag = false;
        if (!other)
            SetWaitCursor(false);
    }

    // A Qt child of the window: whichever goes first, the window or this
    // part of T, deletes it, and the pointer tells the other.
    QPointer<CWaitCursorKeeper> m_keeper;
    bool m_cursorShown = false;
    bool m_waiting = false;
    bool m_busy = false;
};
