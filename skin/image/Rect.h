#pragma once

namespace Controls {

struct CPoint {
    int x = 0;
    int y = 0;
};

struct CSize {
    int cx = 0;
    int cy = 0;
};

// Anything with a width and a height: images and boxes.
class IHasSize {
public:
    virtual ~IHasSize() = default;
    virtual CSize GetSize() const = 0;
};

// A rectangle by its edges, right and bottom excluded.
struct CEdges {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
};

class CRect : public CPoint, public CSize, public IHasSize {
public:
    CRect() = default;
    CRect(int x, int y, int cx, int cy) : CPoint{x, y}, CSize{cx, cy} {}

    CSize GetSize() const override { return {cx, cy}; }
    CEdges GetRECT() const { return {x, y, x + cx, y + cy}; }
    CRect Offset(int dx, int dy) const { return {x + dx, y + dy, cx, cy}; }
};

inline bool operator==(const CRect& a, const CRect& b) {
    return a.x == b.x && a.y == b.y && a.cx == b.cx && a.cy == b.cy;
}

// A box with the alignment of what is placed in it: align 0 keeps the left
// edge, 1 centres, anything else keeps the right edge; valign the same from
// the top. Something larger than the box overhangs it accordingly.
class CPosition : public CRect {
public:
    CPosition() = default;
    CPosition(int x, int y, int cx, int cy, int align, int valign)
        : CRect(x, y, cx, cy), align(align), valign(valign) {}

    CPoint AlignInBox(const CSize& size) const;
    CPoint GetAlignedOrigin(const CSize& size) const {
        const CPoint offset = AlignInBox(size);
        return {x + offset.x, y + offset.y};
    }

    int align = 0;
    int valign = 0;
};

inline CPoint CPosition::AlignInBox(const CSize& size) const {
    const auto place = [](int alignment, int box, int inner) {
        switch (alignment) {
        case 0:
            return 0;
        case 1:
            return (box - inner) / 2;
        default:
            return box - inner;
        }
    };
    return {place(align, cx, size.cx), place(valign, cy, size.cy)};
}

} // namespace Controls
