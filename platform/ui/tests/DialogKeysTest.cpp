/*
 * Checks how dialogs turn keys and controls into WM_COMMAND messages, how dialog units become
 * pixels, and that texts are shown without markup. The test dialogs log each command they get, and
 * a modal test installs a HookScope first, because RunModal returns only once the dialog has
 * ended. The hook runs while the dialog is open and plays the user; the log and the result are
 * compared afterwards.
 */
#include "UiTestSupport.h"
#include "platform/ui/DialogUnits.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Screenshot.h"
#include "platform/ui/WindowHelpers.h"

#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <gtest/gtest.h>

using namespace Platform;
using namespace UiTest;

namespace {

// A dialog that records its commands and ends on IDOK or IDCANCEL.
class CommandDialog : public CDialog {
public:
    // Whole wParams, with the control id in the low word and the notification code in the high
    // word, so a test can check both.
    std::vector<WPARAM> commands;

protected:
    bool ProcessWindowMessage(UINT message, WPARAM wParam, LPARAM, LRESULT&) override {
        if (message != WM_COMMAND)
            return false;
        // Logged before the dialog may end, so the command that closes it is in the list too.
        commands.push_back(wParam);
        if (LoWord(wParam) == IDOK || LoWord(wParam) == IDCANCEL)
            EndDialog(LoWord(wParam));
        return true;
    }
};

// The private-table password dialog, laid out in dialog units.
class PasswordDialog : public CommandDialog {
public:
    PasswordDialog() {
        setWindowTitle("Enter Password");
        // With 6 / 4 and 13 / 8 pixels per unit, 186 by 66 units give 279 by 107 pixels (107.25
        // rounded down).
        CDialogUnits::Resize(*this, 186, 66);
        auto* prompt = new QLabel(this);
        SetStaticText(*prompt, "This table is private and you must enter the password to get "
                               "access to it");
        prompt->setWordWrap(true);
        CDialogUnits::Place(*prompt, 7, 4, 172, 19);
        auto* label = new QLabel("Password:", this);
        CDialogUnits::Place(*label, 8, 29, 39, 8);
        edit = new QLineEdit(this);
        edit->setEchoMode(QLineEdit::Password);
        SetControlId(*edit, 12701);
        CDialogUnits::Place(*edit, 49, 28, 130, 12);
        ok = new QPushButton("OK", this);
        SetControlId(*ok, IDOK);
        ok->setDefault(true);
        CDialogUnits::Place(*ok, 75, 47, 50, 14);
        // Without this binding a click on the button would send the dialog no command, and Enter
        // could not end it.
        BindCommand(*ok, IDOK);
        auto* cancel = new QPushButton("Cancel", this);
        SetControlId(*cancel, IDCANCEL);
        CDialogUnits::Place(*cancel, 129, 47, 50, 14);
        BindCommand(*cancel, IDCANCEL);
    }
    // Both are children of the dialog, which deletes them; the pointers only give tests access.
    QLineEdit* edit;
    QPushButton* ok;
};

// Three edits made in the order 1, 3, 2 and no default button.
class EditsDialog : public CommandDialog {
public:
    EditsDialog() {
        for (int id : {1001, 1003, 1002}) {
            auto* edit = new QLineEdit(this);
            SetControlId(*edit, id);
            // The position follows the id, not the creation order: y is 40 for 1001, 70 for 1002
            // and 100 for 1003. A tab order taken from the layout would therefore differ from one
            // taken from creation.
            edit->setGeometry(10, 10 + 30 * (id - 1000), 100, 24);
        }
        resize(200, 150);
    }
};

} // namespace

TEST(UiDialogKeys, EnterWithoutADefaultButtonGivesOkAndEscapeCancel) {
    struct Case {
        Qt::Key key;
        int expected;
    };
    for (const Case c :
         {Case{Qt::Key_Return, IDOK}, Case{Qt::Key_Enter, IDOK}, Case{Qt::Key_Escape, IDCANCEL}}) {
        EditsDialog dialog;
        HookScope hook([&](const CModalView&) {
            auto* edit = FindControl(dialog, 1001);
            edit->setFocus();
            // The Enter key of the number pad arrives with the keypad modifier, so the case sends
            // it that way.
            QTest::keyClick(edit, c.key,
                            c.key == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier);
        });
        EXPECT_EQ(dialog.RunModal(nullptr), c.expected) << c.key;
        // No button exists, yet the command looks like a button click, and it comes once.
        EXPECT_EQ(dialog.commands, (std::vector<WPARAM>{MakeWParam(c.expected, BN_CLICKED)}));
    }
}

TEST(UiDialogKeys, EnterClicksTheDefaultButton) {
    PasswordDialog dialog;
    int clicks = 0;
    // Counts real clicks, since the result IDOK alone would not show whether the button took part.
    QObject::connect(dialog.ok, &QPushButton::clicked, [&] { ++clicks; });
    HookScope hook([&](const CModalView&) {
        dialog.edit->setFocus();
        QTest::keyClicks(dialog.edit, "secret");
        QTest::keyClick(dialog.edit, Qt::Key_Return);
    });
    EXPECT_EQ(dialog.RunModal(nullptr), IDOK);
    EXPECT_EQ(clicks, 1); // through the button, not around it
    EXPECT_EQ(dialog.edit->text(), "secret");
}

TEST(UiDialogKeys, TabFollowsCreationOrderOrTheOrderSet) {
    for (bool reorder : {false, true}) {
        EditsDialog dialog;
        if (reorder)
            SetTabOrder(dialog, {1001, 1002, 1003});
        std::vector<int> visited;
        HookScope hook([&](const CModalView&) {
            FindControl(dialog, 1001)->setFocus();
            // The id is noted before Tab moves on, so three rounds give the start and the next two
            // stops. The loop ends early if nothing has the focus, which would otherwise be
            // dereferenced.
            for (int i = 0; i < 3 && dialog.focusWidget(); ++i) {
                visited.push_back(ControlId(*dialog.focusWidget()));
                QTest::keyClick(dialog.focusWidget(), Qt::Key_Tab);
            }
            // The dialog has no button and no key here asks it to end, so the hook must do it or
            // RunModal would not return.
            EndDialog(dialog.Handle(), IDOK);
        });
        dialog.RunModal(nullptr);
        EXPECT_EQ(visited, reorder ? (std::vector<int>{1001, 1002, 1003})
                                   : (std::vector<int>{1001, 1003, 1002}));
    }
}

TEST(UiDialogKeys, ControlIdsFindControlsAndControlsSendTheirCommands) {
    PasswordDialog dialog;
    dialog.Create();
    EXPECT_EQ(FindControl(dialog, 12701), dialog.edit);
    EXPECT_EQ(FindControl(dialog, 4711), nullptr);
    // The two labels were given no id, and a search for 0 must not turn up one of them.
    EXPECT_EQ(FindControl(dialog, 0), nullptr);
    EXPECT_EQ(ControlId(*dialog.edit), 12701);
    constexpr std::uint16_t EN_CHANGE = 0x0300;
    SendCommand(*dialog.edit, EN_CHANGE);
    // The command is handled before SendCommand returns. Its value is 0x0300319D: the code 0x0300
    // above the id 12701, which is 0x319D.
    EXPECT_EQ(dialog.commands, (std::vector<WPARAM>{MakeWParam(12701, EN_CHANGE)}));
    QWidget loose;
    EXPECT_EQ(SendCommand(loose, 0), 0); // no window to tell
}

TEST(UiDialogKeys, AcceleratorsSendTheirCommandWithCodeOne) {
    ClickableWindow table;
    table.SetAccelerators({{QKeySequence("Ctrl+F"), 11615},
                           {QKeySequence("Ctrl+C"), 11613},
                           {QKeySequence("Ctrl+F"), 11628}}); // the first Ctrl+F wins
    table.activateWindow();
    // The keys below are meant for an active window, so the test stops here if activation fails.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&table));
    auto commandsSeen = [&] {
        std::vector<WPARAM> commands;
        for (const auto& seen : table.seen)
            if (seen.message == WM_COMMAND)
                commands.push_back(seen.wParam);
        return commands;
    };
    QTest::keyClick(&table, Qt::Key_F, Qt::ControlModifier);
    QTest::keyClick(&table, Qt::Key_C, Qt::ControlModifier);
    QTest::keyClick(&table, Qt::Key_X, Qt::ControlModifier); // in no table
    EXPECT_EQ(commandsSeen(), (std::vector<WPARAM>{MakeWParam(11615, AcceleratorCode),
                                                   MakeWParam(11613, AcceleratorCode)}));
    // An empty table replaces the old one, so this Ctrl+F adds nothing to the two commands already
    // seen.
    table.SetAccelerators({});
    QTest::keyClick(&table, Qt::Key_F, Qt::ControlModifier);
    EXPECT_EQ(commandsSeen().size(), 2u);
}

TEST(UiDialogKeys, DialogUnitsUseTheFixedBaseUnits) {
    struct Case {
        int units;
        int x, y;
    };
    // 6 / 4 and 13 / 8 pixels per unit, rounded half away from zero.
    for (const Case c : {Case{0, 0, 0}, Case{1, 2, 2}, Case{4, 6, 7}, Case{8, 12, 13},
                         Case{50, 75, 81}, Case{186, 279, 302}, Case{-1, -2, -2}}) {
        EXPECT_EQ(CDialogUnits::ToPixelsX(c.units), c.x) << c.units;
        EXPECT_EQ(CDialogUnits::ToPixelsY(c.units), c.y) << c.units;
    }
    // Each of the four values is rounded by itself: 73.5 to 74, 45.5 to 46, 195 as it is, and 19.5
    // to 20.
    EXPECT_EQ(CDialogUnits::ToPixels(49, 28, 130, 12), QRect(74, 46, 195, 20));
}

TEST(UiDialogKeys, APasswordDialogLaidOutInDialogUnits) {
    PasswordDialog dialog;
    dialog.Create();
    dialog.show();
    EXPECT_EQ(dialog.size(), QSize(279, 107));
    EXPECT_EQ(dialog.edit->geometry(), QRect(74, 46, 195, 20));
    const std::string path = PicturePath("ui-test-password-dialog");
    ASSERT_TRUE(SaveWindowPng(dialog, path));
    const QImage image(QString::fromStdString(path));
    // The picture is in device pixels, so on a scaled display it is larger than the dialog's own
    // size.
    EXPECT_EQ(image.size(), dialog.size() * dialog.devicePixelRatio());
}

TEST(UiDialogKeys, LabelsAndBoxesShowServerTextsAsPlainText) {
    QLabel label;
    SetStaticText(label, "<b>Welcome</b> & <i>good luck</i>");
    EXPECT_EQ(label.textFormat(), Qt::PlainText);
    EXPECT_EQ(label.text(), "<b>Welcome</b> & <i>good luck</i>");
    // Starts as a format the test does not expect, so a hook that did not run fails the check
    // below.
    Qt::TextFormat boxFormat = Qt::AutoText;
    HookScope hook([&](const CModalView& view) {
        boxFormat = qobject_cast<QMessageBox*>(view.widget)->textFormat();
        EndDialog(view.handle, IDOK);
    });
    MessageBox(nullptr, "<font color=red>Server down</font>", "", MB_OK);
    EXPECT_EQ(boxFormat, Qt::PlainText);
}
