#include "skin/controls/ControlText.h"

#include "platform/ui/Painting.h"

#include <QPainter>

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
    const QSize size = Platform::MeasureText(m_look.font.value_or(fallback), ToQString(m_text),
                                             Platform::DT_CALCRECT | Platform::DT_SINGLELINE);
    return {size.width(), size.height()};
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
