#pragma once

#include "clients/common/dialogs/account/AccountChangeDlg.h"

// Asks for the current password and a new one twice, for the login name in
// use; the lobby sends the change after IDOK.
class CChangePasswordDlg : public CAccountChangeDlg {
public:
    static constexpr int IDD = 701;
    enum : int {
        IDC_USER_ID = 10701,
        IDC_NEW_PASSWORD = 10702,
        IDC_CURRENT_PASSWORD = 10703,
        IDC_CONFIRMATION = 10704,
    };

    // Starts from CurrentLogin.
    CChangePasswordDlg();

    const std::string& GetUserId() const { return m_userId; }
    const std::string& GetCurrentPassword() const { return m_currentPassword; }
    const std::string& GetNewPassword() const { return m_newPassword; }

    static std::optional<std::string> Check(const std::string& userId, const std::string& current,
                                            const std::string& fresh,
                                            const std::string& confirmation);

protected:
    std::vector<CTextField> TextFields() override;
    std::optional<std::string> Validate() const override;
    void OnInitControls() override;

private:
    std::string m_userId, m_currentPassword, m_newPassword, m_confirmation;
};
