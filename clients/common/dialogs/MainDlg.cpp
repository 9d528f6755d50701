#include "clients/common/dialogs/MainDlg.h"

CClientMainDlg* MainDlg = nullptr;

CClientMainDlg* GetMainDlg() {
    return MainDlg;
}
