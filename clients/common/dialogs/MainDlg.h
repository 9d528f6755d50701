#pragma once

class CClientMainDlg;

// The one lobby window object of the program, through which the login and
// cashier windows reach the lobby's connection, its last "UserDetails" and
// its window (the windows below the lobby's library see it as IMainLobby).
// Set by the start-up for the run; null before and after.
CClientMainDlg* GetMainDlg();
void SetMainDlg(CClientMainDlg* lobby);
