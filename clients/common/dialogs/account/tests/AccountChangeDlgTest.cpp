// The password, e-mail and address dialogs: their checks in order, the
// values they start from and hand back, their limits and a broken skin list.
#include "AccountTestSupport.h"
#include "clients/common/dialogs/account/ChangeAddressDlg.h"
#include "clients/common/dialogs/account/ChangeEmailDlg.h"
#include "clients/common/dialogs/account/ChangePasswordDlg.h"
#include "net/CriticalSectionLock.h"
#include "net/SessionValues.h"
#include "platform/ui/MessageBox.h"
#include "protocol/Message.h"

#include <QFile>
#include <filesystem>

using namespace AccountTest;

namespace {

// The button and icon flags expected on the error boxes; the tests compare them along with text
// and caption.
constexpr unsigned Stop = Platform::MB_OK | Platform::MB_ICONSTOP;

// Builds a details message holding just the given texts. The dialogs receive it as a raw pointer,
// so each test keeps the returned owner alive for as long as its dialog.
std::unique_ptr<Poker::CMessage> Details(const std::map<std::string, std::string>& texts) {
    auto details = TheMessageFactory.CreateMessage(nullptr, 51);
    for (const auto& [name, text] : texts)
        details->SetString(name, text);
    return details;
}

// Several rows break more than one rule to pin down the order. The first has an empty current
// password, a short new one and a wrong confirmation, yet expects the first message. "newpas7" has
// 7 characters, one too few. "Player01" differs from the id in case alone and passes, which the
// null message stands for.
TEST(AccountChangeChecks, PasswordChecksInOrder) {
    const struct {
        const char *current, *fresh, *confirmation, *message;
    } cases[] = {
        {"", "x", "y", "You must enter your current password."},
        {"oldpass1", "newpas7", "newpas7", "Your new password must be at least 8 characters long."},
        {"oldpass1", "player01", "player01",
         "Your new password may not be the same as your player ID."},
        {"oldpass1", "Player01", "Player01", nullptr},
        {"oldpass1", "newpass1", "newpass2", "Passwords don't match. Please, check the passwords."},
        {"oldpass1", "oldpass1", "oldpass2", "Passwords don't match. Please, check the passwords."},
        {"oldpass1", "oldpass1", "oldpass1",
         "Your new password may not be the same as your current password."},
    };
    for (const auto& c : cases) {
        const auto failure =
            CChangePasswordDlg::Check("player01", c.current, c.fresh, c.confirmation);
        // Both sides turn a pass into the same word, so an unexpected pass and an unexpected
        // failure are each reported as a readable difference, with the new password naming the
        // row.
        EXPECT_EQ(failure.value_or("passed"), c.message ? c.message : "passed") << c.fresh;
    }
}

TEST(AccountChangeChecks, EmailAndCity) {
    // Six characters in an otherwise well-formed address, so just the length can fail; the next
    // address is long enough and fails on its format.
    EXPECT_EQ(CChangeEmailDlg::ValidateEmail("a@b.no").value_or(""),
              "E-mail address must be at least 7 characters long.");
    EXPECT_EQ(CChangeEmailDlg::ValidateEmail("ann@example").value_or(""),
              "E-mail address must have correct format.");
    EXPECT_FALSE(CChangeEmailDlg::ValidateEmail("ann@example.com"));
    EXPECT_EQ(CChangeAddressDlg::ValidateCity("O").value_or(""),
              "City must be at least 2 characters long.");
    EXPECT_FALSE(CChangeAddressDlg::ValidateCity("Os"));
}

class AccountChange : public CAccountFixture {
protected:
    // The hook is global and may hold a lambda that refers to a local counter of the finished
    // test, so it is removed before the next test can beep.
    void TearDown() override {
        Platform::SetBeepHook({});
        CAccountFixture::TearDown();
    }
};

// Opens with the login name read-only and the three password boxes empty
// and masked; a failed check keeps it open under "Change Password"; OK
// hands the passwords back.
TEST_F(AccountChange, PasswordDialogStartsFromTheLoginAndHandsBackThePasswords) {
    {
        // The login is shared session state, so it is written under its lock. The inner block
        // releases the lock before the dialog is created.
        CCriticalSectionLock lock(&SessionValuesLock);
        CurrentLogin = "player01";
    }
    using D = CChangePasswordDlg;
    D dialog;
    // DoModal returns only after the dialog closes, so the steps are handed over beforehand and
    // run while it is open.
    CModalScript script([&] {
        EXPECT_EQ(Edit(dialog, D::IDC_USER_ID).text(), "player01");
        EXPECT_TRUE(Edit(dialog, D::IDC_USER_ID).isReadOnly());
        for (int id : {D::IDC_CURRENT_PASSWORD, D::IDC_NEW_PASSWORD, D::IDC_CONFIRMATION}) {
            EXPECT_EQ(Edit(dialog, id).text(), "");
            EXPECT_EQ(Edit(dialog, id).echoMode(), QLineEdit::Password);
        }
        SetText(dialog, D::IDC_CURRENT_PASSWORD, "oldpass1");
        SetText(dialog, D::IDC_NEW_PASSWORD, "newpas7");
        SetText(dialog, D::IDC_CONFIRMATION, "newpas7");
        // Refused for its 7 characters. The current password is not typed again afterwards, so the
        // second OK also shows that a refusal keeps the entries.
        Click(dialog, Platform::IDOK);
        SetText(dialog, D::IDC_NEW_PASSWORD, "newpass1");
        SetText(dialog, D::IDC_CONFIRMATION, "newpass1");
        Click(dialog, Platform::IDOK);
    });
    EXPECT_EQ(dialog.DoModal(nullptr), Platform::IDOK);
    EXPECT_EQ(dialog.windowTitle(), "Change Pasword");
    EXPECT_EQ(script.boxes,
              std::vector<SBox>({{"Your new password must be at least 8 characters long.",
                                  "Change Password", Stop}}));
    EXPECT_EQ(dialog.GetCurrentPassword(), "oldpass1");
    EXPECT_EQ(dialog.GetNewPassword(), "newpass1");
}

// The e-mail of the last details, cut on a character boundary; a refused
// text shows under "Change E-mail", a bad address under "New Account".
TEST_F(AccountChange, EmailDialogStartsFromTheDetailsAndChecksUnderItsCaptions) {
    int beeps = 0;
    Platform::SetBeepHook([&] { ++beeps; });
    // 127 letters and a two-byte character end exactly at 128 characters.
    const std::string longest = std::string(127, 'a') + "\xC3\xA9";
    // The four extra letters must be dropped. The expected text is 128 characters but 129 bytes,
    // so a cut at 128 bytes would split the last character and fail here.
    auto details = Details({{"eMail", longest + "tail"}});
    CChangeEmailDlg dialog(details.get());
    CModalScript script([&] {
        EXPECT_EQ(Edit(dialog, CChangeEmailDlg::IDC_EMAIL).text().toStdString(), longest);
        // One character over the limit, so it is refused as a text before the address format
        // matters. The next entry fits and reaches the format check.
        SetText(dialog, CChangeEmailDlg::IDC_EMAIL, std::string(129, 'b'));
        Click(dialog, Platform::IDOK);
        SetText(dialog, CChangeEmailDlg::IDC_EMAIL, "ann@example");
        Click(dialog, Platform::IDOK);
        SetText(dialog, CChangeEmailDlg::IDC_EMAIL, "ann@example.com");
        Click(dialog, Platform::IDOK);
    });
    EXPECT_EQ(dialog.DoModal(nullptr), Platform::IDOK);
    // Two entries are refused, but just one of the refusals beeps.
    EXPECT_EQ(beeps, 1);
    EXPECT_EQ(script.boxes, std::vector<SBox>({{"Incorrect value.", "Change E-mail", Stop},
                                               {"E-mail address must have correct format.",
                                                "New Account", Stop}}));
    EXPECT_EQ(dialog.GetEmail(), "ann@example.com");
    // Without details the dialog starts from an empty address, even if it is never opened.
    CChangeEmailDlg empty(nullptr);
    EXPECT_EQ(empty.GetEmail(), "");
}

// Another country than the main one opens with the state list disabled and
// empty, and OK hands back the state of the details; the main country
// enables it; city and zip take 32 and 6 characters.
TEST_F(AccountChange, AddressDialogKeepsTheStateOfTheDetailsWhenTheListIsDisabled) {
    using D = CChangeAddressDlg;
    // City and zip are longer than their limits to show the cut. Texas does not belong to Canada,
    // so the state handed back at the end can only stem from these details.
    auto details = Details({{"address", "1 Main St"},
                            {"city", std::string(40, 'c')},
                            {"zipCode", "12345678"},
                            {"country", "Canada"},
                            {"state", "Texas"}});
    D dialog(details.get());
    CModalScript script([&] {
        EXPECT_EQ(Edit(dialog, D::IDC_CITY).text(), QString(32, 'c'));
        EXPECT_EQ(Edit(dialog, D::IDC_ZIP).text(), "123456");
        QComboBox& states = Combo(dialog, D::IDC_STATE);
        EXPECT_EQ(Combo(dialog, D::IDC_COUNTRY).currentText(), "Canada");
        EXPECT_FALSE(states.isEnabled());
        EXPECT_EQ(states.currentIndex(), -1);
        // Enabling the list and leaving it again checks that a detour through the main country
        // does not replace the stored state.
        Choose(Combo(dialog, D::IDC_COUNTRY), "United States");
        EXPECT_TRUE(states.isEnabled());
        Choose(Combo(dialog, D::IDC_COUNTRY), "Norway");
        // One character is too short, so this OK keeps the dialog open and the next one closes it.
        SetText(dialog, D::IDC_CITY, "O");
        Click(dialog, Platform::IDOK);
        SetText(dialog, D::IDC_CITY, "Oslo");
        Click(dialog, Platform::IDOK);
    });
    EXPECT_EQ(dialog.DoModal(nullptr), Platform::IDOK);
    EXPECT_EQ(dialog.windowTitle(), "Change Mailing Address");
    EXPECT_EQ(script.boxes, std::vector<SBox>({{"City must be at least 2 characters long.",
                                                "New Account", Stop}}));
    EXPECT_EQ(dialog.GetCountry(), "Norway");
    // The country is the new choice while the state is still the one from the details, since a
    // disabled list does not overwrite it.
    EXPECT_EQ(dialog.GetState(), "Texas");
    EXPECT_EQ(dialog.GetCity(), "Oslo");
    EXPECT_EQ(dialog.GetStreetAddress(), "1 Main St");
}

// A skin whose state list cannot be read: the reason in a box under the
// product's name, and the dialog does not open.
TEST_F(AccountChange, ABrokenStateListKeepsTheAddressDialogFromOpening) {
    // The skin in use is dropped first, so that its lists cannot stand in for the broken copy
    // loaded below.
    TheSkinResources.Release();
    const std::filesystem::path skin = m_folder.path().toStdString() + "/skin/";
    std::filesystem::create_directories(skin / "texts");
    std::filesystem::copy_file(SKIN_SOURCE_DIR "Resources.xml", skin / "Resources.xml");
    // The country list is copied but states.txt is left out, which makes the state list the one
    // that fails.
    std::filesystem::copy_file(SKIN_SOURCE_DIR "texts/countries.txt", skin / "texts/countries.txt");
    TheSkinResources.Load(skin.string());
    // The skin itself must load; otherwise the failure below would not be down to the missing
    // list.
    ASSERT_TRUE(TheSkinResources.IsLoaded());
    CChangeAddressDlg dialog(nullptr);
    // There are no steps to run, but the script still records the box.
    CModalScript script([] {});
    EXPECT_EQ(dialog.DoModal(nullptr), Platform::IDCANCEL);
    // Stops the test here if the count is wrong, because the lines below index the first box.
    ASSERT_EQ(script.boxes.size(), 1u);
    EXPECT_EQ(script.boxes[0].caption, "Orbelle Poker");
    EXPECT_EQ(script.boxes[0].type, Stop);
    // The exact wording is left open; the message just has to name the file.
    EXPECT_NE(script.boxes[0].text.find("states.txt"), std::string::npos) << script.boxes[0].text;
}

} // namespace
