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
    static const std::set<int> ids{ID_ANIMATION, ID_SOUND, ID_DISPLAY_BET_AMOUNTS, ID_MUCK_LOSING_HAND};
    return ids;
}

void AddItems(QMenu& menu, const std::vector<CMenuItem>& items, Platform::CWindowCore& window,
              std::map<int, QAction*>& actions) {
    for (const CMenuItem& item : items) {
        if (!item.items.empty()) {
            AddItems(*menu.addMenu(QString::fromStdString(item.text)), item.items, window, actions);
        } else if (item.id == 0) {
            menu.addSeparator();
        } else {
            QAction* action = menu.addAction(QString::fromStdString(item.text));
            action->setCheckable(CheckableCommands().count(item.id) != 0);
            window.BindCommand(*action, item.id);
            actions[item.id] = action;
        }
    }
}

} // namespace

const std::vector<CMenuItem>& LobbyMenuItems() {
    static const std::vector<CMenuItem> items{
        {0, "&Lobby", true, false,
         {{ID_LOGIN, "L&ogin..."},
          {ID_LOGOUT, "Logo&ut"},
          {},
          {ID_CASHIER, "&Cashier..."},
          {},
          {ID_EXIT, "E&xit"}}},
        {0, "&Game", true, false,
         {{ID_CREATE_TABLE, "&Create Table..."},
          {0, "&Requests", true, false, {{ID_GAME_HISTORY, "Game &History..."}}}}},
        {0, "&Account", true, false,
         {{ID_NEW_ACCOUNT, "&Create Account..."},
          {0, "C&hange Account", true, false,
           {{ID_CHANGE_PASSWORD, "Change &Password..."},
            {ID_CHANGE_ADDRESS, "Change &Mailing Address..."},
            {ID_CHANGE_EMAIL, "Change &E-mail Address..."}}}}},
        {0, "&Options", true, false,
         {{ID_ANIMATION, "&Animation"},
          {ID_SOUND, "&Sound"},
          {ID_DISPLAY_BET_AMOUNTS, "Display &Bet Amounts"},
          {},
          {ID_MUCK_LOSING_HAND, "Auto &Muck Losing Hand"}}},
        {0, "&Help", true, false, {{ID_APP_ABOUT, "&About..."}}},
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
