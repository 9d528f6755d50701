#pragma once

#include <QObject>

class QWidget;

// Shows the application-starting cursor over a window and its children for
// its lifetime, and keeps it there: a child that sets a cursor of its own
// meanwhile (a hovered link's hand) gets the wait cursor back at once. The
// children get their own cursors back when it goes. A Qt child of the
// window, so it never outlives it.
class CWaitCursorKeeper : public QObject {
public:
    explicit CWaitCursorKeeper(QWidget& window);
    ~CWaitCursorKeeper() override;

    bool eventFilter(QObject* receiver, QEvent* event) override;

private:
    QWidget& m_window;
    bool m_applying = false;
};
