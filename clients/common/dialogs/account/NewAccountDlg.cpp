/*
 * Runs a registration form from its layout to the server's answer. The constructor builds the
 * controls from a static table and attaches to the connection; initialization then fills the lists
 * and loads m_values into the controls. Create copies the controls back into m_values, validates
 * them and sends one request, whose id stays in m_pendingRequestId. Connection events arrive
 * through the window procedure, and a result counts only if it answers that id. Success and
 * cancelling both end in OnCancel, which detaches before it closes the dialog.
 */
#include "clients/common/dialogs/account/NewAccountDlg.h"

#include "clients/common/dialogs/account/AccountForm.h"
#include "clients/common/dialogs/boxes/TextLimits.h"
#include "net/ClientConfig.h"
#include "net/GameConnection.h"
#include "platform/core/ClientHelpers.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/WindowHelpers.h"
#include "protocol/Message.h"
#include "protocol/MessageType.h"
#include "skin/SkinResources.h"
#include "skin/dialogs/DialogResource.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLabel>
#include <exception>

namespace {

// Message types: SendRegister creates the first, and OnConnectionEvent accepts the second as its
// answer.
constexpr int Register = 36;
constexpr int Result = 1;
// Heads the boxes of the local checks; ServerCaption heads those that show the server's answer.
const std::string Caption = "New Account";
const std::string ServerCaption = "Lobby Server";

const CDialogResource& NewAccountResource() {
    using K = DialogItemKind;
    using D = CNewAccountDlg;
    // Built once, on first use, and shared by later dialogs. Items with id 0 are never looked up
    // again; the three labels with ids have them because OnInitDialog may prefix their text.
    static const CDialogResource resource{
        D::IDD,
        286,
        330,
        "Create New Account",
        {
            {0, K::GroupBox, 7, 4, 272, 80, "Login information"},
            {0, K::Static, 14, 18, 100, 8, "* User ID (nickname):"},
            {D::IDC_USER_ID, K::Edit, 118, 16, 150, 12, ""},
            {0, K::Static, 14, 30, 254, 16,
             "This name will be displayed every time you play, and cannot be changed."},
            {0, K::Static, 14, 50, 100, 8, "* Password:"},
            {D::IDC_PASSWORD, K::PasswordEdit, 118, 48, 150, 12, ""},
            {0, K::Static, 14, 66, 100, 8, "* Confirm Password:"},
            {D::IDC_CONFIRMATION, K::PasswordEdit, 118, 64, 150, 12, ""},
            {D::IDC_NAME_LABEL, K::Static, 14, 90, 100, 8, "Full Name:"},
            {D::IDC_FULL_NAME, K::Edit, 118, 88, 150, 12, ""},
            {0, K::Static, 14, 106, 100, 8, "Street Address:"},
            {D::IDC_STREET, K::Edit, 118, 104, 150, 12, ""},
            {D::IDC_CITY_LABEL, K::Static, 14, 122, 100, 8, "City:"},
            {D::IDC_CITY, K::Edit, 118, 120, 150, 12, ""},
            {0, K::Static, 14, 138, 100, 8, "State:"},
            {D::IDC_STATE, K::ComboBox, 118, 136, 150, 12, ""},
            {0, K::Static, 14, 154, 100, 8, "Zip / Post Code:"},
            {D::IDC_ZIP, K::Edit, 118, 152, 60, 12, ""},
            {0, K::Static, 14, 170, 100, 8, "Country:"},
            {D::IDC_COUNTRY, K::ComboBox, 118, 168, 150, 12, ""},
            {D::IDC_EMAIL_LABEL, K::Static, 14, 186, 100, 8, "E-mail:"},
            {D::IDC_EMAIL, K::Edit, 118, 184, 150, 12, ""},
            {0, K::Static, 14, 199, 254, 16,
             "Please make sure to enter a valid e-mail address, as it will be used to "
             "confirm your account before you can start playing."},
            {0, K::Static, 14, 220, 100, 8, "Gender:"},
            {D::IDC_MALE, K::RadioButton, 118, 219, 50, 10, "Male"},
            {D::IDC_FEMALE, K::RadioButton, 172, 219, 50, 10, "Female"},
            {0, K::Static, 14, 234, 254, 8, "If you have a Sign Up Bonus Code, enter it here:"},
            {D::IDC_BONUS, K::Edit, 118, 244, 150, 12, ""},
            {0, K::Static, 14, 262, 100, 8, "How did you hear about:"},
            {D::IDC_REFERRAL, K::ComboBox, 118, 260, 150, 12, ""},
            {D::IDC_AGE, K::CheckBox, 14, 277, 254, 18,
             "* I am at least 18 years of age and  have read  the Terms andConditions of Use "
             "and Privacy Policy"},
            {0, K::Static, 14, 300, 120, 8, "* - Required field."},
            {Platform::IDOK, K::DefPushButton, 174, 310, 50, 14, "Create"},
            {Platform::IDCANCEL, K::PushButton, 229, 310, 50, 14, "Close"},
        }};
    return resource;
}

// These texts are also what referredBy carries, so rewording one changes the request and not just
// the list.
const char* const Referrals[] = {"Internet Search", "Magazine",           "Television",
                                 "Radio",           "Reffered by Friend", "Other"};

// The cast gives null for a missing control or one that is no button, and the result is
// dereferenced at once, so the id must name a button, radio button or check box of the resource.
QAbstractButton& ButtonOf(const QWidget& dialog, int id) {
    return *qobject_cast<QAbstractButton*>(Platform::FindControl(dialog, id));
}

int CheckState(const QWidget& dialog, int id) {
    return ButtonOf(dialog, id).isChecked() ? 1 : 0;
}

void SetCheckState(const QWidget& dialog, int id, int state) {
    // A state outside 0..2 shows as unticked; 2 (indeterminate) as ticked.
    ButtonOf(dialog, id).setChecked(state == 1 || state == 2);
}

} // namespace

// The controls must exist before their texts can be wrapped, so Build comes first. With a null
// connection the form is still built, but nothing is attached.
CNewAccountDlg::CNewAccountDlg(CGameConnection* lobbyConnection)
    : m_lobbyConnection(lobbyConnection) {
    NewAccountResource().Build(*this);
    WrapStaticTexts(*this);
    WrapButtonText(ButtonOf(*this, IDC_AGE));
    if (m_lobbyConnection)
        Attach(m_lobbyConnection, 1);
}

// Detaching here covers a dialog destroyed without passing through OnCancel, and happens while the
// members an event handler would use still exist.
CNewAccountDlg::~CNewAccountDlg() {
    DetachAll();
    DestroyIcons();
}

// The conditions are all evaluated up front, and the order of the list decides which message wins:
// with differing passwords and an unticked age box, the password message is returned.
std::optional<std::string> CNewAccountDlg::Validate(const CNewAccountValues& v, bool minimum) {
    // Counts characters, not UTF-8 bytes: "Ås" takes three bytes but counts as two, just enough
    // for a city.
    const auto length = [](const std::string& text) {
        return CharacterCount(QString::fromStdString(text));
    };
    std::vector<CFieldCheck> checks{
        {length(v.userId) < MinUserIdLength,
         WithNumber("User ID must be at least %d characters long.", MinUserIdLength)},
        {length(v.password) < MinPasswordLength,
         WithNumber("Your password must be at least %d characters long.", MinPasswordLength)},
        {v.password == v.userId, "Your password may not be the same as your player ID."},
        {v.password != v.confirmation, "Passwords don't match. Please, check the passwords."},
        {!minimum && length(v.fullName) < 3,
         WithNumber("Your full name must be at least %d characters long.", 3)},
        {v.ageConfirmed == 0, WithNumber("Please confirm that you are at least %d years old.", 18)},
        {!minimum && length(v.city) < 2,
         WithNumber("City must be at least %d characters long.", 2)},
    };
    if (auto failure = FirstFailure(checks))
        return failure;
    // Minimum mode does without an e-mail, but one that is given must be valid.
    if (minimum && v.eMail.empty())
        return std::nullopt;
    return FirstFailure({
        {length(v.eMail) < 7, WithNumber("E-mail address must be at least %d characters long.", 7)},
        {!Platform::IsValidEmail(v.eMail), "E-mail address must have correct format."},
    });
}

// The whole name travels in firstName. Parts the form does not ask for are set to empty strings,
// and the confirmation and the age tick stay local.
void CNewAccountDlg::FillRegister(Poker::CMessage& message, const CNewAccountValues& v) {
    message.SetString("nickName", v.userId);
    message.SetString("password", v.password);
    message.SetString("firstName", v.fullName);
    message.SetString("familyName", "");
    message.SetString("middleName", "");
    message.SetString("country", v.country);
    message.SetString("state", v.state);
    message.SetString("zipCode", v.zipCode);
    message.SetString("city", v.city);
    message.SetString("phoneNumber", "");
    message.SetString("eMail", v.eMail);
    message.SetString("address", v.streetAddress);
    // Sent as a character code: 77 for male, 70 for female, 32 when neither is ticked. Male wins
    // if both are set.
    message.SetInt("gender", v.male ? 'M' : v.female ? 'F' : ' ');
    message.SetString("bonusCode", v.bonusCode);
    message.SetString("referredBy", v.referredBy);
    message.SetString("club", "");
}

// Returning true marks the message as handled, with the answer in result; false leaves it to the
// caller.
bool CNewAccountDlg::ProcessWindowMessage(Platform::UINT message, Platform::WPARAM wParam,
                                          Platform::LPARAM lParam, Platform::LRESULT& result) {
    result = 0;
    switch (message) {
    case Platform::WM_INITDIALOG:
        OnInitDialog();
        result = 1;
        return true;
    case Platform::WM_CONNECTION_EVENT:
        result = OnQueuedEvent(wParam, lParam);
        return true;
    case Platform::WM_SYSCOMMAND:
        // The low four bits of a system command are reserved for the system, so they are masked
        // off before comparing. Other commands, such as moving the window, stay unhandled.
        if ((wParam & 0xFFF0) != Platform::SC_CLOSE)
            return false;
        OnCancel(Platform::IDCANCEL);
        return true;
    case Platform::WM_COMMAND:
        switch (Platform::LoWord(wParam)) {
        case Platform::IDOK:
            OnOK();
            return true;
        case Platform::IDCANCEL:
            OnCancel(Platform::IDCANCEL);
            return true;
        case IDC_COUNTRY:
            // The combo box sends its other notifications under the same id; they count as handled
            // but must not touch the state list.
            if (Platform::HiWord(wParam) == Platform::CBN_SELCHANGE)
                OnCountryChanged();
            return true;
        default:
            return false;
        }
    default:
        return false;
    }
}

// The order matters: the default gender must be set before LoadControls shows it, and InitLists
// must run before OnCountryChanged, which needs the lists and m_mainCountry.
void CNewAccountDlg::OnInitDialog() {
    SetEventWindow(CWindowCore::Handle());
    try {
        SetPasswordCharacter(*this, {IDC_PASSWORD, IDC_CONFIRMATION});
        CenterWindow();
        LoadSkinIcons(CSkinResources::IconClient);
        m_values.male = 1;
        LoadControls();
        InitLists();
        // Full mode also requires these three fields, so their labels get the star, for example
        // "City:" becomes "* City:". The cut keeps a label within 129 characters.
        if (!ClientConfig.RegistrationRequireMinimumFields)
            for (int id : {IDC_EMAIL_LABEL, IDC_CITY_LABEL, IDC_NAME_LABEL}) {
                auto* label = qobject_cast<QLabel*>(Platform::FindControl(*this, id));
                label->setText("* " + label->text().left(127));
            }
        OnCountryChanged();
    } catch (const std::exception& error) {
        Platform::MessageBox(this, error.what(), "Orbelle Poker",
                             Platform::MB_OK | Platform::MB_ICONSTOP);
        // A form whose setup threw is not left open half filled; it closes as if cancelled.
        OnCancel(Platform::IDCANCEL);
    }
}

void CNewAccountDlg::InitLists() {
    FillFromTextList(ComboOf(*this, IDC_STATE), CSkinResources::TextStates, m_values.state, true);
    // The country this returns is kept, because UpdateStateList needs it to tell whether the state
    // list applies to the selection.
    m_mainCountry = FillFromTextList(ComboOf(*this, IDC_COUNTRY), CSkinResources::TextCountries,
                                     m_values.country, true);
    QComboBox& referral = ComboOf(*this, IDC_REFERRAL);
    for (const char* text : Referrals)
        AddSortedItem(referral, text);
    // Qt selects the first item added to an empty combo box. Clearing that keeps a person who
    // skips the question from sending an answer they never gave.
    referral.setCurrentIndex(-1);
}

void CNewAccountDlg::OnCountryChanged() {
    UpdateStateList(ComboOf(*this, IDC_STATE), ComboOf(*this, IDC_COUNTRY), m_mainCountry);
}

// One table serves loading and saving, so both use the same limits. The pointers lead into
// m_values, so the result must not outlive the dialog.
std::vector<CTextField> CNewAccountDlg::TextFields() {
    return {
        {IDC_USER_ID, MaxUserIdLength, &m_values.userId},
        {IDC_PASSWORD, MaxPasswordLength, &m_values.password},
        {IDC_CONFIRMATION, MaxPasswordLength, &m_values.confirmation},
        {IDC_FULL_NAME, 128, &m_values.fullName},
        {IDC_STREET, 128, &m_values.streetAddress},
        {IDC_CITY, 33, &m_values.city},
        {IDC_ZIP, 7, &m_values.zipCode},
        {IDC_EMAIL, 128, &m_values.eMail},
        {IDC_BONUS, 128, &m_values.bonusCode},
    };
}

void CNewAccountDlg::LoadControls() {
    LoadTextFields(*this, TextFields());
    SetCheckState(*this, IDC_AGE, m_values.ageConfirmed);
    SetCheckState(*this, IDC_MALE, m_values.male);
    SetCheckState(*this, IDC_FEMALE, m_values.female);
}

// On false the tick states in m_values are left as they were, and OnOK stops without a box of its
// own.
bool CNewAccountDlg::SaveControls() {
    if (!SaveTextFields(*this, TextFields(), Caption))
        return false;
    m_values.ageConfirmed = CheckState(*this, IDC_AGE);
    m_values.male = CheckState(*this, IDC_MALE);
    m_values.female = CheckState(*this, IDC_FEMALE);
    return true;
}

// A failed check returns with the dialog still open and nothing sent. Country, state and referral
// are read after Validate, which looks at none of them.
void CNewAccountDlg::OnOK() {
    if (!SaveControls())
        return;
    if (!PassOrShow(*this, Validate(m_values, ClientConfig.RegistrationRequireMinimumFields),
                    Caption))
        return;
    const QComboBox& countries = ComboOf(*this, IDC_COUNTRY);
    if (countries.currentIndex() >= 0)
        m_values.country = SelectedText(countries);
    // A disabled or empty state list sends no state: one copied by an
    // earlier Create belongs to the main country, which may no longer be
    // the chosen one.
    const QComboBox& states = ComboOf(*this, IDC_STATE);
    m_values.state = states.isEnabled() ? SelectedText(states) : std::string();
    m_values.referredBy = SelectedText(ComboOf(*this, IDC_REFERRAL));
    SendRegister();
}

void CNewAccountDlg::SendRegister() {
    // Blocks a second Create while this request is pending, since m_pendingRequestId can hold just
    // one id. OnResult enables the button again.
    ButtonOf(*this, Platform::IDOK).setEnabled(false);
    auto message = m_lobbyConnection->CreateMessage(Register);
    FillRegister(*message, m_values);
    // Must be read before Send, which takes the message over; the id must also be in place before
    // a reply can be matched.
    m_pendingRequestId = static_cast<std::int32_t>(message->MessageId());
    BeginWaiting();
    m_lobbyConnection->Send(std::move(message));
}

void CNewAccountDlg::OnConnectionEvent(CPkConnectionEvent& event) {
    if (event.kind == ConnectionEventKind::Disconnected) {
        // Posted rather than closed directly, so that OnCancel detaches from the connection after
        // this event handler has returned.
        Platform::PostMessage(CWindowCore::Handle(), Platform::WM_SYSCOMMAND, Platform::SC_CLOSE);
        return;
    }
    if (event.kind != ConnectionEventKind::Message || !event.message)
        return;
    const Poker::CMessage& message = *event.message;
    // The type alone is not enough, as results of other requests can arrive on the same
    // connection. The sign test skips the -1 that means nothing is pending.
    if (message.TypeId() == Result && m_pendingRequestId >= 0 &&
        message.IsReplyTo(static_cast<std::uint32_t>(m_pendingRequestId)))
        OnResult(message);
}

void CNewAccountDlg::OnResult(const Poker::CMessage& result) {
    EndWaiting();
    // Cleared before any box opens, so a repeated reply no longer matches.
    m_pendingRequestId = -1;
    ButtonOf(*this, Platform::IDOK).setEnabled(true);
    switch (result.GetInt("resultCode")) {
    case 0:
        Platform::BringWindowToFront(*this);
        Platform::MessageBox(this, "New account has been added successfully.", ServerCaption,
                             Platform::MB_OK | Platform::MB_ICONINFORMATION);
        OnCancel(Platform::IDOK);
        break;
    // These refusals show the server's own text and leave the form open with its entries, ready
    // for another Create.
    case 1:
    case 3:
    case 4:
        Platform::BringWindowToFront(*this);
        ShowStop(*this, result.GetString("text"), ServerCaption);
        break;
    default:
        break;
    }
}

// Also the exit after success, with IDOK as the code. Clearing the pointer makes a second call
// skip Detach.
void CNewAccountDlg::OnCancel(int code) {
    EndWaiting();
    if (m_lobbyConnection)
        Detach(m_lobbyConnection);
    m_lobbyConnection = nullptr;
    EndDialog(code);
}
