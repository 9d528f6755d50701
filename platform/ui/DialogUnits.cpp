/*
 * Scales dialog units by the base units, over 4 across and over 8 down, and applies the result to
 * widgets.
 */
#include "platform/ui/DialogUnits.h"

#include <QWidget>

namespace Platform {

namespace {

// value * numerator / denominator, rounded half away from zero.
int MulDiv(int value, int numerator, int denominator) {
    // The 64-bit product cannot overflow. Division truncates, so half the divisor is added first:
    // 3 units across give (18 + 2) / 4 = 5, and -3 give -5.
    const long long product = static_cast<long long>(value) * numerator;
    const long long half = denominator / 2;
    return static_cast<int>(product >= 0 ? (product + half) / denominator
                                         : (product - half) / denominator);
}

} // namespace

int CDialogUnits::ToPixelsX(int units) {
    return MulDiv(units, BaseX, 4);
}

int CDialogUnits::ToPixelsY(int units) {
    return MulDiv(units, BaseY, 8);
}

QRect CDialogUnits::ToPixels(int x, int y, int width, int height) {
    // Position and size round separately: x 1 and width 1 give 2 + 2, while 2 units give 3.
    return QRect(ToPixelsX(x), ToPixelsY(y), ToPixelsX(width), ToPixelsY(height));
}

void CDialogUnits::Place(QWidget& control, int x, int y, int width, int height) {
    control.setGeometry(ToPixels(x, y, width, height));
}

void CDialogUnits::Resize(QWidget& window, int width, int height) {
    window.resize(ToPixelsX(width), ToPixelsY(height));
}

} // namespace Platform
