/*
 * Checks the records that style, pos, path, file and params elements turn into, both through the
 * node tree and by calling the helpers directly. The large table wraps three fragments into a
 * root, a group and a leaf, looks the leaf up and writes its first record as one string, so
 * inheritance can be compared in a single line. The tests declared with TEST need no provider:
 * they hand text or a parsed element straight to the colour, path, parameter and attribute
 * readers.
 */
#include "protocol/XmlHelpers.h"
#include "skin/res/ElementReaders.h"
#include "skin/res/ResTexts.h"
#include "skin/res/tests/ResFixture.h"

#include <functional>

using Res::CResNode;

namespace {

// Red sits in the lowest byte of a colour, so the digits come out in the reverse order of the
// skin's text: "#102030" shows as 302010.
std::string Hex(std::uint32_t value) {
    char text[16];
    std::snprintf(text, sizeof text, "%06X", value);
    return text;
}

// Bars keep empty fields visible: a style without a name starts with "|".
std::string Font(const CResNode& node) {
    const Res::CResStyle& s = node.Styles().First();
    return s.name + "|" + s.fontName + "|" + std::to_string(s.fontSize) + "|" + s.fontWeight + "|" +
           s.fontStyle + "|" + Hex(s.color);
}

// The last two digits are align and valign without a separator: "22" is right and bottom, "11"
// center and middle, and 0 stands for any other word.
std::string Box(const CResNode& node) {
    const Res::CResPos& p = node.Positions().First();
    return std::to_string(p.x) + "," + std::to_string(p.y) + "," + std::to_string(p.w) + "," +
           std::to_string(p.h) + " " + std::to_string(p.align) + std::to_string(p.valign);
}

std::string File(const CResNode& node) {
    return node.Files().First().src;
}

std::string Path(const CResNode& node) {
    return node.Path().src;
}

} // namespace

// Each case: the records of the root, of a group under it and of a leaf in
// the group, and what the leaf (or the failure of looking it up) shows.
TEST_F(ResTest, RecordsInheritAndResolveAsTheirParentsSay) {
    // A style takes what it leaves out from the style above it, except the color, which falls back
    // to black: an empty style under a red Tahoma one keeps the font and shows 000000. A leaf with
    // no style element at all takes the group's style whole, color included. With nothing above,
    // the font is Arial 10 normal.
    const struct {
        const char* what;
        // Positions add up from here down: 100, 1 and 10 give x = 111, and 200, 2 and 20 give y =
        // 222.
        const char* root;
        // Paths join in the same downward order, so img, buttons and a.png give img/buttons/a.png.
        // A separator already at the end of a path is kept as it is, even a backslash.
        const char* group;
        // A leaf with its own pos does not inherit width or height, while one without any pos
        // takes over the group's size and alignment as well. Only the exact word "true" makes a
        // record absolute; "TRUE" leaves it relative to its parent.
        const char* leaf;
        std::function<std::string(const CResNode&)> read;
        // Holds either the text that read gives or the failure of the lookup. Text that is no
        // whole number gives 0x80020005, and one that does not fit, such as 4294967296 (2 to the
        // power 32), gives 0x8002000A. An empty name is reported ahead of a missing src.
        const char* expected;
    } cases[] = {
        {"style without color under a red one", "",
         R"(<style font-name="Tahoma" font-size="12" font-weight="bold" font-style="italic" color="#FF0000"/>)",
         R"(<style/>)", Font, "|Tahoma|12|bold|italic|000000"},
        {"style named by inheritance", "", R"(<style name="hover" color="#00FF00"/>)",
         R"(<style font-size="9" color="#0000FF"/>)", Font, "hover|Arial|9|normal|normal|FF0000"},
        {"style under the default", "", "", R"(<style name="s" font-weight="bold"/>)", Font,
         "s|Arial|10|bold|normal|000000"},
        {"leaf without a style", "", R"(<style name="g" color="#102030"/>)", "", Font,
         "g|Arial|10|normal|normal|302010"},
        {"relative box", R"(<pos x="100" y="200" w="1" h="2"/>)", "",
         R"(<pos x="10" y="5" w="30" h="40"/>)", Box, "110,205,30,40 00"},
        {"absolute box", R"(<pos x="100" y="200"/>)", "",
         R"(<pos x="10" y="5" w="30" h="40" absolute="true"/>)", Box, "10,5,30,40 00"},
        {"TRUE is relative", R"(<pos x="100" y="200"/>)", "",
         R"(<pos x="10" y="5" w="30" h="40" absolute="TRUE"/>)", Box, "110,205,30,40 00"},
        {"boxes add up along the tree", R"(<pos x="100" y="200"/>)", R"(<pos x="1" y="2" w="5"/>)",
         R"(<pos x="10" y="20"/>)", Box, "111,222,0,0 00"},
        {"leaf without a box", R"(<pos x="100" y="200"/>)",
         R"(<pos x="1" y="2" w="5" h="6" align="right" valign="bottom"/>)", "", Box,
         "101,202,5,6 22"},
        {"alignment words", "", "", R"(<pos align="center" valign="middle"/>)", Box, "0,0,0,0 11"},
        {"Center with a capital", "", "", R"(<pos align="Center" valign="Middle"/>)", Box,
         "0,0,0,0 00"},
        {"other alignment words", "", "", R"(<pos align="left" valign="top"/>)", Box, "0,0,0,0 00"},
        {"file under img", "", R"(<path src="img"/>)", R"(<file src="a.png"/>)", File, "img/a.png"},
        {"file under img/", "", R"(<path src="img/"/>)", R"(<file src="a.png"/>)", File,
         "img/a.png"},
        {"file under img\\", "", R"(<path src="img\"/>)", R"(<file src="a.png"/>)", File,
         "img\\a.png"},
        {"absolute file", "", R"(<path src="img"/>)", R"(<file src="a.png" absolute="true"/>)",
         File, "a.png"},
        {"file under an empty path", "", R"(<path src=""/>)", R"(<file src="a.png"/>)", File,
         "a.png"},
        {"file under no path", "", "", R"(<file src="a.png"/>)", File, "a.png"},
        {"nested paths", R"(<path src="img"/>)", R"(<path src="buttons"/>)",
         R"(<file src="a.png"/>)", File, "img/buttons/a.png"},
        {"leaf path inherited", R"(<path src="img"/>)", R"(<path src="buttons"/>)", "", Path,
         "img/buttons"},
        {"leaf's own path", R"(<path src="img"/>)", "",
         R"(<path src="x" absolute="true"/><path src="y"/>)", Path, "x"},
        {"file without src", "", "", R"(<file name="f"/>)", File,
         "Attribute 'src' could not be found in 'file' tag"},
        {"def index a letter", "", "", R"(<def name="d" index="A"/>)", File, "COM 0x80020005"},
        {"font size not a number", "", "", R"(<style font-size="12pt"/>)", Font, "COM 0x80020005"},
        {"box beyond 32 bits", "", "", R"(<pos x="4294967296"/>)", Box, "COM 0x8002000A"},
        {"empty name before any attribute", "", "", R"(<file name="" absolute="true"/>)", File,
         "name attribute has empty value"},
    };
    for (const auto& c : cases) {
        // An empty fragment leaves its level without a record, which is how the cases test
        // inheritance and defaults.
        Load(std::string(R"(<res-set name="root">)") + c.root + R"(<res-set name="group">)" +
             c.group + R"(<res name="leaf">)" + c.leaf + "</res></res-set></res-set>");
        std::string shown;
        // The records of the leaf are read during the lookup, so Node has to be called inside
        // FailureOf along with the reader.
        const std::string failure = FailureOf([&] { shown = c.read(Node("/group/leaf")); });
        EXPECT_EQ(failure.empty() ? shown : failure, c.expected) << c.what;
    }
}

TEST_F(ResTest, AGroupsOwnFilesUseTheEnclosingFolder) {
    Load(R"(<res-set name="root"><path src="img"/>
      <res-set name="buttons"><path src="buttons"/><file src="frame.png"/>
        <res name="ok"><file src="ok.png"/></res>
      </res-set>
    </res-set>)");
    // A group's path applies to what lies beneath it, not to its own records: frame.png stays in
    // img, while the child's ok.png goes to img/buttons.
    EXPECT_EQ(Node("/buttons").Files().First().src, "img/frame.png");
    EXPECT_EQ(Node("/buttons/ok").Files().First().src, "img/buttons/ok.png");
}

// Leading hashes are skipped and hex digits are read up to the first other character: "#12G4"
// gives 0x12, and "#0x12" stops at the x with 0. Short text fills the low digits, which are blue.
// Ten digits do not fit and give the highest value, hence 255 three times; cutting them to the
// last six would give 56, 78 and 90 in hex.
TEST(ResTexts, ParseColorReadsHexAfterHashes) {
    const struct {
        const char* text;
        std::uint32_t red, green, blue;
    } cases[] = {
        {"#00FF00", 0, 255, 0},   {"##0000FF", 0, 0, 255}, {"", 0, 0, 0},
        {"#", 0, 0, 0},           {"###", 0, 0, 0},        {"#12", 0, 0, 0x12},
        {"#FF8000", 255, 128, 0}, {"ff8000", 255, 128, 0}, {"#12G4", 0, 0, 0x12},
        {"#0x12", 0, 0, 0},       {"# 12", 0, 0, 0},       {"#1234567890", 255, 255, 255},
    };
    // Expected values are packed with red lowest: "#FF8000" is 255 | 128 << 8, which is 0x0080FF.
    for (const auto& c : cases)
        EXPECT_EQ(Res::ParseColor(c.text), c.red | c.green << 8 | c.blue << 16) << c.text;
}

TEST(ResTexts, JoinPathAddsOneSeparator) {
    EXPECT_EQ(Res::JoinPath("img", "a.png"), "img/a.png");
    EXPECT_EQ(Res::JoinPath("img/", "a.png"), "img/a.png");
    EXPECT_EQ(Res::JoinPath("img\\", "a.png"), "img\\a.png");
    // No separator goes after an empty folder, since a leading slash would turn the name into an
    // absolute path.
    EXPECT_EQ(Res::JoinPath("", "a.png"), "a.png");
    // An empty name still gets the separator.
    EXPECT_EQ(Res::JoinPath("img", ""), "img/");
}

TEST(ResTexts, SplitPathDropsEmptyParts) {
    using Parts = std::vector<std::string>;
    // Only separators are removed. The blank before c stays, because blanks count in names.
    EXPECT_EQ(Res::SplitPath("//a\\\\b/ c/", "\\/"), (Parts{"a", "b", " c"}));
    EXPECT_EQ(Res::SplitPath("/\\", "\\/"), Parts{});
    EXPECT_EQ(Res::SplitPath("abc", "\\/"), Parts{"abc"});
}

TEST(ResParams, AnswersEveryAttributeNameIncluded) {
    const auto document = ParseXmlText(
        R"(<params name="p" a="1" b="true" n=" -12x" o="99999999999"/>)", XmlParseMode::Document);
    Res::CResParams params;
    // The name is stored as a field and also remains among the attributes, so Has("name") is true.
    params.Parse(document->first_child());
    EXPECT_EQ(params.name, "p");
    for (const char* key : {"name", "a", "b"})
        EXPECT_TRUE(params.Has(key)) << key;
    EXPECT_FALSE(params.Has("c"));
    EXPECT_EQ(params.Get("a"), "1");
    EXPECT_EQ(params.GetInt("a"), 1);
    // GetInt is lenient: "p" gives 0, " -12x" gives the number it starts with, and 99999999999
    // stops at the 32-bit maximum.
    EXPECT_EQ(params.GetInt("name"), 0);
    EXPECT_EQ(params.GetInt("n"), -12);
    EXPECT_EQ(params.GetInt("o"), 2147483647);
    EXPECT_TRUE(params.GetBool("b"));
    // "1" does not count as true, although "true" does.
    EXPECT_FALSE(params.GetBool("a"));
    const std::string notFound = "Attribute with name 'c' not found";
    // A missing key is a failure in all three getters and not a default value, so callers with
    // optional keys must ask Has first.
    EXPECT_EQ(FailureOf([&] { params.Get("c"); }), notFound);
    EXPECT_EQ(FailureOf([&] { params.GetInt("c"); }), notFound);
    EXPECT_EQ(FailureOf([&] { params.GetBool("c"); }), notFound);
}

TEST(ElementReaders, ReadOnlyWhatIsThere) {
    const auto document =
        ParseXmlText(R"(<e name="n" empty="" n="-7" bad="7x"/>)", XmlParseMode::Document);
    // The node is only a handle into the document, which therefore has to stay alive as long as e
    // is used.
    const pugi::xml_node e = document->first_child();
    std::string text = "kept";
    // An absent attribute leaves the target untouched, so a caller can put a default or an
    // inherited value there beforehand. An empty attribute counts as present and overwrites it.
    EXPECT_FALSE(Res::ReadAttribute(e, "absent", text));
    EXPECT_EQ(text, "kept");
    EXPECT_TRUE(Res::ReadAttribute(e, "empty", text));
    EXPECT_EQ(text, "");

    std::int32_t number = 5;
    EXPECT_FALSE(Res::ReadIntAttribute(e, "absent", number));
    EXPECT_EQ(number, 5);
    EXPECT_TRUE(Res::ReadIntAttribute(e, "n", number));
    EXPECT_EQ(number, -7);
    // Unlike GetInt of the params, this reader refuses text with anything after the number.
    EXPECT_EQ(FailureOf([&] { Res::ReadIntAttribute(e, "bad", number); }), "COM 0x80020005");

    // The braces make an empty node, which counts as NULL for these checks.
    EXPECT_TRUE(
        IsInternalCheck(FailureOf([] { Res::FindChildElement({}, "x"); }), "parent is NULL"));
    EXPECT_TRUE(
        IsInternalCheck(FailureOf([] { Res::CResPos().Parse({}, nullptr); }), "pNode is NULL"));
}
