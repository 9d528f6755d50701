// The requests the lobby makes from the change dialogs, the texts of their
// acceptance, and the password that re-logins send after a change.
#include "clients/common/dialogs/account/AccountCommands.h"

#include "AccountTestSupport.h"
#include "clients/common/dialogs/account/ChangeAddressDlg.h"
#include "clients/common/dialogs/account/ChangeEmailDlg.h"
#include "clients/common/dialogs/account/ChangePasswordDlg.h"
#include "net/CriticalSectionLock.h"
#include "net/PasswordCipher.h"
#include "net/SessionValues.h"
#include "platform/ui/RegistryKey.h"
#include "protocol/Message.h"

using namespace AccountTest;
using TestServer::Drop;
using TestServer::Send;

namespace {

// These tests drive the account change dialogs through their modal loop and check what the lobby
// then makes of them. A dialog is filled in and closed by a hook, a request is built from its
// values, and its success text, refresh flag and fields are read back. The password tests go on to
// RememberChangedPassword, which updates the session values and, depending on "SavePwd", the
// registry. The session values are global and are set before a connection starts, because the
// login it sends is built from them.
constexpr int ResultType = 1;

// Sets all three values under one lock, so a reader that holds SessionValuesLock cannot pair the
// new login with the old password. An empty password is stored as an empty blob instead of being
// encrypted.
void SetSession(bool relogin, const std::string& login, const std::string& password) {
    CCriticalSectionLock lock(&SessionValuesLock);
    ReloginOnConnect = relogin;
    CurrentLogin = login;
    RememberedPasswordBlob =
        password.empty() ? std::vector<std::uint8_t>() : CPasswordCipher().Encrypt(password);
}

class AccountCommands : public CAccountFixture {
protected:
    void SetUp() override {
        CAccountFixture::SetUp();
        // Code that finds its configuration directory through this variable now lands in the
        // fixture's temporary folder, which QTemporaryDir deletes together with the test.
        qputenv("XDG_CONFIG_HOME", m_folder.path().toUtf8());
    }
    void TearDown() override {
        // Relogin is switched off before the base class detaches the sink and waits up to 5
        // seconds for the connection threads to end.
        SetSession(false, "", "");
        CAccountFixture::TearDown();
    }

    // Runs the dialog through its own OK after the steps.
    template <class D> static void RunDialog(D& dialog, const std::function<void()>& steps) {
        CModalScript script([&] {
            steps();
            Click(dialog, Platform::IDOK);
        });
        // A failed ASSERT leaves only this helper, not the calling test, which goes on to its next
        // statement.
        ASSERT_EQ(dialog.DoModal(nullptr), Platform::IDOK);
    }
};

// A password change that the server accepted, then a dropped connection:
// the automatic login sends the new password, and the registry keeps it.
TEST_F(AccountCommands, ReloginAfterAPasswordChangeSendsTheNewPassword) {
    {
        // The old password is put into the registry first, so that finding "newpass1" there at the
        // end proves an overwrite and not just a first write.
        Platform::CRegistryKey key;
        ASSERT_EQ(key.Create(Platform::OrbellePokerKey), Platform::ERROR_SUCCESS);
        key.SetDWORDValue("SavePwd", 1);
        key.SetBinaryValue("UserPwd", CPasswordCipher().Encrypt("oldpass1"));
    }
    SetSession(true, "player01", "oldpass1");
    // The Login rule answers both logins, the first one and the one after the drop, while the drop
    // is tied to GetLobbyState so that the test decides when the line breaks.
    CGameConnection* lobby =
        StartServer(TestServer::CScenario()
                        .OnRequest("Login", {Send("Result", {{"resultCode", 2}})})
                        .OnRequest("ChangePassword", {Send("Result", {{"resultCode", 0}})})
                        .OnRequest("GetLobbyState", {Drop()}));
    ASSERT_EQ(Requests("Login").at(0).fields.at("password"), "oldpass1");

    CChangePasswordDlg dialog;
    RunDialog(dialog, [&] {
        SetText(dialog, CChangePasswordDlg::IDC_CURRENT_PASSWORD, "oldpass1");
        SetText(dialog, CChangePasswordDlg::IDC_NEW_PASSWORD, "newpass1");
        SetText(dialog, CChangePasswordDlg::IDC_CONFIRMATION, "newpass1");
    });
    auto request = MakeChangePasswordRequest(*lobby, dialog);
    EXPECT_EQ(AccountChangeSuccessText(*request), "The password has been changed successfully.");
    EXPECT_FALSE(AccountChangeRefreshesDetails(*request));
    // A clone is sent because RememberChangedPassword still reads the new password from the
    // request once the server has accepted it.
    lobby->Send(request->Clone());
    // The first Result answers the login and the second the password change, so a count of 2 means
    // the change was accepted.
    ASSERT_TRUE(WaitFor([&] { return m_sink.Received(ResultType) >= 2; }));
    RememberChangedPassword(*request);

    lobby->Send(lobby->CreateMessage(42)); // GetLobbyState: the server drops the line
    // Requests waits up to 5 seconds for the second login and returns what it found even on a
    // timeout, hence the size check before indexing.
    const auto logins = Requests("Login", 2);
    ASSERT_EQ(logins.size(), 2u);
    EXPECT_EQ(logins[1].fields.at("login"), "player01");
    EXPECT_EQ(logins[1].fields.at("password"), "newpass1");
    const auto changes = Requests("ChangePassword");
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_EQ(changes[0].fields.at("oldPassword"), "oldpass1");
    EXPECT_EQ(changes[0].fields.at("newPassword"), "newpass1");

    Platform::CRegistryKey key;
    ASSERT_EQ(key.Create(Platform::OrbellePokerKey), Platform::ERROR_SUCCESS);
    std::vector<std::uint8_t> stored;
    ASSERT_EQ(key.QueryBinaryValue("UserPwd", stored, 1024), Platform::ERROR_SUCCESS);
    EXPECT_EQ(CPasswordCipher().Decrypt(stored), "newpass1");
}

// Without "SavePwd" the registry keeps no password.
TEST_F(AccountCommands, APasswordNotSavedStaysOutOfTheRegistry) {
    {
        Platform::CRegistryKey key;
        ASSERT_EQ(key.Create(Platform::OrbellePokerKey), Platform::ERROR_SUCCESS);
        key.SetDWORDValue("SavePwd", 0);
        // Deleting the value first means that a "UserPwd" found below could only have been written
        // by RememberChangedPassword.
        key.DeleteValue("UserPwd");
    }
    // The message comes straight from the factory with just the field that matters here, so this
    // test needs neither a dialog nor a server.
    auto request = TheMessageFactory.CreateMessage(nullptr, 39);
    request->SetString("newPassword", "newpass1");
    RememberChangedPassword(*request);
    {
        // The running session still takes the new password; "SavePwd" decides only about the
        // registry copy.
        CCriticalSectionLock lock(&SessionValuesLock);
        EXPECT_EQ(CPasswordCipher().Decrypt(RememberedPasswordBlob), "newpass1");
    }
    Platform::CRegistryKey key;
    ASSERT_EQ(key.Create(Platform::OrbellePokerKey), Platform::ERROR_SUCCESS);
    std::vector<std::uint8_t> stored;
    EXPECT_NE(key.QueryBinaryValue("UserPwd", stored, 1024), Platform::ERROR_SUCCESS);
}

// The e-mail and address requests carry the dialogs' values, and the lobby
// refreshes the details after them.
TEST_F(AccountCommands, EmailAndAddressRequestsCarryTheDialogsValues) {
    CGameConnection* lobby = StartServer(TestServer::CScenario());
    // Through the lobby's entry point: OK gives the request, Cancel none.
    for (int button : {Platform::IDOK, Platform::IDCANCEL}) {
        // ShowChangeEmailDialog creates its dialog itself, so the test has no object to hand to
        // RunDialog and reaches the controls through the view given to the hook. The hook lasts
        // for one pass of the loop.
        HookScope hook([&](const Platform::CModalView& view) {
            SetText(*view.widget, CChangeEmailDlg::IDC_EMAIL, "ann@example.com");
            Click(*view.widget, button);
        });
        const auto emailRequest = ShowChangeEmailDialog(nullptr, *lobby, nullptr);
        if (button == Platform::IDCANCEL) {
            // The same valid address was typed before Cancel, so the null result comes from the
            // button and not from a failed check.
            EXPECT_EQ(emailRequest, nullptr);
            continue;
        }
        ASSERT_NE(emailRequest, nullptr);
        EXPECT_EQ(emailRequest->GetString("eMail"), "ann@example.com");
        EXPECT_EQ(AccountChangeSuccessText(*emailRequest),
                  "The e-mail address has been changed successfully.");
        EXPECT_TRUE(AccountChangeRefreshesDetails(*emailRequest));
    }

    CChangeAddressDlg address(nullptr);
    RunDialog(address, [&] {
        SetText(address, CChangeAddressDlg::IDC_STREET, "1 Main St");
        SetText(address, CChangeAddressDlg::IDC_CITY, "Austin");
        SetText(address, CChangeAddressDlg::IDC_ZIP, "73301");
        // Choose looks the text up at the moment of the call and emits activated itself, since
        // setCurrentIndex alone does not send that signal.
        Choose(Combo(address, CChangeAddressDlg::IDC_COUNTRY), "United States");
        Choose(Combo(address, CChangeAddressDlg::IDC_STATE), "Texas");
    });
    const auto addressRequest = MakeChangeAddressRequest(*lobby, address);
    const std::map<std::string, std::string> expected{{"address", "1 Main St"},
                                                      {"city", "Austin"},
                                                      {"zipCode", "73301"},
                                                      {"country", "United States"},
                                                      {"state", "Texas"}};
    for (const auto& [name, value] : expected)
        EXPECT_EQ(addressRequest->GetString(name), value) << name;
    EXPECT_EQ(AccountChangeSuccessText(*addressRequest),
              "The mailing address has been changed successfully.");
    EXPECT_TRUE(AccountChangeRefreshesDetails(*addressRequest));
}

} // namespace
