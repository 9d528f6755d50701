#pragma once

#include "clients/common/dialogs/TableWindowMaker.h"

// Opens the lobby's table windows as CTableDlg.
class CTableDlgMaker : public ITableWindowMaker {
public:
    CBasicChildWindow* Create(const Poker::CTableInfo& table, CBasicLobby* owner,
                              CGameConnection* connection) override;
    bool TakeSeat(CBasicChildWindow& child, int seatIndex) override;
};
