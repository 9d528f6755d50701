#pragma once

#include "skin/graphic/GraphicControlWindow.h"

#include <QScrollBar>

// A scroll bar placed by the skin that keeps its native look; each move is
// told to the window as WM_HSCROLL or WM_VSCROLL.
class CGraphicScrollBarControl : public CGraphicControlWindow<QScrollBar> {
public:
    CGraphicScrollBarControl();

protected:
    void OnAttached() override;
    bool OnPaintEvent() override { return false; }
};
