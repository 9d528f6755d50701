/*
 * Forwards the attached scroll bar's actions and turns its hover tracking off.
 */
#include "skin/graphic/GraphicScrollBarControl.h"

#include "skin/graphic/ScrollNotification.h"

CGraphicScrollBarControl::CGraphicScrollBarControl() {
    SetTrackHover(false);
}

void CGraphicScrollBarControl::OnAttached() {
    ForwardScrollActions(*Window());
}
