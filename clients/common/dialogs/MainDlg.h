#pragma once

class CClientMainDlg;

// The one lobby window object of the program, through which the login,
// buy-in, cashier and table windows reach the lobby's connection, its last
// "UserDetails" and its window. Set by the start-up for the run; null before
// and after.
extern CClientMainDlg* MainDlg;
CClientMainDlg* GetMainDlg();
