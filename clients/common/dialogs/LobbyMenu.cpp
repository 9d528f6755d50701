/*
 * Describes the lobby's menu as a tree of plain items and builds the Qt menu bar from it.
 * MakeLobbyMenuBar adds one menu for each top item and AddItems descends through the rest, binding
 * each command to the window and noting its action by id. The caller can then reach an action
 * through that map, for instance to enable or check it.
 */
#include "clients/common/dialogs/LobbyMenu.h"

#include "clients/common/dialogs/LobbyIds.h"
#include "platform/ui/WindowCore.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <set>

namespace {

using Platform::CMenuItem;

const std::set<int>& CheckableCommands() {
    // Makes these commands checkable only; their current check state has to be set by whoever
    // holds the actions map.
    static const std::set<int> ids{ID_ANIMATION, ID_SOUND, ID_DISPLAY_BET_AMOUNTS,
                                   ID_MUCK_LOSING_HAND};
    return ids;
}

void AddItems(QMenu& menu, const std::vector<CMenuItem>& items, Platform::CWindowCore& window,
              std::map<int, QAction*>& actions) {
    for (const CMenuItem& item : items) {
        // Submenus are recognised by their items and have to be tested before the id: Submenu sets
        // no id, just as Separator does, so the other order would turn them into separators. A
        // submenu without items would become one as well.
        if (!item.items.empty()) {
            AddItems(*menu.addMenu(QString::fromStdString(item.text)), item.items, window, actions);
        } else if (item.id == 0) {
            menu.addSeparator();
        } else {
            QAction* action = menu.addAction(QString::fromStdString(item.text));
            action->setCheckable(CheckableCommands().count(item.id) != 0);
            window.BindCommand(*action, item.id);
            // The menu owns the action and the map merely points to it, so the entries are valid
            // as long as the menu bar lives. An id used twice would keep its last action.
            actions[item.id] = action;
        }
    }
}

CMenuItem Command(int id, const char* text) {
    CMenuItem item;
    item.id = id;
    item.text = text;
    return item;
}
CMenuItem Separator() {
    return {};
}
CMenuItem Submenu(const char* text, std::vector<CMenuItem> items) {
    CMenuItem item;
    item.text = text;
    item.items = std::move(items);
    return item;
}

} // namespace

const std::vector<CMenuItem>& LobbyMenuItems() {
    // Built at the first call and shared afterwards. An ampersand marks the letter that follows it
    // as the keyboard mnemonic.
    static const std::vector<CMenuItem> items{
        Submenu("&Lobby",
                {Command(ID_LOGIN, "L&ogin..."), Command(ID_LOGOUT, "Logo&ut"), Separator(),
                 Command(ID_CASHIER, "&Cashier..."), Separator(), Command(ID_EXIT, "E&xit")}),
        Submenu("&Game", {Command(ID_CREATE_TABLE, "&Create Table..."),
                          Submenu("&Requests", {Command(ID_GAME_HISTORY, "Game &History...")})}),
        Submenu("&Account", {Command(ID_NEW_ACCOUNT, "&Create Account..."),
                             Submenu("C&hange Account",
                                     {Command(ID_CHANGE_PASSWORD, "Change &Password..."),
                                      Command(ID_CHANGE_ADDRESS, "Change &Mailing Address..."),
                                      Command(ID_CHANGE_EMAIL, "Change &E-mail Address...")})}),
        Submenu("&Options", {Command(ID_ANIMATION, "&Animation"), Command(ID_SOUND, "&Sound"),
                             Command(ID_DISPLAY_BET_AMOUNTS, "Display &Bet Amounts"), Separator(),
                             Command(ID_MUCK_LOSING_HAND, "Auto &Muck Losing Hand")}),
        Submenu("&Help", {Command(ID_APP_ABOUT, "&About...")}),
    };
    return items;
}

QMenuBar* MakeLobbyMenuBar(QWidget& parent, Platform::CWindowCore& window,
                           std::map<int, QAction*>& actions) {
    auto* bar = new QMenuBar(&parent);
    for (const CMenuItem& top : LobbyMenuItems())
        AddItems(*bar->addMenu(QString::fromStdString(top.text)), top.items, window, actions);
    return bar;
}
