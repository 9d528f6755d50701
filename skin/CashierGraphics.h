#pragma once

#include "skin/ScreenGraphics.h"

// The screen graphics of the cashier: background and window icons.
class CCashierGraphics final : public CScreenGraphics {};
