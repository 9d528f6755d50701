#pragma once

#include <cstdint>
#include <pugixml.hpp>
#include <string>

// What every res.xml parser reads from an element. Names and values compare
// and arrive byte for byte.
namespace Res {

// Stores the "name" attribute when there is one; an empty value raises
// "name attribute has empty value". Without the attribute the name stays.
void ReadElementName(pugi::xml_node element, std::string& name);

// False, and value untouched, when the element has no such attribute.
bool ReadAttribute(pugi::xml_node element, const char* attribute, std::string& value);

// As ReadAttribute; a value that is not a 32-bit decimal integer raises the
// conversion's CComError, which callers tell apart from a CResException.
bool ReadIntAttribute(pugi::xml_node element, const char* attribute, std::int32_t& value);

// The value of the attribute, or the empty text without one.
std::string AttributeOrEmpty(pugi::xml_node element, const char* attribute);

// The first child element named tag, or a null node; a null parent is an
// internal-check error.
pugi::xml_node FindChildElement(pugi::xml_node parent, const char* tag);

// All text below the element in document order, comments and processing
// instructions left out.
std::string ElementText(pugi::xml_node element);

} // namespace Res
