/*
 * Collects the current password and a new one typed twice, for the login name taken from the
 * session. TextFields binds the four boxes to members, and Validate hands those members to the
 * static Check, which holds the rules and needs no dialog.
 */
#include "clients/common/dialogs/account/ChangePasswordDlg.h"

#include "clients/common/dialogs/boxes/TextLimits.h"
#include "net/CriticalSectionLock.h"
#include "net/SessionValues.h"
#include "skin/dialogs/DialogResource.h"

namespace {

const CDialogResource& ChangePasswordResource() {
    using K = DialogItemKind;
    using D = CChangePasswordDlg;
    static const CDialogResource resource{
        D::IDD,
        206,
        94,
        "Change Pasword",
        {
            {0, K::Static, 7, 9, 82, 8, "User ID (nickname):"},
            {D::IDC_USER_ID, K::ReadOnlyEdit, 92, 7, 106, 12, ""},
            {0, K::Static, 7, 25, 82, 8, "Current password:"},
            {D::IDC_CURRENT_PASSWORD, K::PasswordEdit, 92, 23, 106, 12, ""},
            {0, K::Static, 7, 41, 82, 8, "New password:"},
            {D::IDC_NEW_PASSWORD, K::PasswordEdit, 92, 39, 106, 12, ""},
            {0, K::Static, 7, 57, 82, 8, "Confirm password:"},
            {D::IDC_CONFIRMATION, K::PasswordEdit, 92, 55, 106, 12, ""},
            {Platform::IDOK, K::DefPushButton, 94, 74, 50, 14, "OK"},
            {Platform::IDCANCEL, K::PushButton, 149, 74, 50, 14, "Cancel"},
        }};
    return resource;
}

// Length in characters of the decoded text, so a letter that takes several UTF-8 bytes isn't
// counted several times.
int Length(const std::string& text) {
    return CharacterCount(QString::fromStdString(text));
}

} // namespace

CChangePasswordDlg::CChangePasswordDlg()
    : CAccountChangeDlg(ChangePasswordResource(), "Change Password", "Change Password") {
    // CurrentLogin is shared session state, so it is copied under its lock. The copy sits in the
    // body because an initializer would run before the lock is taken.
    CCriticalSectionLock lock(&SessionValuesLock);
    m_userId = CurrentLogin;
}

// The order of the rows decides which message appears when several rules fail. A new password
// equal to the user ID is reported before a mismatch with the confirmation, and reuse of the
// current password comes last. Comparisons are exact, so a difference in case alone counts as
// different.
std::optional<std::string> CChangePasswordDlg::Check(const std::string& userId,
                                                     const std::string& current,
                                                     const std::string& fresh,
                                                     const std::string& confirmation) {
    return FirstFailure({
        {current.empty(), "You must enter your current password."},
        {Length(fresh) < MinPasswordLength,
         WithNumber("Your new password must be at least %d characters long.", MinPasswordLength)},
        {fresh == userId, "Your new password may not be the same as your player ID."},
        {fresh != confirmation, "Passwords don't match. Please, check the passwords."},
        {fresh == current, "Your new password may not be the same as your current password."},
    });
}

std::vector<CTextField> CChangePasswordDlg::TextFields() {
    return {
        {IDC_USER_ID, MaxUserIdLength, &m_userId},
        {IDC_CURRENT_PASSWORD, MaxPasswordLength, &m_currentPassword},
        {IDC_NEW_PASSWORD, MaxPasswordLength, &m_newPassword},
        {IDC_CONFIRMATION, MaxPasswordLength, &m_confirmation},
    };
}

std::optional<std::string> CChangePasswordDlg::Validate() const {
    return Check(m_userId, m_currentPassword, m_newPassword, m_confirmation);
}

void CChangePasswordDlg::OnInitControls() {
    SetPasswordCharacter(*this, {IDC_CURRENT_PASSWORD, IDC_NEW_PASSWORD, IDC_CONFIRMATION});
}
