#pragma once

#include "platform/ui/Window.h"
#include "skin/controls/ButtonControl.h"
#include "skin/controls/CheckBoxControl.h"
#include "skin/controls/ControlsBackground.h"
#include "skin/controls/HyperlinkControl.h"
#include "skin/richedit/RichEdit.h"

#include <functional>
#include <string>

namespace Res {
class CResProvider;
}

// The login dialog: a frameless window shaped like its skin picture, dragged
// by any point, with the name and password fields, the remember box, the
// Login and Cancel buttons and the links to password recovery and sign-up.
// Everything it shows comes from the res.xml group "/login/form"; a control
// the skin lacks stays hidden and the dialog works without it. The password
// is in the clear only inside this object and its field, which masks it.
class CLoginDlgSkinable : public Platform::CDialog {
public:
    enum : int {
        IDC_FORGOT = 1000,
        IDC_USERNAME = 1001,
        IDC_PASSWORD = 1002,
        IDC_REMEMBER = 1003,
        IDC_SIGNUP = 1004,
    };

    // Runs the new-account dialog; true with the new account's name and
    // password when it ended with OK. Set by the lobby.
    using SignUpRunner = std::function<bool(std::string& login, std::string& password)>;
    // Opens a "Client.ini" site page ([PokerSite] key) in the browser.
    using SitePageOpener = std::function<void(const std::string& key)>;

    explicit CLoginDlgSkinable(Res::CResProvider& provider);

    std::string name;
    std::string password;
    int remember = 1; // 1: remember the password

    static void SetSignUpRunner(SignUpRunner runner);
    static void SetSitePageOpener(SitePageOpener opener);

    Controls::CRichEdit& NameField() { return m_name; }
    Controls::CRichEdit& PasswordField() { return m_password; }
    Controls::CCheckBoxControl& RememberBox() { return m_remember; }

protected:
    bool ProcessWindowMessage(Platform::UINT message, Platform::WPARAM wParam,
                              Platform::LPARAM lParam, Platform::LRESULT& result) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void OnInitDialog();
    // Background, shape and controls; throws when the background fails.
    void LoadSkin();
    void LoadBackground();
    // save: fields to members; else members to fields. id: one control or -1.
    void DoDataExchange(bool save, int id);
    static void ExchangeText(bool save, Controls::CRichEdit& field, std::string& text);
    void ExchangeRememberCheck(bool save);
    void OnForgotPassword();
    void OnSignUp();

    Res::CResProvider& m_provider;
    Controls::CControlsBackground m_background;
    Controls::CHyperlinkControl m_forgot;
    Controls::CHyperlinkControl m_signUp;
    Controls::CButtonControl m_login;
    Controls::CButtonControl m_cancel;
    Controls::CRichEdit m_name;
    Controls::CRichEdit m_password;
    Controls::CCheckBoxControl m_remember;
};
