#pragma once

#include "skin/ScreenGraphics.h"

// The screen graphics of the about box and the skinned message box: background and window icons.
class CDialogGraphics final : public CScreenGraphics {};
