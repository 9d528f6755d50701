#pragma once

#include <QCursor>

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

} // namespace Platform
