#pragma once

#include <cstdint>

class CBasicChildWindow;
class CBasicLobby;
class CGameConnection;

namespace Poker {
class CTableInfo;
}

// How the lobby opens a table window and asks an open one to take a seat,
// so that the lobby's table handling does not depend on the table window's
// own build.
class ITableWindowMaker {
public:
    // A new table window on that connection, its window made and not yet
    // shown; null when the window could not be made. May throw.
    virtual CBasicChildWindow* Create(const Poker::CTableInfo& table, CBasicLobby* owner,
                                      CGameConnection* connection) = 0;
    // The buy-in question of that seat; false when the child is no table window.
    virtual bool TakeSeat(CBasicChildWindow& child, int seatIndex) = 0;
    virtual ~ITableWindowMaker() = default;
};
