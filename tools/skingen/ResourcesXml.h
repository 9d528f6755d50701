#pragma once

#include <pugixml.hpp>
#include <string>

namespace SkinGen {

// "Resources.xml": folders, the one skin with its four screens, the two
// dialog screens, sounds, text lists, icons and options.
class CResourcesXml {
public:
    static void Build(pugi::xml_document& document);
    static std::string AboutText(); // the about box's text, in RTF
};

} // namespace SkinGen
