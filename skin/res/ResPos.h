#pragma once

#include <cstdint>
#include <pugixml.hpp>
#include <string>

namespace Res {

// The box of a "pos" element in the client coordinates of the window that
// shows the resource. align: 0 left, 1 centre, 2 right; valign: 0 top,
// 1 middle, 2 bottom.
class CResPos {
public:
    std::string name;
    std::int32_t x = 0;
    std::int32_t y = 0;
    std::int32_t w = 0;
    std::int32_t h = 0;
    int align = 0;
    int valign = 0;

    // Unless "absolute" is exactly "true", x and y are offsets from the base
    // box; since every node's first box is made absolute so, all boxes of
    // the tree end up in window coordinates.
    void Parse(pugi::xml_node element, const CResPos* base);
};

} // namespace Res
