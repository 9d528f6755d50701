#pragma once

#include <pugixml.hpp>
#include <string>

namespace Res {

// The text content of a "text" element and its alignment (as for a box).
class CResText {
public:
    std::string name;
    std::string text;
    int align = 0;

    void Parse(pugi::xml_node element);
};

} // namespace Res
