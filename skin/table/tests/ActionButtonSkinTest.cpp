// The actions and capitalize flag of a table's action buttons.
#include "TableFixture.h"
#include "skin/graphic/GraphicActionButtonControl.h"

#include <gtest/gtest.h>

namespace {

class ActionButtonSkin : public testing::Test {
protected:
    // Gives "nothing" on success and otherwise the error text. The button outlives the call, so a
    // test's later reads work on what earlier ones left in it.
    std::string Read(const std::string& tag) {
        return Outcome([&] { m_skin.Skin().ReadActionButtonSkin(tag, m_button); });
    }

    CTableSkin m_skin;
    CGraphicActionButtonControl m_button;
};

TEST_F(ActionButtonSkin, AddsTheKnownActionsOnceEach) {
    // The set is not cleared first; "Fold" and a non-action child count
    // for nothing.
    m_button.Actions().insert(3);
    ASSERT_EQ(Read("btnaction1"), "nothing");
    // Fold is listed twice but gives one 1; wait-bb gives 14 and hide 15, beside the 3 put in
    // above.
    EXPECT_EQ(m_button.Actions(), (std::set<int>{1, 3, 14, 15}));
    EXPECT_TRUE(m_button.GetCapitalize());
}

TEST_F(ActionButtonSkin, EveryTypeHasItsCode) {
    // The comparison is between sets: it proves that fifteen names yield the codes 1 to 15 without
    // gap or repeat, not which name has which code.
    const char* const types[] = {"fold",       "check",    "call",   "ante",    "bringin",
                                 "smallblind", "bigblind", "bet",    "raise",   "show",
                                 "muck",       "wait",     "sitout", "wait-bb", "hide"};
    std::string actions;
    for (const char* type : types)
        actions += std::string(R"(<action type=")") + type + R"("/>)";
    m_skin.Append("controls", "<btnall>" + actions + "</btnall>");
    ASSERT_EQ(Read("btnall"), "nothing");
    std::set<int> codes;
    for (int code = 1; code <= 15; ++code)
        codes.insert(code);
    EXPECT_EQ(m_button.Actions(), codes);
}

TEST_F(ActionButtonSkin, CapitalizeIsOnUnlessTheSkinSaysZero) {
    ASSERT_EQ(Read("btnaction2"), "nothing");
    EXPECT_FALSE(m_button.GetCapitalize());
    EXPECT_TRUE(m_button.Actions().empty());
    // A negative number counts as on: just zero switches the flag off.
    m_skin.Set("controls/btnaction2", "capitalize", "-1");
    ASSERT_EQ(Read("btnaction2"), "nothing");
    EXPECT_TRUE(m_button.GetCapitalize());
}

TEST_F(ActionButtonSkin, Failures) {
    EXPECT_EQ(Read("btnaction9"),
              m_skin.Error("Cannot initialize action button: the <btnaction9> tag not found."));
    // An action without "type".
    EXPECT_EQ(Read("btnaction3"), m_skin.Error("Invalid pointer"));
    // Text that is no number is an error, not a default.
    m_skin.Set("controls/btnaction2", "capitalize", "yes");
    EXPECT_EQ(Read("btnaction2"), m_skin.Error("Type mismatch."));
    // Removed last, since the cases above need elements inside it.
    m_skin.Remove("controls");
    EXPECT_EQ(Read("btnaction1"), m_skin.Error("Node <controls> not found."));
}

} // namespace
