#pragma once

#include "platform/core/WindowMessages.h"

class QAbstractSlider;

// A scroll bar's or track bar's move, as the window that encloses it hears
// of it: WM_HSCROLL or WM_VSCROLL by orientation, the code in the low word,
// the position in the high word for the thumb codes, the control's widget in
// lParam (where the system gives its window).
inline constexpr Platform::UINT WM_HSCROLL = 0x0114;
inline constexpr Platform::UINT WM_VSCROLL = 0x0115;

enum ScrollCode : std::uint16_t {
    SB_LINEUP = 0,
    SB_LINEDOWN = 1,
    SB_PAGEUP = 2,
    SB_PAGEDOWN = 3,
    SB_THUMBPOSITION = 4,
    SB_THUMBTRACK = 5,
    SB_TOP = 6,
    SB_BOTTOM = 7,
    SB_ENDSCROLL = 8,
};

// From now on, every move of the control is told to the nearest enclosing
// window of the window layer, at once; a move ends with SB_ENDSCROLL.
void ForwardScrollActions(QAbstractSlider& control);
