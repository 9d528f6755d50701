/*
 * Paints one status bar part: the icon, if any, centred vertically at the left, then the text cut
 * to the room that remains.
 */
#include "skin/graphic/StatusBarPart.h"

#include "platform/ui/Icons.h"

#include <QPainter>

namespace {

constexpr int Margin = 2;

} // namespace

void CStatusBarPart::SetIcon(const QIcon& icon) {
    m_icon = icon;
    update();
}

void CStatusBarPart::SetText(const QString& text) {
    m_text = text;
    setToolTip(text);
    update();
}

void CStatusBarPart::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    int x = Margin;
    if (!m_icon.isNull()) {
        const int size = Platform::SmallIconSize;
        m_icon.paint(&painter, QRect(x, (height() - size) / 2, size, size));
        x += size + Margin;
    }
    // Without an icon, a part 100 wide gives a text box from x = 2 that is 96 wide, a margin on
    // either side.
    const QRect textBox(x, 0, width() - x - Margin, height());
    painter.setPen(palette().color(QPalette::WindowText));
    painter.drawText(textBox, Qt::AlignLeft | Qt::AlignVCenter,
                     fontMetrics().elidedText(m_text, Qt::ElideRight, textBox.width()));
    // The sunken edge between parts.
    painter.setPen(palette().color(QPalette::Mid));
    // Drawn in the last column, inside the right margin, so the text box never reaches it.
    painter.drawLine(width() - 1, 2, width() - 1, height() - 3);
}
