#pragma once

#include "clients/common/dialogs/account/AccountForm.h"
#include "platform/ui/Window.h"
#include "skin/dialogs/PokerIconDlg.h"

#include <optional>
#include <string>
#include <vector>

struct CDialogResource;

// What the password, e-mail and address dialogs share: each collects and
// checks values and ends with IDOK or IDCANCEL, talking to no server. OK
// reads the edits (a text over its limit is refused under the dialog's
// caption), runs the dialog's checks (shown under their own caption) and
// ends the dialog.
class CAccountChangeDlg : public Platform::CDialog, public CPokerIconDlg<CAccountChangeDlg> {
public:
    ~CAccountChangeDlg() override;

    int DoModal(QWidget* owner) { return RunModal(owner); }

protected:
    CAccountChangeDlg(const CDialogResource& resource, std::string caption,
                      std::string checkCaption);

    // The edits and the members they exchange with.
    virtual std::vector<CTextField> TextFields() = 0;
    // The message of the first check that fails.
    virtual std::optional<std::string> Validate() const = 0;
    // After the edits are loaded; may throw a standard exception, which is
    // shown and keeps the dialog from opening.
    virtual void OnInitControls() {}
    // After the checks passed, before the dialog ends.
    virtual void OnAccepted() {}
    // A command the base does not handle; true when taken.
    virtual bool OnCommand(int /*id*/, int /*code*/) { return false; }

    bool ProcessWindowMessage(Platform::UINT message, Platform::WPARAM wParam,
                              Platform::LPARAM lParam, Platform::LRESULT& result) override;

private:
    void OnInitDialog();
    void OnOK();

    std::string m_caption;
    std::string m_checkCaption;
};
