#pragma once

#include "skin/graphic/GraphicControlWindow.h"

#include <QPushButton>

// Whether graphic buttons show the hand cursor while hovered: the skin's
// option "HandOverButtons" of "appearance", set once at start-up before any
// button is made.
extern bool g_HandOverButtons;

// A skinned push button: the selected image while it is held down, the
// caption following the pushed face, and a faded caption when disabled. The
// click is the button's own.
class CGraphicButtonControl : public CGraphicControlWindow<QPushButton> {
public:
    CGraphicButtonControl();

protected:
    void DrawText(QPainter& painter) override;
    unsigned CurrentState() const override;
    std::span<const StateImageRule> StateOrder() const override;
};
