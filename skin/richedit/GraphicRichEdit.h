#pragma once

#include "skin/graphic/GraphicControl.h"
#include "skin/richedit/RichTextPane.h"

#include <cstdint>
#include <string>

class CGraphicScrollBarControl;

// The skinned rich-text pane of the table chat and the about box: a text
// pane at the description's box, drawn over the owner's background when the
// description is transparent (else opaque), in the description's font and
// colour. The skin's text, when there is one, is RTF. A chat's vertical scroll
// bar is a separate control of the window (not owned) that the pane drives:
// its range, page and position follow the document, and it is disabled while
// everything fits. The window sends the bar's WM_VSCROLL on to the pane.
class CGraphicRichEdit : public CRichTextPane, public CGraphicControl {
public:
    CGraphicRichEdit() = default;

    // False when the text engine cannot be made; every operation then does
    // nothing and gives 0, false or "".
    bool Create(QWidget& parent, std::uint32_t richStyle, CGraphicScrollBarControl* scrollBar,
                int id);

    // Before Create, the description's text (the skin's RTF); afterwards the
    // whole text as plain text, and the description's own text stays.
    void SetText(const char* text) override;
    void SetText(const std::string& text) { SetText(text.c_str()); }
    // The description's colour too.
    void SetInsertionFormat(QColor color, bool bold);
    void SyncScrollBar();

protected:
    void PaintBackground(QPainter& painter) override;
    void OnScrollChanged() override { SyncScrollBar(); }
    int TrackPosition(int fromMessage) const override;

private:
    CGraphicScrollBarControl* m_scrollBar = nullptr;
};
