/*
 * Reads attributes, child elements and text from pugixml nodes. The attribute readers all rest on
 * ReadAttribute, which reports absence through its result and leaves the caller's value alone, so
 * a default set beforehand survives.
 */
#include "skin/res/ElementReaders.h"

#include "skin/dom/VariantConversions.h"
#include "skin/res/ResException.h"

#include <string_view>

namespace Res {

void ReadElementName(pugi::xml_node element, std::string& name) {
    if (!ReadAttribute(element, "name", name))
        return;
    if (name.empty())
        throw CResException("name attribute has empty value");
}

bool ReadAttribute(pugi::xml_node element, const char* attribute, std::string& value) {
    const pugi::xml_attribute found = element.attribute(attribute);
    if (!found)
        return false;
    value = found.value();
    return true;
}

bool ReadIntAttribute(pugi::xml_node element, const char* attribute, std::int32_t& value) {
    std::string text;
    if (!ReadAttribute(element, attribute, text))
        return false;
    // Assigned only after the conversion returns, so text that raises leaves the caller's number
    // unchanged.
    value = VariantToInt(text);
    return true;
}

std::string AttributeOrEmpty(pugi::xml_node element, const char* attribute) {
    std::string value;
    // The result can be ignored because value starts empty; a missing attribute and an empty one
    // look the same to the caller.
    ReadAttribute(element, attribute, value);
    return value;
}

pugi::xml_node FindChildElement(pugi::xml_node parent, const char* tag) {
    if (!parent)
        throw InternalCheckError("parent is NULL", __LINE__);
    for (const pugi::xml_node child : parent.children())
        if (child.type() == pugi::node_element && std::string_view(child.name()) == tag)
            return child;
    return {};
}

std::string ElementText(pugi::xml_node element) {
    // A walk without recursion: a skin file may nest deeper than the stack.
    std::string text;
    pugi::xml_node node = element.first_child();
    while (node) {
        if (node.type() == pugi::node_pcdata || node.type() == pugi::node_cdata)
            text += node.value();
        if (node.first_child()) {
            node = node.first_child();
            continue;
        }
        // Climbs until a node has a next sibling. The test against element comes first, so the
        // walk stops there and never passes on to the siblings of element itself.
        while (node != element && !node.next_sibling())
            node = node.parent();
        if (node == element)
            break;
        node = node.next_sibling();
    }
    return text;
}

} // namespace Res
