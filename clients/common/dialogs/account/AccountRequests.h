#pragma once

#include <memory>
#include <string>

class CChangeAddressDlg;
class CChangeEmailDlg;
class CChangePasswordDlg;
class CGameConnection;
namespace Poker {
class CMessage;
}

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
