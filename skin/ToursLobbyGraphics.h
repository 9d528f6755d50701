#pragma once

#include "skin/GraphicImagePoint.h"
#include "skin/ScreenGraphics.h"

// The screen graphics of the tournament lobby: background, window icons and
// the captions of the tables list and of the details pane, which the first
// draw merges into the background.
class CToursLobbyGraphics final : public CScreenGraphics {
public:
    // Draws the background. The first draw with a caption paints both
    // captions into the background's own pixels and frees them, so every
    // later draw is one copy and looks the same.
    bool Draw(Controls::CPainterContext& dc) override;

    CGraphicImagePoint& GetCaptionTables() { return m_captionTables; }
    CGraphicImagePoint& GetCaptionDetails() { return m_captionDetails; }

private:
    void MergeCaptions();

    CGraphicImagePoint m_captionTables;
    CGraphicImagePoint m_captionDetails;
};
