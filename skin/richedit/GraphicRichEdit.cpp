/*
 * Joins a rich-text pane to its skin description and to a separate scroll bar. Create makes the
 * engine, sets font and colour, loads the description's RTF and only then matches the bar to the
 * finished document. After that, each scroll change of the pane runs SyncScrollBar again.
 */
#include "skin/richedit/GraphicRichEdit.h"

#include "skin/PainterContext.h"
#include "skin/graphic/GraphicControlOwner.h"
#include "skin/graphic/GraphicScrollBarControl.h"

#include <QPainter>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QTextDocument>

bool CGraphicRichEdit::Create(QWidget& parent, std::uint32_t richStyle,
                              CGraphicScrollBarControl* scrollBar, int id) {
    // Stored first, so that a scroll change during the steps below already finds the bar.
    m_scrollBar = scrollBar;
    if (!CreatePane(parent, GetBox(), id, richStyle))
        return false;
    const QFont* font = GetFont().GetHandle();
    SetDefaultFormat(font ? *font : parent.font(), GetTextColor());
    if (!GetText().empty())
        SetRtfText(GetText());
    SyncScrollBar();
    return true;
}

void CGraphicRichEdit::SetText(const char* text) {
    // Before the pane is made, the text is the description's: the skin
    // reader fills it through this same call, and Create shows it as RTF.
    if (!HasEngine())
        return CGraphicControl::SetText(text);
    CRichTextPane::SetText(text ? text : "");
}

void CGraphicRichEdit::SetInsertionFormat(QColor color, bool bold) {
    SetTextColor(color);
    CRichTextPane::SetInsertionFormat(color, bold);
}

void CGraphicRichEdit::SyncScrollBar() {
    QScrollBar* bar = m_scrollBar ? m_scrollBar->Window() : nullptr;
    if (!bar || !HasEngine())
        return;
    const int page = ScrollPage();
    {
        // The bar follows the pane; its own moves come back as WM_VSCROLL.
        const QSignalBlocker quiet(bar);
        // The highest position is the one that shows the last page: a height of 500 with a page of
        // 200 gives 0 to 300. The range is set before the value because Qt clamps a value to the
        // current range.
        bar->setRange(0, std::max(0, ScrollMax() - page));
        bar->setPageStep(page);
        bar->setSingleStep(QFontMetrics(Document()->defaultFont()).lineSpacing());
        bar->setValue(ScrollPos());
    }
    // Text that fills the page exactly needs no scrolling, so the bar stays disabled.
    const bool enable = page > 0 && ScrollMax() > page;
    if (enable != bar->isEnabled())
        m_scrollBar->EnableControl(enable);
    bar->update();
}

int CGraphicRichEdit::TrackPosition(int fromMessage) const {
    const QScrollBar* bar = m_scrollBar ? m_scrollBar->Window() : nullptr;
    // The bar's live thumb position is preferred; the number from the message serves only when
    // there is no bar.
    return bar ? bar->sliderPosition() : fromMessage;
}

void CGraphicRichEdit::PaintBackground(QPainter& painter) {
    CGraphicControlOwner* owner = GetOwner();
    if (!IsTransparent() || !owner)
        return CRichTextPane::PaintBackground(painter);
    Controls::CPainterContext dc(painter);
    owner->PaintBackground(GetBox().topLeft(), QPoint(0, 0), width(), height(), dc);
}
