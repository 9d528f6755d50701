// Loading "Resources.xml": its folders, skins, sounds, text lists and options.
#include "SkinTestSupport.h"
#include "platform/core/ShellHelpers.h"

#include <QDir>
#include <gtest/gtest.h>

namespace {

using Node = CSkinResources::Node;

// Raw string, so the backslash after "icons" is a literal character. That path keeps its own
// ending, while "img", "snd" and "txt" gain a "/" when read. The entry of type "other" is there to
// show that an unknown type does not fail the load.
const std::string Resources = R"(
  <resources path="res">
    <resource type="img" path="img"/>
    <resource type="icon" path="icons\"/>
    <resource type="other" path="x"/>
    <resource type="sound" path="snd"/>
    <resource type="text" path="txt"/>
  </resources>)";

// One sound in the general list and one under <actions>. Together with Resources this is enough
// for a load to succeed; without the <actions> node it fails.
const std::string Sounds = R"(
  <sounds>
    <sound type="movecard" sound="card.wav"/>
  <actions><sound type="fold" sound="fold.wav"/></actions></sounds>)";

// The declaration and the comment come before <skinfile>, so the root has to be found as the first
// element and not as the first node.
std::string Document(const std::string& body) {
    return "<?xml version='1.0'?><!-- skin --><skinfile>" + body + "</skinfile>";
}

// Fixture with a fresh folder and an unloaded skin object for each test, so nothing carries over
// from one test to the next.
class SkinLoad : public ::testing::Test {
protected:
    // Writes the document and loads it from the folder.
    std::string Load(const std::string& body) {
        // The file is replaced on each call, but a skin that is already loaded does not read it
        // again. A test that loads twice must call Release() in between to see the new content.
        m_folder.Write("Resources.xml", Document(body));
        return Outcome([&] { m_skin.Load(m_folder.Path()); });
    }
    // The expected text for a failure in this fixture's own file. An empty detail leaves the
    // detail line out altogether.
    std::string Error(const std::string& detail) const {
        return ReadError(m_folder.SkinFile(), detail);
    }
    // Path() already ends in "/", so the relative part is appended without a separator.
    std::string In(const std::string& path) const { return m_folder.Path() + path; }

    CSkinFolder m_folder;
    CSkinResources m_skin;
};

// The skin with the empty name is passed over, and the first one with a name, "blue", becomes
// current although "red" follows it.
TEST_F(SkinLoad, ReadsFoldersTheCurrentSkinAndItsFolders) {
    ASSERT_EQ(Load(R"(<skins><skin name=""/><skin name="blue">
                        <resource type="img" path="b"/><resource type="icon" path="bi\"/>
                        <resource type="sound" path="bs"/><resource type="text" path="bt"/>
                      </skin><skin name="red"><resource type="img" path="r"/></skin></skins>)" +
                   Resources + Sounds),
              "nothing");
    const CSkinFolders& common = m_skin.GetFolders();
    EXPECT_EQ(common.image, In("res/img/"));
    EXPECT_EQ(common.icon, In("res/icons\\"));
    EXPECT_EQ(common.sound, In("res/snd/"));
    EXPECT_EQ(common.text, In("res/txt/"));
    EXPECT_EQ(m_skin.GetCurrentSkinName(), "blue");
    EXPECT_STREQ(m_skin.GetCurrentSkin().attribute("name").value(), "blue");
    EXPECT_STREQ(m_skin.GetRoot().name(), "skinfile");
    // The skin's own folders stay relative, "b/" and not "res/img/b/". They are joined to the
    // common folders only when a screen's folder is asked for.
    const CSkinFolders& skin = m_skin.GetSkinFolders();
    EXPECT_EQ(skin.image, "b/");
    EXPECT_EQ(skin.icon, "bi\\");
    EXPECT_EQ(skin.sound, "bs/");
    EXPECT_EQ(skin.text, "bt/");
}

// Each <resources> node adds its path to the base left by the one before: "res/" and then "more"
// give "res/more/". The image entry in the second node replaces the first, while the icon folder
// keeps the value it got under the shorter base.
TEST_F(SkinLoad, TwoResourcesExtendTheBaseTwice) {
    ASSERT_EQ(Load(Resources + R"(<resources path="more"><resource type="img" path="i"/>
                                  </resources>)" +
                   Sounds),
              "nothing");
    EXPECT_EQ(m_skin.GetFolders().image, In("res/more/i/"));
    EXPECT_EQ(m_skin.GetFolders().icon, In("res/icons\\"));
}

// <sounds> stands before <resources> here, so the order of the sections does not matter. A missing
// current skin is a valid state, shown by a null node and an empty name.
TEST_F(SkinLoad, NoNamedSkinStillLoads) {
    ASSERT_EQ(Load(Sounds + Resources + R"(<skins><skin name=""/></skins>)"), "nothing");
    EXPECT_TRUE(m_skin.IsLoaded());
    EXPECT_FALSE(m_skin.GetCurrentSkin());
    EXPECT_EQ(m_skin.GetCurrentSkinName(), "");
}

// Covers the named entities and both number forms: &#66; is decimal for "B" and &#x43; is
// hexadecimal for "C".
TEST_F(SkinLoad, PredefinedEntitiesAndCharacterReferencesAreRead) {
    ASSERT_EQ(Load(Resources + Sounds + R"(<skins><skin name="a&lt;&amp;&#66;&#x43;"/></skins>)"),
              "nothing");
    EXPECT_EQ(m_skin.GetCurrentSkinName(), "a<&BC");
}

// A skin entry without a type or a path ends the reading quietly. Folders read before it stay and
// later ones are left empty, so in the second case "a/" is kept and the icon is never reached. Two
// entries of one type are allowed, and the last one wins.
TEST_F(SkinLoad, SkinFoldersStopAtABrokenEntry) {
    const struct {
        const char* entries;
        const char* image;
        const char* icon;
    } cases[] = {
        {R"(<resource type="img"/><resource type="icon" path="i"/>)", "", ""},
        {R"(<resource type="img" path="a"/><resource path="x"/><resource type="icon" path="i"/>)",
         "a/", ""},
        {R"(<resource type="img" path="a"/><resource type="img" path="b"/>)", "b/", ""},
    };
    for (const auto& c : cases) {
        // Without this the second case would still see the first skin, as a loaded object ignores
        // the new file. On the first pass it runs on an object that was never loaded.
        m_skin.Release();
        ASSERT_EQ(
            Load(Resources + Sounds + "<skins><skin name='s'>" + c.entries + "</skin></skins>"),
            "nothing");
        EXPECT_EQ(m_skin.GetSkinFolders().image, c.image) << c.entries;
        EXPECT_EQ(m_skin.GetSkinFolders().icon, c.icon) << c.entries;
    }
}

// Covers the two kinds of load failure: a required node that is not there, and a required
// attribute that is not there. The second case has a <resources> node but only an image folder,
// and an incomplete set of folders is reported as if the node were missing.
TEST_F(SkinLoad, FailuresNameTheFileReadAndLeaveNothingLoaded) {
    const struct {
        std::string body;
        std::string detail;
    } cases[] = {
        {Sounds, "Node <resources> not found."},
        {R"(<resources path="r"><resource type="img" path="i"/></resources>)" + Sounds,
         "Node <resources> not found."},
        {R"(<resources><resource type="img" path="i"/></resources>)" + Sounds, "Invalid pointer"},
        {R"(<resources path="r"><resource type="img"/></resources>)" + Sounds, "Invalid pointer"},
        {Resources, "Node <sounds> not found."},
        {Resources + "<sounds/>", "Node <actions> not found."},
        {Resources + "<sounds><sound sound='a.wav'/><actions/></sounds>", "Invalid pointer"},
        {Resources + "<sounds><sound type='away'/><actions/></sounds>", "Invalid pointer"},
        {Resources + Sounds + "<skins><skin/></skins>", "Invalid pointer"},
    };
    // No Release() is needed between the cases, because a failed load leaves the object unloaded.
    // If one did stay loaded, the next Load() would return "nothing" and the comparison would
    // fail.
    for (const auto& c : cases) {
        EXPECT_EQ(Load(c.body), Error(c.detail)) << c.body;
        EXPECT_FALSE(m_skin.IsLoaded());
        EXPECT_FALSE(m_skin.GetRoot());
        EXPECT_TRUE(m_skin.GetSounds().empty());
    }
}

// Parse failures carry no detail line, and neither does a file that does not exist.
TEST_F(SkinLoad, AFileThatDoesNotParseIsTheLoadError) {
    // Nothing has been written yet, so this first call meets a missing file.
    EXPECT_EQ(Outcome([&] { m_skin.Load(m_folder.Path()); }), Error(""));
    // In order: no content, crossed tags, an attribute given twice, two root elements, and text
    // before the root.
    const char* broken[] = {"", "<a><b></a>", "<a x='1' x='2'/>", "<a/><b/>", "text<a/>"};
    for (const char* text : broken) {
        m_folder.Write("Resources.xml", text);
        EXPECT_EQ(Outcome([&] { m_skin.Load(m_folder.Path()); }), Error("")) << text;
        EXPECT_FALSE(m_skin.IsLoaded());
    }
}

// With an empty folder name, an empty base and an empty image path, the image folder comes out as
// an empty string, which counts as not set. That is why this load fails while the same <resources>
// node loads in the next test, where the folder has a name.
TEST_F(SkinLoad, AnEmptyFolderReadsTheCurrentFolder) {
    const QString previous = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(QString::fromStdString(m_folder.Path())));
    m_folder.Write("Resources.xml", Document(R"(<resources path=""><resource type="img" path=""/>
                               <resource type="icon" path="i"/><resource type="sound" path="s"/>
                               <resource type="text" path="t"/></resources>)" +
                                             Sounds));
    // The result is stored first so that the working directory, which the whole process shares, is
    // restored before anything is checked.
    const std::string outcome = Outcome([&] { m_skin.Load(""); });
    QDir::setCurrent(previous);
    // The error names the file by its real absolute path. The temporary folder may be reached
    // through a symbolic link, so its path has to be resolved before the two can match.
    const std::string real =
        QDir(QString::fromStdString(m_folder.Path())).canonicalPath().toStdString();
    EXPECT_EQ(outcome, ReadError(real + "/Resources.xml", "Node <resources> not found."));
}

TEST_F(SkinLoad, AnEmptyImagePathUnderANamedFolderIsTheFolderItself) {
    ASSERT_EQ(Load(R"(<resources path=""><resource type="img" path=""/>
                      <resource type="icon" path="i"/><resource type="sound" path="s"/>
                      <resource type="text" path="t"/></resources>)" +
                   Sounds),
              "nothing");
    EXPECT_EQ(m_skin.GetFolders().image, m_folder.Path());
}

// A second load while loaded succeeds without touching the file. The body used has no <resources>
// node, so actually reading it would give an error, as the last line of the test shows after
// Release().
TEST_F(SkinLoad, LoadsOnceUntilReleased) {
    ASSERT_EQ(Load(Resources + Sounds), "nothing");
    const Node root = m_skin.GetRoot();
    EXPECT_EQ(Load(Sounds), "nothing");
    // The same node handle proves that the document in memory was not replaced.
    EXPECT_EQ(m_skin.GetRoot(), root);
    m_skin.Release();
    EXPECT_FALSE(m_skin.IsLoaded());
    EXPECT_FALSE(m_skin.GetRoot());
    EXPECT_TRUE(m_skin.GetSounds().empty());
    // Release() drops the document and the sound map, but the folder paths keep their last values.
    EXPECT_EQ(m_skin.GetFolders().image, In("res/img/"));
    EXPECT_EQ(Load(Sounds), Error("Node <resources> not found."));
}

// Each list accepts only its own types, matched by exact case: "fold" is skipped in the outer
// list, "movecard" is skipped under <actions>, and "Away" and "Fold" match nothing. A repeated
// type keeps the last file, hence w2.wav for id 7. "sitout" loads without error but gets no entry
// in the map.
TEST_F(SkinLoad, SoundMapTakesEachListsOwnTypesAndFolders) {
    ASSERT_EQ(Load(Resources + R"(
      <sounds>
        <resource type="sound" path="table\"/>
        <sound type="movecard" sound="a.wav"/><sound type="fold" sound="skipped.wav"/>
        <sound type="Away" sound="skipped.wav"/><sound type="unknown" sound="x.wav"/>
        <!-- <sound type="error" sound="comment.wav"/> -->
        <sound type="tablewarning2" sound="w1.wav"/><sound type="tablewarning2" sound="w2.wav"/>
        <actions>
          <resource type="sound" path="act"/>
          <sound type="fold" sound="f.wav"/><sound type="Fold" sound="skipped.wav"/>
          <sound type="movecard" sound="skipped.wav"/><sound type="sitout" sound="s.wav"/>
          <sound type="wait-bb" sound="wbb.wav"/><sound type="hide" sound="h.wav"/>
        </actions>
      </sounds>)"),
              "nothing");
    // The folders nest: "res/snd/" is extended by "table\" for the outer list, and that by "act/"
    // for the actions.
    const std::map<int, std::string> expected{
        {1, In("res/snd/table\\a.wav")},      {7, In("res/snd/table\\w2.wav")},
        {9, In("res/snd/table\\act/f.wav")},  {22, In("res/snd/table\\act/wbb.wav")},
        {23, In("res/snd/table\\act/h.wav")},
    };
    EXPECT_EQ(m_skin.GetSounds(), expected);
    // The folder entries inside <sounds> apply only while the map is built; the common sound
    // folder is unchanged.
    EXPECT_EQ(m_skin.GetFolders().sound, In("res/snd/"));
}

// Each sound file is named after its type, so a wrong id shows up as a wrong path in the map.
TEST_F(SkinLoad, EverySoundTypeHasItsId) {
    const char* list[] = {"movecard",       "movemoney",     "away",         "error",
                          "congratulation", "tablewarning1", "tablewarning2"};
    const char* actions[] = {"fold", "check", "call", "ante", "bringin", "smallblind", "bigblind",
                             "bet",  "raise", "show", "muck", "wait",    "wait-bb",    "hide"};
    std::string body = Resources + "<sounds>";
    // The array order is the id order, with "movecard" as id 1 and "tablewarning2" as id 7.
    for (const char* type : list)
        body += std::string("<sound type='") + type + "' sound='" + type + "'/>";
    body += "<actions>";
    for (const char* type : actions)
        body += std::string("<sound type='") + type + "' sound='" + type + "'/>";
    ASSERT_EQ(Load(body + "</actions></sounds>"), "nothing");
    std::map<int, std::string> expected;
    for (int id = 1; id <= 7; ++id)
        expected[id] = In("res/snd/") + list[id - 1];
    // Action ids run from 9 to 23 with no entry for 21, and 8 is unused as well. Ids above the gap
    // step back one more place in the array: id 20 gives index 11, "wait", and id 22 gives 22 - 9
    // - 1 = 12, "wait-bb".
    for (int id = 9; id <= 23; ++id)
        if (id != 21)
            expected[id] = In("res/snd/") + actions[id - 9 - (id > 21)];
    EXPECT_EQ(m_skin.GetSounds(), expected);
}

// Loads a skin that names text lists whose files do not exist yet. The load still succeeds,
// because a list is opened only when it is asked for, so each test writes the files it needs
// afterwards.
class SkinTextLists : public SkinLoad {
protected:
    void SetUp() override {
        // "COUNTRIES" is listed twice on purpose: the first entry is the one used, unlike sounds
        // and folders, where the last one wins.
        ASSERT_EQ(Load(Resources + Sounds + R"(
          <texts>
            <resource type="text" path="lists\"/>
            <text type="states" main="CA" text="us\states.txt"/>
            <text type="COUNTRIES" text="countries.txt"/>
            <text type="COUNTRIES" main="no" text="second.txt"/>
          </texts>)"),
                  "nothing");
    }
};

TEST_F(SkinTextLists, KindsMatchInAnyCaseAndMainIsOptional) {
    // The skin writes these paths with backslashes, "lists\" and "us\states.txt", yet they must
    // reach files in real sub-folders on this platform too.
    m_folder.Write("res/txt/lists/us/states.txt", "Alabama\r\nAlaska\r\n");
    m_folder.Write("res/txt/lists/countries.txt", "Canada\nFrance");
    std::string main = "old";
    EXPECT_EQ(m_skin.LoadTextList(CSkinResources::TextStates, main),
              (std::vector<std::string>{"Alabama", "Alaska"}));
    EXPECT_EQ(main, "CA");
    EXPECT_EQ(m_skin.LoadTextList(CSkinResources::TextCountries, main),
              (std::vector<std::string>{"Canada", "France"}));
    // The entry has no main attribute, so the "CA" left by the previous call is cleared and not
    // kept.
    EXPECT_EQ(main, "");
    // A kind with no entry of its own gives an empty list and no error.
    EXPECT_TRUE(m_skin.LoadTextList(3, main).empty());
}

// The message is the file's own, naming the list and the system's reason, without the advice about
// the skin file's format. The main value has already been cleared by the time the read fails.
TEST_F(SkinTextLists, AFileThatDoesNotReadKeepsItsOwnError) {
    std::string main = "old";
    const std::string path = In("res/txt/lists/countries.txt");
    EXPECT_EQ(Outcome([&] { m_skin.LoadTextList(CSkinResources::TextCountries, main); }),
              "Error reading " + path + ".\nNo such file or directory");
    EXPECT_EQ(main, "");
}

// Entries are searched in order, so a broken one matters only if the search gets that far.
// "STATES" is found before the entry without a type, while the search for countries runs into it
// and fails.
TEST_F(SkinLoad, TextListLookupFailures) {
    ASSERT_EQ(Load(Resources + Sounds + R"(<texts><resource type="text"/>
                                             <text type="STATES" text="s.txt"/>
                                             <text main="x" text="c.txt"/></texts>)"),
              "nothing");
    m_folder.Write("res/txt/s.txt", "Ohio");
    std::string main;
    // The broken folder entry leaves the common text folder.
    EXPECT_EQ(m_skin.LoadTextList(CSkinResources::TextStates, main),
              std::vector<std::string>{"Ohio"});
    EXPECT_EQ(Outcome([&] { m_skin.LoadTextList(CSkinResources::TextCountries, main); }),
              Error("Invalid pointer"));
    m_skin.Release();
    ASSERT_EQ(Load(Resources + Sounds), "nothing");
    EXPECT_EQ(Outcome([&] { m_skin.LoadTextList(CSkinResources::TextStates, main); }),
              Error("Node <texts> not found."));
}

// Blank lines are dropped, and a carriage return counts as part of a line end only right before
// the line feed, so "a\rb" stays one line. The support class writes in binary, which keeps these
// bytes as given.
TEST(SkinTextFile, LinesLoseOnlyTheirLineEnds) {
    CSkinFolder folder;
    using Lines = std::vector<std::string>;
    const struct {
        const char* bytes;
        Lines lines;
    } cases[] = {
        {"Canada\r\nChile", {"Canada", "Chile"}},
        {"Canada\r\nChile\r\n", {"Canada", "Chile"}},
        {"Canada\nChile\n", {"Canada", "Chile"}},
        {"Canada\nChile", {"Canada", "Chile"}},
        {"\r\n\nCanada\r\n\r\n\nChile\n\n", {"Canada", "Chile"}},
        {"One line", {"One line"}},
        {"\n", {}},
        {"a\rb\r\n", {"a\rb"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CSkinResources::ReadTextFile(folder.Write("list.txt", c.bytes)), c.lines)
            << c.bytes;
    // A file of zero bytes is an error, unlike the file holding a single "\n" above, which gives
    // an empty list.
    const std::string empty = folder.Write("empty.txt", "");
    EXPECT_EQ(Outcome([&] { CSkinResources::ReadTextFile(empty); }),
              "Error reading " + empty + ".\nThe file is empty.");
    EXPECT_EQ(Outcome([&] { CSkinResources::ReadTextFile(folder.Path()); }),
              "Error reading " + folder.Path() + ".\nIs a directory");
    EXPECT_EQ(Outcome([&] { CSkinResources::ReadTextFile(folder.Path() + "none"); }),
              "Error reading " + folder.Path() + "none.\nNo such file or directory");
}

// Options are looked up on demand, so a skin without <options> loads and fails only at the first
// question. The group is an element name matched by exact case. The last two failures tell an
// option that is missing from one that has no value.
TEST_F(SkinLoad, SkinOptions) {
    ASSERT_EQ(Load(Resources + Sounds + R"(<options><appearance>
                <option name="HandOverButtons" value="True"/><option name="NoValue"/>
              </appearance><other/></options>)"),
              "nothing");
    EXPECT_EQ(m_skin.ReadSkinOption("appearance", "HandOverButtons"), "True");
    const struct {
        const char* group;
        const char* name;
        std::string detail;
    } failures[] = {
        {"Appearance", "HandOverButtons", "Node <Appearance> not found."},
        {"other", "HandOverButtons", "Node <option name=\"HandOverButtons\"> not found."},
        {"appearance", "NoValue", "Invalid pointer"},
    };
    for (const auto& c : failures)
        EXPECT_EQ(Outcome([&] { m_skin.ReadSkinOption(c.group, c.name); }), Error(c.detail));
    m_skin.Release();
    ASSERT_EQ(Load(Resources + Sounds), "nothing");
    EXPECT_EQ(Outcome([&] { m_skin.ReadSkinOption("appearance", "HandOverButtons"); }),
              Error("Node <options> not found."));
}

// The result is the common folder, the skin's and the screen's joined: "res/img/" + "skin1/" +
// "lobby/". A screen entry with another spelling of the type or without a path adds nothing, and
// so does a null screen node.
TEST_F(SkinLoad, ScreenImageFolderAddsTheScreensOwnEntry) {
    ASSERT_EQ(Load(Resources + Sounds + R"(<skins><skin name="s">
                <resource type="img" path="skin1"/>
                <lobbyscreen><resource type="img" path="lobby"/></lobbyscreen>
                <cashierscreen><resource type="IMG" path="x"/></cashierscreen>
                <aboutscreen><resource type="img"/></aboutscreen></skin></skins>)"),
              "nothing");
    const Node skin = m_skin.GetCurrentSkin();
    EXPECT_EQ(m_skin.GetScreenImageFolder(skin.child("lobbyscreen")), In("res/img/skin1/lobby/"));
    EXPECT_EQ(m_skin.GetScreenImageFolder(skin.child("cashierscreen")), In("res/img/skin1/"));
    EXPECT_EQ(m_skin.GetScreenImageFolder(skin.child("aboutscreen")), In("res/img/skin1/"));
    EXPECT_EQ(m_skin.GetScreenImageFolder(Node()), In("res/img/skin1/"));
}

// Holds only as long as no test in this program loads the global object. The file path is known
// before any load.
TEST(SkinManager, TheGlobalStartsEmptyAndNamesTheProgramFolder) {
    EXPECT_FALSE(TheSkinResources.IsLoaded());
    EXPECT_FALSE(TheSkinResources.GetRoot());
    EXPECT_TRUE(TheSkinResources.GetSounds().empty());
    EXPECT_EQ(TheSkinResources.GetSkinFile(), Platform::GetProgramDirectory() + "Resources.xml");
}

} // namespace
