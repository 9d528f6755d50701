// Reading a control's entry of "Resources.xml" into its description, and the
// list view's and status bar's extra entries.
#include "skin/graphic/ControlSkinReader.h"

#include "GraphicFixture.h"
#include "skin/CashierGraphics.h"
#include "skin/DialogGraphics.h"
#include "skin/LobbyGraphics.h"
#include "skin/ToursLobbyGraphics.h"
#include "skin/graphic/GraphicControl.h"
#include "skin/graphic/GraphicListViewControl.h"
#include "skin/graphic/GraphicStatusBarControl.h"
#include "skin/tests/SkinFiles.h"
#include "skin/tests/SkinTestSupport.h"

#include <gtest/gtest.h>

using namespace GraphicTest;

namespace {

// A skin "blue" with image folder s1 and icon folder s1i; its lobby screen
// has image folder lobby and icon folder li, its `controls` c and ci.
std::string LobbyDocument(const std::string& controls,
                          const std::string& defaults = R"(fontname="DejaVu Sans" fontsize="9"
                              fontweight="bold" fontstyle="")") {
    // The defaults become attributes of the controls tag itself, while the entries become its
    // children after the two folder entries. The screens therefore see the folder chain s1, lobby,
    // c for images and s1i, li, ci for icons.
    return "<skinfile>" + MinimalResources + R"(<skins><skin name="blue">
      <resource type="img" path="s1"/><resource type="icon" path="s1i"/>
      <lobbyscreen><resource type="img" path="lobby"/><resource type="icon" path="li"/>
        <controls )" +
           defaults + R"(><resource type="img" path="c"/><resource type="icon" path="ci"/>)" +
           controls + "</controls></lobbyscreen></skin></skins></skinfile>";
}

// A skin folder with its Resources.xml, and the skin read from it.
class ControlSkinReader : public testing::Test {
protected:
    std::string Folder() const { return m_folder.Path(); }
    std::string Put(const std::string& name, const std::string& bytes) const {
        return m_folder.Write(name, bytes);
    }
    // The document has to be on disk before Load reads the folder. Release comes first so that one
    // test can load several documents in turn.
    void Load(const std::string& document) {
        Put("Resources.xml", document);
        m_skin.Release();
        m_skin.Load(Folder());
    }
    std::string Error(const std::string& detail) const {
        return ReadError(m_folder.SkinFile(), detail);
    }
    // The flag chooses where the screen is looked up: true under the current skin, false directly
    // under the document element.
    void Read(const std::string& element, CGraphicControl& control, bool inSkin = true) {
        ReadControlSkin(m_skin, "lobbyscreen", inSkin, element, control, &m_owner);
    }
    // The folder of the lobby's control pictures.
    std::string Pictures() const { return Folder() + "img/s1/lobby/c/"; }

    // Members are destroyed in reverse order, so the folder outlives the skin that was read from
    // it.
    CSkinFolder m_folder;
    CSkinResources m_skin;
    OwnerWindow m_owner;
};

// The picture names in the element are bare; the folders of skin, screen and controls are put in
// front, which gives img/s1/lobby/c/n.png. The disabled picture has no attribute here and must
// stay unloaded.
TEST_F(ControlSkinReader, ReadsEveryFieldOfTheElement) {
    const std::string normal = Put("img/s1/lobby/c/n.png", PngBytes(20, 10, Qt::red));
    const std::string hot = Put("img/s1/lobby/c/h.png", PngBytes(20, 10, Qt::green));
    Load(LobbyDocument(R"(<btn X="5" Y="6" W="40" H="30" tag="7" hoffset="2" voffset="3"
        text="One" text2="Two" text3="Three" text4="Four" align="left" valign="BOTTOM"
        textcolor="#FF0000" textcolor2="#00FF00" textcolor3="#0000FF" fontsize="11"
        img="n.png" imghot="h.png"/>)"));
    CGraphicControl control;
    Read("btn", control);
    EXPECT_EQ(control.GetOwner(), &m_owner);
    // The qualified calls ask the rectangle for its size, 40 by 30 from W and H; the picture
    // itself is only 20 by 10.
    EXPECT_EQ(QRect(control.GetX(), control.GetY(), control.CGraphicRect::GetWidth(),
                    control.CGraphicRect::GetHeight()),
              QRect(5, 6, 40, 30));
    EXPECT_EQ(control.GetTag(), 7);
    EXPECT_EQ(control.GetHOffset(), 2);
    EXPECT_EQ(control.GetVOffset(), 3);
    EXPECT_EQ(control.GetText(), "One");
    EXPECT_EQ(control.Text2(), "Two");
    EXPECT_EQ(control.Text3(), "Three");
    EXPECT_EQ(control.Text4(), "Four");
    // The word left reads as 1 and bottom as 2, where 0 is centred. The document spells BOTTOM in
    // capitals, so case does not matter for these attributes, unlike the types of a status bar's
    // entries.
    EXPECT_EQ(control.GetHAlign(), 1);
    EXPECT_EQ(control.GetVAlign(), 2);
    EXPECT_EQ(control.GetTextColor(), QColor(255, 0, 0));
    EXPECT_EQ(control.GetTextColor2(), QColor(0, 255, 0));
    EXPECT_EQ(control.GetTextColor3(), QColor(0, 0, 255));
    // The element gives only a font size, so family and weight must come from the controls tag:
    // each font attribute falls back by itself. The pixel size fits points at 96 dots per inch: 11
    // * 96 / 72 = 14.67, rounded to 15.
    ASSERT_TRUE(control.GetFont().IsValid());
    EXPECT_EQ(control.GetFont().GetHandle()->family(), "DejaVu Sans");
    EXPECT_EQ(control.GetFont().GetHandle()->pixelSize(), 15);
    EXPECT_EQ(control.GetFont().GetHandle()->weight(), QFont::Bold);
    EXPECT_EQ(control.GetPath(), normal);
    EXPECT_EQ(control.Image(ControlImage::Hot).GetPath(), hot);
    EXPECT_FALSE(control.Image(ControlImage::Disabled).IsLoaded());
}

// Without W and H the description keeps its width and height of 0, which on attaching means that
// the item's own size is used. The inherited font size 9 gives 9 * 96 / 72 = 12 pixels.
TEST_F(ControlSkinReader, OnlyXAndYKeepTheSizeAndTakeTheFontOfControls) {
    Load(LobbyDocument(R"(<lbl X="5" Y="6"/>)"));
    CGraphicControl control;
    Read("lbl", control);
    EXPECT_EQ(control.GetX(), 5);
    EXPECT_EQ(control.CGraphicRect::GetWidth(), 0);
    EXPECT_EQ(control.CGraphicRect::GetHeight(), 0);
    ASSERT_TRUE(control.GetFont().IsValid());
    EXPECT_EQ(control.GetFont().GetHandle()->pixelSize(), 12);
    EXPECT_FALSE(control.IsLoaded());
}

// The colours set before the read show what happens when no attribute is found. In the last row
// neither place names a textcolor, so (10, 20, 30) must survive instead of being reset; no row
// names textcolor2, so (1, 2, 3) must survive in each.
TEST_F(ControlSkinReader, TheElementsColourWinsOverThatOfControls) {
    const std::string font = R"(fontname="DejaVu Sans" fontsize="9" fontweight="" fontstyle="")";
    const struct {
        const char* where;
        std::string defaults;
        std::string element;
        QColor color;
    } cases[] = {
        {"controls", font + R"( textcolor="#00FF00")", "<lbl/>", QColor(0, 255, 0)},
        {"the element", font, R"(<lbl textcolor="#0000FF"/>)", QColor(0, 0, 255)},
        {"both", font + R"( textcolor="#00FF00")", R"(<lbl textcolor="#0000FF"/>)",
         QColor(0, 0, 255)},
        {"neither", font, "<lbl/>", QColor(10, 20, 30)},
    };
    for (const auto& c : cases) {
        // Each row loads its own document and reads into a fresh description, so no colour carries
        // over from the row before.
        Load(LobbyDocument(c.element, c.defaults));
        CGraphicControl control;
        control.SetTextColor(QColor(10, 20, 30));
        control.SetTextColor2(QColor(1, 2, 3));
        Read("lbl", control);
        EXPECT_EQ(control.GetTextColor(), c.color) << c.where;
        EXPECT_EQ(control.GetTextColor2(), QColor(1, 2, 3)) << c.where;
    }
}

// Neither the element nor the controls tag has a fontname, which makes the read fail. The order of
// the reader's steps is what is tested: the owner is already set by then, while position, text,
// colour and image are not, although the element has valid values for them.
TEST_F(ControlSkinReader, AFontMissingInBothPlacesFailsAfterTheOwnerWasSet) {
    Put("img/s1/lobby/c/n.png", PngBytes(20, 10, Qt::red));
    Load(LobbyDocument(R"(<lbl X="5" text="t" textcolor="#FF0000" img="n.png"/>)",
                       R"(fontsize="9" fontweight="" fontstyle="")"));
    CGraphicControl control;
    control.SetTextColor(QColor(10, 20, 30));
    // Outcome gives the error's text, or the word "nothing" when the call ends normally.
    EXPECT_EQ(Outcome([&] { Read("lbl", control); }), Error("Invalid pointer"));
    EXPECT_EQ(control.GetOwner(), &m_owner);
    // The element says X="5"; the 0 shows that the font is dealt with before the rectangle.
    EXPECT_EQ(control.GetX(), 0);
    EXPECT_EQ(control.GetText(), "");
    EXPECT_EQ(control.GetTextColor(), QColor(10, 20, 30));
    EXPECT_FALSE(control.GetFont().IsValid());
    EXPECT_FALSE(control.IsLoaded());
}

// Most rows expect an error that names the skin file. The picture row differs: its text names the
// picture's full path and the system's reason, so the fault can be traced to the file that did not
// load.
TEST_F(ControlSkinReader, Failures) {
    Load(LobbyDocument(R"(<lbl X="x"/><pic img="missing.png"/>)"));
    const struct {
        const char* what;
        std::string screen;
        std::string element;
        std::string error;
    } cases[] = {
        {"a missing element", "lobbyscreen", "btnleave",
         Error("Cannot initialize control: the <btnleave> tag not found.")},
        {"a missing screen", "cashierscreen", "lbl", Error("Node <cashierscreen> not found.")},
        {"a number that is not one", "lobbyscreen", "lbl", Error("Type mismatch.")},
        {"a picture that does not load", "lobbyscreen", "pic",
         "Error loading " + Pictures() + "missing.png.\nNo such file or directory"},
    };
    for (const auto& c : cases) {
        CGraphicControl control;
        // The reader is called directly because the fixture's Read always asks for the lobby
        // screen, and one row needs another.
        EXPECT_EQ(
            Outcome([&] { ReadControlSkin(m_skin, c.screen, true, c.element, control, &m_owner); }),
            c.error)
            << c.what;
    }
    // A screen without a controls node fails on that node, before the element's own name is looked
    // for.
    Load("<skinfile>" + MinimalResources +
         "<skins><skin name='blue'><lobbyscreen/></skin></skins>" + "</skinfile>");
    CGraphicControl control;
    EXPECT_EQ(Outcome([&] { Read("lbl", control); }), Error("Node <controls> not found."));
}

// All three pictures have a transparent corner, so each could yield a region. For the shaped entry
// only the normal image gets one.
TEST_F(ControlSkinReader, StateImagesTakeARegionOnlyWhileTheNormalImageHasNone) {
    for (const char* name : {"n.png", "h.png", "d.png"})
        Put(std::string("img/s1/lobby/c/") + name, PngWithTransparentCorner(Qt::blue));
    Load(LobbyDocument(R"(<shaped img="n.png" imghot="h.png" imgdisabled="d.png"/>
                          <plain imghot="h.png" imgdisabled="d.png"/>)"));
    CGraphicControl shaped;
    // A second read of the same description comes out as the first.
    for (int read = 1; read <= 2; ++read) {
        // From the second round on, the description already holds a region and loaded state images
        // from the round before. Neither may change the result.
        Read("shaped", shaped);
        EXPECT_TRUE(shaped.HasRegion()) << read;
        EXPECT_FALSE(shaped.Image(ControlImage::Hot).HasRegion()) << read;
        EXPECT_FALSE(shaped.Image(ControlImage::Disabled).HasRegion()) << read;
    }
    // This entry has no img attribute, so the normal image stays unloaded and without a region,
    // and the hot and disabled images each take their own.
    CGraphicControl plain;
    Read("plain", plain);
    EXPECT_FALSE(plain.IsLoaded());
    EXPECT_TRUE(plain.Image(ControlImage::Hot).HasRegion());
    EXPECT_TRUE(plain.Image(ControlImage::Disabled).HasRegion());
}

// Two files share the name n.png, one under img/lobby/c and one under img/s1/lobby/c. The path
// that comes out tells which folder chain was used.
TEST_F(ControlSkinReader, WithoutTheInSkinFlagTheSkinsFoldersAreLeftOut) {
    const std::string common = Put("img/lobby/c/n.png", PngBytes(2, 2, Qt::red));
    Put("img/s1/lobby/c/n.png", PngBytes(2, 2, Qt::green));
    Load(LobbyDocument(R"(<pic img="n.png"/>)"));
    CGraphicControl control;
    Read("pic", control, true);
    EXPECT_EQ(control.GetPath(), Pictures() + "n.png");
    // The lobby screen lies inside the skin: the lookup under the document
    // element fails, and a dialog screen reads from the common folder.
    EXPECT_EQ(Outcome([&] { Read("pic", control, false); }),
              Error("Node <lobbyscreen> not found."));
    // Here the screen stands directly under the document element, while the skin still declares
    // its folder s1. The read must leave s1 out and end at img/lobby/c/n.png. The font attributes
    // are needed because a read without a font name fails.
    Load("<skinfile>" + MinimalResources +
         R"(<skins><skin name="blue"><resource type="img" path="s1"/>
           </skin></skins><lobbyscreen><resource type="img" path="lobby"/>
           <controls fontname="a" fontsize="9" fontweight="" fontstyle="">
           <resource type="img" path="c"/><pic img="n.png"/></controls></lobbyscreen>
           </skinfile>)");
    CGraphicControl dialog;
    Read("pic", dialog, false);
    EXPECT_EQ(dialog.GetPath(), common);
}

// An icon that does not load is no error, unlike a picture: the read ends normally and only that
// icon is null. The other icon of the same element still loads.
TEST_F(ControlSkinReader, ListViewSortIconsAreNullWhenTheirFileDoesNotLoad) {
    Put("icons/s1i/li/ci/up.ico", IcoBytes(Qt::red));
    Load(LobbyDocument(R"(<lst iconsortasc="up.ico" iconsortdesc="missing.ico"/>)"));
    CGraphicListViewControl list;
    EXPECT_EQ(
        Outcome([&] { ReadListViewSkin(m_skin, "lobbyscreen", true, "lst", list, &m_owner); }),
        "nothing");
    EXPECT_EQ(list.GetOwner(), &m_owner);
    EXPECT_FALSE(list.GetSortAscendingIcon().isNull());
    EXPECT_TRUE(list.GetSortDescendingIcon().isNull());
}

// Types are compared with their case. "Caption2" does not count as caption2, so its text x is
// dropped, and "Good" does not count as good, so that icon stays null although good.ico exists.
// Entries of a type that is not known, such as other, are passed over without an error.
TEST_F(ControlSkinReader, StatusBarPanelsAndIconsCompareTypesExactly) {
    Put("icons/s1i/li/ci/sb/good.ico", IcoBytes(Qt::green));
    Put("icons/s1i/li/ci/sb/bad.ico", IcoBytes(Qt::red));
    Load(LobbyDocument(R"(<statusbar><resource type="icon" path="sb"/>
        <panel type="caption1" text="Lobby:"/><panel type="caption1" text="Server:"/>
        <panel type="caption2"/><panel type="Caption2" text="x"/>
        <icon type="Good" icon="good.ico"/><icon type="bad" icon="bad.ico"/>
        <icon type="unknown" icon="missing.ico"/><icon type="other" icon="good.ico"/>
        </statusbar>)"));
    CGraphicStatusBarControl bar;
    ReadStatusBarSkin(m_skin, "lobbyscreen", true, "statusbar", bar, &m_owner);
    // Two panels have the type caption1, and the later one wins.
    EXPECT_EQ(bar.GetCaption1(), "Server:");
    EXPECT_EQ(bar.GetCaption2(), "");
    EXPECT_TRUE(bar.GetGoodIcon().isNull());
    EXPECT_FALSE(bar.GetBadIcon().isNull());
    // The type matches this time, but its file does not exist, which again leaves a null icon and
    // no error.
    EXPECT_TRUE(bar.GetUnknownIcon().isNull());
}

// Every screen and every control entry of the skin the client ships.
TEST(DefaultSkin, EveryScreenAndControlReads) {
    CSkinResources skin;
    skin.Load(SKIN_SOURCE_DIR);
    EXPECT_FALSE(skin.ReadLobbyScreen()->GetBigIcon().isNull());
    EXPECT_TRUE(skin.ReadCashierScreen()->IsLoaded());
    EXPECT_TRUE(skin.ReadDialogGraphics(true, "aboutscreen")->IsLoaded());
    EXPECT_TRUE(skin.ReadDialogGraphics(true, "tourskinmsgbox")->IsLoaded());
    EXPECT_TRUE(skin.ReadTournamentLobbyScreen()->GetCaptionDetails().IsLoaded());
    OwnerWindow owner;
    // The flag beside each screen is the reader's in-skin flag. The last two screens are dialogs
    // whose control entries lie directly under the document element, so they are looked up from
    // the root.
    const std::pair<const char*, bool> screens[] = {
        {"lobbyscreen", true}, {"tournamentlobbyscreen", true}, {"cashierscreen", true},
        {"tablescreen", true}, {"aboutscreen", false},          {"tourskinmsgbox", false}};
    int controls = 0;
    for (const auto& [screen, inSkin] : screens) {
        const CSkinResources::Node parent = inSkin ? skin.GetCurrentSkin() : skin.GetRoot();
        // The entries are taken from the skin itself, not from a list in this test, so a control
        // added to the skin is read here as well.
        for (const CSkinResources::Node entry :
             skin.FindChild(skin.FindChild(parent, screen), "controls").children()) {
            const std::string name = entry.name();
            // A resource entry names a folder for the others and is no control; reading it as one
            // would fail the test.
            if (name == "resource")
                continue;
            ++controls;
            const std::string what = std::string(screen) + "/" + name;
            const auto reads = [&](const std::function<void()>& read) {
                EXPECT_EQ(Outcome(read), "nothing") << what;
            };
            // rfind with position 0 matches only at the start of the name, so this asks whether
            // the name begins with lst. Such entries go through the list view reader, which also
            // reads the sort icons.
            if (name.rfind("lst", 0) == 0) {
                CGraphicListViewControl list;
                reads([&] { ReadListViewSkin(skin, screen, inSkin, name, list, &owner); });
                EXPECT_FALSE(list.GetSortAscendingIcon().isNull()) << what;
            } else if (name == "statusbar") {
                CGraphicStatusBarControl bar;
                reads([&] { ReadStatusBarSkin(skin, screen, inSkin, name, bar, &owner); });
                EXPECT_FALSE(bar.GetGoodIcon().isNull()) << what;
            } else {
                CGraphicControl control;
                reads([&] { ReadControlSkin(skin, screen, inSkin, name, control, &owner); });
                EXPECT_TRUE(control.GetFont().IsValid()) << what;
            }
        }
    }
    // Without this check the loops would pass even if they found no entries at all.
    EXPECT_GT(controls, 20);
}

} // namespace
