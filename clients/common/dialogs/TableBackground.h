#pragma once

#include "skin/controls/ControlsBackground.h"

class CTableGraphics;

// What lies under a res.xml control of the table window: the matching piece
// of the table's background picture.
class CTblBackground : public Controls::IControlsBackground {
public:
    explicit CTblBackground(const CTableGraphics& graphics) : m_graphics(graphics) {}
    void DrawBackground(const Controls::CPoint& origin, const Controls::CRect& destination,
                        Controls::IDrawContext& dc) override;

private:
    const CTableGraphics& m_graphics;
};
