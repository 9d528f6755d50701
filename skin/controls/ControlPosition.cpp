#include "skin/controls/ControlPosition.h"

#include <QWidget>
#include <algorithm>

namespace Controls {

namespace {

// Boxes come from skin files. Held to what a window can show (Qt's own
// limit on a widget's size), aligning them cannot overflow.
constexpr int MaxExtent = 16777215;

int Held(int value) {
    return std::clamp(value, -MaxExtent, MaxExtent);
}

CPosition Held(const CPosition& box) {
    return {Held(box.x), Held(box.y), Held(box.cx), Held(box.cy), box.align, box.valign};
}

CSize Held(const CSize& size) {
    return {std::clamp(size.cx, 0, MaxExtent), std::clamp(size.cy, 0, MaxExtent)};
}

} // namespace

void CControlPosition::SetPosition(const CPosition& box) {
    m_box = box;
    const CSize size = Held(GetSize());
    const CPoint origin = Held(m_box).GetAlignedOrigin(size);
    m_window.setGeometry(origin.x, origin.y, size.cx, size.cy);
}

} // namespace Controls
