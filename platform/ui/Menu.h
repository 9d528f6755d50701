#pragma once

#include <QPoint>
#include <memory>
#include <string>
#include <vector>

class QAction;
class QMenu;
class QWidget;

namespace Platform {

// One entry of a menu table: a command with its id, a separator (id 0 and
// no text), or a submenu (items given).
struct CMenuItem {
    int id = 0;
    std::string text; // "&" marks the mnemonic
    bool enabled = true;
    bool checked = false;
    std::vector<CMenuItem> items;
};

// TrackPopup flags.
inline constexpr unsigned TPM_LEFTBUTTON = 0x0000;
inline constexpr unsigned TPM_RIGHTBUTTON = 0x0002;
inline constexpr unsigned TPM_RETURNCMD = 0x0100;

// A popup menu built from a table of ids; items are reached by id anywhere in
// it, submenus included. Posts and sends to windows are served while it is
// open, and the modal hook is told when it opens (menu set in the view), so a
// test answers it with ChooseMenuItem. User-interface thread only.
class CMenu {
public:
    explicit CMenu(const std::vector<CMenuItem>& items);
    ~CMenu();
    CMenu(const CMenu&) = delete;
    CMenu& operator=(const CMenu&) = delete;

    // False when no item has the id.
    bool EnableItem(int id, bool enabled);
    bool CheckItem(int id, bool checked);
    bool DeleteItem(int id);
    bool HasItem(int id) const { return Find(id) != nullptr; }
    bool IsItemEnabled(int id) const;
    bool IsItemChecked(int id) const;

    // Shows the menu with its top-left corner at the screen point and waits
    // for the choice. With TPM_RETURNCMD returns the chosen id (0 for none);
    // otherwise posts WM_COMMAND with the id (code 0) to the owner, a window
    // of this layer, and returns whether an item was chosen.
    int TrackPopup(QWidget* owner, QPoint screenPoint, unsigned flags = 0);

    QMenu& Widget() const { return *m_menu; }

private:
    QAction* Find(int id) const;

    std::unique_ptr<QMenu> m_menu;
};

// Chooses the item with the id in an open popup menu (the view's widget), as
// a click would; false when it has no such enabled item.
bool ChooseMenuItem(QWidget* popup, int id);

} // namespace Platform
