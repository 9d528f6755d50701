/*
 * Draws box, mark and text in one layer and leaves the check state to the Qt widget. BoxRect and
 * TextX fix the layout for drawing, and BoxRect also serves the hit test.
 */
#include "skin/graphic/GraphicCheckboxControl.h"

#include "skin/Alignment.h"
#include "skin/MeasureText.h"
#include "skin/PainterContext.h"

#include <QPainter>

CGraphicCheckboxControl::CGraphicCheckboxControl() {
    SetTrackHover(false);
}

QRect CGraphicCheckboxControl::BoxRect() const {
    const CGraphicImage& box = Image(ControlImage::Normal);
    return {2, (m_cy - box.GetHeight()) / 2, box.GetWidth(), box.GetHeight()};
}

int CGraphicCheckboxControl::TextX() const {
    return Image(ControlImage::Normal).GetWidth() + 6;
}

bool CGraphicCheckboxControl::HoverHitTest(int x, int y) const {
    // Mouse positions are the item's, which is inset by the offsets; adding them gives box
    // coordinates.
    return BoxRect().contains(x + GetHOffset(), y + GetVOffset());
}

void CGraphicCheckboxControl::ApplySkin() {
    // Takes the region away first, so the base finds none and sets no mask.
    TakeRegion();
    SetHAlign(HAlignLeft);
    CGraphicControlWindow::ApplySkin();
}

void CGraphicCheckboxControl::DrawText(QPainter& painter) {
    Controls::CPainterContext dc(painter);
    const QRect box = BoxRect();
    Image(ControlImage::Normal).DrawAt(box.x(), box.y(), dc);
    const CGraphicImage& mark = Image(ControlImage::Selected);
    if (Window()->isChecked())
        mark.DrawAt((box.width() - mark.GetWidth()) / 2 + box.x(),
                    (box.height() - mark.GetHeight()) / 2 + box.y(), dc);

    const int textX = TextX();
    const int width = m_cx;
    // A width of 100 and a box 13 wide leave 100 - 19 - 2 = 79 for the text.
    m_cx = width - textX - 2;
    DrawTextAt(textX, 0, painter);
    if (Window()->hasFocus()) {
        const QFont* font = GetFont().GetHandle();
        const int textWidth = font ? Controls::MeasureText(*font, GetText()).cx : m_cx;
        painter.save();
        painter.setPen(QPen(GetTextColor(), 1, Qt::DotLine));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(QRect(QPoint(textX - 2, 0), QPoint(textX + textWidth + 1, m_cy - 1)));
        painter.restore();
    }
    m_cx = width;
}
