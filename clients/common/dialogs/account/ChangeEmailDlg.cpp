/*
 * Asks for an e-mail address, prefilled from the user details when there are any. The single edit
 * box is bound to m_email through TextFields, and Validate passes that member to the static
 * ValidateEmail, which needs no dialog.
 */
#include "clients/common/dialogs/account/ChangeEmailDlg.h"

#include "clients/common/dialogs/boxes/TextLimits.h"
#include "platform/core/ClientHelpers.h"
#include "protocol/Message.h"
#include "skin/dialogs/DialogResource.h"

namespace {

const CDialogResource& ChangeEmailResource() {
    using K = DialogItemKind;
    static const CDialogResource resource{
        CChangeEmailDlg::IDD,
        206,
        46,
        "Change E-mail",
        {
            {0, K::Static, 7, 9, 60, 8, "New e-mail:"},
            {CChangeEmailDlg::IDC_EMAIL, K::Edit, 70, 7, 128, 12, ""},
            {Platform::IDOK, K::DefPushButton, 94, 26, 50, 14, "OK"},
            {Platform::IDCANCEL, K::PushButton, 149, 26, 50, 14, "Cancel"},
        }};
    return resource;
}

} // namespace

CChangeEmailDlg::CChangeEmailDlg(const Poker::CMessage* userDetails)
    : CAccountChangeDlg(ChangeEmailResource(), "Change E-mail", "New Account") {
    if (userDetails)
        m_email = CutToCharacters(userDetails->GetString("eMail"), EmailLength);
}

std::optional<std::string> CChangeEmailDlg::ValidateEmail(const std::string& email) {
    return FirstFailure({
        {CharacterCount(QString::fromStdString(email)) < 7,
         WithNumber("E-mail address must be at least %d characters long.", 7)},
        {!Platform::IsValidEmail(email), "E-mail address must have correct format."},
    });
}

std::vector<CTextField> CChangeEmailDlg::TextFields() {
    return {{IDC_EMAIL, EmailLength, &m_email}};
}

std::optional<std::string> CChangeEmailDlg::Validate() const {
    return ValidateEmail(m_email);
}
