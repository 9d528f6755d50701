#pragma once

#include <cstdint>
#include <pugixml.hpp>
#include <string>

namespace Res {

// A "def" element: a text and an index. Parsed so that a bad one fails its
// node; nothing reads it yet.
class CResDef {
public:
    std::string name;
    std::string text;
    std::int32_t index = 0;

    void Parse(pugi::xml_node element);
};

} // namespace Res
