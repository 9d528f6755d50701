/*
 * Copies the parent's picture beneath each control, paints it whole for the window, and sizes the
 * window to it.
 */
#include "skin/controls/ControlsBackground.h"

#include <QWidget>

namespace Controls {

void CControlsBackground::DrawBackground(const CPoint& origin, const CRect& destination,
                                         IDrawContext& dc) {
    const CRect part(origin.x + destination.x, origin.y + destination.y, destination.cx,
                     destination.cy);
    m_picture.Draw(CPoint{destination.x, destination.y}, part, dc, 255);
}

void CControlsBackground::FitWindow(QWidget& window) const {
    const int dx = m_picture.GetWidth() - window.width();
    const int dy = m_picture.GetHeight() - window.height();
    if (dx == 0 && dy == 0)
        return;
    // Half the growth goes to each side: a picture 100 wider moves x left by 50. An odd 5 moves it
    // by 2, leaving 3 for the right.
    const QRect now = window.geometry();
    window.setGeometry(now.x() - dx / 2, now.y() - dy / 2, now.width() + dx, now.height() + dy);
}

bool CControlsBackground::OnEraseBkgnd(IDrawContext& dc) const {
    m_picture.Draw(0, 0, dc, 255);
    return true;
}

} // namespace Controls
