/*
 * Wraps Qt's event dispatch in a catch-all; handlers can send events that run notify nested, and
 * the innermost call catches first.
 */
#include "platform/ui/Application.h"

#include "platform/core/ExceptionReport.h"

namespace Platform {

CApplication::CApplication(int& argc, char** argv) : QApplication(argc, argv) {}

bool CApplication::notify(QObject* receiver, QEvent* event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        ReportCurrentException();
        return false;
    }
}

} // namespace Platform
