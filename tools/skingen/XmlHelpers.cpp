/*
 * Builds pugixml trees for the skin documents and turns a finished one into text. Numbers, points,
 * boxes and fonts all end in the string form of Set. It appends an attribute without looking for
 * one of the same name, so a name should be set once per node.
 */
#include "tools/skingen/XmlHelpers.h"

#include <cstdio>
#include <sstream>

namespace SkinGen::Xml {

std::string Colour(QColor colour) {
    // Seven characters and the closing null fill the buffer exactly. QColor(16, 21, 28) gives
    // "#10151C", and alpha is dropped.
    char text[8];
    std::snprintf(text, sizeof text, "#%02X%02X%02X", colour.red(), colour.green(), colour.blue());
    return text;
}

pugi::xml_node Child(pugi::xml_node parent, const char* name) {
    return parent.append_child(name);
}

void Set(pugi::xml_node node, const char* name, const std::string& value) {
    node.append_attribute(name).set_value(value.c_str());
}

void Set(pugi::xml_node node, const char* name, int value) {
    Set(node, name, std::to_string(value));
}

void Point(pugi::xml_node node, QPoint point) {
    Set(node, "X", point.x());
    Set(node, "Y", point.y());
}

void Box(pugi::xml_node node, const QRect& rect) {
    Point(node, rect.topLeft());
    Set(node, "W", rect.width());
    Set(node, "H", rect.height());
}

void Font(pugi::xml_node node, const SkinFont& font, QColor colour) {
    Set(node, "textcolor", Colour(colour));
    Set(node, "fontname", FontFamily);
    Set(node, "fontsize", font.SizeText());
    Set(node, "fontweight", font.WeightText());
    Set(node, "fontstyle", "normal");
}

pugi::xml_node Resource(pugi::xml_node parent, const char* type, const std::string& path) {
    auto node = Child(parent, "resource");
    Set(node, "type", type);
    Set(node, "path", path);
    return node;
}

std::string Text(const pugi::xml_document& document) {
    std::ostringstream out;
    document.save(out, "  ", pugi::format_default, pugi::encoding_utf8);
    return out.str();
}

} // namespace SkinGen::Xml
