#pragma once

#include <cstdint>
#include <pugixml.hpp>
#include <string>

namespace Res {

// The font and colour of a "style" element. A fresh record is the default
// style; the colour holds red in the low byte, then green, then blue.
class CResStyle {
public:
    std::string name;
    std::string fontName = "Arial";
    std::int32_t fontSize = 10; // points
    std::string fontWeight = "normal";
    std::string fontStyle = "normal";
    std::uint32_t color = 0;

    // Starts from base when there is one, the name included; the colour is
    // never inherited: without "color" it is black.
    void Parse(pugi::xml_node element, const CResStyle* base);
};

} // namespace Res
