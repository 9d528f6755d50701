/*
 * Lets the player edit a mailing address, starting from texts copied out of the user details. The
 * constructor fills the members, TextFields ties three of them to edit boxes, and the two lists
 * are handled by OnInitControls and OnAccepted. The country choice drives the state list, so each
 * country change ends in OnCountryChanged.
 */
#include "clients/common/dialogs/account/ChangeAddressDlg.h"

#include "clients/common/dialogs/boxes/TextLimits.h"
#include "protocol/Message.h"
#include "skin/SkinResources.h"
#include "skin/dialogs/DialogResource.h"

#include <QComboBox>

namespace {

const CDialogResource& ChangeAddressResource() {
    using K = DialogItemKind;
    using D = CChangeAddressDlg;
    // Built on the first call and shared by later dialogs. Boxes start 2 above their labels so
    // that the centres meet: 9 + 8/2 and 7 + 12/2 are both 13.
    static const CDialogResource resource{
        D::IDD,
        216,
        110,
        "Change Mailing Address",
        {
            {0, K::Static, 7, 9, 66, 8, "Street address:"},
            {D::IDC_STREET, K::Edit, 76, 7, 132, 12, ""},
            {0, K::Static, 7, 25, 66, 8, "City:"},
            {D::IDC_CITY, K::Edit, 76, 23, 132, 12, ""},
            {0, K::Static, 7, 41, 66, 8, "State:"},
            {D::IDC_STATE, K::ComboBox, 76, 39, 132, 12, ""},
            {0, K::Static, 7, 57, 66, 8, "Zip / Post Code:"},
            {D::IDC_ZIP, K::Edit, 76, 55, 50, 12, ""},
            {0, K::Static, 7, 73, 66, 8, "Country:"},
            {D::IDC_COUNTRY, K::ComboBox, 76, 71, 132, 12, ""},
            {Platform::IDOK, K::DefPushButton, 104, 90, 50, 14, "OK"},
            {Platform::IDCANCEL, K::PushButton, 159, 90, 50, 14, "Cancel"},
        }};
    return resource;
}

} // namespace

CChangeAddressDlg::CChangeAddressDlg(const Poker::CMessage* userDetails)
    : CAccountChangeDlg(ChangeAddressResource(), "Change Mailing Address", "New Account") {
    // Without details the members stay empty and the dialog starts blank.
    if (!userDetails)
        return;
    // The server's texts may be longer than the boxes take.
    const auto copy = [&](const char* field, int characters) {
        return CutToCharacters(userDetails->GetString(field), characters);
    };
    m_street = copy("address", StreetLength);
    m_city = copy("city", CityLength);
    m_zip = copy("zipCode", ZipLength);
    m_country = copy("country", ListTextLength);
    m_state = copy("state", ListTextLength);
}

// Counts characters of the decoded text, not bytes: "Å" takes two bytes in UTF-8 but is one
// character, so it fails, while "LA" passes.
std::optional<std::string> CChangeAddressDlg::ValidateCity(const std::string& city) {
    return FirstFailure({{CharacterCount(QString::fromStdString(city)) < 2,
                          WithNumber("City must be at least %d characters long.", 2)}});
}

std::vector<CTextField> CChangeAddressDlg::TextFields() {
    return {
        {IDC_STREET, StreetLength, &m_street},
        {IDC_CITY, CityLength, &m_city},
        {IDC_ZIP, ZipLength, &m_zip},
    };
}

std::optional<std::string> CChangeAddressDlg::Validate() const {
    return ValidateCity(m_city);
}

// The country list must be filled first: that call yields m_mainCountry, which OnCountryChanged
// compares the selection with to set up the state list.
void CChangeAddressDlg::OnInitControls() {
    FillFromTextList(ComboOf(*this, IDC_STATE), CSkinResources::TextStates, m_state, false);
    m_mainCountry = FillFromTextList(ComboOf(*this, IDC_COUNTRY), CSkinResources::TextCountries,
                                     m_country, false);
    OnCountryChanged();
}

// A list without a selection keeps the member: a disabled state list sends
// the state the dialog started with.
void CChangeAddressDlg::OnAccepted() {
    if (const QComboBox& countries = ComboOf(*this, IDC_COUNTRY); countries.currentIndex() >= 0)
        m_country = SelectedText(countries);
    if (const QComboBox& states = ComboOf(*this, IDC_STATE); states.currentIndex() >= 0)
        m_state = SelectedText(states);
}

// Returns true only for a new country selection; other commands are reported as not handled.
bool CChangeAddressDlg::OnCommand(int id, int code) {
    if (id != IDC_COUNTRY || code != Platform::CBN_SELCHANGE)
        return false;
    OnCountryChanged();
    return true;
}

void CChangeAddressDlg::OnCountryChanged() {
    UpdateStateList(ComboOf(*this, IDC_STATE), ComboOf(*this, IDC_COUNTRY), m_mainCountry);
}
