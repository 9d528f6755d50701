#include "skin/GraphicText.h"

#include "platform/ui/Painting.h"
#include "skin/Alignment.h"

#include <QPainter>

namespace {

// Centred and bottom texts are one line; top texts break only where the
// text has line breaks. Unknown codes align top and left. A line too wide
// for the box ends in an ellipsis; "&" is shown as it is.
unsigned TextFlags(int halign, int valign) {
    unsigned flags = Platform::DT_END_ELLIPSIS | Platform::DT_NOPREFIX;
    switch (valign) {
    case VAlignCenter:
        flags |= Platform::DT_VCENTER | Platform::DT_SINGLELINE;
        break;
    case VAlignBottom:
        flags |= Platform::DT_BOTTOM | Platform::DT_SINGLELINE;
        break;
    default:
        flags |= Platform::DT_TOP;
    }
    switch (halign) {
    case HAlignCenter:
        flags |= Platform::DT_CENTER;
        break;
    case HAlignRight:
        flags |= Platform::DT_RIGHT;
        break;
    default:
        flags |= Platform::DT_LEFT;
    }
    return flags;
}

} // namespace

void CGraphicText::DrawTextAt(int x, int y, QPainter& painter) const {
    if (m_text.empty())
        return;
    if (m_font.IsValid())
        painter.setFont(*m_font.GetHandle());
    const QRect box(x + m_margin, y, m_cx - 2 * m_margin, m_cy);
    const QPen previous = painter.pen();
    painter.setBackgroundMode(Qt::TransparentMode);
    painter.setPen(m_color);
    Platform::DrawText(painter, QString::fromStdString(m_text), box, TextFlags(m_halign, m_valign));
    painter.setPen(previous);
}

void CGraphicText::CreateFont(const std::string& face, double size, const std::string& weight,
                              const std::string& style, QColor color) {
    m_color = color;
    m_font.Create(face, size, weight, style);
}

void CGraphicText::SetFont(const CGraphicFont& font, QColor color) {
    m_color = color;
    m_font = font;
}
