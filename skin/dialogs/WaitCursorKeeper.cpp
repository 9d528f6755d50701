/*
 * Holds the wait cursor over a window through an application-wide event filter that reapplies it
 * whenever a widget of that window changes its cursor.
 */
#include "skin/dialogs/WaitCursorKeeper.h"

#include "platform/ui/Cursors.h"

#include <QApplication>
#include <QEvent>
#include <QWidget>

CWaitCursorKeeper::CWaitCursorKeeper(QWidget& window) : QObject(&window), m_window(window) {
    Platform::ShowWindowCursor(m_window, Platform::SystemCursor::AppStarting);
    qApp->installEventFilter(this);
}

CWaitCursorKeeper::~CWaitCursorKeeper() {
    qApp->removeEventFilter(this);
    Platform::EndWindowCursor(m_window);
}

bool CWaitCursorKeeper::eventFilter(QObject* receiver, QEvent* event) {
    if (event->type() != QEvent::CursorChange || m_applying || !receiver->isWidgetType())
        return false;
    auto* widget = static_cast<QWidget*>(receiver);
    if (widget->window() != &m_window || widget->cursor().shape() == Qt::BusyCursor)
        return false;
    // setCursor sends another CursorChange through this filter before it returns; the flag lets
    // that one pass instead of recursing.
    m_applying = true;
    widget->setCursor(Platform::LoadSystemCursor(Platform::SystemCursor::AppStarting));
    m_applying = false;
    return false;
}
