/*
 * Builds a QMenu tree from nested CMenuItem values and addresses its entries by number. The id is
 * kept as a property of each QAction, and lookups search the submenus too. TrackPopup runs the
 * menu and either returns the chosen id or posts WM_COMMAND to the owner; ChooseMenuItem picks an
 * entry from code.
 */
#include "platform/ui/Menu.h"

#include "platform/core/WindowMessaging.h"
#include "platform/ui/WindowCore.h"

#include <QAction>
#include <QMenu>

namespace Platform {

namespace {

const char* const MenuIdProperty = "platformMenuId";

int IdOf(const QAction& action) {
    return action.property(MenuIdProperty).toInt();
}

void AddItems(QMenu& menu, const std::vector<CMenuItem>& items) {
    for (const auto& item : items) {
        const QString text = QString::fromStdString(item.text);
        QAction* action = nullptr;
        // Nested items decide first: such an entry becomes a submenu, and its menuAction carries
        // the id and state. Otherwise id 0 with no text makes a separator.
        if (!item.items.empty()) {
            auto* submenu = menu.addMenu(text);
            AddItems(*submenu, item.items);
            action = submenu->menuAction();
        } else if (item.id == 0 && item.text.empty()) {
            menu.addSeparator();
            continue;
        } else {
            action = menu.addAction(text);
            // Qt ignores setChecked on an action that is not checkable, so CheckItem depends on
            // this.
            action->setCheckable(true);
        }
        action->setProperty(MenuIdProperty, item.id);
        action->setEnabled(item.enabled);
        action->setChecked(item.checked);
    }
}

QAction* FindIn(const QMenu& menu, int id) {
    for (auto* action : menu.actions()) {
        // Id 0 is never matched, because separators and entries without an id read as 0. The
        // search goes depth first, so of duplicate ids the first in menu order is found.
        if (id != 0 && IdOf(*action) == id)
            return action;
        if (auto* submenu = action->menu())
            if (auto* found = FindIn(*submenu, id))
                return found;
    }
    return nullptr;
}

} // namespace

CMenu::CMenu(const std::vector<CMenuItem>& items) : m_menu(std::make_unique<QMenu>()) {
    AddItems(*m_menu, items);
}

CMenu::~CMenu() = default;

QAction* CMenu::Find(int id) const {
    return FindIn(*m_menu, id);
}

bool CMenu::EnableItem(int id, bool enabled) {
    auto* action = Find(id);
    if (action)
        action->setEnabled(enabled);
    return action != nullptr;
}

bool CMenu::CheckItem(int id, bool checked) {
    auto* action = Find(id);
    if (action)
        action->setChecked(checked);
    return action != nullptr;
}

bool CMenu::DeleteItem(int id) {
    auto* action = Find(id);
    if (!action)
        return false;
    for (auto* widget : action->associatedObjects())
        if (auto* menu = qobject_cast<QMenu*>(widget))
            menu->removeAction(action);
    // A submenu's action belongs to the submenu, so it is only taken out of the list.
    if (!action->menu())
        delete action; // made by its menu, which no longer lists it
    return true;
}

bool CMenu::IsItemEnabled(int id) const {
    auto* action = Find(id);
    return action && action->isEnabled();
}

bool CMenu::IsItemChecked(int id) const {
    auto* action = Find(id);
    return action && action->isChecked();
}

int CMenu::TrackPopup(QWidget* owner, QPoint screenPoint, unsigned flags) {
    CModalView view;
    view.widget = m_menu.get();
    view.menu = true;
    // Comes before exec, which blocks until the menu closes.
    CWindowCore::NotifyModalStarted(view);
    // The menu tells its choice, also one made in a submenu, before exec
    // returns; exec itself names only what was clicked or keyed.
    int id = 0;
    auto watch = QObject::connect(m_menu.get(), &QMenu::triggered, m_menu.get(),
                                  [&id](QAction* action) { id = IdOf(*action); });
    m_menu->exec(screenPoint);
    // The lambda refers to the local id, while the menu lives on after this call.
    QObject::disconnect(watch);
    // Here the result is the id, 0 for no choice, and nothing is posted; without the flag it is
    // just 1 or 0.
    if (flags & TPM_RETURNCMD)
        return id;
    // The id must fit in 16 bits to arrive whole.
    if (auto* core = CWindowCore::FromWidget(owner); core && id != 0)
        PostMessage(core->Handle(), WM_COMMAND, MakeWParam(static_cast<std::uint16_t>(id), 0));
    return id != 0;
}

bool ChooseMenuItem(QWidget* popup, int id) {
    auto* menu = qobject_cast<QMenu*>(popup);
    auto* action = menu ? FindIn(*menu, id) : nullptr;
    if (!action || !action->isEnabled() || action->menu())
        return false;
    // Triggered before the close, so TrackPopup has recorded the id by the time exec returns.
    action->trigger();
    menu->close();
    return true;
}

} // namespace Platform
