/*
 * Tests the single-line login fields through typing, commands, shortcuts and the context menu, and
 * checks the result in pixels, text and clipboard. LoadFields creates a name and a password field,
 * loads their skin and then sets the limit; the tests of a failed load and of a missing text
 * engine call Create themselves. MenuOf reads the real menu, and Enabled builds the map it is
 * compared with.
 */
#include "skin/richedit/RichEdit.h"

#include "skin/controls/tests/ControlsFixture.h"
#include "skin/richedit/EditStyles.h"
#include "skin/richedit/TextEngineFactory.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QMenu>
#include <QTest>
#include <QTextDocument>
#include <map>

using namespace ControlsTest;
using Controls::CRichEdit;

namespace {

// The login dialog's styles and limit.
constexpr std::uint32_t NameStyles = 0x8180;
// Differs from NameStyles in the bit 0x20 alone; the field created with it is the one that must
// show masked text.
constexpr std::uint32_t PasswordStyles = 0x81A0;
constexpr int LoginLimit = 16;

class RichEditTest : public ControlsTest::ControlsTest {
protected:
    ~RichEditTest() override {
        // The hook and the factory are global: a failing factory left in place would make Create
        // fail in later tests.
        Platform::CWindowCore::SetModalHook({});
        SetTextEngineFactory({});
    }

    void LoadFields(const char* weight = "normal") {
        const std::string style = std::string(R"(<style font-name="DejaVu Sans" font-size="9" )") +
                                  "font-weight=\"" + weight + R"(" color="#102030"/>)";
        // Both nodes name the same picture and style, so the two fields differ just in their place
        // and creation styles.
        LoadRes(ControlNode("name", WriteStrip("fld.png", 3), 20, 30, 40, 20, style) +
                ControlNode("pwd", "fld.png", 20, 60, 40, 20, style));
        // The order is create, load, limit: the skin is loaded into a field that already exists.
        ASSERT_TRUE(name.Create(&window, 1001, &background, 0, NameStyles));
        ASSERT_TRUE(password.Create(&window, 1002, &background, 0, PasswordStyles));
        ASSERT_TRUE(TryLoadControl(provider, "/name", name));
        ASSERT_TRUE(TryLoadControl(provider, "/pwd", password));
        for (CRichEdit* field : {&name, &password})
            field->SetLimitText(LoginLimit);
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    }

    // The items of the field's menu by text, enabled or not; then closed.
    std::map<std::string, bool> MenuOf(CRichEdit& field) {
        std::map<std::string, bool> items;
        // The hook runs while the event below is being handled. It must close the menu after
        // reading it, and it is removed before the local map goes away.
        Platform::CWindowCore::SetModalHook([&](const Platform::CModalView& view) {
            for (const QAction* action : static_cast<QMenu*>(view.widget)->actions())
                if (!action->isSeparator())
                    items[action->text().toStdString()] = action->isEnabled();
            view.widget->close();
        });
        QContextMenuEvent event(QContextMenuEvent::Mouse, {5, 5}, field.mapToGlobal(QPoint(5, 5)));
        QApplication::sendEvent(&field, &event);
        Platform::CWindowCore::SetModalHook({});
        return items;
    }

    CRichEdit name;
    CRichEdit password;
};

std::map<std::string, bool> Enabled(std::initializer_list<const char*> on) {
    std::map<std::string, bool> items;
    // Starting with all seven items disabled makes the comparison cover the set of items too: an
    // item missing from the menu, or an extra one, fails the test as a wrong state does.
    for (const char* text : {"&Undo", "&Redo", "Cu&t", "&Copy", "&Paste", "&Delete", "Select &All"})
        items[text] = false;
    for (const char* text : on)
        items[text] = true;
    return items;
}

} // namespace

TEST_F(RichEditTest, TheNameFieldShowsRowZeroOverTheBackgroundAndRowTwoWhenDisabled) {
    LoadFields();
    EXPECT_TRUE(name.isVisible());
    // The point one pixel in from the corner shows the field's background, away from its text.
    EXPECT_TRUE(Near(PixelAt(name.x() + 1, name.y() + 1), RowColors[0]));
    name.setFocus();
    MoveMouse(name, {5, 5});
    EXPECT_TRUE(Near(PixelAt(name.x() + 1, name.y() + 1), RowColors[0]))
        << "no focus or hover look";
    name.setEnabled(false);
    EXPECT_TRUE(Near(PixelAt(name.x() + 1, name.y() + 1), RowColors[2]));
    // Read after the field was disabled, so the style's colour #102030 must hold in that state
    // too.
    EXPECT_EQ(name.palette().color(QPalette::Text), QColor(0x10, 0x20, 0x30));
    EXPECT_FALSE(name.font().bold());
}

TEST_F(RichEditTest, ABoldStyleGivesBoldText) {
    LoadFields("bold");
    EXPECT_TRUE(name.font().bold());
}

TEST_F(RichEditTest, TypedTextIsLimitedUndoneAndRedone) {
    LoadFields();
    name.setFocus();
    QTest::keyClicks(&name, "averyverylongplayername");
    // The limit of 16 keeps "averyverylongpla" from the 23 characters typed. One undo then takes
    // the whole typing back, and one redo restores it.
    EXPECT_EQ(name.GetText(), "averyverylongpla");
    name.Command(ID_EDIT_UNDO);
    EXPECT_EQ(name.GetText(), "");
    name.Command(ID_EDIT_REDO);
    EXPECT_EQ(name.GetText(), "averyverylongpla");
    name.SetText("\r");
    EXPECT_EQ(name.GetText(), "") << "a lone paragraph mark is no text";
}

TEST_F(RichEditTest, ThePasswordIsMaskedAndNeverReachesTheClipboard) {
    LoadFields();
    password.setFocus();
    QTest::keyClicks(&password, "s3cret");
    EXPECT_EQ(password.echoMode(), QLineEdit::Password);
    EXPECT_NE(password.displayText().toStdString(), "s3cret");
    EXPECT_EQ(password.GetText(), "s3cret");

    // A known text on the clipboard reveals a leak: whatever the field copied would replace
    // "before".
    QApplication::clipboard()->setText("before");
    password.selectAll();
    // With everything selected, Cut and Copy must still be off, while Delete stays on. Paste is on
    // because the clipboard holds text, Undo because of the typing.
    EXPECT_EQ(MenuOf(password), Enabled({"&Undo", "&Paste", "&Delete", "Select &All"}));
    password.Command(ID_EDIT_COPY);
    // The shortcut is tried besides the command, since QLineEdit handles the copy and cut keys
    // itself and blocking one way need not block the other.
    QTest::keySequence(&password, QKeySequence::Copy);
    EXPECT_EQ(QApplication::clipboard()->text().toStdString(), "before");
    password.Command(ID_EDIT_CUT);
    QTest::keySequence(&password, QKeySequence::Cut);
    EXPECT_EQ(QApplication::clipboard()->text().toStdString(), "before");
    // A refused cut must not delete the selected text either.
    EXPECT_EQ(password.GetText(), "s3cret");

    // The same command on the name field does change the clipboard, which shows that the checks
    // above could have failed.
    name.SetText("ann");
    name.selectAll();
    name.Command(ID_EDIT_COPY);
    EXPECT_EQ(QApplication::clipboard()->text().toStdString(), "ann") << "the name copies";
}

TEST_F(RichEditTest, MenuItemsFollowTextSelectionHistoryAndClipboard) {
    LoadFields();
    QApplication::clipboard()->setText("clip");
    EXPECT_EQ(MenuOf(name), Enabled({"&Paste"}));
    QApplication::clipboard()->clear();
    // The field is still empty and has no history, so clearing the clipboard turns off the last
    // enabled item.
    EXPECT_EQ(MenuOf(name), Enabled({}));
    name.setFocus();
    QTest::keyClicks(&name, "bob");
    EXPECT_EQ(MenuOf(name), Enabled({"&Undo", "Select &All"}));
    name.selectAll();
    // Selecting the text adds Cut, Copy and Delete; Paste stays off with the clipboard empty.
    EXPECT_EQ(MenuOf(name), Enabled({"&Undo", "Cu&t", "&Copy", "&Delete", "Select &All"}));
}

TEST_F(RichEditTest, TabbingIntoASaveSelFieldKeepsItsSelection) {
    LoadFields();
    name.setFocus();
    name.SetText("player");
    // Three characters from index 1 of "player" are "lay". QLineEdit by itself selects the whole
    // text when Tab brings the focus, so the field has to keep the old selection.
    name.setSelection(1, 3);
    password.setFocus(Qt::TabFocusReason);
    name.setFocus(Qt::TabFocusReason);
    EXPECT_EQ(name.selectedText().toStdString(), "lay");
    // Setting the cursor drops the selection. Coming back by Backtab must then restore the bare
    // cursor at 2 and select nothing.
    name.setCursorPosition(2);
    password.setFocus(Qt::TabFocusReason);
    name.setFocus(Qt::BacktabFocusReason);
    EXPECT_FALSE(name.hasSelectedText());
    EXPECT_EQ(name.cursorPosition(), 2);
}

TEST_F(RichEditTest, AFieldThatDidNotLoadTakesNoTextAndGivesNone) {
    LoadRes("<res name=\"broken\"/>");
    // Create succeeds here and the load fails, so the field exists without its skin. It must stay
    // hidden, ignore text and refuse commands.
    ASSERT_TRUE(name.Create(&window, 1001, &background, 0, NameStyles));
    EXPECT_FALSE(TryLoadControl(provider, "/broken", name));
    EXPECT_FALSE(name.isVisible());
    name.SetText("x");
    EXPECT_EQ(name.GetText(), "");
    EXPECT_FALSE(name.Command(ID_EDIT_SELECT_ALL));
}

TEST_F(RichEditTest, WithoutATextEngineCreateFails) {
    // Create fails when the factory returns null, even for a single-line field.
    SetTextEngineFactory([] { return std::unique_ptr<QTextDocument>(); });
    EXPECT_FALSE(name.Create(&window, 1001, &background, 0, NameStyles));
}
