#include "protocol/XmlHelpers.h"

#include <algorithm>
#include <boost/format.hpp>
#include <cctype>
#include <charconv>
#include <climits>
#include <expat.h>
#include <stdexcept>

namespace {

// Calls visit(element) for each element below `parent`, in document order,
// until it returns true; gives that element or a null node.
template <class Visit> pugi::xml_node FindElement(pugi::xml_node parent, Visit&& visit) {
    pugi::xml_node node = parent.first_child();
    while (node) {
        if (node.type() == pugi::node_element && visit(node))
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

using ExpatParser = std::unique_ptr<XML_ParserStruct, decltype(&XML_ParserFree)>;

// pugixml is lenient by design (it takes a bare "&", a "<" in an attribute,
// undefined entities, control characters and more), so the text is first
// checked by a conforming parser. Nothing is fetched: expat reads no external
// DTD and no external entity without a handler for them, and it refuses
// entities whose expansion grows out of proportion to the text.
bool IsWellFormedXml(const std::string& text) {
    ExpatParser parser(XML_ParserCreate("UTF-8"), &XML_ParserFree);
    if (!parser)
        return false;
    XML_SetParamEntityParsing(parser.get(), XML_PARAM_ENTITY_PARSING_NEVER);
    const auto size = static_cast<int>(std::min<std::size_t>(text.size(), INT_MAX));
    return size == static_cast<int>(text.size()) &&
           XML_Parse(parser.get(), text.data(), size, XML_TRUE) == XML_STATUS_OK;
}

} // namespace

std::unique_ptr<pugi::xml_document> ParseXmlText(const std::string& text, XmlParseMode mode) {
    if (text.empty())
        return nullptr;
    if (!IsWellFormedXml(text))
        return nullptr;
    // The default options keep no whitespace-only text nodes and skip the
    // document type declaration; pugixml neither reads nor expands entities.
    const unsigned Options =
        pugi::parse_default |
        (mode == XmlParseMode::Document ? pugi::parse_comments | pugi::parse_pi : 0u);
    auto document = std::make_unique<pugi::xml_document>();
    const pugi::xml_parse_result result =
        document->load_buffer(text.data(), text.size(), Options, pugi::encoding_utf8);
    if (!result)
        return nullptr;
    return document;
}

std::vector<pugi::xml_node> ElementsByTagName(pugi::xml_node parent, std::string_view tag) {
    std::vector<pugi::xml_node> elements;
    FindElement(parent, [&](pugi::xml_node element) {
        if (tag == element.name())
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
    const pugi::xml_node found = FindElement(parent, [&](pugi::xml_node element) {
        if (tag != element.name())
            return false;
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

namespace {

std::string_view TrimBlanks(std::string_view text) {
    const std::size_t begin = text.find_first_not_of(" \t\r\n");
    if (begin == std::string_view::npos)
        return {};
    return text.substr(begin, text.find_last_not_of(" \t\r\n") - begin + 1);
}

bool EqualsIgnoringCase(std::string_view text, std::string_view word) {
    return std::equal(text.begin(), text.end(), word.begin(), word.end(), [](char a, char b) {
        return std::tolower(static_cast<unsigned char>(a)) == b;
    });
}

} // namespace

std::optional<std::uint32_t> XmlTextToUInt(std::string_view text) {
    text = TrimBlanks(text);
    std::uint32_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

std::optional<bool> XmlTextToBool(std::string_view text) {
    const std::string_view word = TrimBlanks(text);
    if (EqualsIgnoringCase(word, "true"))
        return true;
    if (EqualsIgnoringCase(word, "false"))
        return false;
    long long number = 0;
    const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), number);
    if (word.empty() || error != std::errc() || end != word.data() + word.size())
        return std::nullopt;
    return number != 0;
}
