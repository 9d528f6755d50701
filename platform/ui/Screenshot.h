#pragma once

#include <QImage>
#include <string>

class QWidget;

namespace Platform {

// What the window shows now, children included, in the skin's pixel format.
QImage CaptureWindow(QWidget& window);

// Writes that as a PNG file; false when it cannot be written.
bool SaveWindowPng(QWidget& window, const std::string& path);

} // namespace Platform
