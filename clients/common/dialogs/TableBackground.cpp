/*
 * Paints the piece of the table picture that lies under a control, or nothing without a picture.
 */
#include "clients/common/dialogs/TableBackground.h"

#include "skin/table/TableGraphics.h"

void CTblBackground::DrawBackground(const Controls::CPoint& origin,
                                    const Controls::CRect& destination,
                                    Controls::IDrawContext& dc) {
    const Controls::CImage* picture = m_graphics.GetBitmap();
    if (!picture)
        return;
    // With origin (100, 50) and destination (10, 5), the piece starts at (110, 55).
    const Controls::CRect part(origin.x + destination.x, origin.y + destination.y, destination.cx,
                               destination.cy);
    picture->Draw(Controls::CPoint{destination.x, destination.y}, part, dc, 255);
}
