// The game-id prompt: what it proposes, what OK accepts, and what it keeps
// in "LastGameID".
#include "clients/common/dialogs/history/GetGameHistoryDlg.h"

#include "HistoryTestSupport.h"
#include "clients/common/dialogs/history/HistoryCommands.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/RegistryKey.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>
#include <optional>

using namespace Platform;
using namespace HistoryTest;

namespace {

constexpr char IncorrectValue[] = "Incorrect value.";
constexpr char CorrectIdPlease[] = "Please enter correct game ID.";

// Puts the stored id into a known state: a number writes it, nothing deletes it, so a test can
// start as if no game had been looked up yet. The ASSERT leaves only this helper; the calling test
// still goes on.
void SetLastGameId(std::optional<DWORD> id) {
    CRegistryKey key;
    ASSERT_EQ(key.Create(OrbellePokerKey), ERROR_SUCCESS);
    if (id)
        key.SetDWORDValue(CGetGameHistoryDlg::LastGameIdValue, *id);
    else
        key.DeleteValue(CGetGameHistoryDlg::LastGameIdValue);
}

// Nothing means the key or value is missing, which keeps that state apart from a stored 0. The
// DWORD is read back as signed, to compare with the prompt's result type.
std::optional<std::int32_t> LastGameId() {
    CRegistryKey key;
    DWORD value = 0;
    if (key.Create(OrbellePokerKey) != ERROR_SUCCESS ||
        key.QueryDWORDValue(CGetGameHistoryDlg::LastGameIdValue, value) != ERROR_SUCCESS)
        return std::nullopt;
    return static_cast<std::int32_t>(value);
}

QLineEdit* GameIdEdit(QWidget* prompt) {
    return qobject_cast<QLineEdit*>(FindControl(*prompt, CGetGameHistoryDlg::IDC_GAME_ID));
}

void Click(QWidget* prompt, int id) {
    qobject_cast<QPushButton*>(FindControl(*prompt, id))->click();
}

// One run of the prompt: the text it showed, the boxes it raised and its
// result. With a typed text the edit gets it (as a paste would) and OK is
// clicked; a refused OK is followed by Cancel.
struct PromptRun {
    std::string shown;
    std::vector<SeenBox> boxes;
    std::optional<std::int32_t> result;
    bool editFocusedAtBox = false;
};

// The script must exist before the prompt opens, since the prompt blocks until it is closed. For
// "-5" the order is: text set, OK clicked, box recorded, box answered, Cancel clicked, and the
// result is nothing.
PromptRun RunPrompt(const std::optional<std::string>& typed) {
    PromptRun run;
    QWidget* prompt = nullptr;
    ModalScript script([&](const CModalView& view) {
        prompt = view.widget;
        run.shown = GameIdEdit(prompt)->text().toStdString();
        // setText puts in the whole text at once, past the filter for typed keys, so texts such as
        // "abc" and "-5" reach the check behind OK.
        if (typed)
            GameIdEdit(prompt)->setText(QString::fromStdString(*typed));
        Click(prompt, IDOK);
    });
    // Focus is read while the box is up, before its answer can move it. focusWidget() names the
    // prompt's own focused child even when another window is active.
    script.onBox = [&] { run.editFocusedAtBox = prompt->focusWidget() == GameIdEdit(prompt); };
    // Without this Cancel a refused prompt would stay open and the call below would not return.
    script.afterBox = [&] { Click(prompt, IDCANCEL); };
    run.result = ShowGameHistoryPrompt(nullptr);
    run.boxes = script.boxes;
    return run;
}

struct PromptCase {
    const char* name;
    std::optional<std::string> typed; // nothing: OK on what the prompt shows
    std::optional<std::int32_t> result;
    const char* box; // null: no box
};

class GameHistoryPrompt : public ::testing::TestWithParam<PromptCase> {
protected:
    // Removes what an earlier test or run stored; the expected starting text "0" depends on it.
    void SetUp() override { SetLastGameId(std::nullopt); }
};

} // namespace

TEST_P(GameHistoryPrompt, AcceptsOnlyAPositiveNumber) {
    const PromptCase& c = GetParam();
    const PromptRun run = RunPrompt(c.typed);
    EXPECT_EQ(run.shown, "0");
    EXPECT_EQ(run.result, c.result);
    if (!c.box) {
        EXPECT_TRUE(run.boxes.empty());
        return;
    }
    ASSERT_EQ(run.boxes.size(), 1u);
    EXPECT_EQ(run.boxes[0].text, c.box);
    EXPECT_EQ(run.boxes[0].caption, "Game History");
    EXPECT_EQ(run.boxes[0].type, MB_OK | MB_ICONSTOP);
    // A text that is no number sends the player back to the field.
    if (std::string(c.box) == IncorrectValue)
        EXPECT_TRUE(run.editFocusedAtBox);
}

// The two messages split the refused texts: what does not fit a signed 32-bit number gets
// IncorrectValue, so 2147483647 passes and 2147483648 does not, while -5 and 0 are read as numbers
// and then refused with CorrectIdPlease.
INSTANTIATE_TEST_SUITE_P(
    Cases, GameHistoryPrompt,
    ::testing::Values(PromptCase{"NoValue", std::nullopt, std::nullopt, CorrectIdPlease},
                      PromptCase{"Valid", "12345", 12345, nullptr},
                      PromptCase{"Largest", "2147483647", 2147483647, nullptr},
                      PromptCase{"Empty", "", std::nullopt, IncorrectValue},
                      PromptCase{"Letters", "abc", std::nullopt, IncorrectValue},
                      PromptCase{"Mixed", "12a", std::nullopt, IncorrectValue},
                      PromptCase{"OutOfRange", "2147483648", std::nullopt, IncorrectValue},
                      PromptCase{"Negative", "-5", std::nullopt, CorrectIdPlease},
                      PromptCase{"Zero", "0", std::nullopt, CorrectIdPlease}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(GameHistoryPromptRegistry, ProposesTheLastGameAndKeepsTheAcceptedOne) {
    SetLastGameId(777);
    const PromptRun run = RunPrompt("4242");
    EXPECT_EQ(run.shown, "777");
    EXPECT_EQ(run.result, 4242);
    EXPECT_EQ(LastGameId(), 4242);
}

// 777 must survive both the refused OK and the Cancel after it; the single box shows that Cancel
// raises none of its own.
TEST(GameHistoryPromptRegistry, CancelAfterARejectedIdKeepsTheStartingId) {
    SetLastGameId(777);
    const PromptRun run = RunPrompt("-5");
    ASSERT_EQ(run.boxes.size(), 1u);
    EXPECT_EQ(run.result, std::nullopt);
    EXPECT_EQ(LastGameId(), 777);
}

// LastGameId() gives nothing for a missing value, so comparing with 0 proves that Cancel really
// wrote one.
TEST(GameHistoryPromptRegistry, CancelWithoutAValueWritesZero) {
    SetLastGameId(std::nullopt);
    {
        ModalScript script([](const CModalView& view) { Click(view.widget, IDCANCEL); });
        EXPECT_EQ(ShowGameHistoryPrompt(nullptr), std::nullopt);
    }
    EXPECT_EQ(LastGameId(), 0);
}

// Sends single key presses, unlike RunPrompt. The edit is cleared first because it may open with a
// proposed id, and the minus and the space must be dropped as well as the letters.
TEST(GameHistoryPromptKeys, TypedLettersAreRefusedButDigitsGoIn) {
    CGetGameHistoryDlg prompt;
    ASSERT_TRUE(prompt.Create());
    prompt.show();
    QLineEdit* edit = GameIdEdit(&prompt);
    edit->clear();
    QTest::keyClicks(edit, "a1-b2 3");
    EXPECT_EQ(edit->text(), "123");
}
