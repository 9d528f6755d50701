/*
 * Connects the lobby's account commands to their dialogs and to the messages sent for them. For a
 * change dialog, a Show function runs it and, after OK, a Make function copies its values into a
 * request that goes back to the caller. Once the server has accepted, the request's type id
 * selects the success text and whether the details are fetched again, and RememberChangedPassword
 * stores the new password. The dialogs are local objects, so their values must be copied out
 * before the Show function returns.
 */
#include "clients/common/dialogs/account/AccountCommands.h"

#include "clients/common/dialogs/account/CashierDlg.h"
#include "clients/common/dialogs/account/ChangeAddressDlg.h"
#include "clients/common/dialogs/account/ChangeEmailDlg.h"
#include "clients/common/dialogs/account/ChangePasswordDlg.h"
#include "clients/common/dialogs/account/ModifyTableDlg.h"
#include "clients/common/dialogs/account/NewAccountDlg.h"
#include "net/CriticalSectionLock.h"
#include "net/GameConnection.h"
#include "net/PasswordCipher.h"
#include "net/SessionValues.h"
#include "platform/ui/RegistryKey.h"
#include "protocol/Message.h"

namespace {

// Message type ids. The Make functions write them and the functions that interpret an accepted
// request test them, so a new kind of change needs its id in both places.
constexpr int ChangePassword = 39;
constexpr int ChangeMailingAddress = 40;
constexpr int ChangeEMail = 41;

// Runs the change dialog; after OK its request, else none.
template <class TDialog>
std::unique_ptr<Poker::CMessage>
RequestAfterOk(QWidget* owner, TDialog& dialog, CGameConnection& lobby,
               std::unique_ptr<Poker::CMessage> (*make)(CGameConnection&, const TDialog&)) {
    if (dialog.DoModal(owner) != Platform::IDOK)
        return nullptr;
    // The window has closed, but the dialog object still exists, so its getters can be read here.
    return make(lobby, dialog);
}

} // namespace

std::optional<CNewAccount> ShowNewAccountDialog(QWidget* owner, CGameConnection* lobby) {
    CNewAccountDlg dialog(lobby);
    if (dialog.DoModal(owner) != Platform::IDOK)
        return std::nullopt;
    return CNewAccount{dialog.GetUserId(), dialog.GetPassword()};
}

std::unique_ptr<Poker::CMessage> ShowChangePasswordDialog(QWidget* owner, CGameConnection& lobby) {
    CChangePasswordDlg dialog;
    return RequestAfterOk(owner, dialog, lobby, &MakeChangePasswordRequest);
}

std::unique_ptr<Poker::CMessage> ShowChangeEmailDialog(QWidget* owner, CGameConnection& lobby,
                                                       const Poker::CMessage* userDetails) {
    CChangeEmailDlg dialog(userDetails);
    return RequestAfterOk(owner, dialog, lobby, &MakeChangeEmailRequest);
}

std::unique_ptr<Poker::CMessage> ShowChangeAddressDialog(QWidget* owner, CGameConnection& lobby,
                                                         const Poker::CMessage* userDetails) {
    CChangeAddressDlg dialog(userDetails);
    return RequestAfterOk(owner, dialog, lobby, &MakeChangeAddressRequest);
}

void ShowCashier(QWidget* owner, Platform::WindowHandle mainWindow, CGameConnection* lobby,
                 const Poker::CMessage* userDetails) {
    // The cashier's result is dropped: it sends its own requests while it is open and leaves none
    // for the caller.
    CCashierDlg cashier(mainWindow, lobby, userDetails);
    cashier.DoModal(owner);
}

bool ShowCreateTableDialog(QWidget* owner, CGameConnection* lobby, CGameConnection* game,
                           char tabGameType) {
    CModifyTableDlg dialog(lobby, game, tabGameType);
    return dialog.DoModal(owner) == Platform::IDOK;
}

std::unique_ptr<Poker::CMessage> MakeChangePasswordRequest(CGameConnection& lobby,
                                                           const CChangePasswordDlg& dialog) {
    // Nothing is sent here; the caller receives the request and owns it.
    auto request = lobby.CreateMessage(ChangePassword);
    request->SetString("oldPassword", dialog.GetCurrentPassword());
    request->SetString("newPassword", dialog.GetNewPassword());
    return request;
}

std::unique_ptr<Poker::CMessage> MakeChangeEmailRequest(CGameConnection& lobby,
                                                        const CChangeEmailDlg& dialog) {
    auto request = lobby.CreateMessage(ChangeEMail);
    request->SetString("eMail", dialog.GetEmail());
    return request;
}

std::unique_ptr<Poker::CMessage> MakeChangeAddressRequest(CGameConnection& lobby,
                                                          const CChangeAddressDlg& dialog) {
    auto request = lobby.CreateMessage(ChangeMailingAddress);
    request->SetString("address", dialog.GetStreetAddress());
    request->SetString("city", dialog.GetCity());
    request->SetString("zipCode", dialog.GetZipCode());
    request->SetString("country", dialog.GetCountry());
    request->SetString("state", dialog.GetState());
    return request;
}

std::string AccountChangeSuccessText(const Poker::CMessage& request) {
    switch (request.TypeId()) {
    case ChangePassword:
        return "The password has been changed successfully.";
    case ChangeEMail:
        return "The e-mail address has been changed successfully.";
    case ChangeMailingAddress:
        return "The mailing address has been changed successfully.";
    default:
        return {};
    }
}

bool AccountChangeRefreshesDetails(const Poker::CMessage& request) {
    // The password dialog takes no user details, so a changed password calls for no refresh.
    return request.TypeId() == ChangeEMail || request.TypeId() == ChangeMailingAddress;
}

void RememberChangedPassword(const Poker::CMessage& changePassword) {
    // Encrypted before the lock is taken, so other users of the session values do not wait for the
    // cipher.
    const std::vector<std::uint8_t> encrypted =
        CPasswordCipher().Encrypt(changePassword.GetString("newPassword"));
    // A cipher that failed gives no bytes: the old values stay rather than
    // anything in the clear.
    if (encrypted.empty())
        return;
    {
        // The inner block releases the lock before the registry is touched; only the assignment is
        // guarded.
        CCriticalSectionLock lock(&SessionValuesLock);
        RememberedPasswordBlob = encrypted;
    }
    Platform::CRegistryKey key;
    // Without the key only the stored copy is left as it was; the password for this session has
    // already been replaced.
    if (key.Create(Platform::OrbellePokerKey) != Platform::ERROR_SUCCESS)
        return;
    Platform::DWORD savePassword = 0;
    // A missing "SavePwd" counts as not saving: "UserPwd" is written only when the value can be
    // read and is not 0, so no password is stored for a player who did not choose it.
    if (key.QueryDWORDValue("SavePwd", savePassword) == Platform::ERROR_SUCCESS &&
        savePassword != 0)
        key.SetBinaryValue("UserPwd", encrypted);
}
