#include "protocol/XmlHelpers.h"

#include <boost/format.hpp>
#include <stdexcept>

namespace {

// Calls visit(element) for each element below `parent` named `tag`, in
// document order, until it returns true; gives that element or a null node.
template <class Visit>
pugi::xml_node FindElement(pugi::xml_node parent, std::string_view tag, Visit&& visit) {
    pugi::xml_node node = parent.first_child();
    while (node) {
        if (node.type() == pugi::node_element && tag == node.name() && visit(node))
            return node;
        if (node.first_child()) {
            node = node.first_child();
            continue;
        }
        while (node != parent && !node.next_sibling())
            node = node.parent();
        if (node == parent)
            break;
        node = node.next_sibling();
    }
    return {};
}

} // namespace

std::unique_ptr<pugi::xml_document> ParseXmlText(const std::string& text) {
    if (text.empty())
        return nullptr;
    // The default options keep no whitespace-only text nodes and skip the
    // document type declaration; pugixml never reads external entities.
    auto document = std::make_unique<pugi::xml_document>();
    const pugi::xml_parse_result result =
        document->load_buffer(text.data(), text.size(), pugi::parse_default, pugi::encoding_utf8);
    if (!result || !document->document_element())
        return nullptr;
    return document;
}

std::vector<pugi::xml_node> ElementsByTagName(pugi::xml_node parent, std::string_view tag) {
    std::vector<pugi::xml_node> elements;
    FindElement(parent, tag, [&](pugi::xml_node element) {
        elements.push_back(element);
        return false;
    });
    return elements;
}

std::optional<std::string> AttributeText(pugi::xml_node element, std::string_view name) {
    const pugi::xml_attribute attribute = element.attribute(std::string(name).c_str());
    if (!attribute)
        return std::nullopt;
    return std::string(attribute.value());
}

pugi::xml_node FindChildByAttribute(pugi::xml_node parent, std::string_view tag,
                                    std::string_view attribute, std::string_view value) {
    const pugi::xml_node found = FindElement(parent, tag, [&](pugi::xml_node element) {
        const auto text = AttributeText(element, attribute);
        return text && *text == value;
    });
    if (!found)
        throw std::domain_error(
            (boost::format("cannot find child tag %1%  with %2%='%3%' in config file.") % tag %
             attribute % value)
                .str());
    return found;
}
