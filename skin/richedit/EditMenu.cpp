/*
 * Builds the context menu for text fields and panes and shows it as a popup. TrackEditMenu turns
 * the menu id and the caller's state into items, greys what the state rules out and returns the
 * chosen id; carrying the command out is left to the caller.
 */
#include "skin/richedit/EditMenu.h"

#include "platform/ui/Menu.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

namespace {

Platform::CMenuItem Item(int id, const char* text, bool enabled) {
    Platform::CMenuItem item;
    item.id = id;
    item.text = text;
    item.enabled = enabled;
    return item;
}

std::vector<Platform::CMenuItem> MenuItems(int menuId, const CEditMenuState& state) {
    // Any id other than the read-only one gets the full editing menu.
    if (menuId == IDR_EDITMENU_READONLY)
        return {Item(ID_EDIT_COPY, "&Copy", state.canCopy),
                Item(ID_EDIT_SELECT_ALL, "Select &All", state.hasText)};
    return {Item(ID_EDIT_UNDO, "&Undo", state.canUndo),
            Item(ID_EDIT_REDO, "&Redo", state.canRedo),
            Platform::CMenuItem(),
            Item(ID_EDIT_CUT, "Cu&t", state.canCut),
            Item(ID_EDIT_COPY, "&Copy", state.canCopy),
            Item(ID_EDIT_PASTE, "&Paste", state.canPaste),
            Item(ID_EDIT_CLEAR, "&Delete", state.canClear),
            Platform::CMenuItem(),
            Item(ID_EDIT_SELECT_ALL, "Select &All", state.hasText)};
}

} // namespace

bool ClipboardHasText() {
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    // The clipboard may give no data object at all, and hasText can be true for an empty string,
    // so both are checked.
    return data && data->hasText() && !data->text().isEmpty();
}

int TrackEditMenu(QWidget& owner, QPoint screenPoint, int menuId, const CEditMenuState& state) {
    Platform::CMenu menu(MenuItems(menuId, state));
    return menu.TrackPopup(&owner, screenPoint,
                           Platform::TPM_RIGHTBUTTON | Platform::TPM_RETURNCMD);
}
