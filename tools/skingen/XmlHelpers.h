#pragma once

#include "tools/skingen/SkinFont.h"

#include <QColor>
#include <QPoint>
#include <QRect>
#include <pugixml.hpp>
#include <string>

// Attribute writers shared by both skin documents.
namespace SkinGen::Xml {

std::string Colour(QColor colour); // "#RRGGBB"
pugi::xml_node Child(pugi::xml_node parent, const char* name);
void Set(pugi::xml_node node, const char* name, const std::string& value);
void Set(pugi::xml_node node, const char* name, int value);
void Point(pugi::xml_node node, QPoint point);    // "X", "Y"
void Box(pugi::xml_node node, const QRect& rect); // "X", "Y", "W", "H"
void Font(pugi::xml_node node, const SkinFont& font, QColor colour);
pugi::xml_node Resource(pugi::xml_node parent, const char* type, const std::string& path);
std::string Text(const pugi::xml_document& document);

} // namespace SkinGen::Xml
