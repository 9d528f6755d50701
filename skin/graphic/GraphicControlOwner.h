#pragma once

#include <QPoint>
#include <QRect>

namespace Controls {
class CPainterContext;
}

// A window that paints the background under its graphic controls: a control
// asks for the piece of the owner's picture that lies under it and composes
// its own look over it.
class CGraphicControlOwner {
public:
    virtual ~CGraphicControlOwner() = default;

    // The cx x cy piece of the background whose top-left corner is src (the
    // owner's client coordinates), drawn at dst of the context.
    virtual void PaintBackground(const QPoint& src, const QPoint& dst, int cx, int cy,
                                 Controls::CPainterContext& dc) = 0;
    // The piece under the rectangle, drawn at its own place.
    virtual void PaintBackgroundRect(const QRect& rect, Controls::CPainterContext& dc) {
        PaintBackgroundTo(rect.topLeft(), rect, dc);
    }
    // The piece from src, drawn into the rectangle.
    virtual void PaintBackgroundTo(const QPoint& src, const QRect& dst,
                                   Controls::CPainterContext& dc) {
        PaintBackground(src, dst.topLeft(), dst.width(), dst.height(), dc);
    }
};
