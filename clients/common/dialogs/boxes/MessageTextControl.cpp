#include "clients/common/dialogs/boxes/MessageTextControl.h"

#include "platform/ui/Painting.h"
#include "skin/Alignment.h"

#include <QPainter>
#include <algorithm>

namespace {

unsigned HorizontalFlag(int halign) {
    switch (halign) {
    case HAlignCenter:
        return Platform::DT_CENTER;
    case HAlignRight:
        return Platform::DT_RIGHT;
    default:
        return Platform::DT_LEFT;
    }
}

// The top of a block of that height in the box; a block taller than the box
// starts at its top, so the beginning of the text is what shows.
int BlockTop(int valign, int boxHeight, int blockHeight) {
    const int room = std::max(0, boxHeight - blockHeight);
    switch (valign) {
    case VAlignCenter:
        return room / 2;
    case VAlignBottom:
        return room;
    default:
        return 0;
    }
}

} // namespace

void CMessageTextControl::DrawText(QPainter& painter) {
    if (GetText().empty())
        return;
    if (GetFont().IsValid())
        painter.setFont(*GetFont().GetHandle());
    const QString text = QString::fromStdString(GetText());
    const unsigned flags = Platform::DT_WORDBREAK | Platform::DT_NOPREFIX |
                           Platform::DT_END_ELLIPSIS | HorizontalFlag(GetHAlign());
    const QRect box(GetMargin(), 0, m_cx - 2 * GetMargin(), m_cy);
    const int blockHeight =
        Platform::MeasureText(painter.font(), text, flags, box.width()).height();
    const QRect block = box.adjusted(0, BlockTop(GetVAlign(), box.height(), blockHeight), 0, 0);
    const QPen previous = painter.pen();
    painter.setPen(GetTextColor());
    Platform::DrawText(painter, text, block, flags);
    painter.setPen(previous);
}
