#pragma once

#include "skin/image/Image.h"

class QWidget;

namespace Controls {

// Paints what lies under a control: the part of the parent's picture at the
// control's place.
class IControlsBackground {
public:
    virtual ~IControlsBackground() = default;
    // Draws the piece of the picture at origin + destination's corner, of the
    // destination's size, at the destination's corner of dc.
    virtual void DrawBackground(const CPoint& origin, const CRect& destination,
                                IDrawContext& dc) = 0;
};

// The background picture of a skinned window, drawn under its controls and
// as the window's own background.
class CControlsBackground : public IControlsBackground {
public:
    CImage& Picture() { return m_picture; }
    const CImage& Picture() const { return m_picture; }

    void DrawBackground(const CPoint& origin, const CRect& destination, IDrawContext& dc) override;

    // Resizes the window so that its client area equals the picture, keeping
    // its centre; nothing when the sizes agree.
    void FitWindow(QWidget& window) const;

    // The whole picture at (0, 0), opaque: the owner window's background.
    // Always handled.
    bool OnEraseBkgnd(IDrawContext& dc) const;

private:
    CImage m_picture;
};

} // namespace Controls
