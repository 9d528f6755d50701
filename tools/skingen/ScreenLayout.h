#pragma once

#include "tools/skingen/SkinFont.h"

#include <QColor>
#include <QRect>
#include <QSize>
#include <string>
#include <vector>

namespace SkinGen {

// What a control of "Resources.xml" is, which decides the pictures it gets.
enum class ControlKind {
    Label,
    Button,
    ActionButton,
    Check,
    List,
    StatusBar,
    Edit,
    Slider,
    ScrollBar,
    Rich
};

// One control element of a screen's "controls".
struct ControlEntry {
    std::string name;
    ControlKind kind = ControlKind::Label;
    QRect box;
    std::string text;
    SkinFont font;
    QColor color;
    int align = 1;      // the skin's codes: 0 centre, 1 left, 2 right
    std::string sample; // the longest text the window puts there, when not the skin's own
    std::string group;  // controls of one group are never shown together
    std::vector<std::string> actions;
    int valign = 1; // 0 top (a text of several lines), 1 centre, 2 bottom
};

// One screen element: its background, folder and controls.
struct ScreenEntry {
    std::string element;
    bool underRoot = false;
    std::string folder;
    QSize size;
    std::vector<ControlEntry> controls;
};

// What a res.xml node is, which decides its frame strip.
enum class ResKind { Picture, Button, Tab, Label, Link, ImageLabel, Edit, Check };

// One res.xml node, addressed by its path below the root.
struct ResControl {
    std::string path;
    ResKind kind = ResKind::Label;
    QRect box;
    std::string text;
    SkinFont font;
    QColor color;
    std::string file; // the picture, in the window's image folder
    int align = 0;    // res.xml's codes: 0 left, 1 centre, 2 right
    int valign = 1;
    std::string sample;
    std::string group;
};

// The res.xml group of one window and the folder its pictures are in.
struct ResWindow {
    std::string name;
    std::string folder;
    QSize size;
    std::vector<ResControl> controls;
};

const std::vector<ScreenEntry>& Screens();
const ScreenEntry& Screen(const std::string& element);
const std::vector<ResWindow>& ResWindows();
const ResWindow& ResWindowNamed(const std::string& name);

// The chat colours of the table: plain lines, the dealer's, and notices.
struct ChatColours {
    QColor plain, dealer, notice;
};
ChatColours TableChatColours();

} // namespace SkinGen
