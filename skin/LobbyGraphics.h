#pragma once

#include "skin/ScreenGraphics.h"

// The screen graphics of the lobby window: background and window icons.
class CLobbyGraphics final : public CScreenGraphics {};
