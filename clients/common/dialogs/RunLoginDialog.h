#pragma once

#include <string>

namespace Res {
class CResProvider;
}

// Asks for the login: the dialog starts with the given name and password, or
// with those remembered in the registry where one is empty. With show false
// nothing is shown and the given values are taken as they are. True when the
// player pressed Login (or nothing was shown): then login and password hold
// the result, which becomes the current login of every connection and is
// remembered ("SavePwd", "UserNick", "UserPwd" encrypted, the last only while
// the remember box is checked). False leaves everything as it was. Either way
// a shown dialog marks the login dialog as shown for this run.
bool RunLoginDialog(std::string& login, std::string& password, bool show);
bool RunLoginDialog(std::string& login, std::string& password, bool show,
                    Res::CResProvider& provider);
