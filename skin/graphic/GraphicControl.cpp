/*
 * Serves the normal image from the control itself and the state images from an array.
 */
#include "skin/graphic/GraphicControl.h"

#include "skin/Alignment.h"

CGraphicControl::CGraphicControl() : m_textColor2(GetTextColor()), m_textColor3(GetTextColor()) {
    SetHAlign(HAlignCenter);
    SetVAlign(VAlignCenter);
}

CGraphicImage& CGraphicControl::Image(ControlImage which) {
    if (which == ControlImage::Normal)
        return *this;
    // Normal is 0 and has no slot, so Hot, which is 2, lies at index 1.
    return m_stateImages[static_cast<std::size_t>(which) - 1];
}

const CGraphicImage& CGraphicControl::Image(ControlImage which) const {
    return const_cast<CGraphicControl&>(*this).Image(which);
}
