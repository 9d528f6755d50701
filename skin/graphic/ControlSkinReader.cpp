/*
 * Fills a skinned control from its XML entry. The shared read finds the entry, works out the
 * picture folder and then writes look, texts, pictures and numbers straight into the control, in
 * that order; the list and status bar readers run it first and then find the entry again for their
 * icons. Small tables pair attribute names with setters or fields, and an absent attribute skips
 * its row. Nothing is rolled back, so a failure part-way keeps what the earlier steps wrote.
 */
#include "skin/graphic/ControlSkinReader.h"

#include "platform/ui/Icons.h"
#include "platform/ui/Painting.h"
#include "skin/Alignment.h"
#include "skin/dom/ComError.h"
#include "skin/dom/VariantConversions.h"
#include "skin/graphic/GraphicControl.h"
#include "skin/graphic/GraphicListViewControl.h"
#include "skin/graphic/GraphicStatusBarControl.h"

#include <QColor>
#include <array>
#include <optional>
#include <utility>

namespace {

using Node = CSkinResources::Node;

// The elements of one control entry.
struct CControlEntry {
    Node screen;
    Node controls;
    Node element;
};

// Walks from the current skin or the root to the screen, its controls element and the named
// element. Only the last lookup is guarded: whatever it throws is replaced by a read error that
// names the tag, while a failure of the first two leaves as FindChild raised it.
CControlEntry FindEntry(const CSkinResources& skin, const std::string& screenName, bool inSkin,
                        const std::string& elementName) {
    CControlEntry entry;
    entry.screen = skin.FindChild(inSkin ? skin.GetCurrentSkin() : skin.GetRoot(), screenName);
    entry.controls = skin.FindChild(entry.screen, "controls");
    try {
        entry.element = skin.FindChild(entry.controls, elementName);
    } catch (...) {
        skin.ThrowReadError("Cannot initialize control: the <%s> tag not found.",
                            elementName.c_str());
    }
    return entry;
}

// A kind of file of a control entry and the folders it lies in.
struct CFileKind {
    const char* type;
    std::string CSkinFolders::*folder;
    // Whether a broken `resource` entry of the kind fails the read.
    bool strict;
};
constexpr CFileKind Pictures{"img", &CSkinFolders::image, false};
constexpr CFileKind Icons{"icon", &CSkinFolders::icon, true};

// The common folder, the current skin's (inSkin), then the screen's own and
// the `controls` element's own.
std::string EntryFolder(const CSkinResources& skin, const CControlEntry& entry, bool inSkin,
                        const CFileKind& kind) {
    // The folders are joined as plain strings with no separator added here: a common folder "a/"
    // and a skin folder "b/" start the path at "a/b/".
    std::string folder = skin.GetFolders().*kind.folder;
    if (inSkin)
        folder += skin.GetSkinFolders().*kind.folder;
    skin.AddResourceFolder(entry.screen, kind.type, folder, kind.strict);
    skin.AddResourceFolder(entry.controls, kind.type, folder, kind.strict);
    return folder;
}

// The attribute is read without a check, so callers test that the node has it first.
QIcon SmallIcon(const std::string& folder, Node node, const char* name) {
    return Platform::LoadIconFile(
        CSkinResources::FilePath(folder + CSkinResources::GetAttribute(node, name)),
        Platform::SmallIconSize);
}

// The text colours and font attributes a control is drawn with: the
// `controls` element's, each replaced by the control's own where it has one.
struct CControlLook {
    static constexpr std::array<const char*, 3> Colors{"textcolor", "textcolor2", "textcolor3"};
    // In the order they are read.
    static constexpr std::array<const char*, 4> Font{"fontsize", "fontstyle", "fontweight",
                                                     "fontname"};

    std::array<QColor, 3> colors;
    // An empty slot means that neither element had the attribute. That differs from a slot holding
    // an empty string: only the empty slot makes FontAttribute throw.
    std::array<std::optional<std::string>, 4> font;

    // Overwrites only the slots whose attribute the node has, so the later of two calls has the
    // last word: a textcolor in both elements ends as the second one's, and one in the first alone
    // stays.
    void Take(Node node) {
        for (std::size_t i = 0; i < Colors.size(); ++i)
            if (CSkinResources::HasAttribute(node, Colors[i]))
                colors[i] = Platform::FromColorRef(
                    CSkinResources::ParseColor(CSkinResources::GetAttribute(node, Colors[i])));
        for (std::size_t i = 0; i < Font.size(); ++i)
            if (CSkinResources::HasAttribute(node, Font[i]))
                font[i] = CSkinResources::GetAttribute(node, Font[i]);
    }

    // A font attribute missing in both places fails the read.
    const std::string& FontAttribute(std::size_t index) const {
        if (!font[index])
            throw CComError(CComError::Pointer);
        return *font[index];
    }

    void ApplyTo(CGraphicControl& control) const {
        // The indexes follow the Font table, while CreateFont takes the values in another order.
        // All four are fetched before the control is touched, so a throw here leaves its font and
        // colours as they were.
        const double size = VariantToDouble(FontAttribute(0));
        const std::string& style = FontAttribute(1);
        const std::string& weight = FontAttribute(2);
        const std::string& face = FontAttribute(3);
        control.CreateFont(face, size, weight, style, colors[0]);
        control.SetTextColor2(colors[1]);
        control.SetTextColor3(colors[2]);
    }
};

void ReadLook(const CControlEntry& entry, CGraphicControl& control) {
    // The colours start from the control's present ones and may be missing from the skin
    // altogether. The font slots start empty, so each of the four attributes must come from one of
    // the two elements.
    CControlLook look{{control.GetTextColor(), control.GetTextColor2(), control.GetTextColor3()},
                      {}};
    look.Take(entry.controls);
    look.Take(entry.element);
    look.ApplyTo(control);
}

void ReadTexts(Node element, CGraphicControl& control) {
    using Setter = void (*)(CGraphicControl&, const std::string&);
    // The lambdas capture nothing and so convert to plain function pointers, which lets the table
    // be constexpr. A new attribute needs a row here and a larger array size.
    static constexpr std::array<std::pair<const char*, Setter>, 6> Texts{{
        {"align", [](CGraphicControl& c, const std::string& v) { c.SetHAlign(ParseHAlign(v)); }},
        {"valign", [](CGraphicControl& c, const std::string& v) { c.SetVAlign(ParseVAlign(v)); }},
        {"text", [](CGraphicControl& c, const std::string& v) { c.SetText(v); }},
        {"text2", [](CGraphicControl& c, const std::string& v) { c.Text2() = v; }},
        {"text3", [](CGraphicControl& c, const std::string& v) { c.Text3() = v; }},
        {"text4", [](CGraphicControl& c, const std::string& v) { c.Text4() = v; }},
    }};
    for (const auto& [name, set] : Texts)
        if (CSkinResources::HasAttribute(element, name))
            set(control, CSkinResources::GetAttribute(element, name));
}

// The normal picture takes a hit region; a state picture takes one only
// while the normal picture has none, so a shaped control keeps one shape.
// Each picture is freed first: a second read then sees what the first saw.
void ReadImages(Node element, const std::string& folder, CGraphicControl& control) {
    // Normal has to stay first: HasRegion asks the control, which is its own normal image, so the
    // rows after it see whether that picture brought a region.
    static constexpr std::array<std::pair<const char*, ControlImage>, 5> Images{{
        {"img", ControlImage::Normal},
        {"imgdisabled", ControlImage::Disabled},
        {"imghot", ControlImage::Hot},
        {"imgfocused", ControlImage::Focused},
        {"imgselected", ControlImage::Selected},
    }};
    for (const auto& [name, which] : Images) {
        if (!CSkinResources::HasAttribute(element, name))
            continue;
        CGraphicImage& image = control.Image(which);
        image.Free();
        // The argument is worked out after Free. If img gained a region, imghot and the rows after
        // it load with false; if it did not, they load with true.
        image.Load(CSkinResources::FilePath(folder + CSkinResources::GetAttribute(element, name)),
                   !control.HasRegion());
    }
}

void ReadNumbers(Node element, CGraphicControl& control) {
    using Setter = void (*)(CGraphicControl&, int);
    // SetOffsets takes both values, so each offset row passes the other one back unchanged: with
    // offsets 2 and 3, a voffset of 5 gives 2 and 5.
    static constexpr std::array<std::pair<const char*, Setter>, 7> Numbers{{
        {"hoffset", [](CGraphicControl& c, int v) { c.SetOffsets(v, c.GetVOffset()); }},
        {"voffset", [](CGraphicControl& c, int v) { c.SetOffsets(c.GetHOffset(), v); }},
        {"tag", [](CGraphicControl& c, int v) { c.SetTag(v); }},
        {"X", [](CGraphicControl& c, int v) { c.SetX(v); }},
        {"Y", [](CGraphicControl& c, int v) { c.SetY(v); }},
        {"W", [](CGraphicControl& c, int v) { c.SetWidth(v); }},
        {"H", [](CGraphicControl& c, int v) { c.SetHeight(v); }},
    }};
    for (const auto& [name, set] : Numbers)
        if (CSkinResources::HasAttribute(element, name))
            set(control, CSkinResources::GetIntAttribute(element, name));
}

} // namespace

void ReadControlSkin(const CSkinResources& skin, const std::string& screen, bool inSkin,
                     const std::string& element, CGraphicControl& control,
                     CGraphicControlOwner* owner) {
    control.SetOwner(owner);
    skin.Translated([&] {
        // The entry and its folder come before any write: when either lookup throws, the owner is
        // all that has changed.
        const CControlEntry entry = FindEntry(skin, screen, inSkin, element);
        const std::string folder = EntryFolder(skin, entry, inSkin, Pictures);
        ReadLook(entry, control);
        ReadTexts(entry.element, control);
        ReadImages(entry.element, folder, control);
        ReadNumbers(entry.element, control);
    });
}

namespace {

// The common read, then what extras reads of the entry with its icon
// folder.
template <class Extras>
void ReadWithIcons(const CSkinResources& skin, const std::string& screen, bool inSkin,
                   const std::string& element, CGraphicControl& control,
                   CGraphicControlOwner* owner, Extras&& extras) {
    // This read does its own error translation and must finish first; if it throws, the extras are
    // not read. The entry is looked up again below because the first lookup stays inside
    // ReadControlSkin.
    ReadControlSkin(skin, screen, inSkin, element, control, owner);
    skin.Translated([&] {
        const CControlEntry entry = FindEntry(skin, screen, inSkin, element);
        extras(entry, EntryFolder(skin, entry, inSkin, Icons));
    });
}

// What the children of a status bar's element set.
struct CStatusBarSkin {
    std::string caption1;
    std::string caption2;
    QIcon good;
    QIcon bad;
    QIcon unknown;

    // The caller checks that both attributes are there. A panel of another type is ignored.
    void TakePanel(Node panel) {
        const std::string type = CSkinResources::GetAttribute(panel, "type");
        const std::string text = CSkinResources::GetAttribute(panel, "text");
        if (type == "caption1")
            caption1 = text;
        else if (type == "caption2")
            caption2 = text;
    }

    void TakeIcon(Node icon, const std::string& folder) {
        // Member pointers let one loop pick the field to fill. The names differ, so at most one
        // row matches, and an unlisted type loads no file.
        static constexpr std::array<std::pair<const char*, QIcon CStatusBarSkin::*>, 3> Types{{
            {"good", &CStatusBarSkin::good},
            {"bad", &CStatusBarSkin::bad},
            {"unknown", &CStatusBarSkin::unknown},
        }};
        const std::string type = CSkinResources::GetAttribute(icon, "type");
        for (const auto& [name, field] : Types)
            if (type == name)
                this->*field = SmallIcon(folder, icon, "icon");
    }
};

bool HasBoth(Node node, const char* first, const char* second) {
    return CSkinResources::HasAttribute(node, first) && CSkinResources::HasAttribute(node, second);
}

} // namespace

void ReadListViewSkin(const CSkinResources& skin, const std::string& screen, bool inSkin,
                      const std::string& element, CGraphicListViewControl& list,
                      CGraphicControlOwner* owner) {
    ReadWithIcons(skin, screen, inSkin, element, list, owner,
                  [&](const CControlEntry& entry, const std::string& folder) {
                      // SetSortIcons takes both icons at once, so the present ones are the
                      // starting values: a skin that names only iconsortasc keeps the list's
                      // descending icon.
                      QIcon ascending = list.GetSortAscendingIcon();
                      QIcon descending = list.GetSortDescendingIcon();
                      if (CSkinResources::HasAttribute(entry.element, "iconsortasc"))
                          ascending = SmallIcon(folder, entry.element, "iconsortasc");
                      if (CSkinResources::HasAttribute(entry.element, "iconsortdesc"))
                          descending = SmallIcon(folder, entry.element, "iconsortdesc");
                      list.SetSortIcons(ascending, descending);
                  });
}

void ReadStatusBarSkin(const CSkinResources& skin, const std::string& screen, bool inSkin,
                       const std::string& element, CGraphicStatusBarControl& statusBar,
                       CGraphicControlOwner* owner) {
    ReadWithIcons(skin, screen, inSkin, element, statusBar, owner,
                  [&](const CControlEntry& entry, std::string folder) {
                      // The folder is this lambda's own copy, taken by value so that the element's
                      // folder can be added to it. This must come before the loop, which loads
                      // icons from it.
                      skin.AddResourceFolder(entry.element, Icons.type, folder, Icons.strict);
                      // Filled by position, so the getters must stand in the order of the struct's
                      // fields. A value that no child replaces goes back to the bar unchanged.
                      CStatusBarSkin read{statusBar.GetCaption1(), statusBar.GetCaption2(),
                                          statusBar.GetGoodIcon(), statusBar.GetBadIcon(),
                                          statusBar.GetUnknownIcon()};
                      for (const Node child : entry.element.children()) {
                          // pugixml lists text and comments among the children too; only elements
                          // are wanted.
                          if (child.type() != pugi::node_element)
                              continue;
                          const std::string name = child.name();
                          if (name == "panel" && HasBoth(child, "type", "text"))
                              read.TakePanel(child);
                          else if (name == "icon" && HasBoth(child, "type", "icon"))
                              read.TakeIcon(child, folder);
                      }
                      // Handed over only after the loop, so an exception from a child leaves the
                      // bar's captions and icons as they were.
                      statusBar.SetCaptions(read.caption1, read.caption2);
                      statusBar.SetIcons(read.good, read.bad, read.unknown);
                  });
}
