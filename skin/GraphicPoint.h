#pragma once

#include <QPoint>

// A point of the skin, in its window's client coordinates.
class CGraphicPoint {
public:
    CGraphicPoint() = default;
    CGraphicPoint(int x, int y) : m_x(x), m_y(y) {}

    int GetX() const { return m_x; }
    int GetY() const { return m_y; }
    void SetX(int x) { m_x = x; }
    void SetY(int y) { m_y = y; }
    QPoint GetPoint() const { return {m_x, m_y}; }

protected:
    int m_x = 0;
    int m_y = 0;
};
