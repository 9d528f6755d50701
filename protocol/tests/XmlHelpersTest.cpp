/*
 * Tests the XML helpers over pugixml: parsing a text into an owned document, listing descendants
 * by tag, reading attributes, finding a child by attribute value, and converting text to numbers
 * and booleans. The tests of the tree helpers parse a small literal first and walk down from Root,
 * so they rest on the parsing that the earlier tests check. Failure shows in three ways: a null
 * document, an empty optional or, from FindChildByAttribute, a std::domain_error.
 */
#include "protocol/XmlHelpers.h"

#include <cstdio>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <stdexcept>
#include <string>
#include <unistd.h>

namespace {

pugi::xml_node Root(const std::unique_ptr<pugi::xml_document>& document) {
    return document->document_element();
}

std::string Saved(const pugi::xml_document& document) {
    std::ostringstream out;
    document.save(out);
    return out.str();
}

TEST(ParseXmlText, GivesNullForEmptyAndMalformedTexts) {
    // One root element is required, and nothing but whitespace, comments, instructions and the
    // declaration may stand beside it. A repeated attribute is refused on the root and on a nested
    // element, even with another attribute between the two.
    for (const char* text :
         {"", "   ", "plain words", "<a>", "<a></b>", "<?xml version='1.0'?>", "<a/><b/>",
          "<a/>text", "text<a/>", "<a x='1' x='2'/>", "<a><b x='1' y='' x='2'/></a>"})
        EXPECT_EQ(ParseXmlText(text), nullptr) << text;
    for (const char* text : {"<a/>", "\n<a/>\n", "<?xml version='1.0'?><!-- c --><a/><?pi?>"})
        EXPECT_NE(ParseXmlText(text), nullptr) << text;
}

// Texts that a lenient reader would take: each breaks a rule of XML 1.0, in
// both modes.
TEST(ParseXmlText, GivesNullForTextsThatAreNotWellFormedXml) {
    // The string with the zero byte is given its length, 8; without it the text would end after
    // the opening tag and be refused merely as unclosed. The byte 0xff can never occur in UTF-8.
    for (const std::string& text : std::initializer_list<std::string>{
             "<a>&</a>", "<a x='<'/>", "<a>&bogus;</a>", "<a x='&#0;'/>", "<a>\x01</a>",
             "<a>]]></a>", "<a>&#xD800;</a>", "<a>\xff</a>", "<!-- a -- b --><a/>",
             std::string("<a>\0</a>", 8), "<a><![CDATA[x</a>", "<1a/>", "<a b></a>"})
        for (const XmlParseMode mode : {XmlParseMode::Data, XmlParseMode::Document})
            EXPECT_EQ(ParseXmlText(text, mode), nullptr) << text;
    for (const char* text : {"<a>&amp;&lt;&#65;&#x42;</a>", "<a x='&apos;'>]]&gt;</a>",
                             "<a><![CDATA[<&]]></a>", "<a>\xc3\xa9</a>"})
        EXPECT_NE(ParseXmlText(text), nullptr) << text;
}

// A text built to expand to gigabytes is refused before it costs that much.
TEST(ParseXmlText, RefusesEntitiesThatExpandWithoutBound) {
    // Each level names the one below ten times, so e9 stands for a billion copies of the ten
    // characters of e0, 10^10 in all, from a text of under a kilobyte.
    std::string text = "<!DOCTYPE a [<!ENTITY e0 'xxxxxxxxxx'>";
    for (int level = 1; level < 10; ++level) {
        text += "<!ENTITY e" + std::to_string(level) + " '";
        for (int i = 0; i < 10; ++i)
            text += "&e" + std::to_string(level - 1) + ";";
        text += "'>";
    }
    text += "]><a>&e9;</a>";
    EXPECT_EQ(ParseXmlText(text), nullptr);
}

TEST(ParseXmlText, DropsWhitespaceOnlyTextAndKeepsOtherText) {
    const auto document = ParseXmlText("<a>\n  <b> x </b>\n\t<c/>\n</a>");
    ASSERT_NE(document, nullptr);
    const pugi::xml_node a = Root(document);
    EXPECT_EQ(std::string(a.first_child().name()), "b");
    EXPECT_EQ(std::string(a.first_child().next_sibling().name()), "c");
    // A default xml_node is the null node, so a has just two children and no whitespace nodes
    // around them.
    EXPECT_EQ(a.first_child().next_sibling().next_sibling(), pugi::xml_node());
    EXPECT_EQ(std::string(a.child("b").text().get()), " x ");
}

// A skin file is also read by position, where comments and processing
// instructions count; the server's documents have no use for them.
TEST(ParseXmlText, KeepsCommentsAndInstructionsOnlyInDocumentMode) {
    const std::string text = "<a><!-- c --><?pi x?><b/></a>";
    // Called without a mode, the parser leaves out the comment and the instruction, so b comes
    // first; in document mode b is third.
    const auto data = ParseXmlText(text);
    const auto skin = ParseXmlText(text, XmlParseMode::Document);
    ASSERT_NE(data, nullptr);
    ASSERT_NE(skin, nullptr);
    EXPECT_EQ(std::string(Root(data).first_child().name()), "b");
    const pugi::xml_node first = Root(skin).first_child();
    EXPECT_EQ(first.type(), pugi::node_comment);
    EXPECT_EQ(first.next_sibling().type(), pugi::node_pi);
    EXPECT_EQ(std::string(first.next_sibling().next_sibling().name()), "b");
}

// Server text must not reach local files or the network, nor grow through
// entity expansion.
TEST(ParseXmlText, NeitherFetchesNorExpandsEntities) {
    // mkstemp writes the chosen name over the X characters, so the path must be a writable array.
    char path[] = "/tmp/pkr-entity-XXXXXX";
    const int fd = mkstemp(path);
    ASSERT_GE(fd, 0);
    close(fd);
    // The temporary stream closes, and so flushes, at the end of this statement, which puts the
    // text on disk before the parse.
    std::ofstream(path) << "SECRET-FROM-FILE";
    const std::string text = std::string("<?xml version='1.0'?>\n") +
                             "<!DOCTYPE a [\n"
                             "  <!ENTITY file SYSTEM 'file://" +
                             path + "'>\n" +
                             "  <!ENTITY inner 'EXPANDED-INNER'>\n"
                             "  <!ENTITY web SYSTEM 'http://127.0.0.1:9/x'>\n"
                             "]>\n"
                             "<a v='&inner;'>&file;&inner;&web;<b/></a>";
    const auto document = ParseXmlText(text);
    // Removed before the first assertion on the result, which could leave the test early and the
    // file behind.
    std::remove(path);
    ASSERT_NE(document, nullptr);
    const std::string saved = Saved(*document);
    EXPECT_EQ(saved.find("SECRET-FROM-FILE"), std::string::npos) << saved;
    EXPECT_EQ(saved.find("EXPANDED-INNER"), std::string::npos) << saved;
    // The references stay as written, and the document type is not kept.
    EXPECT_EQ(*AttributeText(Root(document), "v"), "&inner;");
    EXPECT_EQ(std::string(Root(document).text().get()), "&file;&inner;&web;");
    // The root is the document's first node: neither the declaration nor the document type comes
    // before it.
    EXPECT_EQ(document->first_child(), Root(document));
}

TEST(ElementsByTagName, FindsDescendantsAtAnyDepthInDocumentOrder) {
    const auto document =
        ParseXmlText("<r><i n='1'><i n='2'/></i><x><y><i n='3'/></y></x><i n='4'/></r>");
    ASSERT_NE(document, nullptr);
    std::string order;
    // An element comes before its own descendants: 1 holds 2, while 3 lies under x and y.
    for (const pugi::xml_node element : ElementsByTagName(Root(document), "i"))
        order += element.attribute("n").value();
    EXPECT_EQ(order, "1234");
    // Only below the given element, not the element itself or beyond it.
    const pugi::xml_node first = Root(document).child("i");
    ASSERT_EQ(ElementsByTagName(first, "i").size(), 1u);
    EXPECT_TRUE(ElementsByTagName(Root(document), "I").empty());
}

TEST(AttributeText, TellsAbsentFromEmpty) {
    const auto document = ParseXmlText("<a empty='' full='x &amp; y'/>");
    ASSERT_NE(document, nullptr);
    // An absent attribute gives no value, an empty one gives an empty string, and the predefined
    // amp entity is decoded.
    EXPECT_EQ(AttributeText(Root(document), "missing"), std::nullopt);
    EXPECT_EQ(AttributeText(Root(document), "empty"), std::string());
    EXPECT_EQ(AttributeText(Root(document), "full"), std::string("x & y"));
}

class FindChildByAttributeTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Two items share the key a, the nested one first; one item has no key, one has an empty
        // key, and c belongs to another tag. A failed ASSERT here keeps the test body from running
        // on a null document.
        m_document = ParseXmlText("<r>"
                                  "  <g><h><item key='a' n='deep'/></h></g>"
                                  "  <item key='a' n='shallow'/>"
                                  "  <item n='no key'/>"
                                  "  <item key='b' n='b'/>"
                                  "  <item key='' n='empty'/>"
                                  "  <other key='c'/>"
                                  "</r>");
        ASSERT_NE(m_document, nullptr);
    }
    std::string Found(const char* tag, const char* attribute, const char* value) {
        return FindChildByAttribute(Root(m_document), tag, attribute, value).attribute("n").value();
    }
    std::unique_ptr<pugi::xml_document> m_document;
};

TEST_F(FindChildByAttributeTest, FindsTheFirstMatchInDocumentOrder) {
    EXPECT_EQ(Found("item", "key", "a"), "deep");
    EXPECT_EQ(Found("item", "key", "b"), "b"); // passes over the item without a key
    // The item without a key stands earlier but does not count as having an empty one.
    EXPECT_EQ(Found("item", "key", ""), "empty");
}

TEST_F(FindChildByAttributeTest, ThrowsNamingTagAttributeAndValue) {
    struct Case {
        const char* tag;
        const char* attribute;
        const char* value;
        const char* error;
    };
    // In turn: no such value, wrong letter case, the right key on another tag, no such attribute,
    // and the root itself, which has no key and is not below the start.
    const Case cases[] = {
        {"item", "key", "x", "cannot find child tag item  with key='x' in config file."},
        {"item", "key", "A", "cannot find child tag item  with key='A' in config file."},
        {"item", "key", "c", "cannot find child tag item  with key='c' in config file."},
        {"item", "name", "a", "cannot find child tag item  with name='a' in config file."},
        {"r", "key", "", "cannot find child tag r  with key='' in config file."},
    };
    for (const Case& c : cases) {
        try {
            FindChildByAttribute(Root(m_document), c.tag, c.attribute, c.value);
            // ADD_FAILURE does not leave the test, so the remaining cases still run.
            ADD_FAILURE() << "no error for " << c.value;
        } catch (const std::domain_error& e) {
            EXPECT_STREQ(e.what(), c.error);
        }
    }
}

TEST(XmlTextToNumber, AcceptsPlainFormsAndRejectsTheRest) {
    EXPECT_EQ(XmlTextToUInt("900"), 900u);
    EXPECT_EQ(XmlTextToUInt(" 0 "), 0u);
    EXPECT_EQ(XmlTextToUInt("4294967295"), 4294967295u);
    // The largest 32-bit value passes and one more is refused; spaces around the number are
    // ignored, but not between digits.
    for (const char* text : {"", " ", "abc", "12a", "-1", "4294967296", "1 2"})
        EXPECT_EQ(XmlTextToUInt(text), std::nullopt) << text;

    EXPECT_EQ(XmlTextToBool("true"), true);
    EXPECT_EQ(XmlTextToBool("FALSE"), false);
    EXPECT_EQ(XmlTextToBool(" True "), true);
    // Numbers count besides the words: 0 is false and -1 is true, although XmlTextToUInt refuses a
    // minus sign.
    EXPECT_EQ(XmlTextToBool("0"), false);
    EXPECT_EQ(XmlTextToBool("-1"), true);
    for (const char* text : {"", "yes", "truex", "t"})
        EXPECT_EQ(XmlTextToBool(text), std::nullopt) << text;
}

} // namespace
