/*
 * Runs the login dialog through RunLoginDialog and checks what it shows, what it returns and what
 * it leaves in the registry. The fixture gives each test a temporary folder that holds both its
 * configuration and its skin. A test loads a skin first and then calls Run, whose callback types
 * and clicks in the live dialog from inside the modal hook. Results come back through the login
 * and password references, through globals such as CurrentLogin, and through the registry key. The
 * globals and hooks outlive a test, so the constructor resets the former and the destructor the
 * latter.
 */
#include "clients/common/dialogs/LoginDlgSkinable.h"
#include "clients/common/dialogs/RunLoginDialog.h"
#include "net/ClientDataModel.h"
#include "net/PasswordCipher.h"
#include "net/SessionValues.h"
#include "platform/core/WindowMessages.h"
#include "platform/ui/RegistryKey.h"
#include "platform/ui/Screenshot.h"
#include "skin/res/ResProvider.h"

#include <QAccessible>
#include <QTest>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <optional>
#include <sstream>

namespace {

namespace fs = std::filesystem;
using namespace Platform;
using Controls::CRichEdit;

constexpr char DefaultSkin[] = SKIN_SOURCE_DIR;

// A file that cannot be opened gives an empty string, not an error.
std::string ReadFile(const fs::path& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The default skin's res.xml with the named res elements taken out.
std::string ResWithout(std::initializer_list<std::string> names) {
    std::string text = ReadFile(fs::path(DefaultSkin) / "res.xml");
    for (const std::string& name : names) {
        // The closing quote is part of the search, so a name does not match a longer one that
        // begins with it. The first match is the one removed.
        const auto begin = text.find("<res name=\"" + name + "\"");
        // "</res>" does not match the end of a "</res-set>", so the sets around the element stay.
        // When the name is not found, begin is npos, this search fails as well and the text is
        // left as it was.
        const auto end = text.find("</res>", begin);
        if (begin != std::string::npos && end != std::string::npos)
            text.erase(begin, end + 6 - begin);
    }
    return text;
}

// Lets a case name its password in plain text while the registry gets the encrypted bytes.
std::vector<std::uint8_t> Encrypted(const std::string& text) {
    return CPasswordCipher().Encrypt(text);
}

// A registry of the test's own and a provider over a copy of the default
// skin's res.xml, whose pictures are the default skin's.
class LoginDialogTest : public testing::Test {
protected:
    LoginDialogTest() {
        // mkdtemp replaces the X characters in place, so it needs a string it can write to, and
        // the final path is read from that same string.
        std::string pattern = (fs::temp_directory_path() / "login-test-XXXXXX").string();
        if (!mkdtemp(pattern.data()))
            throw std::runtime_error("cannot make a temporary folder");
        folder = pattern;
        // Points the configuration at a folder that does not exist yet, so neither the user's own
        // settings nor those of another test are seen. It must be set before a test opens a
        // registry key.
        setenv("XDG_CONFIG_HOME", (folder / "config").c_str(), 1);
        // The skin's pictures are found beside the res.xml that LoadSkin writes, without being
        // copied.
        fs::create_directory_symlink(fs::path(DefaultSkin) / "images", folder / "images");
        provider.Initialize();
        // These three belong to the process and would otherwise carry the last test's login into
        // this one.
        ClientDataModel.loginDialogShown = false;
        CurrentLogin.clear();
        RememberedPasswordBlob.clear();
    }
    ~LoginDialogTest() override {
        // The hook set by Run refers to the fixture and to a callback that is gone by now, so it
        // must not stay installed.
        CWindowCore::SetModalHook({});
        CLoginDlgSkinable::SetSignUpRunner({});
        CLoginDlgSkinable::SetSitePageOpener({});
        // remove_all deletes the link to the images and does not follow it into the default skin.
        fs::remove_all(folder);
    }

    void LoadSkin(const std::string& resText) {
        // The stream is a temporary that closes at the end of this statement, so the file is
        // complete before Load reads it.
        std::ofstream(folder / "res.xml") << resText;
        provider.Load((folder / "res.xml").string());
    }
    void LoadDefaultSkin() { LoadSkin(ResWithout({})); }

    // Runs RunLoginDialog; act runs on the shown dialog (never called when
    // nothing is shown).
    bool Run(std::string& login, std::string& password, bool show,
             const std::function<void(CLoginDlgSkinable&)>& act) {
        // Message boxes are recorded and closed at once, as nobody is there to answer them. The
        // dialog is not closed here: act has to end it by a key, a click or a command.
        CWindowCore::SetModalHook([&](const CModalView& view) {
            if (auto* dialog = dynamic_cast<CLoginDlgSkinable*>(view.widget)) {
                ++shown;
                act(*dialog);
            } else if (view.messageBox) {
                boxes.push_back(view.caption + ": " + view.text);
                EndDialog(view.handle, IDOK);
            }
        });
        return RunLoginDialog(login, password, show, provider);
    }

    // The cast is unchecked and the result is dereferenced, so the id must be that of an edit
    // field: 1001 for the name or 1002 for the password.
    static CRichEdit& Field(CLoginDlgSkinable& dialog, int id) {
        return *static_cast<CRichEdit*>(FindControl(dialog, id));
    }
    // Selecting first makes the typed text replace what the dialog filled in. Real key strokes are
    // used so that the field's own length limit applies.
    static void Type(CLoginDlgSkinable& dialog, int id, const std::string& text) {
        CRichEdit& field = Field(dialog, id);
        field.selectAll();
        QTest::keyClicks(&field, QString::fromStdString(text));
    }

    fs::path folder;
    Res::CResProvider provider;
    // Counts the dialogs the hook has seen, which tells a dialog that was cancelled from one that
    // did not appear.
    int shown = 0;
    // Run stores "caption: text" for each message box.
    std::vector<std::string> boxes;
};

TEST_F(LoginDialogTest, TheDialogIsTheShapeOfItsPictureWithEveryControlShown) {
    LoadDefaultSkin();
    std::string login = "alice";
    std::string password = "wonderland";
    const bool result = Run(login, password, true, [&](CLoginDlgSkinable& dialog) {
        EXPECT_EQ(dialog.size(), QSize(380, 280));
        EXPECT_TRUE(dialog.windowFlags() & Qt::FramelessWindowHint);
        // The corners lie outside the mask and the centre inside it, so the window is not a plain
        // rectangle.
        const QRegion mask = dialog.mask();
        EXPECT_FALSE(mask.contains(QPoint(0, 0)));
        EXPECT_FALSE(mask.contains(QPoint(379, 279)));
        EXPECT_TRUE(mask.contains(QPoint(190, 140)));
        for (int id : {1000, 1004, IDOK, IDCANCEL, 1001, 1002, 1003})
            EXPECT_TRUE(FindControl(dialog, id) && FindControl(dialog, id)->isVisible()) << id;
        EXPECT_EQ(Field(dialog, 1001).text().toStdString(), "alice");
        EXPECT_EQ(Field(dialog, 1002).echoMode(), QLineEdit::Password);
        // Qt reports focus only in the active window, and some test platforms do not activate it;
        // focus is then not required.
        EXPECT_TRUE(Field(dialog, 1001).hasFocus() || !dialog.isActiveWindow());
        EXPECT_TRUE(SaveWindowPng(dialog, TEST_OUTPUT_DIR "/login-dialog.png"));
        // Escape ends the dialog as a cancel even when an edit field has the focus.
        QTest::keyClick(&Field(dialog, 1001), Qt::Key_Escape);
    });
    EXPECT_FALSE(result);
    EXPECT_EQ(shown, 1);
    // A cancel leaves the caller's name alone and sets no current login, yet the dialog counts as
    // shown.
    EXPECT_EQ(login, "alice");
    EXPECT_TRUE(ClientDataModel.loginDialogShown);
    EXPECT_TRUE(CurrentLogin.empty());
}

TEST_F(LoginDialogTest, EnterInThePasswordFieldLogsInWithWhatWasTyped) {
    LoadDefaultSkin();
    std::string login;
    std::string password;
    ASSERT_TRUE(Run(login, password, true, [&](CLoginDlgSkinable& dialog) {
        Type(dialog, 1001, "bob");
        // 24 characters are typed and the first 16 arrive.
        Type(dialog, 1002, "a-much-too-long-password");
        QTest::keyClick(&Field(dialog, 1002), Qt::Key_Return);
    }));
    EXPECT_EQ(login, "bob");
    EXPECT_EQ(password, "a-much-too-long-"); // the field takes 16 characters
    EXPECT_EQ(CurrentLogin, "bob");
    // The remembered bytes hold the shortened password, the same one the caller gets.
    EXPECT_EQ(CPasswordCipher().Decrypt(RememberedPasswordBlob), password);
}

// Screen readers get their text through this interface, so a password that is masked on the screen
// must not be readable there.
TEST_F(LoginDialogTest, TheMaskedPasswordIsNotInTheAccessibleText) {
    LoadDefaultSkin();
    std::string login = "carol";
    std::string password = "secret-words";
    Run(login, password, true, [&](CLoginDlgSkinable& dialog) {
        QAccessibleInterface* field = QAccessible::queryAccessibleInterface(&Field(dialog, 1002));
        ASSERT_NE(field, nullptr);
        for (auto kind : {QAccessible::Name, QAccessible::Value, QAccessible::Description})
            EXPECT_EQ(field->text(kind).indexOf("secret"), -1) << kind;
        // Not every accessible object has a text interface, so its content is checked only if
        // there is one.
        if (auto* text = field->textInterface()) {
            EXPECT_EQ(text->text(0, text->characterCount()).indexOf("secret"), -1);
        }
        dialog.EndDialog(IDCANCEL);
    });
}

TEST_F(LoginDialogTest, AMissingControlStaysHiddenAndTheDialogStillLogsIn) {
    // The three elements belong to the controls 1003, IDCANCEL and 1001, in that order.
    LoadSkin(ResWithout({"chk_box", "btn_cancel", "edt_username"}));
    std::string login = "dave";
    std::string password;
    ASSERT_TRUE(Run(login, password, true, [&](CLoginDlgSkinable& dialog) {
        // The controls still exist, so FindControl finds them; they are just not visible.
        for (int id : {IDCANCEL, 1001, 1003})
            EXPECT_FALSE(FindControl(dialog, id)->isVisible()) << id;
        EXPECT_TRUE(FindControl(dialog, IDOK)->isVisible());
        Type(dialog, 1002, "pass1234");
        QTest::mouseClick(FindControl(dialog, IDOK), Qt::LeftButton);
    }));
    EXPECT_EQ(login, "dave"); // the missing field keeps the name given
    EXPECT_EQ(password, "pass1234");
}

// The first skin has no background element and the second names a picture that does not exist.
// Both must end in one error box and a false result.
TEST_F(LoginDialogTest, ABrokenBackgroundShowsAnErrorAndCancels) {
    for (const std::string& res :
         {ResWithout({"background"}),
          std::string(R"(<res-set name="s"><res-set name="login"><res-set name="form">)"
                      R"(<res name="background"><file src="missing.png"/></res>)"
                      R"(</res-set></res-set></res-set>)")}) {
        // A new provider for each skin, so nothing from the previous one can stand in for the
        // missing background.
        Res::CResProvider fresh;
        fresh.Initialize();
        std::ofstream(folder / "res.xml") << res;
        fresh.Load((folder / "res.xml").string());
        boxes.clear();
        std::string login;
        std::string password;
        // Replaces the hook of Run because only the captions matter here, and closes whatever
        // window comes up.
        CWindowCore::SetModalHook([&](const CModalView& view) {
            if (view.messageBox)
                boxes.push_back(view.caption);
            EndDialog(view.handle, IDOK);
        });
        EXPECT_FALSE(RunLoginDialog(login, password, true, fresh));
        EXPECT_EQ(boxes, std::vector<std::string>{"Error"});
        EXPECT_TRUE(ClientDataModel.loginDialogShown);
    }
}

TEST_F(LoginDialogTest, TheLinksOpenThePasswordPageAndSignUpLogsInWithTheNewAccount) {
    LoadDefaultSkin();
    std::vector<std::string> pages;
    // The opener gets the name of a setting, not an address, so no browser is started.
    CLoginDlgSkinable::SetSitePageOpener([&](const std::string& key) { pages.push_back(key); });
    CLoginDlgSkinable::SetSignUpRunner([](std::string& login, std::string& password) {
        login = "newbie";
        password = "fresh-start";
        return true;
    });
    std::string login = "old";
    std::string password = "old-password";
    // Control 1000 is the password link, which leaves the dialog open. Control 1004 is the sign-up
    // link: the runner returns true, so the dialog closes as a login and its values replace "old"
    // and "old-password".
    ASSERT_TRUE(Run(login, password, true, [&](CLoginDlgSkinable& dialog) {
        QTest::mouseClick(FindControl(dialog, 1000), Qt::LeftButton);
        EXPECT_TRUE(dialog.isVisible());                              // the dialog stays open
        QTest::mouseClick(FindControl(dialog, 1003), Qt::LeftButton); // remember off
        QTest::mouseClick(FindControl(dialog, 1004), Qt::LeftButton);
    }));
    EXPECT_EQ(pages, std::vector<std::string>{"RestorePasswordURL"});
    EXPECT_EQ(login, "newbie");
    EXPECT_EQ(password, "fresh-start");
    CRegistryKey key;
    ASSERT_EQ(key.Create(OrbellePokerKey), ERROR_SUCCESS);
    // 9 is neither on nor off, so a variable the query left untouched cannot pass for a stored 0.
    DWORD save = 9;
    EXPECT_EQ(key.QueryDWORDValue("SavePwd", save), ERROR_SUCCESS);
    EXPECT_EQ(save, 0u);
}

// What the registry holds before a run.
struct Stored {
    // An empty optional leaves the value out of the registry, which is different from storing 0 or
    // an empty text.
    std::optional<DWORD> savePassword;
    std::optional<std::string> nick;
    std::optional<std::string> password; // kept encrypted
};

// NotShown makes the test pass show as false, so there is no dialog to answer.
enum class Answer { Ok, Cancel, NotShown };

// One row of the table below: the registry before, the arguments, the answer and what must follow.
// The text in what becomes part of the test's name, so it may hold only letters, digits and
// underscores.
struct RunCase {
    const char* what;
    Stored before;
    std::string login; // the arguments
    std::string password;
    Answer answer;
    // expected
    std::string shownName; // what the dialog starts with
    std::string shownPassword;
    // This and the two fields above are not checked when the dialog is not shown.
    bool shownRemember;
    bool result;
    std::string login2;
    std::string password2;
    // Empty means that the value must be gone; "" means that it is there and decrypts to an empty
    // text.
    std::optional<std::string> storedPassword; // "UserPwd" afterwards, decrypted
};

class RunLoginDialogTest : public LoginDialogTest, public testing::WithParamInterface<RunCase> {};

TEST_P(RunLoginDialogTest, StartsFromTheRegistryOrTheArgumentsAndRemembersTheResult) {
    const RunCase& c = GetParam();
    LoadDefaultSkin();
    {
        // The block closes the key before the dialog opens its own.
        CRegistryKey key;
        ASSERT_EQ(key.Create(OrbellePokerKey), ERROR_SUCCESS);
        if (c.before.savePassword)
            key.SetDWORDValue("SavePwd", *c.before.savePassword);
        if (c.before.nick)
            key.SetStringValue("UserNick", *c.before.nick);
        if (c.before.password)
            key.SetBinaryValue("UserPwd", Encrypted(*c.before.password));
    }
    std::string login = c.login;
    std::string password = c.password;
    const bool result =
        Run(login, password, c.answer != Answer::NotShown, [&](CLoginDlgSkinable& dialog) {
            EXPECT_EQ(Field(dialog, 1001).text().toStdString(), c.shownName);
            EXPECT_EQ(Field(dialog, 1002).text().toStdString(), c.shownPassword);
            EXPECT_EQ(dialog.RememberBox().isChecked(), c.shownRemember);
            // Sends the command itself instead of a click, so the case does not depend on the
            // button.
            dialog.Dispatch(WM_COMMAND, c.answer == Answer::Ok ? IDOK : IDCANCEL);
        });
    EXPECT_EQ(result, c.result);
    EXPECT_EQ(shown, c.answer == Answer::NotShown ? 0 : 1);
    EXPECT_EQ(ClientDataModel.loginDialogShown, c.answer != Answer::NotShown);
    EXPECT_EQ(login, c.login2);
    EXPECT_EQ(password, c.password2);
    // The current login is set only by a successful run; after a cancel it stays empty.
    EXPECT_EQ(CurrentLogin, c.result ? c.login2 : "");
    CRegistryKey key;
    ASSERT_EQ(key.Create(OrbellePokerKey), ERROR_SUCCESS);
    std::string nick;
    std::vector<std::uint8_t> stored;
    const bool hasPassword = key.QueryBinaryValue("UserPwd", stored, 4096) == ERROR_SUCCESS;
    EXPECT_EQ(hasPassword, c.storedPassword.has_value());
    // Both sides are checked so that a mismatch is reported by the line above and an empty
    // optional is not read.
    if (hasPassword && c.storedPassword) {
        EXPECT_EQ(CPasswordCipher().Decrypt(stored), *c.storedPassword);
    }
    // The name is checked only after a success, since a cancel has no result to store.
    if (c.result) {
        EXPECT_EQ(key.QueryStringValue("UserNick", nick, 64), ERROR_SUCCESS);
        EXPECT_EQ(nick, c.login2);
    }
}

const Stored Nothing{};
const Stored Remembered{1, "alice", "wonderland"};
// Still holds a password although saving is off. The dialog shows it with the box cleared, and OK
// then deletes it.
const Stored NotRemembered{0, "alice", "wonderland"};

// Non-empty arguments win over stored values. Without a dialog the arguments are taken as they are
// and the run succeeds, even with empty ones. The name of 22 characters in the last row is too
// long to be used, so the dialog starts empty.
INSTANTIATE_TEST_SUITE_P(
    States, RunLoginDialogTest,
    testing::Values(
        RunCase{"FirstRunOk", Nothing, "", "", Answer::Ok, "", "", true, true, "", "", ""},
        RunCase{"RememberedOk", Remembered, "", "", Answer::Ok, "alice", "wonderland", true, true,
                "alice", "wonderland", "wonderland"},
        RunCase{"RememberedCancel", Remembered, "", "", Answer::Cancel, "alice", "wonderland", true,
                false, "", "", "wonderland"},
        RunCase{"ArgumentsWin", Remembered, "bob", "builder", Answer::Ok, "bob", "builder", true,
                true, "bob", "builder", "builder"},
        RunCase{"SaveOffDeletesThePassword", NotRemembered, "", "", Answer::Ok, "alice",
                "wonderland", false, true, "alice", "wonderland", std::nullopt},
        RunCase{"NotShownTakesTheArguments", NotRemembered, "newbie", "fresh-start",
                Answer::NotShown, "", "", false, true, "newbie", "fresh-start", std::nullopt},
        RunCase{"NotShownWithEmptyArguments", Nothing, "", "", Answer::NotShown, "", "", true, true,
                "", "", ""},
        RunCase{"TooLongNickIsDropped", Stored{1, "a-name-of-twenty-chars", std::nullopt}, "", "",
                Answer::Ok, "", "", true, true, "", "", ""}),
    [](const testing::TestParamInfo<RunCase>& info) { return info.param.what; });

} // namespace
