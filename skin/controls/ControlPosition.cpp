#include "skin/controls/ControlPosition.h"

#include <QWidget>

namespace Controls {

void CControlPosition::SetPosition(const CPosition& box) {
    m_box = box;
    const CSize size = GetSize();
    const CPoint origin = m_box.GetAlignedOrigin(size);
    m_window.setGeometry(origin.x, origin.y, size.cx, size.cy);
}

} // namespace Controls
