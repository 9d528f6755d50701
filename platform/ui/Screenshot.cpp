/*
 * Renders a widget to a premultiplied ARGB image, polishing it first so its style applies even
 * before it is shown.
 */
#include "platform/ui/Screenshot.h"

#include <QPixmap>
#include <QWidget>

namespace Platform {

QImage CaptureWindow(QWidget& window) {
    window.ensurePolished();
    return window.grab().toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

bool SaveWindowPng(QWidget& window, const std::string& path) {
    return CaptureWindow(window).save(QString::fromStdString(path), "PNG");
}

} // namespace Platform
