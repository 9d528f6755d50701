#include "clients/common/dialogs/TableDlgMaker.h"

#include "clients/common/dialogs/TableDlg.h"

CBasicChildWindow* CTableDlgMaker::Create(const Poker::CTableInfo& table, CBasicLobby* owner,
                                          CGameConnection* connection) {
    auto* window = new CTableDlg(table, owner, connection);
    // A window that failed to come up has destroyed itself and queued its
    // object with the owner: nothing of it may be touched here.
    if (!window->Create())
        return nullptr;
    return window;
}

bool CTableDlgMaker::TakeSeat(CBasicChildWindow& child, int seatIndex) {
    auto* table = dynamic_cast<CTableDlg*>(&child);
    if (!table)
        return false; // a tournament lobby
    table->TakeSeat(seatIndex);
    return true;
}
