#pragma once

#include "platform/ui/Menu.h"

#include <map>
#include <vector>

class QAction;
class QMenuBar;
class QWidget;

namespace Platform {
class CWindowCore;
}

// Menu 851 of the lobby, as its resource has it.
const std::vector<Platform::CMenuItem>& LobbyMenuItems();

// The menu bar of those items, a child of parent; each command sends
// WM_COMMAND with its id to the window. Fills actions by id; check marks of
// the options are checkable actions.
QMenuBar* MakeLobbyMenuBar(QWidget& parent, Platform::CWindowCore& window,
                           std::map<int, QAction*>& actions);
