/*
 * Checks how paths are looked up in a loaded skin document: which spellings reach the same node,
 * what a failed lookup reports, and what is left after an unload, a reload or a failed load. Tests
 * fill the fixture's provider through Load and compare failures as the text FailureOf returns,
 * where "" means success. The children of a node are read when a lookup first goes through it, so
 * the order of lookups and Unload within a test decides what can still be found.
 */
#include "skin/res/tests/ResFixture.h"

#include <sys/stat.h>

using Res::CResNode;
using Res::CResProvider;

namespace {

// One document serves several tests. The faulty groups (mixed, twins, dups, broken) can sit beside
// sound ones because their faults show only when a lookup enters them. In "broken" the good child
// comes before the bad one, so that a half-finished load would be noticed.
const char* const Skin = R"(<?xml version="1.0"?>
<!-- the windows of the client -->
<res-set name="root">
  <res-set name="login">
    <res name="form">
      <pos x="10" y="20" w="300" h="200"/>
      <res name="btn_login"><file src="login.png"/></res>
    </res>
    <res name="other"/>
  </res-set>
  <res-set name="mixed">
    <res name="a"/>
    <res-set name="b"/>
  </res-set>
  <res-set name="twins"><res/><res/></res-set>
  <res-set name="dups"><res name="a"/><!-- --><res name="a"/></res-set>
  <res-set name="broken">
    <res name="good"/>
    <res name="bad"><file name="f"/></res>
  </res-set>
  <res-set name="blanks"><res name="a "/></res-set>
  <res-set name="unvisited"><res name="leaf"/></res-set>
</res-set>)";

} // namespace

TEST_F(ResTest, EveryFormOfAPathFindsTheSameNode) {
    Load(Skin);
    const CResNode* form = provider.GetNode("/login/form");
    EXPECT_EQ(form->GetPathText(), "/root/login/form");
    // Both slashes separate, and empty parts are dropped: "\/login/\form\" comes down to login,
    // then form, just as "/login/form" does.
    for (const char* path :
         {"login/form", "/login/form/", "\\login\\form", "//login//form", "\\/login/\\form\\"})
        EXPECT_EQ(provider.GetNode(path), form) << path;

    // A path made of separators alone has no parts left and means the root itself, the same object
    // each time.
    EXPECT_EQ(&Node("/"), &Node("\\//"));
    EXPECT_EQ(Node("/").Name(), "root");
    EXPECT_EQ(Node("/").GetPathText(), "/root");
    EXPECT_EQ(Node("/login/form/btn_login").Parent(), form);
}

// The root's own name is not part of a lookup path, although GetPathText prints it: "/root/login"
// looks for a child "root" under the root and fails. Text from GetPathText therefore cannot be
// handed back to GetNode as it is. An empty path is a failure, while "/" is the root.
TEST_F(ResTest, ChildNamesCompareByteForByte) {
    Load(Skin);
    const struct {
        const char* path;
        const char* failure;
    } cases[] = {
        {"/Login", "Child node Login could not be found in /root"},
        {"/login/Form", "Child node Form could not be found in /root/login"},
        {"/login/form/btn_login/x",
         "Child node x could not be found in /root/login/form/btn_login"},
        {"/blanks/a", "Child node a could not be found in /root/blanks"},
        {"/root/login", "Child node root could not be found in /root"},
        {"", "The path is empty"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FailureOf([&] { provider.GetNode(c.path); }), c.failure) << c.path;
    // The blank at the end belongs to the name: "a " is found here, while "a" failed above.
    EXPECT_EQ(Node("/blanks/a ").Name(), "a ");
}

TEST_F(ResTest, LookupsNeedALoadedDocument) {
    const std::string notLoaded = "Resources are not loaded into the provider";
    CResProvider fresh;
    EXPECT_EQ(FailureOf([&] { fresh.GetNode("/"); }), notLoaded);
    // The fixture's provider already has its XML document but no file in it, while fresh has
    // neither; both give the same message.
    EXPECT_EQ(FailureOf([&] { provider.GetNode("/"); }), notLoaded);
    EXPECT_EQ(FailureOf([&] { provider.GetNode("/login"); }), notLoaded);
    // The check for a loaded document comes before the check of the path: the same "" gives "The
    // path is empty" once something is loaded.
    EXPECT_EQ(FailureOf([&] { provider.GetNode(""); }), notLoaded);
}

TEST_F(ResTest, ABadGroupFailsEachLookupThroughItAndOnlyThat) {
    Load(Skin); // loading reads the root alone
    const struct {
        const char* path;
        const char* failure;
    } cases[] = {
        {"/mixed/a", "The 'res' and 'res-set' are mixed in /root/mixed"},
        {"/twins/x", "Element with name '' is already exists in /root/twins"},
        {"/dups/a", "Element with name 'a' is already exists in /root/dups"},
        // Had the failed load kept its first child, the repeat would find
        // "good" twice instead.
        {"/broken/good", "Attribute 'src' could not be found in 'file' tag"},
    };
    // "/twins/x" reports the two unnamed children although it asks for x, because the group is
    // read and checked in full before the name is searched. Each lookup is made twice, since a
    // failure must not leave the group looking as if it were loaded.
    for (const auto& c : cases) {
        EXPECT_EQ(FailureOf([&] { provider.GetNode(c.path); }), c.failure) << c.path;
        EXPECT_EQ(FailureOf([&] { provider.GetNode(c.path); }), c.failure) << c.path << " again";
    }
    EXPECT_EQ(Node("/login/other").Name(), "other");
}

TEST_F(ResTest, RecordElementsOfAGroupAreItsRecordsNotChildren) {
    Load(R"(<res-set name="root">
      <res-set name="g">
        <pos x="1"/><style name="s"/><params name="p" k="v"/>
        <res name="a"/>
        <file src="x.png"/>
        text, <?pi?> and other elements are ignored <other/>
      </res-set>
    </res-set>)");
    const CResNode& group = Node("/g");
    // The leaf has no pos of its own, so the 1 can only come from the pos of the group.
    EXPECT_EQ(Node("/g/a").Positions().First().x, 1);
    EXPECT_EQ(group.Styles().First().name, "s");
    EXPECT_EQ(group.Params().First().Get("k"), "v");
    // The file element stands after the first child, so records and children may come in any order
    // within a group.
    EXPECT_EQ(group.Files().First().src, "x.png");
    for (const char* name : {"pos", "style", "params", "file", "other"})
        EXPECT_EQ(FailureOf([&] { provider.GetNode(std::string("/g/") + name); }),
                  std::string("Child node ") + name + " could not be found in /root/g");
}

TEST_F(ResTest, AnUnnamedRootStartsEveryPathTextWithTwoSlashes) {
    Load(R"(<res-set><res name="login"><res name="form"/></res></res-set>)");
    EXPECT_EQ(Node("/").GetPathText(), "/");
    // Each level adds a slash and its name. The unnamed root adds a slash and nothing, which gives
    // "/", and "/login" after that makes "//login".
    EXPECT_EQ(Node("login/form").GetPathText(), "//login/form");
    EXPECT_EQ(FailureOf([&] { provider.GetNode("/login/x"); }),
              "Child node x could not be found in //login");
}

TEST_F(ResTest, UnloadKeepsVisitedNodesAndFailsUnvisitedOnes) {
    Load(Skin);
    CResNode* button = provider.GetNode("/login/form/btn_login");
    provider.Unload();
    // A second Unload must do no harm.
    provider.Unload();

    EXPECT_EQ(provider.GetNode("login/form/btn_login"), button);
    EXPECT_EQ(button->Files().First().src, "login.png");
    EXPECT_EQ(Node("/login/other").Name(), "other"); // a sibling loaded with btn's parent
    // The children of "login" were read before the unload, so a missing name is still an ordinary
    // "not found" and needs no XML.
    EXPECT_EQ(FailureOf([&] { provider.GetNode("/login/x"); }),
              "Child node x could not be found in /root/login");
    // "unvisited" was built with its siblings; its own children were not.
    EXPECT_EQ(Node("/unvisited").Name(), "unvisited");
    // Both parents exist as nodes, but their children were never read, and reading them now needs
    // the XML element that Unload took away. This holds even for btn_login, which has no child
    // elements that are nodes.
    for (const char* path : {"/unvisited/leaf", "/login/form/btn_login/x"})
        EXPECT_TRUE(IsInternalCheck(FailureOf([&] { provider.GetNode(path); }), "m_pNode is NULL"))
            << path;
}

TEST_F(ResTest, AFileThatDoesNotLoadLeavesTheProviderUnloaded) {
    // A folder carrying the name of an XML file has to fail in the same way as a file that is
    // missing.
    mkdir((folder / "folder.xml").c_str(), 0700);
    const struct {
        const char* name;
        const char* text; // nullptr: no such file
    } cases[] = {
        {"missing.xml", nullptr},
        {"folder.xml", nullptr},
        {"empty.xml", ""},
        {"malformed.xml", "<res-set name=\"root\"><res></res-set>"},
        {"two-roots.xml", "<res-set/><res-set/>"},
        {"text-only.xml", "res-set"},
    };
    // The same provider goes through all the cases, so a failed load must also leave it fit for
    // the next attempt.
    for (const auto& c : cases) {
        const std::string path = c.text ? Write(c.name, c.text) : (folder / c.name).string();
        EXPECT_EQ(FailureOf([&] { provider.Load(path); }), "Error loading file:" + path) << c.name;
        EXPECT_EQ(FailureOf([&] { provider.GetNode("/"); }),
                  "Resources are not loaded into the provider");
    }
}

// These texts are well-formed, so the file itself loads and the failure comes from the search for
// the root. A "res-set" inside a comment does not count. An empty name fails, whereas a root with
// no name attribute is accepted.
TEST_F(ResTest, ADocumentWithoutAResSetRootFails) {
    EXPECT_EQ(FailureOf([&] { Load("<resources/>"); }), "Could not find root node");
    EXPECT_EQ(FailureOf([&] { Load("<!-- res-set --><res name=\"x\"/>"); }),
              "Could not find root node");
    EXPECT_EQ(FailureOf([&] { Load("<res-set name=\"\"/>"); }), "name attribute has empty value");
    EXPECT_EQ(FailureOf([&] { provider.GetNode("/"); }),
              "Resources are not loaded into the provider");
}

TEST_F(ResTest, TheDocumentIsMadeOnce) {
    EXPECT_EQ(FailureOf([&] { provider.Initialize(); }), "XML document is already initialized");
    Load(Skin);
    EXPECT_EQ(FailureOf([&] { provider.Initialize(); }), "XML document is already initialized");
    provider.Unload();
    // Unload gives the document up, so Initialize works again; the empty text means that it did
    // not fail.
    EXPECT_EQ(FailureOf([&] { provider.Initialize(); }), "");
}

TEST_F(ResTest, LoadingWithoutADocumentFailsCleanly) {
    CResProvider fresh;
    // The file is a good one, so the failure can only come from the absent document.
    const std::string path = Write("res.xml", Skin);
    EXPECT_EQ(FailureOf([&] { fresh.Load(path); }), "XML document is not initialized");
    EXPECT_EQ(FailureOf([&] { fresh.LoadRoot(); }), "XML document is not initialized");
    // Unload removes the document together with its content, so a provider needs Initialize again
    // before its next Load.
    provider.Unload();
    EXPECT_EQ(FailureOf([&] { provider.Load(path); }), "XML document is not initialized");
}

TEST_F(ResTest, NodesOfAnEarlierLoadOutliveALaterOne) {
    Load(Skin);
    // A plain pointer into the first tree is kept across the second load, so the provider must not
    // destroy nodes it has already handed out.
    CResNode* form = provider.GetNode("/login/form");
    Load(R"(<res-set name="second"><res name="login"/></res-set>)");
    EXPECT_EQ(Node("/").Name(), "second");
    EXPECT_EQ(form->GetPathText(), "/root/login/form");
    EXPECT_EQ(form->Positions().First().w, 300);

    // A load that fails keeps what was there.
    EXPECT_EQ(FailureOf([&] { Load("<other/>"); }), "Could not find root node");
    // This is the first lookup of "login" in the second document, so the failed load must not have
    // cut the root off from its children.
    EXPECT_EQ(Node("/login").GetPathText(), "/second/login");
}

TEST_F(ResTest, FileNamesResolveAgainstTheFolderOfResXml) {
    Load(Skin);
    // ResolvePath answers with an absolute path, so the expected folder is made absolute too.
    const std::string base = std::filesystem::absolute(folder).string();
    EXPECT_EQ(provider.ResolvePath("img/a.png"), base + "/img/a.png");
    EXPECT_EQ(provider.ResolvePath("img\\buttons\\a.png"), base + "/img/buttons/a.png");
    EXPECT_EQ(provider.ResolvePath("/usr/share/a.png"), "/usr/share/a.png");
    // An empty name stays empty and does not turn into the folder itself.
    EXPECT_EQ(provider.ResolvePath(""), "");

    CResProvider fresh; // nothing loaded: the name as it stands
    // Backslashes become slashes even when there is no folder to put in front.
    EXPECT_EQ(fresh.ResolvePath("img\\a.png"), "img/a.png");
}
