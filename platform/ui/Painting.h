#pragma once

#include <QColor>
#include <QImage>
#include <QRect>
#include <QSize>
#include <QString>
#include <cstdint>

class QFont;
class QPainter;

// Painting as the skin code expects it: 32-bit premultiplied pixels, images
// blended with their own and a constant alpha or copied opaque, and text laid
// out by the system's DrawText flags.
namespace Platform {

// DrawText flags.
inline constexpr unsigned DT_LEFT = 0x0;
inline constexpr unsigned DT_TOP = 0x0;
inline constexpr unsigned DT_CENTER = 0x1;
inline constexpr unsigned DT_RIGHT = 0x2;
inline constexpr unsigned DT_VCENTER = 0x4;
inline constexpr unsigned DT_BOTTOM = 0x8;
inline constexpr unsigned DT_WORDBREAK = 0x10;
inline constexpr unsigned DT_SINGLELINE = 0x20;
inline constexpr unsigned DT_NOCLIP = 0x100;
inline constexpr unsigned DT_EXTERNALLEADING = 0x200;
inline constexpr unsigned DT_CALCRECT = 0x400;
inline constexpr unsigned DT_NOPREFIX = 0x800;
inline constexpr unsigned DT_END_ELLIPSIS = 0x8000;
inline constexpr unsigned DT_WORD_ELLIPSIS = 0x40000;

// A surface of that size in the skin's pixel format, fully transparent.
QImage CreateSurface(int width, int height);

// The system's colour value 0x00BBGGRR.
QColor FromColorRef(std::uint32_t colorRef);

// The part source of the image at (x, y): blended source-over with its
// per-pixel alpha times alpha / 255 when transparent, else copied as it is.
// False when nothing was left to draw after clipping to the image.
bool DrawBitmap(QPainter& painter, int x, int y, const QImage& image, const QRect& source,
                bool transparent, int alpha = 255);

// Draws the text in the box with the flags, in the painter's font and pen.
// A single line is centred or bottom-aligned within the box on request; other
// text starts at the top, breaks at line breaks and, with DT_WORDBREAK, at
// words. Lines that do not fit end in an ellipsis when an ellipsis flag is
// set. "&" marks the next character unless DT_NOPREFIX ("&&" is one "&").
void DrawText(QPainter& painter, const QString& text, const QRect& box, unsigned flags);

// The size the text takes with the flags: width of the widest line (or of the
// box, for word breaks) and the height of all lines.
QSize MeasureText(const QFont& font, const QString& text, unsigned flags, int boxWidth = 0);

} // namespace Platform
