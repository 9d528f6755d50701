#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <pugixml.hpp>
#include <string>
#include <string_view>
#include <vector>

// Reading the small XML documents the lobby server sends, over pugixml.
// Texts are UTF-8 narrow strings throughout.

// What the parsed tree holds besides elements and their text. The server's
// documents are data; a skin file is read by position too, where its comments
// and processing instructions count as nodes.
enum class XmlParseMode { Data, Document };

// The parsed document, or null for an empty text or one that is not well
// formed. Whitespace-only text nodes are dropped; no DTD is read and no
// external entity is fetched or expanded. In Document mode comments and
// processing instructions stay in the tree as nodes of their own.
std::unique_ptr<pugi::xml_document> ParseXmlText(const std::string& text,
                                                 XmlParseMode mode = XmlParseMode::Data);

// Every element below `parent`, at any depth, named `tag`, in document order.
std::vector<pugi::xml_node> ElementsByTagName(pugi::xml_node parent, std::string_view tag);

// The value of the attribute `name` of `element`; nullopt when it has none,
// an empty text when its value is empty.
std::optional<std::string> AttributeText(pugi::xml_node element, std::string_view name);

// The first element below `parent` (any depth, document order) named `tag`
// whose attribute `attribute` equals `value` byte for byte. Never returns a
// null node: throws std::domain_error naming what is missing.
pugi::xml_node FindChildByAttribute(pugi::xml_node parent, std::string_view tag,
                                    std::string_view attribute, std::string_view value);

// Attribute texts as numbers, in the forms the server writes: decimal digits
// for an unsigned value, "true"/"false" in any letter case or a decimal number
// (zero is false) for a boolean; blanks around the text are allowed. nullopt
// for any other text and for a number beyond 32 bits.
std::optional<std::uint32_t> XmlTextToUInt(std::string_view text);
std::optional<bool> XmlTextToBool(std::string_view text);
