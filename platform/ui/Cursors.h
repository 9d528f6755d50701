#pragma once

#include <QCursor>

class QWidget;

namespace Platform {

enum class SystemCursor { Arrow, Wait, AppStarting, Hand, IBeam };

QCursor LoadSystemCursor(SystemCursor cursor);

// Shows a cursor over the whole application for its lifetime and puts the
// previous one back, also when an exception leaves the scope.
class CScopedCursor {
public:
    explicit CScopedCursor(SystemCursor cursor = SystemCursor::Wait);
    ~CScopedCursor();
    CScopedCursor(const CScopedCursor&) = delete;
    CScopedCursor& operator=(const CScopedCursor&) = delete;
};

// Shows the cursor over the whole window, over children that set cursors of
// their own too, until EndWindowCursor; the children get theirs back then.
// Showing it again replaces the cursor. User-interface thread only.
void ShowWindowCursor(QWidget& window, SystemCursor cursor = SystemCursor::AppStarting);
void EndWindowCursor(QWidget& window);
bool HasWindowCursor(const QWidget& window);

} // namespace Platform
