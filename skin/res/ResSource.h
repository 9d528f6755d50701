#pragma once

#include <pugixml.hpp>
#include <string>

namespace Res {

// What "file" and "path" elements share: a name and a file or folder name.
class CResSource {
public:
    std::string name;
    std::string src;

protected:
    // Unless "absolute" is exactly "true", src is joined to the base's src.
    // Without "src": "Attribute 'src' could not be found in '<tag>' tag".
    void ParseSource(pugi::xml_node element, const CResSource* base, const char* tag);
};

} // namespace Res
