#pragma once

#include "skin/image/ImageStrip.h"

namespace Controls {

class IControlsBackground;

// A control's pictures: the frame strip (one column, a row per state
// picture, owned) and what paints beneath it (not owned, may be null).
class CControlBitmap {
public:
    virtual ~CControlBitmap() = default;

    CImageStrip& Frames() { return m_frames; }
    const CImageStrip& Frames() const { return m_frames; }
    void SetBackground(IControlsBackground* background) { m_background = background; }
    IControlsBackground* GetBackground() const { return m_background; }

    // The size of frame 0; (0, 0) when the frames did not load, so that a
    // control whose skin failed still has a size and paints no frame.
    CSize GetFrameSize() const;

    // The piece of the background under a control placed at origin, of that
    // size, at (0, 0) of dc; nothing without a background.
    void DrawBackground(IDrawContext& dc, const CPoint& origin, const CSize& size) const;

    // Nothing for a frame the strip does not hold.
    void DrawFrame(const CPoint& to, int column, int row, IDrawContext& dc,
                   std::uint8_t alpha) const;

private:
    IControlsBackground* m_background = nullptr;
    CImageStrip m_frames;
};

} // namespace Controls
