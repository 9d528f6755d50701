#pragma once

#include <QPoint>

class QWidget;

// The context menus of the text panes and fields, and the edit commands they
// give (the same ids arrive as WM_COMMAND from elsewhere).
inline constexpr int IDR_EDITMENU = 1051;
inline constexpr int IDR_EDITMENU_READONLY = 1052;

inline constexpr int ID_EDIT_CLEAR = 57632;
inline constexpr int ID_EDIT_CLEAR_ALL = 57633;
inline constexpr int ID_EDIT_COPY = 57634;
inline constexpr int ID_EDIT_CUT = 57635;
inline constexpr int ID_EDIT_PASTE = 57637;
inline constexpr int ID_EDIT_SELECT_ALL = 57642;
inline constexpr int ID_EDIT_UNDO = 57643;
inline constexpr int ID_EDIT_REDO = 57644;

// Which items are enabled; the rest are greyed.
struct CEditMenuState {
    bool canUndo = false;
    bool canRedo = false;
    bool canCut = false;
    bool canCopy = false;
    bool canPaste = false;
    bool canClear = false;
    bool hasText = false; // Select All
};

// True when the clipboard holds text a field could paste.
bool ClipboardHasText();

// Shows menu 1051 or 1052 at the screen point and returns the chosen command,
// 0 for none. Menu 1052 has Copy and Select All only.
int TrackEditMenu(QWidget& owner, QPoint screenPoint, int menuId, const CEditMenuState& state);
