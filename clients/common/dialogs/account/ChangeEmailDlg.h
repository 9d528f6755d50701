#pragma once

#include "clients/common/dialogs/account/AccountChangeDlg.h"

namespace Poker {
class CMessage;
}

// Asks for a new e-mail address, starting from the one of the last user
// details; the lobby sends the change after IDOK.
class CChangeEmailDlg : public CAccountChangeDlg {
public:
    static constexpr int IDD = 601;
    static constexpr int IDC_EMAIL = 10601;
    static constexpr int EmailLength = 128;

    // The lobby's last "UserDetails", or null.
    explicit CChangeEmailDlg(const Poker::CMessage* userDetails);

    const std::string& GetEmail() const { return m_email; }

    static std::optional<std::string> ValidateEmail(const std::string& email);

protected:
    std::vector<CTextField> TextFields() override;
    std::optional<std::string> Validate() const override;

private:
    std::string m_email;
};
