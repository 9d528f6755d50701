#pragma once

#include "skin/controls/StyleFont.h"
#include "skin/image/Image.h"
#include "skin/image/ImageStrip.h"

// How the table's chip stacks look, from res.xml: the spacings of chips,
// columns, shadow and sum, the strip of chip pictures (frame i is the chip of
// the i-th chip value), the shadow picture and the font and colour of the
// amounts. Owns its pictures.
struct CChipSkin {
    int chipVSpacing = 0;
    int chipHSpacing = 0;
    int colVSpacing = 0;
    int shadowVSpacing = 0;
    int sumVSpacing = 0;
    Controls::CImageStrip chips;
    Controls::CImage shadow{true};
    Controls::CFontSlot font;
};
