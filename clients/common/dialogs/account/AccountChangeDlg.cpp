/*
 * Runs the common life of a modal dialog that edits a few values. WM_INITDIALOG loads the fields
 * and lets the derived class set up its controls; OK saves the fields, validates them and ends the
 * dialog, while Cancel ends it without saving. The derived class supplies fields, checks and hooks
 * through virtual methods, called only once the dialog is running.
 */
#include "clients/common/dialogs/account/AccountChangeDlg.h"

#include "platform/ui/MessageBox.h"
#include "skin/SkinResources.h"
#include "skin/dialogs/DialogResource.h"

#include <exception>

CAccountChangeDlg::CAccountChangeDlg(const CDialogResource& resource, std::string caption,
                                     std::string checkCaption)
    : m_caption(std::move(caption)), m_checkCaption(std::move(checkCaption)) {
    // Build creates the labels, so it must come before they are set to wrap.
    resource.Build(*this);
    WrapStaticTexts(*this);
}

CAccountChangeDlg::~CAccountChangeDlg() {
    DestroyIcons();
}

bool CAccountChangeDlg::ProcessWindowMessage(Platform::UINT message, Platform::WPARAM wParam,
                                             Platform::LPARAM, Platform::LRESULT& result) {
    result = 0;
    switch (message) {
    case Platform::WM_INITDIALOG:
        OnInitDialog();
        result = 1;
        return true;
    case Platform::WM_COMMAND: {
        const int id = Platform::LoWord(wParam);
        const int code = Platform::HiWord(wParam);
        // OK from its button only, as the platform's map has it; Enter comes
        // as the default button's click.
        if (id == Platform::IDOK && code == Platform::BN_CLICKED) {
            OnOK();
            return true;
        }
        if (id == Platform::IDCANCEL) {
            EndDialog(Platform::IDCANCEL);
            return true;
        }
        return OnCommand(id, code);
    }
    default:
        return false;
    }
}

void CAccountChangeDlg::OnInitDialog() {
    CenterWindow();
    LoadSkinIcons(CSkinResources::IconClient);
    LoadTextFields(*this, TextFields());
    try {
        OnInitControls();
    } catch (const std::exception& error) {
        Platform::MessageBox(this, error.what(), "Orbelle Poker",
                             Platform::MB_OK | Platform::MB_ICONSTOP);
        EndDialog(Platform::IDCANCEL);
    }
}

void CAccountChangeDlg::OnOK() {
    // Validate takes no arguments, so the edits must be in the members first. After a failed check
    // the members keep the new texts, and a later Cancel does not restore them.
    if (!SaveTextFields(*this, TextFields(), m_caption))
        return;
    if (!PassOrShow(*this, Validate(), m_checkCaption))
        return;
    OnAccepted();
    EndDialog(Platform::IDOK);
}
