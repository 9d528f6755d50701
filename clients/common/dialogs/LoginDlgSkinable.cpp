/*
 * Runs the skinned login dialog around three values: name, password and remember. WM_INITDIALOG
 * loads the skin and copies the values into the controls; OK copies them back before the dialog
 * ends, so the caller sets them beforehand and reads them after IDOK. Sign-up and the
 * forgotten-password page go through replaceable functions shared by all dialogs of this class.
 */
#include "clients/common/dialogs/LoginDlgSkinable.h"

#include "clients/common/dialogs/boxes/TextLimits.h"
#include "net/ClientDataModel.h"
#include "platform/core/WindowMessages.h"
#include "platform/ui/MessageBox.h"
#include "skin/PainterContext.h"
#include "skin/controls/TryLoadControl.h"
#include "skin/res/ResNode.h"
#include "skin/res/ResProvider.h"
#include "skin/richedit/EditStyles.h"

#include <QPainter>
#include <QRegion>
#include <exception>
#include <utility>

namespace {

using namespace Platform;

constexpr char BackgroundNode[] = "/login/form/background";
constexpr std::uint32_t NameEditStyles = ES_SAVESEL | ES_NOHIDESEL | ES_AUTOHSCROLL;
// ES_PASSWORD masks the typed characters; otherwise both fields behave alike.
constexpr std::uint32_t PasswordEditStyles = NameEditStyles | ES_PASSWORD;

CLoginDlgSkinable::SignUpRunner& SignUp() {
    // Created at first use, so a runner can be set before any dialog exists, and even during
    // static initialisation.
    static CLoginDlgSkinable::SignUpRunner runner;
    return runner;
}

CLoginDlgSkinable::SitePageOpener& SitePage() {
    static CLoginDlgSkinable::SitePageOpener opener;
    return opener;
}

QRegion ToRegion(const Controls::CRegionRects& rects) {
    QRegion region;
    for (const Controls::CRect& rect : rects)
        region += QRect(rect.x, rect.y, rect.cx, rect.cy);
    return region;
}

// A check state as the box takes it: anything outside 0 to 2 is 0.
int ValidCheck(int value) {
    return value >= 0 && value <= 2 ? value : 0;
}

} // namespace

CLoginDlgSkinable::CLoginDlgSkinable(Res::CResProvider& provider) : m_provider(provider) {
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    setWindowTitle("Login");
    // The frameless window has no title bar to drag it by.
    SetDragByBackground(true);
}

void CLoginDlgSkinable::SetSignUpRunner(SignUpRunner runner) {
    SignUp() = std::move(runner);
}

void CLoginDlgSkinable::SetSitePageOpener(SitePageOpener opener) {
    SitePage() = std::move(opener);
}

bool CLoginDlgSkinable::ProcessWindowMessage(UINT message, WPARAM wParam, LPARAM, LRESULT& result) {
    result = 0;
    if (message == WM_INITDIALOG) {
        OnInitDialog();
        return true;
    }
    // The high word is the notification code, 0 for a button click. Other notifications from the
    // controls are left unhandled.
    if (message != WM_COMMAND || HiWord(wParam) != 0)
        return false;
    switch (LoWord(wParam)) {
    case IDOK:
        // Copies the fields before the dialog ends. Cancel skips this, so edits to the name and
        // password are dropped.
        DoDataExchange(true, -1);
        EndDialog(IDOK);
        return true;
    case IDCANCEL:
        EndDialog(IDCANCEL);
        return true;
    case IDC_SIGNUP:
        OnSignUp();
        return true;
    case IDC_FORGOT:
        OnForgotPassword();
        return true;
    default:
        return false;
    }
}

void CLoginDlgSkinable::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    Controls::CPainterContext dc(painter);
    m_background.OnEraseBkgnd(dc);
}

void CLoginDlgSkinable::OnInitDialog() {
    CenterWindow();
    try {
        LoadSkin();
    } catch (const std::exception& error) {
        // A skin that fails to load is reported and ends the dialog as cancelled, so the exception
        // does not leave the message handler.
        MessageBox(nullptr, error.what(), "Error", MB_ICONERROR);
        EndDialog(IDCANCEL);
    } catch (...) {
        // The document access raises errors that are no std::exception.
        MessageBox(nullptr, "Unexpected exception", "Error", MB_ICONERROR);
        EndDialog(IDCANCEL);
    }
    DoDataExchange(false, -1);
    m_name.setFocus();
}

void CLoginDlgSkinable::LoadSkin() {
    // Comes first because the controls created below all take the background.
    LoadBackground();
    m_forgot.Create(this, IDC_FORGOT, &m_background);
    TryLoadControl(m_provider, "/login/form/lbl_forgot", m_forgot);
    m_signUp.Create(this, IDC_SIGNUP, &m_background);
    TryLoadControl(m_provider, "/login/form/lbl_signup", m_signUp);
    m_cancel.Create(this, IDCANCEL, &m_background);
    TryLoadControl(m_provider, "/login/form/btn_cancel", m_cancel);
    m_login.Create(this, IDOK, &m_background);
    TryLoadControl(m_provider, "/login/form/btn_login", m_login);
    // The braced list needs two tuples of the same type, so a further field must also bring an
    // edit control, an id, styles, a path and a limit of these types.
    for (auto [field, id, styles, path, limit] :
         {std::tuple{&m_name, IDC_USERNAME, NameEditStyles, "/login/form/edt_username",
                     MaxUserIdLength},
          std::tuple{&m_password, IDC_PASSWORD, PasswordEditStyles, "/login/form/edt_password",
                     MaxPasswordLength}}) {
        field->Create(this, id, &m_background, 0, styles);
        TryLoadControl(m_provider, path, *field);
        // The server takes no longer names or passwords.
        field->SetLimitText(limit);
    }
    m_remember.Create(this, IDC_REMEMBER, &m_background);
    TryLoadControl(m_provider, "/login/form/chk_box", m_remember);
    m_remember.SetText("Remember password");
}

void CLoginDlgSkinable::LoadBackground() {
    Res::CResNode* node = m_provider.GetNode(BackgroundNode);
    m_background.Picture().LoadPng(m_provider.ResolvePath(node->Files().First().src));
    m_background.FitWindow(*this);
    // With a region the window takes the picture's outline; without one no mask is set here.
    if (auto rects = m_background.Picture().CreateRegion())
        setMask(ToRegion(*rects));
    update();
}

// Copies controls to values when save is true and values to controls otherwise; id limits this to
// one control, and -1 means all three.
void CLoginDlgSkinable::DoDataExchange(bool save, int id) {
    const auto covers = [id](int control) { return id == -1 || id == control; };
    if (covers(IDC_USERNAME))
        ExchangeText(save, m_name, name);
    if (covers(IDC_PASSWORD))
        ExchangeText(save, m_password, password);
    if (covers(IDC_REMEMBER))
        ExchangeRememberCheck(save);
}

void CLoginDlgSkinable::ExchangeText(bool save, Controls::CRichEdit& field, std::string& text) {
    // A field the skin lacks holds no text: the value passed in stays.
    if (!save)
        field.SetText(text);
    else if (field.IsActive())
        text = field.GetText();
}

void CLoginDlgSkinable::ExchangeRememberCheck(bool save) {
    if (save) {
        // The third state is not kept: a remember of 2 shows as checked and is saved as 1.
        remember = m_remember.isChecked() ? 1 : 0;
        return;
    }
    // Corrects the member too, so a value such as 7 is 0 from here on, even if the dialog is
    // cancelled.
    remember = ValidCheck(remember);
    m_remember.setChecked(remember != 0);
}

void CLoginDlgSkinable::OnForgotPassword() {
    // A set opener replaces the data model's way of opening the page; both get the same key.
    if (SitePage())
        SitePage()("RestorePasswordURL");
    else
        ClientDataModel.OpenSitePage("RestorePasswordURL");
}

void CLoginDlgSkinable::OnSignUp() {
    std::string newLogin;
    std::string newPassword;
    // With no runner, or one that returns false, the dialog stays open and its values are
    // untouched.
    if (!SignUp() || !SignUp()(newLogin, newPassword))
        return;
    name = std::move(newLogin);
    password = std::move(newPassword);
    // Saves the check box alone. Saving all controls would overwrite the new name and password
    // with what the fields hold.
    DoDataExchange(true, IDC_REMEMBER);
    // Ends like a normal login, so the caller goes on with the new account's data.
    EndDialog(IDOK);
}
