#include "platform/ui/Cursors.h"

#include <QApplication>

namespace Platform {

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

} // namespace Platform
