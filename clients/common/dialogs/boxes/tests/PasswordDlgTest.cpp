// The private table's password prompt: its limit in characters, the beep
// that refuses a longer text, and its modality.
#include "clients/common/dialogs/boxes/PasswordDlg.h"

#include "BoxesTestSupport.h"
#include "clients/common/dialogs/boxes/TextLimits.h"
#include "platform/ui/WindowHelpers.h"
#include "skin/dialogs/DialogIcons.h"

#include <QLabel>
#include <QLineEdit>
#include <QStyle>
#include <gtest/gtest.h>

using namespace BoxesTest;

namespace {

// The tests use the result unchecked, so the control with this id has to be a QLineEdit;
// qobject_cast gives null for another type of widget.
QLineEdit* Edit(const QWidget& prompt) {
    return qobject_cast<QLineEdit*>(Platform::FindControl(prompt, CPasswordDlg::IDC_PASSWORD));
}

class PasswordPrompt : public ::testing::Test {
protected:
    void SetUp() override {
        // The hook holds this fixture's address, so it must not outlive the test; TearDown puts an
        // empty one in its place.
        Platform::SetBeepHook([this] { ++m_beeps; });
    }
    void TearDown() override { Platform::SetBeepHook({}); }

    int m_beeps = 0;
    AnswerOwner m_owner;
};

// OK takes what was entered up to 16 characters, however many bytes they
// take; a 17th beeps and keeps the prompt open with the focus in the edit.
TEST_F(PasswordPrompt, OkTakesUpToSixteenCharactersAndRefusesMore) {
    const std::string sixteen = "abcdefghij012345";
    // 8 + 12 + 32 = 52 bytes and 4 + 4 + 16 = 24 UTF-16 units, yet 16 characters: a limit counted
    // in bytes or QChars would refuse it.
    const std::string wide = "\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xE6\x9C\xA8\xE6\x9C\xA8\xE6\x9C"
                             "\xA8\xE6\x9C\xA8\xF0\x9F\x82\xA1\xF0\x9F\x82\xA1\xF0\x9F\x82\xA1"
                             "\xF0\x9F\x82\xA1\xF0\x9F\x82\xA1\xF0\x9F\x82\xA1\xF0\x9F\x82\xA1"
                             "\xF0\x9F\x82\xA1"; // 4 x e-acute, 4 x CJK, 8 x playing card
    const struct {
        const char* what;
        std::string text;
        int result;
        int beeps;
    } cases[] = {
        {"empty", "", Platform::IDOK, 0},
        {"16 letters", sixteen, Platform::IDOK, 0},
        {"16 wide characters", wide, Platform::IDOK, 0},
        {"17 letters", sixteen + "x", Platform::IDCANCEL, 1},
    };
    // The wide row means something only at exactly the limit, so a miscounted text stops the test
    // before a prompt opens.
    ASSERT_EQ(CharacterCount(QString::fromStdString(wide)), 16);
    for (const auto& c : cases) {
        m_beeps = 0;
        bool keptOpen = false;
        bool focusInEdit = false;
        CPasswordDlg prompt;
        // Set before DoModal, because the steps run inside its modal loop. Declared after the
        // prompt it refers to, so it goes first.
        HookScope hook([&](const Platform::CModalView&) {
            // setText brings in the 17th character, which typing could not, so that OK has a too
            // long text to refuse.
            Edit(prompt)->setText(QString::fromStdString(c.text));
            Click(prompt, Platform::IDOK);
            // An accepted text has already ended the dialog, and both flags stay false as the row
            // expects.
            if (!prompt.IsWindow())
                return;
            keptOpen = prompt.isVisible();
            focusInEdit = prompt.focusWidget() == Edit(prompt);
            // The refused prompt is still running; without this DoModal would not return. It also
            // gives that row its IDCANCEL.
            Click(prompt, Platform::IDCANCEL);
        });
        EXPECT_EQ(prompt.DoModal(&m_owner), c.result) << c.what;
        EXPECT_EQ(m_beeps, c.beeps) << c.what;
        // The beep count doubles as the mark of a refusal: 1 expects an open prompt with the focus
        // in the edit, 0 expects neither.
        EXPECT_EQ(keptOpen, c.beeps > 0) << c.what;
        EXPECT_EQ(focusInEdit, c.beeps > 0) << c.what;
        if (c.result == Platform::IDOK) {
            EXPECT_EQ(prompt.GetPassword(), c.text) << c.what;
        }
    }
}

// Typing stops at the limit; the edit masks with '*' and starts from the
// password the caller gave.
TEST_F(PasswordPrompt, TheEditIsMaskedAndLimited) {
    CPasswordDlg prompt;
    prompt.SetPassword("secret");
    QString initial;
    QString typed;
    HookScope hook([&](const Platform::CModalView&) {
        QLineEdit* edit = Edit(prompt);
        initial = edit->text();
        EXPECT_EQ(edit->echoMode(), QLineEdit::Password);
        EXPECT_EQ(edit->style()->styleHint(QStyle::SH_LineEdit_PasswordCharacter, nullptr, edit),
                  '*');
        // With "secret" left in, its 6 characters would leave room for only 10 of the typed
        // letters.
        edit->clear();
        QTest::keyClicks(edit, "abcdefghijklmnopqrstuvwxyz");
        typed = edit->text();
        Click(prompt, Platform::IDOK);
    });
    EXPECT_EQ(prompt.DoModal(&m_owner), Platform::IDOK);
    EXPECT_EQ(initial, "secret");
    EXPECT_EQ(typed, "abcdefghijklmnop");
    EXPECT_EQ(prompt.GetPassword(), "abcdefghijklmnop");
}

// Centred on its owner, which alone it blocks, with the skin's icons and
// the dialog's texts.
TEST_F(PasswordPrompt, ModalToItsOwnerOnlyCentredWithTheSkinIcons) {
    SetSkinIconLoader([](int, IconSize size) {
        QPixmap pixmap(size == IconSize::Big ? 32 : 16, size == IconSize::Big ? 32 : 16);
        pixmap.fill(Qt::blue);
        return QIcon(pixmap);
    });
    // A second window that does not own the prompt, to show that the blocking stops at the owner.
    AnswerOwner other;
    m_owner.move(100, 80);
    CPasswordDlg prompt;
    HookScope hook([&](const Platform::CModalView& view) {
        EXPECT_EQ(view.caption, "Enter Password");
        EXPECT_TRUE(Platform::IsWindowBlocked(m_owner));
        EXPECT_FALSE(Platform::IsWindowBlocked(other));
        const QPoint offset = prompt.frameGeometry().center() - m_owner.frameGeometry().center();
        // center() works in whole pixels, so a pixel of rounding each way is allowed:
        // manhattanLength() adds the two distances.
        EXPECT_LE(offset.manhattanLength(), 2);
        const QImage big = GetWindowIcon(prompt, IconSize::Big).pixmap(32, 32).toImage();
        EXPECT_EQ(QColor(big.pixel(16, 16)), QColor(Qt::blue));
        QStringList texts;
        for (const auto* label : prompt.findChildren<QLabel*>())
            texts << label->text();
        EXPECT_TRUE(texts.contains(
            "This table is private and you must enter the password to get access to it"));
        EXPECT_TRUE(texts.contains("Password:"));
        QTest::keyClick(Edit(prompt), Qt::Key_Escape);
    });
    EXPECT_EQ(prompt.DoModal(&m_owner), Platform::IDCANCEL);
    // The fixture's TearDown clears only the beep hook, so the icon loader is taken out here, or
    // later tests would still get blue icons.
    SetSkinIconLoader({});
}

} // namespace
