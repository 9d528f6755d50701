#pragma once

#include <pugixml.hpp>

namespace SkinGen {

// "res.xml": one group per window with the buttons, tabs, labels, fields
// and pictures the windows load by path, and the table's chips and second
// card set.
class CResXml {
public:
    static void Build(pugi::xml_document& document);
};

} // namespace SkinGen
