#pragma once

#include "platform/core/WindowHandle.h"

#include <memory>
#include <optional>
#include <string>

class CChangeAddressDlg;
class CChangeEmailDlg;
class CChangePasswordDlg;
class CGameConnection;
class QWidget;
namespace Poker {
class CMessage;
}

// What the lobby's account, cashier and new-table commands call, each
// dialog modal to owner. User-interface thread only.

struct CNewAccount {
    std::string userId, password;
};
// The account the server accepted, for the caller to remember and log in
// with; nothing when the dialog was closed.
std::optional<CNewAccount> ShowNewAccountDialog(QWidget* owner, CGameConnection* lobby);

// The request to send after OK, null on Cancel. The e-mail and address
// dialogs start from the lobby's last "UserDetails" (or none).
std::unique_ptr<Poker::CMessage> ShowChangePasswordDialog(QWidget* owner, CGameConnection& lobby);
std::unique_ptr<Poker::CMessage> ShowChangeEmailDialog(QWidget* owner, CGameConnection& lobby,
                                                       const Poker::CMessage* userDetails);
std::unique_ptr<Poker::CMessage> ShowChangeAddressDialog(QWidget* owner, CGameConnection& lobby,
                                                         const Poker::CMessage* userDetails);

// The cashier over the lobby's connection and details; mainWindow receives
// the deposit command.
void ShowCashier(QWidget* owner, Platform::WindowHandle mainWindow, CGameConnection* lobby,
                 const Poker::CMessage* userDetails);

// True when a table was created and the game server's list refreshed.
bool ShowCreateTableDialog(QWidget* owner, CGameConnection* lobby, CGameConnection* game,
                           char tabGameType);

// What the lobby sends after a change dialog's IDOK, and what it does with
// the server's acceptance. Requests are made on the lobby connection's
// session; the lobby keeps one as its pending request and sends a copy.
std::unique_ptr<Poker::CMessage> MakeChangePasswordRequest(CGameConnection& lobby,
                                                           const CChangePasswordDlg& dialog);
std::unique_ptr<Poker::CMessage> MakeChangeEmailRequest(CGameConnection& lobby,
                                                        const CChangeEmailDlg& dialog);
std::unique_ptr<Poker::CMessage> MakeChangeAddressRequest(CGameConnection& lobby,
                                                          const CChangeAddressDlg& dialog);

// The text shown under "Lobby Server" when a "Result" 0 answers the
// request; empty for any other request.
std::string AccountChangeSuccessText(const Poker::CMessage& request);
// True for the changes after which the lobby asks for "GetBalance" first,
// so that the next dialog opens with the new details.
bool AccountChangeRefreshesDetails(const Poker::CMessage& request);

// Once the server accepted a "ChangePassword": the password that automatic
// logins send becomes the new one, encrypted, and so does the one the
// registry keeps while "SavePwd" is set. Otherwise the next re-login would
// send the old password.
void RememberChangedPassword(const Poker::CMessage& changePassword);
