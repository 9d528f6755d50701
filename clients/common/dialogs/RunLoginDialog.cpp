/*
 * Settles the login name and password for the session. ReadRemembered fills the dialog object, the
 * dialog may let the player edit it, and the result goes to the caller, to the shared session
 * values and to the registry. The object carries the values even when it is not shown, so empty
 * strings are filled from the registry in that case too.
 */
#include "clients/common/dialogs/RunLoginDialog.h"

#include "clients/common/dialogs/LoginDlgSkinable.h"
#include "clients/common/dialogs/boxes/TextLimits.h"
#include "net/ClientDataModel.h"
#include "net/CriticalSectionLock.h"
#include "net/PasswordCipher.h"
#include "net/SessionValues.h"
#include "platform/ui/RegistryKey.h"
#include "skin/res/ResProvider.h"

#include <cstdint>
#include <vector>

namespace {

using namespace Platform;

constexpr std::size_t MaxStoredPasswordBytes = 4096;

// The dialog's starting values: the given strings, or what the registry
// remembers where a string is empty.
void ReadRemembered(CLoginDlgSkinable& dialog, const std::string& login,
                    const std::string& password) {
    dialog.name = login;
    dialog.password = password;
    CRegistryKey key;
    // Without the key the given strings stay as they are, and remember keeps the dialog's default
    // of 1.
    if (key.Create(OrbellePokerKey) != ERROR_SUCCESS)
        return;
    DWORD savePassword = 0;
    if (key.QueryDWORDValue("SavePwd", savePassword) == ERROR_SUCCESS)
        dialog.remember = static_cast<int>(savePassword);
    if (login.empty()) {
        std::string nick;
        if (key.QueryStringValue("UserNick", nick, MaxUserIdLength) == ERROR_SUCCESS)
            dialog.name = nick;
    }
    if (password.empty()) {
        std::vector<std::uint8_t> stored;
        if (key.QueryBinaryValue("UserPwd", stored, MaxStoredPasswordBytes) == ERROR_SUCCESS)
            dialog.password = CPasswordCipher().Decrypt(stored);
    }
}

// With the box cleared, a password stored earlier is deleted as well, while the name is kept
// either way.
void Remember(const CLoginDlgSkinable& dialog, const std::vector<std::uint8_t>& encrypted) {
    CRegistryKey key;
    if (key.Create(OrbellePokerKey) != ERROR_SUCCESS)
        return;
    key.SetDWORDValue("SavePwd", static_cast<DWORD>(dialog.remember));
    key.SetStringValue("UserNick", dialog.name);
    // A cipher that failed gives no bytes: nothing is kept rather than the
    // password in the clear.
    if (dialog.remember != 0 && !encrypted.empty())
        key.SetBinaryValue("UserPwd", encrypted);
    else
        key.DeleteValue("UserPwd");
}

} // namespace

bool RunLoginDialog(std::string& login, std::string& password, bool show) {
    return RunLoginDialog(login, password, show, TheResProvider);
}

bool RunLoginDialog(std::string& login, std::string& password, bool show,
                    Res::CResProvider& provider) {
    CLoginDlgSkinable dialog(provider);
    ReadRemembered(dialog, login, password);
    if (show) {
        const int result = dialog.RunModal(GetActiveWindowWidget());
        ClientDataModel.loginDialogShown = true;
        // Leaves before any assignment, so a cancelled dialog changes neither the caller's strings
        // nor the session values nor the registry.
        if (result != IDOK)
            return false;
    }
    login = dialog.name;
    password = dialog.password;
    std::vector<std::uint8_t> encrypted = CPasswordCipher().Encrypt(dialog.password);
    {
        // One lock covers both values, so a thread that takes it cannot see the new login with the
        // old password blob.
        CCriticalSectionLock lock(&SessionValuesLock);
        CurrentLogin = dialog.name;
        RememberedPasswordBlob = encrypted;
    }
    Remember(dialog, encrypted);
    return true;
}
