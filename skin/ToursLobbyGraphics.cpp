/*
 * Flattens the two caption pictures into the background bitmap before the base class draws, so
 * that the base class needs to copy only one picture.
 */
#include "skin/ToursLobbyGraphics.h"

#include "skin/PainterContext.h"

#include <QImage>
#include <QPainter>

bool CToursLobbyGraphics::Draw(Controls::CPainterContext& dc) {
    if (m_captionTables.IsLoaded() || m_captionDetails.IsLoaded())
        MergeCaptions();
    return CScreenGraphics::Draw(dc);
}

void CToursLobbyGraphics::MergeCaptions() {
    if (Controls::CImage* background = GetPixels()) {
        // A view of the background's pixels: the captions are painted into
        // them in place.
        QImage canvas(background->GetBits(), background->GetWidth(), background->GetHeight(),
                      background->GetStride(), QImage::Format_ARGB32_Premultiplied);
        QPainter painter(&canvas);
        Controls::CPainterContext context(painter);
        m_captionTables.Draw(context);
        m_captionDetails.Draw(context);
    }
    // Both are freed even without a background; captions left loaded would send each later draw
    // through the merge again.
    m_captionTables.Free();
    m_captionDetails.Free();
}
