/*
 * Shows busy cursors in two independent ways. CScopedCursor pushes onto QApplication's stack of
 * override cursors, while the window functions set the cursor on the window and its descendant
 * widgets and keep the earlier state in a CSavedCursors child. That child's presence is the only
 * record that a window cursor is on: the first ShowWindowCursor creates it, later ones reuse it,
 * and EndWindowCursor restores from it and deletes it.
 */
#include "platform/ui/Cursors.h"

#include <QApplication>
#include <QPointer>
#include <QWidget>
#include <optional>
#include <vector>

namespace Platform {

namespace {

// What the window and its children showed before the window cursor came,
// kept beside the window (a Qt child, so it goes with the window).
class CSavedCursors : public QObject {
public:
    // The snapshot is taken here, before any Apply; widgets added to the window later are neither
    // changed nor restored.
    explicit CSavedCursors(QWidget& window) : QObject(&window) {
        setObjectName(Name);
        Save(window);
        for (auto* child : window.findChildren<QWidget*>())
            Save(*child);
    }

    void Apply(const QCursor& cursor) {
        for (auto& [widget, previous] : m_saved)
            if (widget)
                widget->setCursor(cursor);
    }

    void Restore() {
        for (auto& [widget, previous] : m_saved) {
            if (!widget)
                continue;
            if (previous)
                widget->setCursor(*previous);
            else
                widget->unsetCursor();
        }
    }

    static CSavedCursors* Of(const QWidget& window) {
        return window.findChild<CSavedCursors*>(Name, Qt::FindDirectChildrenOnly);
    }

private:
    static constexpr const char* Name = "platformSavedCursors";

    void Save(QWidget& widget) {
        // No value means the widget inherited its cursor; Restore then unsets it instead of
        // pinning a copy.
        std::optional<QCursor> previous;
        if (widget.testAttribute(Qt::WA_SetCursor))
            previous = widget.cursor();
        m_saved.emplace_back(&widget, previous);
    }

    // A QPointer turns null when its widget is destroyed, and Apply and Restore skip it.
    std::vector<std::pair<QPointer<QWidget>, std::optional<QCursor>>> m_saved;
};

} // namespace

QCursor LoadSystemCursor(SystemCursor cursor) {
    switch (cursor) {
    case SystemCursor::Wait:
        return QCursor(Qt::WaitCursor);
    case SystemCursor::AppStarting:
        return QCursor(Qt::BusyCursor);
    case SystemCursor::Hand:
        return QCursor(Qt::PointingHandCursor);
    case SystemCursor::IBeam:
        return QCursor(Qt::IBeamCursor);
    case SystemCursor::Arrow:
        break;
    }
    return QCursor(Qt::ArrowCursor);
}

CScopedCursor::CScopedCursor(SystemCursor cursor) {
    QApplication::setOverrideCursor(LoadSystemCursor(cursor));
}

CScopedCursor::~CScopedCursor() {
    QApplication::restoreOverrideCursor();
}

void ShowWindowCursor(QWidget& window, SystemCursor cursor) {
    auto* saved = CSavedCursors::Of(window);
    if (!saved)
        saved = new CSavedCursors(window);
    saved->Apply(LoadSystemCursor(cursor));
}

void EndWindowCursor(QWidget& window) {
    if (auto* saved = CSavedCursors::Of(window)) {
        saved->Restore();
        // Deleted at once, so HasWindowCursor is false on return and the next ShowWindowCursor
        // takes a new snapshot.
        delete saved;
    }
}

bool HasWindowCursor(const QWidget& window) {
    return CSavedCursors::Of(window) != nullptr;
}

} // namespace Platform
