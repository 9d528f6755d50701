#pragma once

#include "platform/ui/Window.h"
#include "skin/dialogs/PokerIconDlg.h"

#include <string>

class QLineEdit;

// Asks for the password of a private table, modal to its owner alone. The
// caller reads the password after IDOK; an empty one is accepted.
class CPasswordDlg : public Platform::CDialog, public CPokerIconDlg<CPasswordDlg> {
public:
    static constexpr int IDD = 2701;
    static constexpr int IDC_PASSWORD = 12701;

    CPasswordDlg();
    ~CPasswordDlg() override;

    // IDOK or IDCANCEL; the window is gone when it returns.
    int DoModal(QWidget* owner) { return RunModal(owner); }

    const std::string& GetPassword() const { return m_password; }
    // What the edit shows when the dialog opens.
    void SetPassword(const std::string& password) { m_password = password; }

protected:
    bool ProcessWindowMessage(Platform::UINT message, Platform::WPARAM wParam,
                              Platform::LPARAM lParam, Platform::LRESULT& result) override;

private:
    void OnInitDialog();
    void OnOK();
    QLineEdit& Edit() const;

    std::string m_password;
};
