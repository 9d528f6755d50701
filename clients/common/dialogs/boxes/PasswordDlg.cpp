/*
 * Builds the dialog from a fixed layout and carries the password in and out through one string,
 * m_password. When the dialog opens, the string fills the masked edit; OK writes the edit back to
 * it and closes. Cancel closes without touching it, so the caller should read the password only
 * after IDOK.
 */
#include "clients/common/dialogs/boxes/PasswordDlg.h"

#include "clients/common/dialogs/boxes/TextLimits.h"
#include "platform/ui/WindowHelpers.h"
#include "skin/SkinResources.h"
#include "skin/dialogs/DialogResource.h"

#include <QLineEdit>

namespace {

// Made on the first call and shared by later dialogs. The labels have id 0, as no code here looks
// them up.
const CDialogResource& PasswordResource() {
    static const CDialogResource resource{
        CPasswordDlg::IDD,
        186,
        66,
        "Enter Password",
        {
            {0, DialogItemKind::Static, 7, 4, 172, 19,
             "This table is private and you must enter the password to get access to it"},
            {0, DialogItemKind::Static, 8, 29, 39, 8, "Password:"},
            {CPasswordDlg::IDC_PASSWORD, DialogItemKind::PasswordEdit, 49, 28, 130, 12, ""},
            {Platform::IDOK, DialogItemKind::DefPushButton, 74, 45, 50, 14, "OK"},
            {Platform::IDCANCEL, DialogItemKind::PushButton, 129, 45, 50, 14, "Cancel"},
        }};
    return resource;
}

} // namespace

CPasswordDlg::CPasswordDlg() {
    PasswordResource().Build(*this);
}

CPasswordDlg::~CPasswordDlg() {
    DestroyIcons();
}

QLineEdit& CPasswordDlg::Edit() const {
    return *qobject_cast<QLineEdit*>(Platform::FindControl(*this, IDC_PASSWORD));
}

// Returning false leaves a message unhandled here, including commands other than OK and Cancel.
bool CPasswordDlg::ProcessWindowMessage(Platform::UINT message, Platform::WPARAM wParam,
                                        Platform::LPARAM, Platform::LRESULT& result) {
    result = 0;
    switch (message) {
    case Platform::WM_INITDIALOG:
        OnInitDialog();
        result = 1;
        return true;
    case Platform::WM_COMMAND:
        switch (Platform::LoWord(wParam)) {
        case Platform::IDOK:
            OnOK();
            return true;
        case Platform::IDCANCEL:
            EndDialog(Platform::IDCANCEL);
            return true;
        default:
            return false;
        }
    case Platform::WM_DESTROY:
        return true;
    default:
        return false;
    }
}

void CPasswordDlg::OnInitDialog() {
    QLineEdit& edit = Edit();
    // The property takes a character code; 42 is the asterisk.
    edit.setStyleSheet("lineedit-password-character: 42");
    SetTextLimit(edit, MaxPasswordLength);
    CenterWindow();
    LoadSkinIcons(CSkinResources::IconClient);
    // The limit doesn't cut this text: a preset password of 17 characters appears whole, and OK
    // refuses it until it is shortened to 16.
    edit.setText(QString::fromStdString(m_password));
}

// A text over the limit (it can only come from code, as typing stops there)
// is refused like the platform's data exchange does: a beep, the focus back
// in the edit, the dialog open.
void CPasswordDlg::OnOK() {
    QLineEdit& edit = Edit();
    if (CharacterCount(edit.text()) > MaxPasswordLength) {
        Platform::MessageBeep();
        edit.setFocus();
        return;
    }
    // Stored only after the length check, so a refused text leaves the earlier password in place.
    m_password = edit.text().toStdString();
    EndDialog(Platform::IDOK);
}
