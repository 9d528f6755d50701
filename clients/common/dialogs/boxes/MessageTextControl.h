#pragma once

#include "skin/graphic/GraphicTextControl.h"

// The text of a message box: a notice from the server may run to several
// lines, so it breaks at its line breaks and between words, and the block of
// lines takes the skin's alignment within the box. What does not fit is cut
// at the box's edges.
class CMessageTextControl : public CGraphicTextControl {
protected:
    void DrawText(QPainter& painter) override;
};
