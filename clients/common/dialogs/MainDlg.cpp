/*
 * Stores the lobby as an IMainLobby and casts it back, giving null for another lobby type.
 */
#include "clients/common/dialogs/MainDlg.h"
#include "clients/common/dialogs/ClientMainDlg.h"

CClientMainDlg* GetMainDlg() {
    return dynamic_cast<CClientMainDlg*>(IMainLobby::Get());
}

void SetMainDlg(CClientMainDlg* lobby) {
    IMainLobby::Set(lobby);
}
