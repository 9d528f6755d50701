#include "skin/controls/ControlText.h"

#include "platform/ui/Painting.h"

#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <algorithm>
#include <cmath>

namespace Controls {

namespace {

QString ToQString(const std::string& text) {
    return QString::fromStdString(text);
}

unsigned AlignFlags(int align) {
    using namespace Platform;
    constexpr unsigned Line = DT_SINGLELINE | DT_VCENTER | DT_EXTERNALLEADING | DT_WORD_ELLIPSIS;
    switch (align) {
    case 0:
        return Line | DT_LEFT;
    case 1:
        return Line | DT_CENTER;
    default:
        return Line | DT_RIGHT;
    }
}

} // namespace

CSize CControlText::MeasureText(const QFont& fallback) const {
    if (m_text.empty())
        return {};
    const QFont font = m_look.font.value_or(fallback);
    const QString text = ToQString(m_text);
    const QSize size =
        Platform::MeasureText(font, text, Platform::DT_CALCRECT | Platform::DT_SINGLELINE);
    // Captions are drawn into a surface image, where a painter's advances
    // can be a fraction wider than the screen's: measured as drawn and
    // rounded up, a caption given the width it measured is never cut short.
    QImage surface = Platform::CreateSurface(1, 1);
    QPainter painter(&surface);
    painter.setFont(font);
    const int width =
        static_cast<int>(std::ceil(QFontMetricsF(painter.font()).horizontalAdvance(text)));
    return {std::max(size.width(), width), size.height()};
}

void CControlText::DrawText(QPainter& painter, const QRect& rect, int align,
                            const CFontSlot* pair) const {
    if (m_text.empty())
        return;
    const CFontSlot& look = pair ? *pair : m_look;
    painter.save();
    if (look.font)
        painter.setFont(*look.font);
    painter.setPen(Platform::FromColorRef(look.color));
    Platform::DrawText(painter, ToQString(m_text), rect, AlignFlags(align));
    painter.restore();
}

} // namespace Controls
