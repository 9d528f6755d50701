#include "skin/GraphicText.h"

#include "skin/Alignment.h"

#include <QFontMetrics>
#include <QPainter>
#include <QStringList>

namespace {

// Centred and bottom texts are one line; top texts break only where the
// text has line breaks. Unknown codes align top and left.
int TextFlags(int halign, int valign) {
    int flags = 0;
    switch (valign) {
    case VAlignCenter:
        flags |= Qt::AlignVCenter | Qt::TextSingleLine;
        break;
    case VAlignBottom:
        flags |= Qt::AlignBottom | Qt::TextSingleLine;
        break;
    default:
        flags |= Qt::AlignTop;
    }
    switch (halign) {
    case HAlignCenter:
        flags |= Qt::AlignHCenter;
        break;
    case HAlignRight:
        flags |= Qt::AlignRight;
        break;
    default:
        flags |= Qt::AlignLeft;
    }
    return flags;
}

// A line too wide for the box ends in an ellipsis.
QString Elided(const QString& text, const QFontMetrics& metrics, int width, bool singleLine) {
    if (singleLine)
        return metrics.elidedText(text, Qt::ElideRight, width, Qt::TextSingleLine);
    QStringList lines =
        QString(text).replace(QLatin1String("\r\n"), QLatin1String("\n")).split('\n');
    for (QString& line : lines)
        line = metrics.elidedText(line, Qt::ElideRight, width);
    return lines.join('\n');
}

} // namespace

void CGraphicText::DrawTextAt(int x, int y, QPainter& painter) const {
    if (m_text.empty())
        return;
    if (m_font.IsValid())
        painter.setFont(*m_font.GetHandle());
    const QRect box(x + m_margin, y, m_cx - 2 * m_margin, m_cy);
    const int flags = TextFlags(m_halign, m_valign);
    const QString text = Elided(QString::fromStdString(m_text), QFontMetrics(painter.font()),
                                box.width(), flags & Qt::TextSingleLine);
    const QPen previous = painter.pen();
    painter.setBackgroundMode(Qt::TransparentMode);
    painter.setPen(m_color);
    painter.drawText(box, flags, text);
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
