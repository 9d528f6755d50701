#pragma once

#include "skin/image/Rect.h"

class QWidget;

namespace Controls {

// Where a control sits: its box in the parent, and the window placed in the
// box at the control's natural size.
class CControlPosition {
public:
    explicit CControlPosition(QWidget& window) : m_window(window) {}
    virtual ~CControlPosition() = default;
    CControlPosition(const CControlPosition&) = delete;
    CControlPosition& operator=(const CControlPosition&) = delete;

    // Stores the box and moves the window to its aligned place in it, sized
    // to GetSize: the box only anchors the window.
    void SetPosition(const CPosition& box);
    const CPosition& GetBox() const { return m_box; }

    // The size the control's window takes.
    virtual CSize GetSize() const = 0;

private:
    QWidget& m_window;
    CPosition m_box;
};

} // namespace Controls
