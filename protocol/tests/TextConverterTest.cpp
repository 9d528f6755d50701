/*
 * Tests the tables that map codes to keys, display texts and formats, and the XML documents that
 * override those texts. The converters are globals, so the fixture refills them around each test
 * that touches them, while tests of a single converter build a local one. Document generates a
 * complete XML text from the live tables, Load applies it, and LoadError returns the message when
 * loading throws. Loading works converter by converter and key by key, and changes made before an
 * error remain.
 */
#include "protocol/TextConverter.h"

#include <gtest/gtest.h>
#include <map>
#include <stdexcept>
#include <string>

namespace {

// Calls f(converter) on the ten converters in their fill order.
template <class F> void ForEachConverter(F&& f) {
    f(TheMoneyTransactionTypeConverter);
    f(TheMoneyTypeConverter);
    f(ThePlayerActionConverter);
    f(TheGameTypeConverter);
    f(TheGameSpeedConverter);
    f(TheTournamentStateConverter);
    f(TheTournamentTypeConverter);
    f(ThePotTypeConverter);
    f(TheConfigFileTypeConverter);
    f(TheAnimationTypeConverter);
}

// Each test starts from and leaves behind the built-in texts.
class TextConvertersTest : public ::testing::Test {
protected:
    // Refilling on both sides keeps a text loaded in one test from reaching the next, even when a
    // test ends early on a failed assertion.
    void SetUp() override { InitTextConverters(); }
    void TearDown() override { InitTextConverters(); }
};

// A converters document listing every key of every converter, with the
// attributes of `extra` (key -> attribute text) on the items they name;
// converters named in `skip` are left out.
std::string Document(const std::map<std::string, std::string>& extra = {},
                     const std::string& skip = "") {
    std::string text = "<texts>";
    ForEachConverter([&](const auto& converter) {
        if (converter.Name() == skip)
            return;
        text += "<converter name='" + converter.Name() + "'>";
        // Listing every key matters because loading throws on a missing one. A key in `extra` that
        // no converter has is dropped silently, so a misspelt key changes nothing.
        for (const auto& [key, item] : converter.ItemsByKey()) {
            const auto it = extra.find(key);
            // The attribute text is pasted in as it stands, so it must bring its own quotes, as in
            // text='Quick'.
            text += "<item key='" + key + "' " + (it == extra.end() ? "" : it->second) + "/>";
        }
        text += "</converter>";
    });
    return text + "</texts>";
}

void Load(const std::string& text) {
    const auto document = ParseXmlText(text);
    // ASSERT_NE needs a function returning void, and on failure it leaves this helper but not the
    // calling test.
    ASSERT_NE(document, nullptr) << text;
    LoadTextConvertersFromXml(document->document_element());
}

// Catches std::domain_error alone; any other exception reaches the test and fails it. "no error"
// means that nothing was thrown.
std::string LoadError(const std::string& text) {
    try {
        Load(text);
    } catch (const std::domain_error& e) {
        return e.what();
    }
    return "no error";
}

TEST_F(TextConvertersTest, BuiltInTablesHaveTheirNamesPrefixesAndCounts) {
    struct Expected {
        const char* name;
        const char* prefix;
        std::size_t count;
    };
    const Expected expected[] = {
        {"MoneyTransactionType", "mtt.", 20},
        {"MoneyType", "mt.", 2},
        {"PlayerAction", "pa.", 16},
        {"GameType", "gt.", 5},
        {"GameSpeed", "gs.", 5},
        {"TournamentState", "ts.", 6},
        {"TournamentType", "tt.", 2},
        {"PotType", "pt.", 3},
        {"ConfigFileType", "cf.", 8},
        {"AnimationType", "at.", 11},
    };
    std::size_t index = 0;
    ForEachConverter([&](const auto& converter) {
        // Rows are matched by position, so a converter added to ForEachConverter needs its row at
        // the same place here.
        const Expected& e = expected[index++];
        EXPECT_EQ(converter.Name(), e.name);
        EXPECT_EQ(converter.ItemsByKey().size(), e.count) << e.name;
        EXPECT_EQ(converter.ItemsByValue().size(), e.count) << e.name;
        for (const auto& [code, item] : converter.ItemsByValue()) {
            EXPECT_EQ(item.code, code);
            // rfind with start 0 can match only at the beginning, so the result 0 means that the
            // key starts with the prefix.
            EXPECT_EQ(item.key.rfind(e.prefix, 0), 0u) << item.key;
            EXPECT_EQ(item.format, "%1%") << item.key;
            // Looks the key up in the other map and expects the same code, which shows that the
            // two maps describe the same items.
            EXPECT_EQ(converter.ItemsByKey().at(item.key).code, code) << item.key;
        }
    });
}

TEST_F(TextConvertersTest, GetByValueGivesTheItemOrTheFallback) {
    struct Case {
        const CTextConverterItem& item;
        const char* key;
        const char* text;
    };
    // Lookups take plain integers, characters and enumerators alike. The last two rows use codes
    // without an entry and get the shared fallback texts.
    const Case cases[] = {
        {ThePotTypeConverter.GetByValue('F'), "pt.fixed", "F"},
        {ThePotTypeConverter.GetByValue(PotType::Unlimited), "pt.unlimited", "NL"},
        {ThePlayerActionConverter.GetByValue(14), "pa.wait-bb", "Wait for BB"},
        {ThePlayerActionConverter.GetByValue(0), "pa.none", "None"},
        {TheGameTypeConverter.GetByValue('P'), "gt.omaha-hl", "Omaha H/L"},
        {TheTournamentStateConverter.GetByValue('C'), "ts.cancelled", "Canceled"},
        {TheMoneyTransactionTypeConverter.GetByValue('V'), "mtt.convert-rake", "Convert Rake"},
        {TheConfigFileTypeConverter.GetByValue(7), "cf.last",
         "Service Member - must not be converted!!!"},
        {TheAnimationTypeConverter.GetByValue(10), "at.player-win", "Player won"},
        {TheGameTypeConverter.GetByValue('X'), "default", "unknown"},
        {TheGameSpeedConverter.GetByValue(-1), "default", "unknown"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.item.key, c.key);
        EXPECT_EQ(c.item.text, c.text) << c.key;
        EXPECT_EQ(c.item.format, "%1%") << c.key;
    }
    // Code 0 does not identify the fallback, since pa.none is a real item with that code. The key
    // "default" does.
    EXPECT_EQ(TheGameTypeConverter.GetByValue('X').code, 0);
}

TEST(TextConverter, EmptyConverterGivesTheFallbackAndLaterItemsWin) {
    CTextConverter<GameType> converter("GameType");
    EXPECT_EQ(converter.GetByValue('H').key, "default");

    // Code 1 and key "b" each occur twice, and each map keeps the later item on its own. By code,
    // 1 gives "one again" while 2 still gives "two"; by key, "b" now leads to code 3. That leaves
    // the keys a, b and c.
    const CTextConverterItem items[] = {{1, "a", "first", "%1%"},
                                        {2, "b", "two", "%1%"},
                                        {1, "c", "one again", "%1%"},
                                        {3, "b", "three", "%1%"}};
    converter.SetItems(items, 4);
    EXPECT_EQ(converter.GetByValue(1).text, "one again");
    EXPECT_EQ(converter.GetByValue(3).text, "three");
    EXPECT_EQ(converter.ItemsByKey().at("b").code, 3);
    EXPECT_EQ(converter.ItemsByKey().size(), 3u);

    // A second SetItems replaces the contents instead of adding to them, so code 2 falls back to
    // the default.
    converter.SetItems(items, 1);
    EXPECT_EQ(converter.ItemsByValue().size(), 1u);
    EXPECT_EQ(converter.GetByValue(2).key, "default");
}

TEST_F(TextConvertersTest, DocumentChangesOnlyTheAttributesItGivesAndKeepsThemLater) {
    const CTextConverterItem& fixed = ThePotTypeConverter.GetByValue('F');
    Load(Document({{"pt.fixed", "text='Fixed Limit'"}, {"mt.real-money", "format='$%1%'"}}));
    // The reference taken before stays valid and shows the new text.
    EXPECT_EQ(fixed.text, "Fixed Limit");
    EXPECT_EQ(ThePotTypeConverter.ItemsByKey().at("pt.fixed").text, "Fixed Limit");
    EXPECT_EQ(ThePotTypeConverter.GetByValue('P').text, "PL");
    EXPECT_EQ(TheMoneyTypeConverter.GetByValue('R').format, "$%1%");
    EXPECT_EQ(TheMoneyTypeConverter.GetByValue('R').text, "Real Money");

    // This document gives pt.fixed a format but no text, so the text from the first load stays. An
    // empty text attribute counts as given and clears the text of gt.stud, unlike an absent one.
    Load(Document({{"pt.fixed", "format='[%1%]'"}, {"gt.stud", "text=''"}}));
    EXPECT_EQ(ThePotTypeConverter.GetByValue('F').text, "Fixed Limit");
    EXPECT_EQ(ThePotTypeConverter.GetByValue('F').format, "[%1%]");
    EXPECT_EQ(TheMoneyTypeConverter.GetByValue('R').format, "$%1%");
    EXPECT_EQ(TheGameTypeConverter.GetByValue('S').text, "");

    InitTextConverters();
    EXPECT_EQ(ThePotTypeConverter.GetByValue('F').text, "F");
}

TEST_F(TextConvertersTest, AnimationTypesKeepTheirBuiltInTexts) {
    // Both items are present in the document, but only the game speed changes: animation texts are
    // not taken from it.
    Load(Document({{"at.bets-to-pot", "text='Chips to pot'"}, {"gs.fast", "text='Quick'"}}));
    EXPECT_EQ(TheAnimationTypeConverter.GetByValue(3).text, "Bets to pot");
    EXPECT_EQ(TheGameSpeedConverter.GetByValue(3).text, "Quick");
    // Nor does the document need them.
    Load(Document({{"gs.fast", "text='Quicker'"}}, "AnimationType"));
    EXPECT_EQ(TheGameSpeedConverter.GetByValue(3).text, "Quicker");
}

TEST_F(TextConvertersTest, MissingItemStopsAfterTheKeysBeforeItInKeyOrder) {
    // Every item gets a new text, so an item still showing its built-in text was not reached by
    // the load.
    std::map<std::string, std::string> renamed;
    ForEachConverter([&](const auto& converter) {
        for (const auto& [key, item] : converter.ItemsByKey())
            renamed[key] = "text='new " + key + "'";
    });
    std::string text = Document(renamed);
    const std::string studHL = "<item key='gt.stud-hl' text='new gt.stud-hl'/>";
    // The search string must match what Document writes, character for character. If that format
    // changes, find returns npos and erase throws std::out_of_range.
    text.erase(text.find(studHL), studHL.size());

    EXPECT_EQ(LoadError(text), "cannot find child tag item  with key='gt.stud-hl' in config file.");
    // These four keys sort before gt.stud-hl and were already changed when the load threw. There
    // is no rollback, so the converters before GameType also keep their new texts, while GameSpeed
    // and the later ones were never reached.
    for (int code : {'H', 'O', 'P', 'S'})
        EXPECT_EQ(TheGameTypeConverter.GetByValue(code).text.rfind("new gt.", 0), 0u);
    EXPECT_EQ(TheGameTypeConverter.GetByValue('T').text, "Stud H/L");
    EXPECT_EQ(TheMoneyTransactionTypeConverter.GetByValue('T').text, "new mtt.to-table");
    EXPECT_EQ(TheMoneyTypeConverter.GetByValue('P').text, "new mt.play-money");
    EXPECT_EQ(ThePlayerActionConverter.GetByValue(14).text, "new pa.wait-bb");
    EXPECT_EQ(TheGameSpeedConverter.GetByValue(5).text, "Normal");
    EXPECT_EQ(TheConfigFileTypeConverter.GetByValue(1).text, "Main Configuration");
    // Both maps agree on what was changed and what was not.
    for (const auto& [key, item] : TheGameTypeConverter.ItemsByKey())
        EXPECT_EQ(TheGameTypeConverter.GetByValue(item.code).text, item.text) << key;
}

TEST_F(TextConvertersTest, MissingConverterKeepsItAndTheLaterOnes) {
    // MoneyType comes before GameType and takes its new text. GameSpeed comes after it and keeps
    // "Slow", although the document has an entry for it.
    EXPECT_EQ(LoadError(Document({{"mt.play-money", "text='Chips'"}, {"gs.slow", "text='Lazy'"}},
                                 "GameType")),
              "cannot find child tag converter  with name='GameType' in config file.");
    EXPECT_EQ(TheMoneyTypeConverter.GetByValue('P').text, "Chips");
    EXPECT_EQ(TheGameSpeedConverter.GetByValue(8).text, "Slow");
    // With no converters at all, the error names the first one in load order.
    EXPECT_EQ(LoadError("<texts/>"),
              "cannot find child tag converter  with name='MoneyTransactionType' in config "
              "file.");
}

TEST_F(TextConvertersTest, FindsNestedConvertersInAWholeDocument) {
    // Neither the extra wrapper elements, the unknown converter nor the unknown attribute causes
    // an error.
    Load("<root><deeper>" + Document({{"tt.sit-and-go", "text='SNG' note='ignored'"}}) +
         "<converter name='Unknown'/></deeper></root>");
    EXPECT_EQ(TheTournamentTypeConverter.GetByValue('G').text, "SNG");
}

TEST(TextConverter, LoadFromXmlMatchesExactlyAtAnyDepth) {
    CTextConverter<PotType> converter("PotType");
    const CTextConverterItem items[] = {{'F', "pt.fixed", "F", "%1%"},
                                        {'U', "pt.unlimited", "NL", "%1%"}};
    converter.SetItems(items, 2);
    // The converter named in lower case comes first and would set both texts to x if case were
    // ignored. Inside the right one, the other tag and the upper-case key do not match, so the
    // nested item giving "Fix" is the first match and beats the later "second".
    const auto document = ParseXmlText("<r>"
                                       "  <converter name='pottype'><item key='pt.fixed' text='x'/>"
                                       "    <item key='pt.unlimited' text='x'/></converter>"
                                       "  <x><converter name='PotType'>"
                                       "    <other key='pt.fixed' text='other tag'/>"
                                       "    <item key='PT.FIXED' text='upper case'/>"
                                       "    <group><item key='pt.fixed' text='Fix'/></group>"
                                       "    <item key='pt.fixed' text='second'/>"
                                       "    <item key='pt.unlimited'/>"
                                       "    <item key='pt.extra' text='unknown key'/>"
                                       "  </converter></x>"
                                       "</r>");
    ASSERT_NE(document, nullptr);
    converter.LoadFromXml(document->document_element());
    EXPECT_EQ(converter.GetByValue('F').text, "Fix");
    // The matching item has no text attribute, so the text from SetItems stays.
    EXPECT_EQ(converter.GetByValue('U').text, "NL");
    // pt.extra is in the document but not in the table, and loading does not add it.
    EXPECT_EQ(converter.ItemsByKey().size(), 2u);
}

} // namespace
