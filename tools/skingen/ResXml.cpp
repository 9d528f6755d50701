/*
 * Turns the control list from ResWindows() into an XML tree in the document the caller passes in.
 * Build takes the windows in order and splits each control's path at its first slash. Group finds
 * or makes the enclosing set, and Node writes the control's place, style, pictures and text into
 * it. The group map lives for one window only, so nothing carries over from one window or call to
 * the next.
 */
#include "tools/skingen/ResXml.h"

#include "tools/skingen/ArtBasics.h"
#include "tools/skingen/ChipArt.h"
#include "tools/skingen/ControlPictures.h"
#include "tools/skingen/Palette.h"
#include "tools/skingen/ScreenLayout.h"
#include "tools/skingen/SkinFiles.h"
#include "tools/skingen/XmlHelpers.h"

#include <map>
#include <sstream>

namespace SkinGen {

namespace {

using namespace Xml;

void Style(pugi::xml_node node, const SkinFont& font, QColor colour, const char* name = nullptr) {
    auto style = Child(node, "style");
    if (name)
        Set(style, "name", name);
    Set(style, "font-name", FontFamily);
    Set(style, "font-size", font.SizeText());
    Set(style, "font-weight", font.WeightText());
    Set(style, "font-style", "normal");
    Set(style, "color", Colour(colour));
}

void Pos(pugi::xml_node node, const QRect& box, int align, int valign) {
    auto pos = Child(node, "pos");
    Set(pos, "x", box.x());
    Set(pos, "y", box.y());
    Set(pos, "w", box.width());
    Set(pos, "h", box.height());
    // Here 1 is centre, 2 is right and anything else is left. AlignName in ResourcesXml.cpp reads
    // 1 as left and anything but 1 and 2 as centre, so an align number means different things in
    // the two files.
    Set(pos, "align", align == 1 ? "center" : align == 2 ? "right" : "left");
    Set(pos, "valign", valign == 1 ? "middle" : valign == 2 ? "bottom" : "top");
    Set(pos, "absolute", "true");
}

void Node(pugi::xml_node parent, const std::string& name, const ResControl& control) {
    auto node = Child(parent, "res");
    Set(node, "name", name);
    Pos(node, control.box, control.align, control.valign);
    Style(node, control.font, control.color);
    // A link gets a second style element, told apart from the plain one only by its name
    // attribute.
    if (control.kind == ResKind::Link)
        Style(node, control.font, Art::Lighter(control.color, 40), "hover");
    if (control.kind == ResKind::Picture)
        Set(Child(node, "file"), "src", control.file);
    // These file elements carry no name, so the order PicturesOf returns is all that tells them
    // apart.
    for (const auto& picture : PicturesOf(control))
        Set(Child(node, "file"), "src", picture.file);
    if (!control.text.empty())
        Child(node, "text").text().set(control.text.c_str());
    if (control.kind == ResKind::Button || control.kind == ResKind::Tab)
        Set(Child(node, "params"), "disabled-transparent", "false");
}

// The groups between the window and its controls ("form", "gtype_tabs"),
// made as the paths first name them.
pugi::xml_node Group(pugi::xml_node window, std::map<std::string, pugi::xml_node>& groups,
                     const std::string& name) {
    // For a new name operator[] stores an empty node handle, which tests false. Because group is a
    // reference, the assignment below lands in the map and the next control with that prefix
    // reuses the same set.
    auto& group = groups[name];
    if (!group) {
        group = Child(window, "res-set");
        Set(group, "name", name);
    }
    return group;
}

void TableGraphics(pugi::xml_node table) {
    auto graphics = Child(table, "res-set");
    Set(graphics, "name", "tablegraphics");
    auto cards = Child(graphics, "res");
    Set(cards, "name", "cards");
    auto second = Child(cards, "file");
    Set(second, "name", "second_set");
    Set(second, "src", "cards/second_set.png");
    auto chips = Child(graphics, "res");
    Set(chips, "name", "chips");
    for (const char* file : {"chips", "chip_shadow"}) {
        auto node = Child(chips, "file");
        Set(node, "name", file);
        Set(node, "src", std::string("chips/") + file + ".png");
    }
    Style(chips, SkinFont{7.5, true}.Whole(), Palette::Text);
    auto params = Child(chips, "params");
    Set(params, "chip_v_spacing", 4);
    Set(params, "chip_h_spacing", 3);
    Set(params, "col_v_spacing", 6);
    Set(params, "shadow_v_spacing", 2);
    Set(params, "sum_v_spacing", 2);
}

} // namespace

void CResXml::Build(pugi::xml_document& document) {
    auto root = document.append_child("res-set");
    Set(root, "name", "skin");
    Style(root, SkinFont{9, false}.Whole(), Palette::Text);
    Set(Child(root, "path"), "src", SkinFiles::Images);
    for (const auto& window : ResWindows()) {
        auto node = Child(root, "res-set");
        Set(node, "name", window.name);
        Set(Child(node, "path"), "src", window.folder);
        // A fresh map for each window keeps equal group names in two windows apart.
        std::map<std::string, pugi::xml_node> groups;
        for (const auto& control : window.controls) {
            // Only the first slash counts: "form/a/b" becomes "a/b" inside the group "form", and a
            // path without a slash goes straight under the window.
            const auto slash = control.path.find('/');
            if (slash == std::string::npos)
                Node(node, control.path, control);
            else
                Node(Group(node, groups, control.path.substr(0, slash)),
                     control.path.substr(slash + 1), control);
        }
        if (window.name == "table")
            TableGraphics(node);
    }
}

} // namespace SkinGen
