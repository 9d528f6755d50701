/*
 * Checks what nodes hold after parsing: defaults, inheritance, name lookup, failures and text
 * content. The tests load a document through the fixture and read records from the nodes it
 * returns. Three of them share one tree, whose branches serve different tests. Styles and boxes
 * are compared as single strings, so one expectation covers every field.
 */
#include "skin/res/tests/ResFixture.h"

using Res::CResNode;

namespace {

// Each bad record sits on a node "x" two levels below the root. Children are built all at once, so
// a bad record directly on a child of the root would fail every lookup below the root, not just
// its own case.
const char* const Tree = R"(<res-set name="root" type="skin">
  <style name="big" font-name="Verdana" font-size="14" color="#FF0000"/>
  <pos x="5" y="6" w="7" h="8"/>
  <path src="img"/>
  <res-set name="group">
    <file src="group.png"/>
    <params name="p" k="v"/>
    <text>words</text>
    <def name="d" text="t" index="3"/>
    <res name="leaf"/>
  </res-set>
  <res-set name="records"><res name="x"><style name="a"/><style name="b"/><style name="a"/></res></res-set>
  <res-set name="unnamed"><res name="x"><file src="x"/><file src="y"/></res></res-set>
  <res-set name="emptyname"><res name="x"><pos name=""/></res></res-set>
  <res-set name="nopath"><res name="x"><path name="p"/></res></res-set>
  <res-set name="content">
    <text name="t" align="center">Hello <b>big</b><!-- not this --> <![CDATA[<world>]]><?pi no?></text>
  </res-set>
</res-set>)";

// The colour is printed in decimal, so pure red shows as 255.
std::string Style(const Res::CResStyle& s) {
    return s.name + "|" + s.fontName + "|" + std::to_string(s.fontSize) + "|" + s.fontWeight + "|" +
           s.fontStyle + "|" + std::to_string(s.color);
}

std::string Box(const Res::CResPos& p) {
    return p.name + "|" + std::to_string(p.x) + "," + std::to_string(p.y) + "," +
           std::to_string(p.w) + "," + std::to_string(p.h) + "|" + std::to_string(p.align) + "," +
           std::to_string(p.valign);
}

} // namespace

TEST_F(ResTest, TheRootWithoutRecordsHasOneDefaultOfEachKind) {
    Load(R"(<res-set name="root"/>)");
    // "/" also shows that the root is reachable without naming it.
    const CResNode& root = Node("/");
    EXPECT_EQ(Style(root.Styles().First()), "|Arial|10|normal|normal|0");
    EXPECT_EQ(Box(root.Positions().First()), "|0,0,0,0|0,0");
    EXPECT_EQ(root.Files().First().src, "");
    EXPECT_TRUE(root.Params().First().values.empty());
    EXPECT_EQ(root.Texts().First().text, "");
    EXPECT_EQ(root.Defs().First().index, 0);
    EXPECT_EQ(root.Path().src, "");
    EXPECT_EQ(root.Type(), "");
}

TEST_F(ResTest, StylesBoxesAndPathAreInheritedTheRestIsNot) {
    Load(Tree);
    const CResNode& root = Node("/");
    const CResNode& group = Node("/group");
    const CResNode& leaf = Node("/group/leaf");
    EXPECT_EQ(root.Type(), "skin");
    EXPECT_EQ(root.Path().src, "img");

    for (const CResNode* node : {&group, &leaf}) {
        // The inherited style keeps its name "big" as well as its font; "#FF0000" appears as 255
        // because red is in the low byte.
        EXPECT_EQ(Style(node->Styles().First()), "big|Verdana|14|normal|normal|255");
        // The box is still at 5,6 two levels down, which shows that inheriting copies it. Adding
        // the parent's offset at each level would move the leaf to 15,18.
        EXPECT_EQ(Box(node->Positions().First()), "|5,6,7,8|0,0");
        EXPECT_EQ(node->Path().src, "img");
        // The single record is the inherited one, since neither node declares a style.
        EXPECT_EQ(node->Styles().Records().size(), 1u);
    }
    // The file is joined to the root's "img", as the group declares no path.
    EXPECT_EQ(group.Files().First().src, "img/group.png");
    EXPECT_EQ(group.Params().First().Get("k"), "v");
    EXPECT_EQ(group.Texts().First().text, "words");
    EXPECT_EQ(group.Defs().First().text, "t");
    EXPECT_EQ(group.Defs().First().index, 3);

    // The leaf gets an empty file record, not the group's "img/group.png".
    EXPECT_EQ(leaf.Files().First().src, "");
    EXPECT_TRUE(leaf.Params().First().values.empty());
    EXPECT_EQ(leaf.Texts().First().text, "");
    EXPECT_EQ(leaf.Defs().First().name, "");
}

TEST_F(ResTest, ABadRecordFailsItsNode) {
    // One load serves all cases, because each failure is confined to its own branch.
    Load(Tree);
    const struct {
        const char* path;
        const char* failure;
    } cases[] = {
        {"/records/x", "Element with name 'a' is already exists in collection"},
        {"/unnamed/x", "Element with name '' is already exists in collection"},
        {"/emptyname/x", "name attribute has empty value"},
        {"/nopath/x", "Attribute 'src' could not be found in 'path' tag"},
    };
    // The path is printed with a failed expectation to show which case it was.
    for (const auto& c : cases)
        EXPECT_EQ(FailureOf([&] { provider.GetNode(c.path); }), c.failure) << c.path;
}

TEST_F(ResTest, CollectionsFindRecordsByExactName) {
    // The second style and the second file carry names, so finding them shows that lookup goes
    // beyond the first record.
    Load(R"(<res-set name="root">
      <style name="plain"/><style name="hover" color="#0000FF"/>
      <file src="a.png"/><file name="Hover" src="b.png"/>
    </res-set>)");
    const CResNode& root = Node("/");
    EXPECT_EQ(root.Styles().First().name, "plain");
    // Blue lies in the high byte of the three, so "#0000FF" reads back as 0xFF0000.
    EXPECT_EQ(root.Styles().Find("hover").color, 0xFF0000u);
    // A record without a name is stored under the empty one and can be found by it.
    EXPECT_TRUE(root.Files().Contains(""));
    EXPECT_TRUE(root.Files().Contains("Hover"));
    EXPECT_FALSE(root.Files().Contains("hover"));
    EXPECT_EQ(root.Files().Find("Hover").src, "b.png");
    EXPECT_EQ(FailureOf([&] { root.Files().Find("hover"); }),
              "Node with name 'hover' could not be found in the collection");
    // Uses a bare collection, because a parsed node's collections are not empty.
    EXPECT_EQ(FailureOf([&] { Res::CResCollection<Res::CResFile>().First(); }), "Not Loaded");
}

TEST_F(ResTest, ATextIsAllTheTextInsideItsElement) {
    Load(Tree);
    const Res::CResText& text = Node("/content").Texts().First();
    EXPECT_EQ(text.name, "t");
    EXPECT_EQ(text.align, 1);
    // The text of the nested element and the CDATA section is included, while the comment and the
    // processing instruction are not. The blank after "Hello" is kept, but the one standing alone
    // between the comment and the CDATA section does not appear.
    EXPECT_EQ(text.text, "Hello big<world>");
}
