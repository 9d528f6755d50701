// The lookups, attribute readers, folder rules and error texts of the skin
// manager, over documents parsed the way the skin file is.
#include "PngFixtures.h"
#include "SkinTestSupport.h"
#include "platform/core/ShellHelpers.h"
#include "protocol/XmlHelpers.h"
#include "skin/GraphicImagePoint.h"
#include "skin/GraphicText.h"

#include <gtest/gtest.h>

namespace {

using Node = CSkinResources::Node;

class SkinDocument : public ::testing::Test {
protected:
    // A pugixml node is a handle into its document, so the result is good until the next Parse
    // replaces m_document. Text that does not parse fails the test and gives a null node, on which
    // the readers raise an error instead of crashing.
    Node Parse(const std::string& text) {
        m_document = ParseXmlText(text, XmlParseMode::Document);
        EXPECT_TRUE(m_document) << text;
        return m_document ? m_document->document_element() : Node();
    }
    // Before any load the errors name the program folder's skin file.
    std::string Error(const std::string& detail) const {
        return ReadError(Platform::GetProgramDirectory() + "Resources.xml", detail);
    }

    CSkinResources m_skin;
    std::unique_ptr<pugi::xml_document> m_document;
};

TEST_F(SkinDocument, FindChildSeesOnlyElementsByTheirExactName) {
    // Everything before n='2' is a near miss: text, a comment and a processing instruction
    // carrying the name, then an element that differs in case. Of the two real matches the first
    // is taken.
    const Node root = Parse("<r>lights<!--lights--><?lights x?><Lights n='1'/>"
                            "<lights n='2'/><lights n='3'/></r>");
    EXPECT_EQ(std::string(m_skin.FindChild(root, "lights").attribute("n").value()), "2");
    EXPECT_EQ(Outcome([&] { m_skin.FindChild(root, "LIGHTS"); }),
              Error("Node <LIGHTS> not found."));
    const Node commentOnly = Parse("<r><!--sounds-->sounds<?sounds?></r>");
    EXPECT_EQ(Outcome([&] { m_skin.FindChild(commentOnly, "sounds"); }),
              Error("Node <sounds> not found."));
    // A null parent is a different failure from a child that is not there, and has its own text.
    EXPECT_EQ(Outcome([&] { m_skin.FindChild(Node(), "sounds"); }), Error("Invalid pointer"));
}

TEST_F(SkinDocument, ChildByIndexCountsEveryNode) {
    const Node root = Parse("<r><a/><!--note--><?pi x?><b/>text</r>");
    // Comments, processing instructions and text take up an index too, so <b> is at 3 although it
    // is the second element. An index past the end or below zero gives a null node and no error; a
    // null parent does raise one.
    const struct {
        int index;
        pugi::xml_node_type type;
        const char* name;
    } cases[] = {
        {0, pugi::node_element, "a"}, {1, pugi::node_comment, ""}, {2, pugi::node_pi, "pi"},
        {3, pugi::node_element, "b"}, {4, pugi::node_pcdata, ""},  {5, pugi::node_null, ""},
        {-1, pugi::node_null, ""},
    };
    for (const auto& c : cases) {
        const Node child = m_skin.GetChildByIndex(root, c.index);
        EXPECT_EQ(child.type(), c.type) << c.index;
        EXPECT_STREQ(child.name(), c.name) << c.index;
    }
    EXPECT_EQ(Outcome([&] { m_skin.GetChildByIndex(Node(), 0); }), Error("Invalid pointer"));
}

TEST_F(SkinDocument, FindChildByAttributeMatchesExactly) {
    // The first two elements and the comment are decoys for type 'img': one differs in case, one
    // has no type and one is not an element. The last two both match and are told apart by k.
    const Node root = Parse("<r><resource type='IMG' path='upper'/><resource path='none'/>"
                            "<!--resource type='img'--><resource type='img' path='a' k='1'/>"
                            "<resource type='img' path='b' k='2'/></r>");
    // The final false asks for a null node when nothing matches; with true, as further down, the
    // same miss raises an error.
    auto path = [&](const char* value, const char* attr2, const char* value2) {
        const Node found =
            m_skin.FindChildByAttribute(root, "resource", "type", value, attr2, value2, false);
        return found ? std::string(found.attribute("path").value()) : "null";
    };
    EXPECT_EQ(path("img", "", ""), "a");
    EXPECT_EQ(path("IMG", "", ""), "upper");
    // The second attribute has to match as well: 'a' has the right type but k='1', so the search
    // goes on to 'b'.
    EXPECT_EQ(path("img", "k", "2"), "b");
    EXPECT_EQ(path("img", "k", "3"), "null");
    EXPECT_EQ(path("icon", "", ""), "null");
    EXPECT_EQ(Outcome([&] {
                  m_skin.FindChildByAttribute(root, "resource", "type", "icon", "", "", true);
              }),
              Error("Node <resource type=\"icon\"> not found."));
    EXPECT_EQ(Outcome([&] {
                  m_skin.FindChildByAttribute(Node(), "resource", "type", "img", "", "", false);
              }),
              Error("Invalid pointer"));
}

TEST_F(SkinDocument, AttributeReadersRaiseTheComFailure) {
    // Blanks around a number are accepted, trailing letters are not, and 99999999999 is beyond the
    // 2147483647 a 32-bit int can hold. An empty attribute is a value, not a missing one.
    const Node root = Parse("<r X=' -12 ' big='99999999999' word='12a' empty=''><!--c--></r>");
    EXPECT_EQ(CSkinResources::GetIntAttribute(root, "X"), -12);
    EXPECT_EQ(CSkinResources::GetAttribute(root, "empty"), "");
    // Names are matched by case, so "x" is absent although "X" exists. An absent attribute, a node
    // that is a comment and a null node all end in the same error, which carries no skin file name
    // because these static readers leave translation to their caller.
    EXPECT_EQ(Outcome([&] { CSkinResources::GetAttribute(root, "x"); }), "COM Invalid pointer");
    EXPECT_EQ(Outcome([&] { CSkinResources::GetIntAttribute(root, "word"); }),
              "COM Type mismatch.");
    EXPECT_EQ(Outcome([&] { CSkinResources::GetIntAttribute(root, "big"); }),
              "COM Out of present range.");
    EXPECT_EQ(Outcome([&] { CSkinResources::GetAttribute(root.first_child(), "X"); }),
              "COM Invalid pointer");
    EXPECT_EQ(Outcome([&] { CSkinResources::GetAttribute(Node(), "X"); }), "COM Invalid pointer");
}

TEST_F(SkinDocument, ReadPointReadsYBeforeX) {
    const CGraphicPoint point = CSkinResources::ReadPoint(Parse("<p X='3' Y='-4'/>"));
    EXPECT_EQ(point.GetPoint(), QPoint(3, -4));
    // A bad "X" is never reached when "Y" is missing.
    EXPECT_EQ(Outcome([&] { CSkinResources::ReadPoint(Parse("<p X='bad'/>")); }),
              "COM Invalid pointer");
    // With "Y" in place the read goes on to "X" and now reports its bad value, which shows the
    // order from the other side.
    EXPECT_EQ(Outcome([&] { CSkinResources::ReadPoint(Parse("<p X='bad' Y='1'/>")); }),
              "COM Type mismatch.");
}

TEST(SkinColor, ParseColorReadsRedGreenBlue) {
    // The digits are read as one hex number and its red and blue bytes are swapped: FF8000 becomes
    // 0080FF. Short input is not padded on the right, so "#12" is the number 000012, blue 12,
    // giving 120000. Reading stops at the first character that is no digit, and a number too large
    // saturates, leaving FF in all three bytes.
    const struct {
        const char* text;
        CSkinResources::ColorRef color;
    } cases[] = {
        {"#FF8000", 0x0080FF},
        {"", 0},
        {"#", 0},
        {"##00FF00", 0x00FF00},
        {"red", 0},
        {"#ff8000", 0x0080FF},
        {"#0x102030", 0x302010},
        {"# 102030", 0x302010},
        {"#12", 0x120000},
        {"#123456789", 0xFFFFFF},
        {"#12zz", 0x120000},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CSkinResources::ParseColor(c.text), c.color) << c.text;
}

TEST_F(SkinDocument, ReadTextSkinWithoutAFontKeepsFontAndColour) {
    CGraphicText text;
    // A blue font is set up first, so that a change made by the attributes below would be visible.
    text.CreateFont("DejaVu Sans", 10, "", "", Qt::blue);
    const QFont before = *text.GetFont().GetHandle();
    // "textcolor" and "fontsize" are given without "fontname". They take effect together with a
    // font name, so here both are passed over while position, size, text and alignment are
    // applied.
    CSkinResources::ReadTextSkin(Parse("<t X='1' Y='2' W='30' H='40' text='Pot' align='RIGHT' "
                                       "valign='bottom' textcolor='#FF0000' fontsize='9'/>"),
                                 text);
    EXPECT_EQ(QRect(text.GetX(), text.GetY(), text.GetWidth(), text.GetHeight()),
              QRect(1, 2, 30, 40));
    EXPECT_EQ(text.GetText(), "Pot");
    EXPECT_EQ(text.GetHAlign(), 2);
    EXPECT_EQ(text.GetVAlign(), 2);
    EXPECT_EQ(text.GetTextColor(), QColor(Qt::blue));
    EXPECT_EQ(*text.GetFont().GetHandle(), before);
}

TEST_F(SkinDocument, ReadTextSkinSetsOnlyWhatIsGiven) {
    CGraphicText text;
    text.SetText("kept");
    text.SetX(7);
    // "X" and "text" are absent, and an absent attribute leaves the earlier value alone instead of
    // resetting it or raising an error.
    CSkinResources::ReadTextSkin(Parse("<t Y='5' fontname='DejaVu Sans' fontsize='7.5' "
                                       "fontweight='bold' fontstyle='italic'/>"),
                                 text);
    EXPECT_EQ(text.GetX(), 7);
    EXPECT_EQ(text.GetY(), 5);
    EXPECT_EQ(text.GetText(), "kept");
    EXPECT_EQ(text.GetTextColor(), QColor(Qt::black));
    ASSERT_TRUE(text.GetFont().IsValid());
    // 7.5 points at 96 dots per inch are 7.5 x 96 / 72 = 10 pixels.
    EXPECT_EQ(text.GetFont().GetHandle()->pixelSize(), 10);
    EXPECT_TRUE(text.GetFont().GetHandle()->italic());
    EXPECT_EQ(Outcome([&] { CSkinResources::ReadTextSkin(Parse("<t X='1x'/>"), text); }),
              "COM Type mismatch.");
}

TEST_F(SkinDocument, ReadImagePointOpensTheFileWithSlashes) {
    CPngFixtures files;
    files.WriteFilled("a.png", 2, 3, 0, 0, 255, 255);
    // Splits the fixture's folder so that part of it can go into "img". For /tmp/skin-png-abc123/
    // the base becomes /tmp/ and the name skin-png-abc123, and the attribute reads
    // skin-png-abc123\a.png. The file opens if the backslash is turned into a slash.
    const std::string folder = files.PathOf("");
    const std::string parent = folder.substr(0, folder.size() - 1);
    const std::string name = parent.substr(parent.rfind('/') + 1);
    CGraphicImagePoint point;
    CSkinResources::ReadImagePoint(Parse("<i X='4' Y='5' img='" + name + "\\a.png'/>"),
                                   parent.substr(0, parent.rfind('/') + 1), point);
    EXPECT_EQ(point.GetPoint(), QPoint(4, 5));
    EXPECT_EQ(point.GetPath(), files.PathOf("a.png"));
    EXPECT_EQ(point.GetWidth(), 2);
    EXPECT_FALSE(point.HasRegion());
    EXPECT_EQ(
        Outcome([&] { CSkinResources::ReadImagePoint(Parse("<i X='4' Y='5'/>"), "", point); }),
        "COM Invalid pointer");
}

TEST(SkinFolderRules, FoldersEndWithASlashAndPathsOpenWithSlashes) {
    const struct {
        const char* folder;
        const char* result;
    } cases[] = {{"", ""}, {"img", "img/"}, {"img/", "img/"}, {"img\\", "img\\"}};
    // An empty folder stays empty, since a lone slash would turn a relative path into one from the
    // root. Either kind of slash at the end counts as present, and a backslash is left for
    // FilePath to convert.
    for (const auto& c : cases) {
        std::string folder = c.folder;
        CSkinResources::AddBackslash(folder);
        EXPECT_EQ(folder, c.result) << c.folder;
    }
    EXPECT_EQ(CSkinResources::FilePath("Skin\\Img\\Lobby/A.png"), "Skin/Img/Lobby/A.png");
}

TEST_F(SkinDocument, ErrorFormsAndTheTranslationRule) {
    EXPECT_EQ(Outcome([&] { m_skin.ThrowReadError("Node <%s> not found.", "x"); }),
              Error("Node <x> not found."));
    EXPECT_EQ(Outcome([&] { m_skin.ThrowLoadError(); }), Error(""));
    EXPECT_EQ(Outcome([&] { m_skin.ThrowComError(CComError(CComError::Overflow)); }),
              Error("Out of present range."));
    // The message is data, not a format: its percent signs must come out untouched, as reading
    // them as directives would fetch arguments that were not passed.
    EXPECT_EQ(Outcome([&] { m_skin.ThrowComError(CComError(1, "bad %s %d %n")); }),
              Error("bad %s %d %n"));
    // Formatted text is cut at 1023 characters; 2000 go in, and the excess is dropped without an
    // error.
    EXPECT_EQ(
        Outcome([&] { CSkinResources::ThrowFormatted("%s", std::string(2000, 'a').c_str()); }),
        std::string(1023, 'a'));

    // Translated turns a CComError into the read error, with its own message if it has one and the
    // standard text for its code if not. Other standard exceptions pass through unchanged, and a
    // thrown value of another type becomes the short error. A call that throws nothing stays that
    // way.
    const struct {
        std::function<void()> raise;
        std::string outcome;
    } rule[] = {
        {[] { throw CComError(CComError::TypeMismatch, "with %s"); }, Error("with %s")},
        {[] { throw CComError(CComError::TypeMismatch); }, Error("Type mismatch.")},
        {[] { throw std::out_of_range("as it was"); }, "as it was"},
        {[] { throw 7; }, Error("")},
        {[] {}, "nothing"},
    };
    for (const auto& c : rule)
        EXPECT_EQ(Outcome([&] { m_skin.Translated(c.raise); }), c.outcome);
}

} // namespace
