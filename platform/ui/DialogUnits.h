#pragma once

#include <QRect>

class QWidget;

namespace Platform {

// Dialog units to pixels with the base units of the platform's 8-point dialog
// font, 6 by 13 pixels per 4 by 8 units. They are fixed rather than measured
// from the font that stands in here, so every dialog gets the size it was
// designed at. Rounded half away from zero, as the platform does.
class CDialogUnits {
public:
    static constexpr int BaseX = 6;
    static constexpr int BaseY = 13;

    static int ToPixelsX(int units);
    static int ToPixelsY(int units);
    static QRect ToPixels(int x, int y, int width, int height);

    // Places the control at the rectangle given in dialog units.
    static void Place(QWidget& control, int x, int y, int width, int height);
    // Gives the window a client area of that many dialog units.
    static void Resize(QWidget& window, int width, int height);
};

} // namespace Platform
