// Reading the screens of "Resources.xml" into screen graphics objects.
#include "SkinFiles.h"
#include "SkinTestSupport.h"
#include "skin/CashierGraphics.h"
#include "skin/DialogGraphics.h"
#include "skin/LobbyGraphics.h"
#include "skin/ToursLobbyGraphics.h"

#include <QPixmap>
#include <gtest/gtest.h>

namespace {

// A skin whose image folder is skin1 and icon folder skin1i.
std::string Skin(const std::string& screens) {
    // One folder ends in a backslash and the other has no separator; the tests find files in both,
    // so either spelling has to work.
    return R"(<skins><skin name="blue"><resource type="img" path="skin1\"/>
              <resource type="icon" path="skin1i"/>)" +
           screens + "</skin></skins>";
}

// Each test puts its picture and icon files into m_folder, loads a skin file made from a body of
// XML, and then reads screens from m_skin. Loading comes before reading, because the readers look
// up their elements in the loaded document.
class ScreenReaders : public ::testing::Test {
protected:
    // The body lands directly under the root, beside the common resources. An element given bare
    // is therefore outside any skin, while one wrapped by Skin() is inside the skin "blue".
    void Load(const std::string& body) {
        m_folder.Write("Resources.xml", "<skinfile>" + MinimalResources + body + "</skinfile>");
        m_skin.Load(m_folder.Path());
    }
    std::string Put(const std::string& path, const std::string& bytes) {
        return m_folder.Write(path, bytes);
    }
    std::string Error(const std::string& detail) const {
        return ReadError(m_folder.SkinFile(), detail);
    }

    // Declared before m_skin, so it is destroyed after it and the files outlive the resources that
    // refer to them.
    CSkinFolder m_folder;
    CSkinResources m_skin;
};

TEST_F(ScreenReaders, SkinScreensReadFromTheCommonSkinAndScreenFolders) {
    // The picture folder is built from three parts: the common img, the skin's skin1 and the
    // screen's lobby. Its 3 x 2 size tells it from the 1 x 1 decoy that skips the screen's part.
    const std::string back = Put("img/skin1/lobby/back.png", PngBytes(3, 2, Qt::blue));
    Put("icons/skin1i/lobby.ico", IcoBytes(Qt::red));
    // Same names in the places a wrong folder rule would look.
    Put("img/skin1/back.png", PngBytes(1, 1, Qt::red));
    Put("icons/skin1i/lobby/lobby.ico", IcoBytes(Qt::green));
    // The screens name a folder for "img" alone, so the icon is expected straight in icons/skin1i.
    // The green decoy in a lobby folder below it would show up if the picture folder were applied
    // to icons as well.
    Load(Skin(R"(<lobbyscreen img="back.png" icon="lobby.ico">
                   <resource type="img" path="lobby"/></lobbyscreen>
                 <cashierscreen img="back.png" icon="lobby.ico">
                   <resource type="img" path="lobby"/></cashierscreen>)"));

    const std::unique_ptr<CLobbyGraphics> lobby = m_skin.ReadLobbyScreen();
    EXPECT_EQ(lobby->GetPath(), back);
    EXPECT_EQ(lobby->GetWidth(), 3);
    EXPECT_FALSE(lobby->IsTransparent());
    EXPECT_FALSE(lobby->HasRegion());
    EXPECT_EQ(lobby->GetSmallIcon().pixmap(16).toImage().pixel(0, 0), QColor(Qt::red).rgb());
    EXPECT_EQ(lobby->GetBigIcon().pixmap(32).toImage().pixel(0, 0), QColor(Qt::red).rgb());
    const std::unique_ptr<CCashierGraphics> cashier = m_skin.ReadCashierScreen();
    EXPECT_EQ(cashier->GetPath(), back);
    EXPECT_FALSE(cashier->GetBigIcon().isNull());
}

TEST_F(ScreenReaders, WithoutIconOrWithABrokenOneThereAreNoIcons) {
    Put("img/skin1/back.png", PngBytes(1, 1, Qt::blue));
    Put("icons/skin1i/broken.ico", "not an icon");
    // The lobby has no "icon" attribute and the cashier names a file that is no icon. Neither may
    // stop the screen from loading, unlike a background that is missing, which raises an error.
    Load(Skin(R"(<lobbyscreen img="back.png"/>
                 <cashierscreen img="back.png" icon="broken.ico"/>)"));
    const std::unique_ptr<CLobbyGraphics> lobby = m_skin.ReadLobbyScreen();
    EXPECT_TRUE(lobby->IsLoaded());
    EXPECT_TRUE(lobby->GetSmallIcon().isNull());
    EXPECT_TRUE(lobby->GetBigIcon().isNull());
    const std::unique_ptr<CCashierGraphics> cashier = m_skin.ReadCashierScreen();
    EXPECT_TRUE(cashier->IsLoaded());
    EXPECT_TRUE(cashier->GetSmallIcon().isNull());
}

TEST_F(ScreenReaders, DialogScreensUseTheCommonFoldersOnly) {
    const std::string back = Put("img/about/back.png", PngBytes(1, 1, Qt::blue));
    Put("icons/about.ico", IcoBytes(Qt::red));
    // A decoy where the skin's own folder would lead; GetPath tells it from the file in the common
    // folder.
    Put("img/skin1/about/back.png", PngBytes(2, 2, Qt::red));
    Load(R"(<aboutscreen img="back.png" icon="about.ico">
              <resource type="img" path="about"/></aboutscreen>)" +
         Skin(R"(<tourskinmsgbox img="back.png"><resource type="img" path="about"/>
                 </tourskinmsgbox>)"));
    // The flag picks where the element is looked up: true for the common part of the document,
    // false for the current skin. The folders used for the files are the common ones in both
    // cases.
    const std::unique_ptr<CDialogGraphics> about = m_skin.ReadDialogGraphics(true, "aboutscreen");
    EXPECT_EQ(about->GetPath(), back);
    EXPECT_FALSE(about->GetSmallIcon().isNull());
    // Under the skin too the skin's folders are left out.
    EXPECT_EQ(m_skin.ReadDialogGraphics(false, "tourskinmsgbox")->GetPath(), back);
}

TEST_F(ScreenReaders, Failures) {
    Put("img/skin1/back.png", PngBytes(1, 1, Qt::blue));
    Put("img/skin1/cap.png", PngBytes(1, 1, Qt::red));
    Load(Skin(R"(<aboutscreen img="back.png"/>
                 <lobbyscreen icon="x.ico"/>
                 <cashierscreen img="missing.png"/>
                 <tournamentlobbyscreen img="back.png">
                   <captiontables X="1" Y="2" img="cap.png"/></tournamentlobbyscreen>)"));
    // Each case gets past everything before its fault. The <aboutscreen> exists, but inside the
    // skin, where a lookup with true does not see it. <captiontables> is complete and its picture
    // exists, so the read gets as far as the absent <captiondetails>. A picture that does not load
    // is reported with its own path and the system's reason, not with the skin file's name.
    const struct {
        const char* what;
        std::function<void()> read;
        std::string error;
    } cases[] = {
        {"a dialog screen only inside the skin",
         [&] { m_skin.ReadDialogGraphics(true, "aboutscreen"); },
         Error("Node <aboutscreen> not found.")},
        {"no \"img\"", [&] { m_skin.ReadLobbyScreen(); }, Error("Invalid pointer")},
        {"a background that does not load", [&] { m_skin.ReadCashierScreen(); },
         "Error loading " + m_folder.Path() + "img/skin1/missing.png.\nNo such file or directory"},
        {"no \"captiondetails\"", [&] { m_skin.ReadTournamentLobbyScreen(); },
         Error("Node <captiondetails> not found.")},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Outcome(c.read), c.error) << c.what;
}

TEST_F(ScreenReaders, WithoutACurrentSkinEveryScreenGivesTheShortError) {
    // The document itself loads, but has no <skins>, so there is no current skin to search.
    Load(R"(<aboutscreen img="back.png"/>)");
    const std::string error = Error("");
    EXPECT_EQ(Outcome([&] { m_skin.ReadLobbyScreen(); }), error);
    EXPECT_EQ(Outcome([&] { m_skin.ReadTournamentLobbyScreen(); }), error);
    EXPECT_EQ(Outcome([&] { m_skin.ReadCashierScreen(); }), error);
    // The element exists in the common part, yet asking for it in the skin fails on the missing
    // skin first, with no "not found" detail.
    EXPECT_EQ(Outcome([&] { m_skin.ReadDialogGraphics(false, "aboutscreen"); }), error);
    m_skin.Release();
    // Releasing takes away the common part too, so the lookup with true, which needs no skin, now
    // fails in the same way.
    EXPECT_EQ(Outcome([&] { m_skin.ReadDialogGraphics(true, "aboutscreen"); }), error);
}

TEST_F(ScreenReaders, TournamentLobbyReadsBothCaptions) {
    Put("img/skin1/t/back.png", PngBytes(4, 4, Qt::blue));
    const std::string tables = Put("img/skin1/t/tables.png", PngBytes(1, 1, Qt::red));
    const std::string details = Put("img/skin1/t/details.png", PngBytes(2, 1, Qt::green));
    // The four coordinates differ from one another, so a swap of X with Y or of one caption with
    // the other is noticed.
    Load(Skin(R"(<tournamentlobbyscreen img="back.png"><resource type="img" path="t"/>
                   <captiontables X="1" Y="2" img="tables.png"/>
                   <captiondetails X="3" Y="0" img="details.png"/></tournamentlobbyscreen>)"));
    const std::unique_ptr<CToursLobbyGraphics> lobby = m_skin.ReadTournamentLobbyScreen();
    EXPECT_TRUE(lobby->IsLoaded());
    EXPECT_EQ(lobby->GetCaptionTables().GetPath(), tables);
    EXPECT_EQ(lobby->GetCaptionTables().GetPoint(), QPoint(1, 2));
    EXPECT_EQ(lobby->GetCaptionDetails().GetPath(), details);
    EXPECT_EQ(lobby->GetCaptionDetails().GetPoint(), QPoint(3, 0));
}

} // namespace
