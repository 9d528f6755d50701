// The new-account dialog: its checks per mode, the "Register" it sends, its
// labels and lists, and its talk with the lobby server.
#include "clients/common/dialogs/account/NewAccountDlg.h"

#include "AccountTestSupport.h"
#include "net/ClientConfig.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Screenshot.h"
#include "protocol/Message.h"

#include <QLabel>

using namespace AccountTest;
using TestServer::Drop;
using TestServer::Send;
using D = CNewAccountDlg;

namespace {

// The exact button and icon flags of the two kinds of box; the recorded boxes are compared whole,
// so a changed icon fails a test just as a changed text does.
constexpr unsigned Stop = Platform::MB_OK | Platform::MB_ICONSTOP;
constexpr unsigned Information = Platform::MB_OK | Platform::MB_ICONINFORMATION;

// Passes the checks in both modes, so a case that changes one value fails for that value alone.
// The street, zip code, country, state, bonus code and referral keep their defaults, as no check
// tested here needs them.
CNewAccountValues Good() {
    CNewAccountValues v;
    v.userId = "player1";
    v.password = v.confirmation = "secret123";
    v.fullName = "Ann Lee";
    v.ageConfirmed = 1;
    v.city = "Oslo";
    v.eMail = "ann@example.com";
    v.male = 1;
    return v;
}

TEST(NewAccountChecks, EachModeStopsAtTheFirstFailureInOrder) {
    const struct {
        const char* what;
        std::function<void(CNewAccountValues&)> change;
        bool minimum;
        const char* message; // null: passes
    } cases[] = {
        {"all good", [](auto&) {}, false, nullptr},
        {"3-character id", [](auto& v) { v.userId = "abc"; }, false,
         "User ID must be at least 4 characters long."},
        {"id before password", [](auto& v) { v.userId = "abc", v.password = "x"; }, true,
         "User ID must be at least 4 characters long."},
        {"7-character password", [](auto& v) { v.password = v.confirmation = "secret1"; }, true,
         "Your password must be at least 8 characters long."},
        {"password is the id", [](auto& v) { v.userId = v.password = v.confirmation = "abcdefgh"; },
         true, "Your password may not be the same as your player ID."},
        {"case differs from the id",
         [](auto& v) { v.userId = "Abcdefgh", v.password = v.confirmation = "abcdefgh"; }, false,
         nullptr},
        {"confirmation differs", [](auto& v) { v.confirmation = "secret124"; }, true,
         "Passwords don't match. Please, check the passwords."},
        {"short name, full", [](auto& v) { v.fullName = "Al"; }, false,
         "Your full name must be at least 3 characters long."},
        {"short name, minimum", [](auto& v) { v.fullName = ""; }, true, nullptr},
        {"age not confirmed", [](auto& v) { v.ageConfirmed = 0; }, true,
         "Please confirm that you are at least 18 years old."},
        {"short city, full", [](auto& v) { v.city = "O"; }, false,
         "City must be at least 2 characters long."},
        {"short city, minimum", [](auto& v) { v.city = ""; }, true, nullptr},
        {"empty e-mail, full", [](auto& v) { v.eMail = ""; }, false,
         "E-mail address must be at least 7 characters long."},
        {"empty e-mail, minimum", [](auto& v) { v.eMail = ""; }, true, nullptr},
        {"short e-mail, minimum", [](auto& v) { v.eMail = "a@b.no"; }, true,
         "E-mail address must be at least 7 characters long."},
        {"bad e-mail, minimum", [](auto& v) { v.eMail = "ann@example"; }, true,
         "E-mail address must have correct format."},
    };
    // Each case starts from a fresh copy, so one change can't leak into the next.
    for (const auto& c : cases) {
        CNewAccountValues values = Good();
        c.change(values);
        const auto failure = D::Validate(values, c.minimum);
        // A case that should fail but passes is reported as "passed" against the expected message,
        // rather than reading an empty optional.
        if (c.message)
            EXPECT_EQ(failure.value_or("passed"), c.message) << c.what;
        else
            EXPECT_FALSE(failure) << c.what << ": " << *failure;
    }
}

// The full name travels whole in firstName, while familyName and middleName go out empty. Fields
// the values have no text for, such as phoneNumber and club, must still be present as empty
// strings.
TEST(NewAccountChecks, RegisterCarriesEveryFieldAndTheGenderLetter) {
    CNewAccountValues v = Good();
    v.streetAddress = "1 Main St";
    v.zipCode = "0150";
    v.country = "Norway";
    v.state = "";
    v.bonusCode = "BONUS";
    v.referredBy = "Radio";
    auto message = TheMessageFactory.CreateMessage(nullptr, 36);
    D::FillRegister(*message, v);
    const std::map<std::string, std::string> texts{
        {"nickName", "player1"}, {"password", "secret123"},    {"firstName", "Ann Lee"},
        {"familyName", ""},      {"middleName", ""},           {"country", "Norway"},
        {"state", ""},           {"zipCode", "0150"},          {"city", "Oslo"},
        {"phoneNumber", ""},     {"eMail", "ann@example.com"}, {"address", "1 Main St"},
        {"bonusCode", "BONUS"},  {"referredBy", "Radio"},      {"club", ""},
    };
    for (const auto& [name, text] : texts)
        EXPECT_EQ(message->GetString(name), text) << name;
    // The gender is sent as a character code in an integer field; with neither button chosen it is
    // a space, not zero.
    const struct {
        int male, female;
        int letter;
    } genders[] = {{1, 0, 'M'}, {0, 1, 'F'}, {0, 0, ' '}};
    // The same message is filled again for each row, so this also shows that a second FillRegister
    // replaces the earlier gender.
    for (const auto& g : genders) {
        v.male = g.male;
        v.female = g.female;
        D::FillRegister(*message, v);
        EXPECT_EQ(message->GetInt("gender"), g.letter);
    }
}

// Dialog tests share this fixture because they change process-wide state: the registration setting
// and the beep hook.
class NewAccount : public CAccountFixture {
protected:
    // Runs after a failed test too, so full mode is back for the next one. The hook must go
    // because the one set below captures a local counter by reference, which is dead once the test
    // body has returned.
    void TearDown() override {
        ClientConfig.RegistrationRequireMinimumFields = false;
        Platform::SetBeepHook({});
        CAccountFixture::TearDown();
    }

    // Enters the good values, the main country and a state.
    static void FillGood(D& dialog) {
        const CNewAccountValues v = Good();
        SetText(dialog, D::IDC_USER_ID, v.userId);
        SetText(dialog, D::IDC_PASSWORD, v.password);
        SetText(dialog, D::IDC_CONFIRMATION, v.confirmation);
        SetText(dialog, D::IDC_FULL_NAME, v.fullName);
        SetText(dialog, D::IDC_CITY, v.city);
        SetText(dialog, D::IDC_EMAIL, v.eMail);
        Button(dialog, D::IDC_AGE).setChecked(true);
        // The country has to come first: the state list is disabled until the main country is
        // chosen.
        Choose(Combo(dialog, D::IDC_COUNTRY), "United States");
        Choose(Combo(dialog, D::IDC_STATE), "Alaska");
    }

    // The id must belong to a QLabel; for another kind of control the cast gives null.
    static QString Label(const QWidget& dialog, int id) {
        return qobject_cast<QLabel*>(Platform::FindControl(dialog, id))->text();
    }
};

// Full mode marks three more labels required; minimum mode shows them as
// they are. The lists come sorted, letter case ignored, and the state list
// follows the main country.
TEST_F(NewAccount, LabelsListsAndTheStateListFollowTheMode) {
    // The setting is written before the dialog is constructed, and each pass constructs a new
    // dialog, so both modes start from untouched controls.
    for (bool minimum : {false, true}) {
        ClientConfig.RegistrationRequireMinimumFields = minimum;
        D dialog(nullptr);
        // The steps are handed over before DoModal, since that call returns only when the dialog
        // has closed.
        CModalScript script([&] {
            const QString prefix = minimum ? "" : "* ";
            EXPECT_EQ(Label(dialog, D::IDC_EMAIL_LABEL), prefix + "E-mail:");
            EXPECT_EQ(Label(dialog, D::IDC_CITY_LABEL), prefix + "City:");
            EXPECT_EQ(Label(dialog, D::IDC_NAME_LABEL), prefix + "Full Name:");
            EXPECT_TRUE(Button(dialog, D::IDC_MALE).isChecked());
            EXPECT_FALSE(Button(dialog, D::IDC_FEMALE).isChecked());
            // Read in display order, so the comparison checks the sorting as well as the contents.
            QStringList referrals;
            for (int i = 0; i < Combo(dialog, D::IDC_REFERRAL).count(); ++i)
                referrals << Combo(dialog, D::IDC_REFERRAL).itemText(i);
            EXPECT_EQ(referrals, QStringList({"Internet Search", "Magazine", "Other", "Radio",
                                              "Reffered by Friend", "Television"}));
            QComboBox& states = Combo(dialog, D::IDC_STATE);
            EXPECT_FALSE(states.isEnabled());
            Choose(Combo(dialog, D::IDC_COUNTRY), "United States");
            EXPECT_TRUE(states.isEnabled());
            // A state is chosen before the country changes, so the index of -1 below shows that
            // the choice was cleared, not just that the list was disabled.
            Choose(states, "Texas");
            Choose(Combo(dialog, D::IDC_COUNTRY), "Canada");
            EXPECT_FALSE(states.isEnabled());
            EXPECT_EQ(states.currentIndex(), -1);
            // One picture is enough, and full mode is the one with the extra marks. The main
            // country is chosen again because Canada has just disabled the state list.
            if (!minimum) {
                Choose(Combo(dialog, D::IDC_COUNTRY), "United States");
                FillGood(dialog);
                Platform::SaveWindowPng(dialog, TEST_OUTPUT_DIR "/new-account.png");
            }
            Click(dialog, Platform::IDCANCEL);
        });
        EXPECT_EQ(dialog.DoModal(nullptr), Platform::IDCANCEL);
        EXPECT_EQ(dialog.windowTitle(), "Create New Account");
    }
}

// Each edit's limit; a longer text set from outside beeps, focuses the edit
// and is named in a box; then the first failing check is shown and nothing
// is sent.
TEST_F(NewAccount, OverLimitTextsAndFailedChecksKeepTheDialogOpen) {
    // Counts the refusals for length: one beep is expected for each row of the table below, and
    // none for a failed check.
    int beeps = 0;
    Platform::SetBeepHook([&] { ++beeps; });
    const struct {
        int id;
        int limit;
    } limits[] = {{D::IDC_USER_ID, 16},    {D::IDC_PASSWORD, 16}, {D::IDC_CONFIRMATION, 16},
                  {D::IDC_FULL_NAME, 128}, {D::IDC_STREET, 128},  {D::IDC_CITY, 33},
                  {D::IDC_ZIP, 7},         {D::IDC_EMAIL, 128},   {D::IDC_BONUS, 128}};
    // There is no connection, so these steps must end in the dialog itself.
    D dialog(nullptr);
    CModalScript script([&] {
        for (const auto& l : limits) {
            // Refilled on each pass so that the edit under test is the only wrong one when OK is
            // clicked.
            FillGood(dialog);
            QLineEdit& edit = Edit(dialog, l.id);
            edit.clear();
            // Typing goes past the limit by five: for the zip code 12 keys are pressed and 7
            // characters stay.
            QTest::keyClicks(&edit, QString(l.limit + 5, 'w'));
            EXPECT_EQ(edit.text().size(), l.limit) << l.id;
            // setText gets round the typing limit, so one character too many, 8 for the zip code,
            // is still there when OK checks the lengths.
            edit.setText(QString(l.limit + 1, 'w'));
            Click(dialog, Platform::IDOK);
            EXPECT_EQ(dialog.focusWidget(), &edit) << l.id;
            // FillGood doesn't touch the street, zip code or bonus code, so without this their
            // long texts would stay and stop the next pass at the wrong edit.
            edit.clear();
        }
        FillGood(dialog);
        SetText(dialog, D::IDC_USER_ID, "abc");
        Click(dialog, Platform::IDOK);
        // An enabled button shows that no request was started.
        EXPECT_TRUE(Button(dialog, Platform::IDOK).isEnabled());
        Click(dialog, Platform::IDCANCEL);
    });
    EXPECT_EQ(dialog.DoModal(nullptr), Platform::IDCANCEL);
    EXPECT_EQ(beeps, static_cast<int>(std::size(limits)));
    // One length box per edit comes first, then the box of the failed check. That makes one box
    // more than there are beeps.
    std::vector<SBox> expected(std::size(limits), SBox{"Incorrect value.", "New Account", Stop});
    expected.push_back({"User ID must be at least 4 characters long.", "New Account", Stop});
    EXPECT_EQ(script.boxes, expected);
}

// The server accepts: the success box, IDOK, and the caller reads the name
// and password; "Create" is disabled while the request waits.
TEST_F(NewAccount, AnAcceptedAccountClosesWithOk) {
    CGameConnection* lobby = StartServer(
        TestServer::CScenario().OnRequest("Register", {Send("Result", {{"resultCode", 0}})}));
    D dialog(lobby);
    // Noted right after the click, while the answer is still awaited, and kept outside the script
    // because the dialog has closed by the time it is checked.
    bool disabledWhileWaiting = false;
    CModalScript script([&] {
        FillGood(dialog);
        // Male is checked when the dialog opens, so the 'F' expected below also proves that this
        // click replaced it.
        Button(dialog, D::IDC_FEMALE).click();
        Choose(Combo(dialog, D::IDC_REFERRAL), "Radio");
        Click(dialog, Platform::IDOK);
        disabledWhileWaiting = !Button(dialog, Platform::IDOK).isEnabled() && dialog.IsWaiting();
    });
    EXPECT_EQ(dialog.DoModal(nullptr), Platform::IDOK);
    EXPECT_TRUE(disabledWhileWaiting);
    EXPECT_EQ(script.boxes, std::vector<SBox>({{"New account has been added successfully.",
                                                "Lobby Server", Information}}));
    // The values are read after DoModal has returned, as a caller would: they must outlive the
    // window.
    EXPECT_EQ(dialog.GetUserId(), "player1");
    EXPECT_EQ(dialog.GetPassword(), "secret123");
    const auto sent = Requests("Register");
    ASSERT_EQ(sent.size(), 1u);
    // The recorded fields are texts, so the gender is compared as the decimal form of its
    // character code: 'F' gives "70".
    const std::map<std::string, std::string> expected{
        {"nickName", "player1"},      {"password", "secret123"},
        {"firstName", "Ann Lee"},     {"country", "United States"},
        {"state", "Alaska"},          {"city", "Oslo"},
        {"eMail", "ann@example.com"}, {"gender", std::to_string('F')},
        {"referredBy", "Radio"}};
    for (const auto& [name, value] : expected)
        EXPECT_EQ(sent[0].fields.at(name), value) << name;
}

// A refusal shows the server's text and leaves the dialog open; a Create
// after choosing another country sends no state; an unknown code ends the
// wait silently; a dropped connection closes the dialog.
TEST_F(NewAccount, RefusalsKeepItOpenAndADisconnectClosesIt) {
    // The three entries answer three clicks on Create in turn: code 1 with a text, code 2 without
    // one, then a dropped connection.
    CGameConnection* lobby = StartServer(
        TestServer::CScenario()
            .OnRequest("Register", {Send("Result", {{"resultCode", 1}, {"text", "Name taken"}})}, 1)
            .OnRequest("Register", {Send("Result", {{"resultCode", 2}})}, 1)
            .OnRequest("Register", {Drop()}));
    D dialog(lobby);
    CModalScript script([&] {
        FillGood(dialog);
        Click(dialog, Platform::IDOK);
        // The answer arrives asynchronously. Its box is the sign that the first request is over,
        // and only then can Create be used again.
        ASSERT_TRUE(WaitFor([&] { return script.boxes.size() == 1; }));
        EXPECT_TRUE(Button(dialog, Platform::IDOK).isEnabled());
        // Leaving the main country clears the chosen Alaska, which is why the second request
        // carries an empty state.
        Choose(Combo(dialog, D::IDC_COUNTRY), "Canada");
        Click(dialog, Platform::IDOK);
        // Code 2 shows no box to wait for, so the end of this request is seen from the pending id
        // going back to -1.
        ASSERT_TRUE(WaitFor([&] { return dialog.GetPendingRequestId() == -1; }));
        EXPECT_TRUE(Button(dialog, Platform::IDOK).isEnabled());
        EXPECT_FALSE(dialog.IsWaiting());
        // Nothing clicks Cancel after this: the IDCANCEL below comes from the dropped connection.
        Click(dialog, Platform::IDOK);
    });
    EXPECT_EQ(dialog.DoModal(nullptr), Platform::IDCANCEL);
    // A single box in the whole run shows that neither the unknown code nor the disconnect reports
    // anything here.
    EXPECT_EQ(script.boxes, std::vector<SBox>({{"Name taken", "Lobby Server", Stop}}));
    const auto sent = Requests("Register", 3);
    ASSERT_EQ(sent.size(), 3u);
    EXPECT_EQ(sent[0].fields.at("state"), "Alaska");
    EXPECT_EQ(sent[1].fields.at("country"), "Canada");
    EXPECT_EQ(sent[1].fields.at("state"), "");
}

} // namespace
