#pragma once

#include <string>
#include <vector>

namespace Platform {
class CWindowCore;
}

// The kinds of control a dialog resource lays out.
enum class DialogItemKind {
    Static,        // a plain text
    PushButton,    // sends WM_COMMAND with its id when clicked
    DefPushButton, // the same, and Enter clicks it
    Edit,
    PasswordEdit,
    CheckBox, // sends WM_COMMAND with its id when clicked
    Frame,    // an empty child that a skinned control takes the place of
    ReadOnlyEdit,
    RadioButton, // sends WM_COMMAND with its id when clicked; the radio
                 // buttons of one dialog make one group
    ComboBox,    // a drop-down list; choosing an item sends WM_COMMAND with
                 // CBN_SELCHANGE
    GroupBox,    // a frame with its text on top
};

// One control of a dialog resource: its id, kind, rectangle in dialog units
// and text.
struct CDialogItem {
    int id;
    DialogItemKind kind;
    int x, y, width, height;
    std::string text;
};

// A dialog laid out in code from its resource's numbers: the client size in
// dialog units, the caption and the controls in the order they are made
// (which is the tab order).
struct CDialogResource {
    int id;
    int width, height;
    std::string caption;
    std::vector<CDialogItem> items;

    // Sizes the window's client area and makes every control a child of it
    // with its id, at its rectangle converted to pixels. Buttons and check
    // boxes tell the window their clicks. A skinned control that takes over
    // an item keeps the item's size where the skin gives none.
    void Build(Platform::CWindowCore& window) const;
};
