#pragma once

#include "skin/GraphicPoint.h"

// A box of the skin: its top-left corner and its size.
class CGraphicRect : public CGraphicPoint {
public:
    CGraphicRect() = default;
    CGraphicRect(int x, int y, int cx, int cy) : CGraphicPoint(x, y), m_cx(cx), m_cy(cy) {}
    virtual ~CGraphicRect() = default;

    // Inside the box, its right and bottom edges excluded.
    virtual bool HitTest(int x, int y) const {
        return x >= m_x && y >= m_y && x < m_x + m_cx && y < m_y + m_cy;
    }

    int GetWidth() const { return m_cx; }
    int GetHeight() const { return m_cy; }
    void SetWidth(int cx) { m_cx = cx; }
    void SetHeight(int cy) { m_cy = cy; }

protected:
    int m_cx = 0;
    int m_cy = 0;
};
