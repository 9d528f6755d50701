// The walk: every lookup the windows make in the default skin, transcribed
// from what each window reads, run through the skin readers that exist; and
// entries removed from a copy, one at a time, give the reader's error
// naming the file and the entry.
#include "platform/ui/Window.h"
#include "skin/CashierGraphics.h"
#include "skin/DialogGraphics.h"
#include "skin/LobbyGraphics.h"
#include "skin/SkinResources.h"
#include "skin/ToursLobbyGraphics.h"
#include "skin/controls/ButtonControl.h"
#include "skin/controls/ControlsBackground.h"
#include "skin/controls/TryLoadControl.h"
#include "skin/graphic/ControlSkinReader.h"
#include "skin/graphic/GraphicActionButtonControl.h"
#include "skin/graphic/GraphicControlOwner.h"
#include "skin/graphic/GraphicListViewControl.h"
#include "skin/graphic/GraphicStatusBarControl.h"
#include "skin/res/ResException.h"
#include "skin/res/ResProvider.h"
#include "skin/richedit/EditStyles.h"
#include "skin/richedit/GraphicRichEdit.h"
#include "skin/table/TableGraphics.h"
#include "tools/skingen/TableGeometry.h"
#include "tools/skingen/walk/WindowLookups.h"

#include <QTemporaryDir>
#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <pugixml.hpp>
#include <set>

namespace {

namespace fs = std::filesystem;
// Ends in a slash because file names are appended to it directly.
const std::string Skin = std::string(SKIN_SOURCE_DIR) + "/";

// Runs a call and turns its result into text, so that a test can compare an expected error, or
// "nothing" for success, and print the real error when they differ. COM errors are caught
// separately and marked with a prefix. Exceptions of other types pass through to the test
// framework.
std::string Outcome(const std::function<void()>& call) {
    try {
        call();
    } catch (const std::exception& error) {
        return error.what();
    } catch (const CComError& error) {
        return "COM " + error.ErrorMessage();
    }
    return "nothing";
}

// The full message around a reader's detail: file, detail and advice on three lines. The tests
// compare it as a whole, so a change of wording in the readers has to be repeated here.
std::string ReadError(const std::string& file, const std::string& detail) {
    return "Error reading " + file + ".\n" + detail +
           "\nCheck that the file exists and has correct format.";
}

// Gives each test a freshly loaded copy of the default skin. If loading fails, the fatal assertion
// in SetUp keeps the test's body from running on a half-loaded skin.
class LoadedSkin : public testing::Test {
protected:
    using Node = CSkinResources::Node;
    void SetUp() override {
        ASSERT_EQ(Outcome([&] { skin.Load(Skin); }), "nothing");
    }
    CSkinResources skin;
};

TEST_F(LoadedSkin, SoundsTextListsIconsAndTheOption) {
    std::set<int> ids;
    for (const auto& [id, file] : skin.GetSounds()) {
        ids.insert(id);
        EXPECT_TRUE(fs::is_regular_file(CSkinResources::FilePath(file))) << id << " " << file;
    }
    // The numbers 1 to 23 without 8 and 21. Comparing whole sets reports a sound that is missing
    // as well as one that was added.
    EXPECT_EQ(ids, (std::set<int>{1,  2,  3,  4,  5,  6,  7,  9,  10, 11, 12,
                                  13, 14, 15, 16, 17, 18, 19, 20, 22, 23}));
    std::string main;
    const auto states = skin.LoadTextList(CSkinResources::TextStates, main);
    const auto countries = skin.LoadTextList(CSkinResources::TextCountries, main);
    // Checked after the countries were read, so it is the main entry as that last call left it. It
    // must also be one of the countries listed.
    EXPECT_EQ(main, "United States");
    EXPECT_NE(std::find(countries.begin(), countries.end(), "United States"), countries.end());
    EXPECT_NE(std::find(states.begin(), states.end(), "New York"), states.end());
    for (int kind : {CSkinResources::IconClient, CSkinResources::IconLoader})
        for (bool small : {true, false})
            EXPECT_FALSE(skin.LoadSkinIcon(kind, small).isNull()) << kind << small;
    EXPECT_EQ(skin.ReadSkinOption("appearance", "HandOverButtons"), "true");
}

// Every screen and control element the windows bind, with the folders the
// control reader builds: each named picture is there.
TEST_F(LoadedSkin, EveryScreenHasTheControlsItsWindowReads) {
    for (const auto& lookups : SkinWalk::Screens()) {
        // A screen lies either under the current skin or directly under the document's root, and
        // inSkin says which. The same flag decides below whether the skin's own image folder
        // becomes part of the path.
        const auto screen =
            skin.FindChild(lookups.inSkin ? skin.GetCurrentSkin() : skin.GetRoot(), lookups.screen);
        std::string folder =
            skin.GetFolders().image + (lookups.inSkin ? skin.GetSkinFolders().image : "");
        // The folder is put together from the common image folder, the skin's image folder for a
        // screen in the skin, and the path of the screen's img resource. The resource's path
        // carries no slash at its end, so one is added before file names follow.
        folder +=
            std::string(skin.FindChildByAttribute(screen, "resource", "type", "img", "", "", true)
                            .attribute("path")
                            .value()) +
            "/";
        EXPECT_TRUE(fs::is_regular_file(
            CSkinResources::FilePath(folder + CSkinResources::GetAttribute(screen, "img"))))
            << lookups.screen;
        const auto controls = skin.FindChild(screen, "controls");
        for (const auto& entry : lookups.controls) {
            const std::string& name = entry.name;
            const auto control = skin.FindChild(controls, name);
            // A font attribute may stand on the control or, shared by all controls of the screen,
            // on their parent. One of the two places is enough, but each of the four attributes
            // needs one.
            for (const char* font : {"fontname", "fontsize", "fontweight", "fontstyle"})
                EXPECT_TRUE(CSkinResources::HasAttribute(control, font) ||
                            CSkinResources::HasAttribute(controls, font))
                    << lookups.screen << "/" << name << " " << font;
            // State pictures are optional: an attribute that is absent is passed over, while one
            // that is present must name an existing file.
            for (const char* image :
                 {"img", "imgdisabled", "imghot", "imgfocused", "imgselected"}) {
                if (CSkinResources::HasAttribute(control, image)) {
                    EXPECT_TRUE(fs::is_regular_file(CSkinResources::FilePath(
                        folder + CSkinResources::GetAttribute(control, image))))
                        << lookups.screen << "/" << name << " " << image;
                }
            }
        }
    }
}

// Looks up the nodes directly, without building a table, so a gap shows up as the node that is
// missing. Lookups wrapped in Outcome let the test go on after a failure; the bare ones end it
// with the exception.
TEST_F(LoadedSkin, TheTableScreenHasEveryLayoutAvatarAndPiece) {
    const auto table = skin.FindChild(skin.GetCurrentSkin(), "tablescreen");
    for (const char* name : {"table", "widow", "dealerbutton", "congratulation", "log", "stakes",
                             "potlabel", "potvalue", "betlabel", "betvalue", "sidepotvalue",
                             "cards", "chips", "seats", "players", "avatars"})
        EXPECT_EQ(Outcome([&] { skin.FindChild(table, name); }), "nothing") << name;
    const auto seats = skin.FindChild(table, "seats");
    const auto avatars = skin.FindChild(table, "avatars");
    for (int count = 2; count <= 10; ++count) {
        const auto config = skin.FindChildByAttribute(seats, "config", "numseats",
                                                      std::to_string(count), "", "", true);
        // Seats are numbered from 1 here, whereas the avatar pictures below are numbered from 0.
        // Over the layouts for 2 to 10 players this makes 2 + 3 + ... + 10 = 54 seats, each with
        // ten points to read.
        for (int idx = 1; idx <= count; ++idx) {
            const auto seat =
                skin.FindChildByAttribute(config, "seat", "idx", std::to_string(idx), "", "", true);
            for (const char* piece :
                 {"cards", "showncards", "owncards", "chips", "ownchips", "avatar", "dealerbutton",
                  "infoimg", "owninfoimg", "turnmark"})
                EXPECT_EQ(Outcome([&] { CSkinResources::ReadPoint(skin.FindChild(seat, piece)); }),
                          "nothing")
                    << count << "/" << idx << "/" << piece;
        }
        // Each avatar has a group of pictures for each table size, with one picture per seat. Two
        // genders, eight numbers and 54 seats make 864 lookups; a missing one throws and ends the
        // test.
        for (const char* gender : {"M", "F"})
            for (int number = 1; number <= 8; ++number) {
                const auto avatar = skin.FindChildByAttribute(
                    avatars, "avatar", "num", std::to_string(number), "gender", gender, true);
                const auto size = skin.FindChildByAttribute(avatar, "seats", "n",
                                                            std::to_string(count), "", "", true);
                for (int index = 0; index < count; ++index)
                    skin.FindChildByAttribute(size, "img", "n", std::to_string(index), "", "",
                                              true);
            }
    }
    const auto players = skin.FindChild(table, "players");
    for (const char* name :
         {"active", "folded", "own_active", "own_folded", "turn_mark", "loadbar_bg", "loadbar",
          "own_loadbar_bg", "own_loadbar", "loadbar_disconnected", "nicktext", "moneytext",
          "ownmoneytext", "actiontext"})
        EXPECT_EQ(Outcome([&] { skin.FindChild(players, name); }), "nothing") << name;
    const auto pots = skin.FindChild(skin.FindChild(table, "chips"), "pots");
    // The table readers' tests below expect the same ten pots from the built table, so a change of
    // the count touches both.
    EXPECT_EQ(CSkinResources::GetIntAttribute(pots, "count"), 10);
    EXPECT_NE(CSkinResources::GetIntAttribute(skin.FindChild(table, "cards"), "markcombination"),
              0);
}

TEST_F(LoadedSkin, TheChoicesTheWindowsRelyOn) {
    // Finds a control by its screen's parent, its screen and its name. The parent is passed in
    // because the about box lies under the root while the other screens used here lie in the skin.
    auto control = [&](Node parent, const char* screen, const char* name) {
        return skin.FindChild(skin.FindChild(skin.FindChild(parent, screen), "controls"), name);
    };
    // The cashier fills its note's two places with the limit and the step.
    const std::string note = CSkinResources::GetAttribute(
        control(skin.GetCurrentSkin(), "cashierscreen", "lblplaymoneynote"), "text");
    // Counts the places by searching again two characters after each hit, which is the length of
    // one place.
    size_t places = 0;
    for (size_t at = note.find("%s"); at != std::string::npos; at = note.find("%s", at + 2))
        ++places;
    EXPECT_EQ(places, 2u) << note;
    // The first percent sign of the note must be the start of its first place. A stray one in
    // front would be taken as a format of its own.
    EXPECT_EQ(note.find('%'), note.find("%s"));
    // The about box's pane reads RTF; the chat pane has its three colours.
    const auto info = control(skin.GetRoot(), "aboutscreen", "infowindow");
    // A search backwards that may begin no later than position 0 is a test for the beginning of
    // the text: it gives 0 on a match there and npos otherwise.
    EXPECT_EQ(CSkinResources::GetAttribute(info, "text").rfind("{\\rtf1", 0), 0u);
    const auto chat = control(skin.GetCurrentSkin(), "tablescreen", "chatwindow");
    // A set drops equal values, so three entries mean that the three colours differ from each
    // other after parsing, not just in their spelling.
    std::set<CSkinResources::ColorRef> colours;
    for (const char* name : {"textcolor", "textcolor2", "textcolor3"})
        colours.insert(CSkinResources::ParseColor(CSkinResources::GetAttribute(chat, name)));
    EXPECT_EQ(colours.size(), 3u);
}

// ---------------------------------------------------------------- the readers

// The window the controls paint over and the panes sit in.
class QuietOwner : public Platform::CWindow, public CGraphicControlOwner {
public:
    // Painting nothing lets the controls be built and created without a loaded background. The
    // tests look at what was read, not at what is drawn.
    void PaintBackground(const QPoint&, const QPoint&, int, int,
                         Controls::CPainterContext&) override {}
};

TEST_F(LoadedSkin, TheScreenReadersBuildEachWindowsBackgroundAndIcons) {
    using Read = std::function<std::unique_ptr<CScreenGraphics>()>;
    // Each reader returns its own type, so the functions state the common base as their return
    // type and the loop can treat the results alike.
    const std::vector<std::pair<const char*, Read>> screens{
        {"lobbyscreen",
         [&]() -> std::unique_ptr<CScreenGraphics> { return skin.ReadLobbyScreen(); }},
        {"tournamentlobbyscreen",
         [&]() -> std::unique_ptr<CScreenGraphics> {
             // The captions belong to the tournament lobby's own type and can't be reached through
             // the common base, so they are checked here before the pointer is converted.
             auto lobby = skin.ReadTournamentLobbyScreen();
             EXPECT_TRUE(lobby->GetCaptionTables().IsLoaded());
             EXPECT_TRUE(lobby->GetCaptionDetails().IsLoaded());
             return lobby;
         }},
        {"cashierscreen",
         [&]() -> std::unique_ptr<CScreenGraphics> { return skin.ReadCashierScreen(); }},
        {"aboutscreen",
         [&]() -> std::unique_ptr<CScreenGraphics> {
             return skin.ReadDialogGraphics(true, "aboutscreen");
         }},
        {"tourskinmsgbox",
         [&]() -> std::unique_ptr<CScreenGraphics> {
             return skin.ReadDialogGraphics(true, "tourskinmsgbox");
         }},
    };
    for (const auto& [screen, read] : screens) {
        std::unique_ptr<CScreenGraphics> graphics;
        // Fatal, because after a failed read graphics is still null and the checks below would use
        // it.
        ASSERT_EQ(Outcome([&] { graphics = read(); }), "nothing") << screen;
        EXPECT_TRUE(graphics->IsLoaded()) << screen;
        EXPECT_GE(graphics->GetWidth(), 300) << screen;
        EXPECT_FALSE(graphics->GetSmallIcon().isNull()) << screen;
        EXPECT_FALSE(graphics->GetBigIcon().isNull()) << screen;
    }
}

// Each control entry through the reader its window uses: its font, every
// picture it names, and between the four action buttons all fifteen
// actions.
TEST_F(LoadedSkin, EveryControlEntryReadsThroughItsReader) {
    // Pairs each picture attribute of the skin with the slot of the control it has to fill.
    static constexpr std::pair<const char*, ControlImage> Images[] = {
        {"img", ControlImage::Normal},
        {"imgdisabled", ControlImage::Disabled},
        {"imghot", ControlImage::Hot},
        {"imgfocused", ControlImage::Focused},
        {"imgselected", ControlImage::Selected}};
    constexpr std::uint32_t PaneStyle = ES_MULTILINE | ES_AUTOVSCROLL | ES_READONLY;
    // The panes are created as children of this window, so it has to exist before the loop reaches
    // the first of them, and it outlives them all.
    QuietOwner owner;
    owner.Create();
    std::set<int> actions;
    for (const auto& screen : SkinWalk::Screens()) {
        const auto controls = skin.FindChild(
            skin.FindChild(screen.inSkin ? skin.GetCurrentSkin() : skin.GetRoot(), screen.screen),
            "controls");
        for (const auto& entry : screen.controls) {
            const std::string what = std::string(screen.screen) + "/" + entry.name;
            std::unique_ptr<CGraphicControl> control;
            // Must stop the test on failure, since control would be null afterwards. The name of
            // screen and entry in the message shows which one could not be read.
            ASSERT_EQ(Outcome([&] { control = SkinWalk::ReadEntry(skin, screen, entry, &owner); }),
                      "nothing")
                << what;
            EXPECT_TRUE(control->GetFont().IsValid()) << what;
            // A slot is checked just when the entry names a picture for it; a control without a
            // hot picture, for example, is no failure.
            for (const auto& [attribute, image] : Images)
                if (CSkinResources::HasAttribute(skin.FindChild(controls, entry.name), attribute))
                    EXPECT_TRUE(control->Image(image).IsLoaded()) << what << " " << attribute;
            // The entry's reader tells which control type ReadEntry has built, and the casts below
            // rely on that. A new reader kind with checks of its own needs a branch that casts to
            // the matching type.
            if (entry.reader == SkinWalk::Reader::List) {
                const auto& list = static_cast<CGraphicListViewControl&>(*control);
                EXPECT_FALSE(list.GetSortAscendingIcon().isNull()) << what;
                EXPECT_FALSE(list.GetSortDescendingIcon().isNull()) << what;
            } else if (entry.reader == SkinWalk::Reader::StatusBar) {
                const auto& bar = static_cast<CGraphicStatusBarControl&>(*control);
                EXPECT_FALSE(bar.GetCaption1().empty()) << what;
                EXPECT_FALSE(bar.GetCaption2().empty()) << what;
                for (const QIcon* icon :
                     {&bar.GetGoodIcon(), &bar.GetBadIcon(), &bar.GetUnknownIcon()})
                    EXPECT_FALSE(icon->isNull()) << what;
            } else if (entry.reader == SkinWalk::Reader::RichEdit) {
                // The pane shows the skin's RTF as formatted text.
                auto& pane = dynamic_cast<CGraphicRichEdit&>(*control);
                // The pane has to be created before its geometry and text can be checked. Its
                // place must then be the box read from the skin.
                ASSERT_TRUE(pane.Create(owner, PaneStyle, nullptr, 1)) << what;
                EXPECT_EQ(pane.geometry(), pane.GetBox()) << what;
                // Braces and backslashes are RTF's syntax. Finding none in the plain text shows
                // that the pane has interpreted the RTF and not displayed its source.
                EXPECT_EQ(pane.GetPlainText().find_first_of("{}\\"), std::string::npos) << what;
                // Closes the pane's window while the control still exists; control is released at
                // the end of this round, and the next pane is created with the same id.
                pane.DestroyWindow();
            } else if (entry.reader == SkinWalk::Reader::ActionButton) {
                auto& button = static_cast<CGraphicActionButtonControl&>(*control);
                EXPECT_FALSE(button.Actions().empty()) << what;
                // Gathers the actions of all action buttons in one set, so an action offered by
                // two buttons counts once. The total is compared after the last screen.
                actions.insert(button.Actions().begin(), button.Actions().end());
            }
        }
    }
    EXPECT_EQ(actions.size(), 15u);
}

// The about box's text and the chat's three colours, as the panes show them.
TEST_F(LoadedSkin, TheAboutTextAndTheChatColoursReachTheirPanes) {
    QuietOwner owner;
    owner.Create();
    CGraphicRichEdit about;
    // The false says that the screen lies under the root and not in the current skin; the chat
    // below, a control of the table screen, passes true.
    ReadControlSkin(skin, "aboutscreen", false, "infowindow", about, &owner);
    ASSERT_TRUE(about.Create(owner, ES_MULTILINE | ES_READONLY, nullptr, 1));
    const std::string text = about.GetPlainText();
    EXPECT_EQ(text.rfind("Orbelle Poker\n", 0), 0u) << text;
    EXPECT_NE(text.find("Play responsibly."), std::string::npos) << text;
    CGraphicRichEdit chat;
    ReadControlSkin(skin, "tablescreen", true, "chatwindow", chat, &owner);
    // Both panes are open in the same owner at this point, hence the id 2 beside the first one's
    // 1.
    ASSERT_TRUE(chat.Create(owner, ES_MULTILINE | ES_READONLY, nullptr, 2));
    // The chat's entry brings fonts and colours but no text of its own, so the pane must start out
    // empty.
    EXPECT_EQ(chat.GetPlainText(), "");
    const std::set<QRgb> colours{chat.GetTextColor().rgb(), chat.GetTextColor2().rgb(),
                                 chat.GetTextColor3().rgb()};
    EXPECT_EQ(colours.size(), 3u);
    about.DestroyWindow();
    chat.DestroyWindow();
}

// The table at every size, completed from res.xml as its window does: every
// seat inside the background, the avatars of every number and gender at
// every seat, the pots, the chips and the second card set.
TEST_F(LoadedSkin, TheTableReadersBuildEverySeatCount) {
    Res::CResProvider provider;
    // The provider is initialized before its file is loaded, in the same order wherever these
    // tests use one.
    provider.Initialize();
    provider.Load(Skin + "res.xml");
    for (int count = 2; count <= 10; ++count) {
        std::unique_ptr<CTableGraphics> table;
        ASSERT_EQ(Outcome([&] {
                      // The table is built in two steps that must keep this order: ReadTableScreen
                      // makes it from the skin, then LoadResTableGraphics adds to that same object
                      // what res.xml holds, such as the chip shadow and the second card set. The
                      // pictures checked below depend on both steps.
                      table = skin.ReadTableScreen(nullptr, count);
                      CTableGraphics::LoadResTableGraphics(provider, "table/tablegraphics", *table);
                  }),
                  "nothing")
            << count;
        EXPECT_EQ(table->GetSeatCount(), count);
        EXPECT_TRUE(table->SeatLayout().IsLoaded()) << count;
        EXPECT_TRUE(table->GetMarkCombination());
        EXPECT_EQ(table->GetPotCount(), 10);
        // The chip strip must divide into exactly as many columns as the table's code counts chip
        // frames. The same holds for the rows and columns of the second card set.
        EXPECT_EQ(table->GetChipSkin().chips.GetColumns(), CTableGraphics::ChipFrames);
        EXPECT_TRUE(table->GetChipSkin().shadow.HasBitmap());
        EXPECT_EQ(table->GetSecondSet().GetRows(), CTableGraphics::SecondSetRows);
        EXPECT_EQ(table->GetSecondSet().GetColumns(), CTableGraphics::SecondSetColumns);
        // Gathered as pointers so that one loop can check them all; a failure names the seat
        // count, not the picture.
        for (CGraphicImage* picture :
             {&table->ActiveImage(), &table->FoldedImage(), &table->OwnActiveImage(),
              &table->OwnFoldedImage(), &table->TurnMarkImage(), &table->LoadBarBgImage(),
              &table->LoadBarImage(), &table->OwnLoadBarBgImage(), &table->OwnLoadBarImage(),
              &table->DisconnectedLoadBarImage(), &table->DealerButton(), &table->CardBack()})
            EXPECT_TRUE(picture->IsLoaded()) << count;
        EXPECT_TRUE(fs::is_regular_file(table->GetNaAvatarPath())) << table->GetNaAvatarPath();
        EXPECT_TRUE(fs::is_regular_file(table->GetLoadingAvatarPath()));
        for (int seat = 0; seat < count; ++seat) {
            const CGraphicSeat& place = table->GetSeat(seat);
            // The right and lower edges may touch the background's edges but not pass them: on a
            // background 800 wide, a seat at x = 700 may be 100 wide and not 101.
            EXPECT_TRUE(place.GetX() >= 0 && place.GetY() >= 0 && place.GetWidth() > 0 &&
                        place.GetX() + place.GetWidth() <= table->GetWidth() &&
                        place.GetY() + place.GetHeight() <= table->GetHeight())
                << count << "/" << seat;
            for (char gender : {'M', 'F'})
                for (int avatar = 1; avatar <= 8; ++avatar) {
                    CGraphicImage image;
                    // Fills image with the avatar for this table size and seat. Seats count from 0
                    // here, avatars from 1 to 8. A table of ten asks for 10 * 2 * 8 = 160
                    // pictures.
                    skin.DefaultAvatarPath(count, seat, avatar, gender, image);
                    EXPECT_TRUE(image.IsLoaded()) << count << "/" << seat << gender << avatar;
                }
        }
    }
}

// The previews draw the table from the generator's geometry; the table
// reader must give the window the same places.
TEST_F(LoadedSkin, TheTableReaderPlacesEverythingWhereThePreviewsDrawIt) {
    using Geometry = SkinGen::CTableGeometry;
    // Converts the reader's point into a QPoint so that it can be compared with the generator's
    // geometry.
    auto at = [](const CGraphicPoint& point) { return QPoint(point.GetX(), point.GetY()); };
    for (int count = 2; count <= 10; ++count) {
        const auto table = skin.ReadTableScreen(nullptr, count);
        EXPECT_EQ(at(table->GetCardsPoint()), Geometry::BoardTop);
        const auto pots = Geometry::Pots();
        // Fatal, because the loop below uses the table's own count as index into the generator's
        // pots.
        ASSERT_EQ(table->GetPotCount(), int(pots.size()));
        for (int pot = 0; pot < table->GetPotCount(); ++pot)
            EXPECT_EQ(at(table->GetPotPosition(pot)), pots[size_t(pot)]) << pot;
        // Both sides list the seats in the same order from 0, so equal indexes must mean the same
        // seat. A seat moved in the geometry needs a skin generated anew, or the comparisons below
        // fail.
        const auto seats = Geometry::Seats(count);
        for (int index = 0; index < count; ++index) {
            const auto& drawn = seats[size_t(index)];
            const CGraphicSeat& seat = table->GetSeat(index);
            const std::string what = std::to_string(count) + "/" + std::to_string(index);
            EXPECT_EQ(QRect(seat.GetX(), seat.GetY(), seat.GetWidth(), seat.GetHeight()),
                      drawn.block)
                << what;
            EXPECT_EQ(at(seat.GetAvatar()), drawn.avatar) << what;
            EXPECT_EQ(at(seat.GetInfoImagePoint()), drawn.plate) << what;
            EXPECT_EQ(at(seat.GetCardsPoint()), drawn.cards) << what;
            EXPECT_EQ(at(seat.GetChipsPoint()), drawn.chips) << what;
            EXPECT_EQ(at(seat.GetDealerButtonPoint()), drawn.dealer) << what;
            EXPECT_EQ(at(seat.GetTurnMarkPoint()), drawn.turnMark) << what;
        }
    }
}

// Covers the res.xml side of the windows. The first list holds nodes with a picture, the second
// holds labels that need just a place. GetNode throws for a path that doesn't exist, so such a
// path ends the test.
TEST(SkinWalk, EveryResXmlNodeTheWindowsLoad) {
    Res::CResProvider provider;
    provider.Initialize();
    provider.Load(Skin + "res.xml");
    const std::vector<std::string> withFiles{"/login/form/background",
                                             "/login/form/btn_login",
                                             "/login/form/btn_cancel",
                                             "/login/form/edt_username",
                                             "/login/form/edt_password",
                                             "/login/form/chk_box",
                                             "/mainlobby/form/background",
                                             "/mainlobby/form/btn_goto",
                                             "/mainlobby/form/btn_waitlist",
                                             "/mainlobby/form/btn_cashier",
                                             "/mainlobby/form/btn_login",
                                             "/mainlobby/gtype_tabs/holdem",
                                             "/mainlobby/gtype_tabs/omaha",
                                             "/mainlobby/gtype_tabs/omaha_hl",
                                             "/mainlobby/gtype_tabs/7stud",
                                             "/mainlobby/gtype_tabs/stud_hl",
                                             "/mainlobby/gtype_tabs/sit_n_go",
                                             "/mainlobby/gtype_tabs/tournament",
                                             "/mainlobby/mtype_tabs/play_money",
                                             "/mainlobby/mtype_tabs/trip_chips",
                                             "/mainlobby/mtype_tabs/all",
                                             "/cashier/background",
                                             "/cashier/btn_exit_cashier",
                                             "/cashier/btn_reload_play_chips",
                                             "/cashier/btn_buy_real_chips",
                                             "/tournlobby/form/background",
                                             "/tournlobby/form/btn_goto",
                                             "/tournlobby/form/btn_register",
                                             "/tournlobby/form/btn_unregister",
                                             "/tournlobby/form/btn_takeseat",
                                             "/tournlobby/form/btn_cashier",
                                             "/tournlobby/form/btn_lobby",
                                             "/tournlobby/form/img_caption_sitngo",
                                             "/tournlobby/form/img_caption_tournament",
                                             "/table/controls/cash_edit",
                                             "/table/combination_hint/high",
                                             "/table/combination_hint/low",
                                             "/table/form/hint_sitdown"};
    for (const auto& path : withFiles) {
        const auto* node = provider.GetNode(path);
        // The file name in res.xml is relative, so it goes through ResolvePath before the check.
        // The first file entry stands for the node.
        EXPECT_TRUE(fs::is_regular_file(provider.ResolvePath(node->Files().First().src))) << path;
        // Ties the whole skin to one font. A node given another font fails here, even if its texts
        // would fit.
        EXPECT_EQ(node->Styles().First().fontName, "DejaVu Sans") << path;
    }
    // These nodes are texts without a picture of their own, so the test asks for a width above
    // zero and not for a file.
    for (const char* path :
         {"/login/form/lbl_forgot", "/login/form/lbl_signup", "/table/controls/next_blind_title",
          "/table/controls/next_blind", "/table/controls/level_time_title",
          "/table/controls/level_time", "/table/controls/break_time_title",
          "/table/controls/break_time", "/table/controls/game_type", "/table/controls/room_name",
          "/table/controls/stakes"})
        EXPECT_GT(provider.GetNode(path)->Positions().First().w, 0) << path;
    // Tab 5 (10829) lists the scheduled tournaments, tab 6 (10830) the
    // sit-and-go ones.
    EXPECT_EQ(provider.GetNode("/mainlobby/gtype_tabs/tournament")->Texts().First().text,
              "Tournaments");
    // Qt takes a single ampersand in a control's text as the mark of a shortcut key. The doubled
    // one is shown as one ampersand.
    EXPECT_EQ(provider.GetNode("/mainlobby/gtype_tabs/sit_n_go")->Texts().First().text, "Sit && Go");
    auto* graphics = provider.GetNode("table/tablegraphics");
    // Goes from the node to its cards child and from there to a file entry by name. Find throws
    // when no entry has that name, which a later test relies on.
    EXPECT_TRUE(fs::is_regular_file(
        provider.ResolvePath(graphics->GetChild("cards")->Files().Find("second_set").src)));
    auto* chips = graphics->GetChild("chips");
    for (const char* file : {"chips", "chip_shadow"})
        EXPECT_TRUE(fs::is_regular_file(provider.ResolvePath(chips->Files().Find(file).src)))
            << file;
    // A spacing of zero is allowed, as the parts may lie directly on each other; a negative one is
    // not.
    for (const char* key :
         {"chip_v_spacing", "chip_h_spacing", "col_v_spacing", "shadow_v_spacing", "sum_v_spacing"})
        EXPECT_GE(chips->Params().First().GetInt(key), 0) << key;
}

// A copy of the skin with one entry taken out.
class DamagedSkin {
public:
    // Copies the whole skin into a temporary folder, lets damage change the parsed document and
    // writes it back over the copy. The source skin is left as it was. An empty damage function
    // yields a plain copy whose files a test can then delete.
    DamagedSkin(const char* document, const std::function<void(pugi::xml_document&)>& damage) {
        fs::copy(Skin, Folder(), fs::copy_options::recursive);
        pugi::xml_document xml;
        xml.load_file((Folder() + document).c_str());
        damage(xml);
        xml.save_file((Folder() + document).c_str());
    }
    // Ends in a slash like Skin, so file names can be appended directly.
    std::string Folder() const { return m_folder.path().toStdString() + "/"; }

private:
    // Deletes the folder when the object goes, so a DamagedSkin must live as long as the readers
    // that still load from it.
    QTemporaryDir m_folder;
};

// pugixml treats a missing node as an empty handle, and removing it changes nothing. A mistyped
// path in a damage function therefore shows up as a failed test: the reader reports no error where
// one is expected.
void Remove(pugi::xml_node node) {
    node.parent().remove_child(node);
}

TEST(SkinWalk, EntriesTakenOutGiveTheReadersErrorNamingFileAndEntry) {
    auto root = [](pugi::xml_document& xml) { return xml.document_element(); };
    // Reaches the screens inside the skin. The message box and the about box lie directly under
    // the root, and their cases start from root instead.
    auto screen = [&](pugi::xml_document& xml, const char* name) {
        return root(xml).child("skins").child("skin").child(name);
    };
    auto controls = [&](pugi::xml_document& xml, const char* name) {
        return screen(xml, name).child("controls");
    };
    struct Case {
        const char* what;
        // Takes the entry out of the copied document before anything is loaded.
        std::function<void(pugi::xml_document&)> damage;
        // The read that has to fail. Left empty, it means that the loading of the skin itself must
        // fail.
        std::function<void(CSkinResources&)> read;
        // The middle part of the message only; ReadError puts the file name and the advice around
        // it.
        std::string detail;
    };
    const std::vector<Case> cases{
        {"action sounds",
         [&](auto& xml) { Remove(root(xml).child("sounds").child("actions")); },
         {},
         "Node <actions> not found."},
        {"text lists", [&](auto& xml) { Remove(root(xml).child("texts")); },
         [](CSkinResources& skin) {
             std::string main;
             skin.LoadTextList(CSkinResources::TextCountries, main);
         },
         "Node <texts> not found."},
        {"the option",
         [&](auto& xml) { Remove(root(xml).child("options").child("appearance").child("option")); },
         [](CSkinResources& skin) { skin.ReadSkinOption("appearance", "HandOverButtons"); },
         "Node <option name=\"HandOverButtons\"> not found."},
        {"an action button",
         [&](auto& xml) { Remove(controls(xml, "tablescreen").child("btnaction2")); },
         [](CSkinResources& skin) {
             // A control on the stack is enough here, because the reader fails before the button
             // is used.
             CGraphicActionButtonControl button;
             skin.ReadActionButtonSkin("btnaction2", button);
         },
         "Cannot initialize action button: the <btnaction2> tag not found."},
        {"a seat layout",
         [&](auto& xml) {
             // The layout removed and the seat count read must agree: with the layout for 6 gone,
             // a table of another size would not ask for it.
             Remove(screen(xml, "tablescreen")
                        .child("seats")
                        .find_child_by_attribute("config", "numseats", "6"));
         },
         [](CSkinResources& skin) { skin.ReadTableScreen(nullptr, 6); },
         "Node <config numseats=\"6\"> not found."},
        {"a seat of a layout",
         [&](auto& xml) {
             // The layout for 4 players stays, but its third seat is gone, so the error names the
             // seat and not the layout.
             Remove(screen(xml, "tablescreen")
                        .child("seats")
                        .find_child_by_attribute("config", "numseats", "4")
                        .find_child_by_attribute("seat", "idx", "3"));
         },
         [](CSkinResources& skin) { skin.ReadTableScreen(nullptr, 4); },
         "Node <seat idx=\"3\"> not found."},
        {"a player text",
         [&](auto& xml) { Remove(screen(xml, "tablescreen").child("players").child("nicktext")); },
         [](CSkinResources& skin) { skin.ReadTableScreen(nullptr, 9); },
         "Node <nicktext> not found."},
        {"a card face",
         [&](auto& xml) {
             // Unlike the other cases, the reader's message speaks of the card pictures as a whole
             // and doesn't name the missing card.
             Remove(screen(xml, "tablescreen")
                        .child("cards")
                        .find_child_by_attribute("card", "type", "C5"));
         },
         [](CSkinResources& skin) { skin.ReadTableScreen(nullptr, 2); },
         "Card images have not been configured properly."},
        {"the lobby screen", [&](auto& xml) { Remove(screen(xml, "lobbyscreen")); },
         [](CSkinResources& skin) { skin.ReadLobbyScreen(); }, "Node <lobbyscreen> not found."},
        {"a tournament lobby caption",
         [&](auto& xml) { Remove(screen(xml, "tournamentlobbyscreen").child("captiondetails")); },
         [](CSkinResources& skin) { skin.ReadTournamentLobbyScreen(); },
         "Node <captiondetails> not found."},
        {"the message box", [&](auto& xml) { Remove(root(xml).child("tourskinmsgbox")); },
         [](CSkinResources& skin) { skin.ReadDialogGraphics(true, "tourskinmsgbox"); },
         "Node <tourskinmsgbox> not found."},
        {"a list",
         [&](auto& xml) { Remove(controls(xml, "tournamentlobbyscreen").child("lstresults")); },
         [](CSkinResources& skin) {
             CGraphicListViewControl list;
             ReadListViewSkin(skin, "tournamentlobbyscreen", true, "lstresults", list, nullptr);
         },
         "Cannot initialize control: the <lstresults> tag not found."},
        {"the status bar",
         [&](auto& xml) { Remove(controls(xml, "lobbyscreen").child("statusbar")); },
         [](CSkinResources& skin) {
             CGraphicStatusBarControl bar;
             ReadStatusBarSkin(skin, "lobbyscreen", true, "statusbar", bar, nullptr);
         },
         "Cannot initialize control: the <statusbar> tag not found."},
        {"the chat pane",
         [&](auto& xml) { Remove(controls(xml, "tablescreen").child("chatwindow")); },
         [](CSkinResources& skin) {
             CGraphicRichEdit chat;
             ReadControlSkin(skin, "tablescreen", true, "chatwindow", chat, nullptr);
         },
         "Cannot initialize control: the <chatwindow> tag not found."},
        {"a control of the about box",
         [&](auto& xml) {
             // The about box is read from the root, which is why its entry is removed there and
             // the reader gets false for its place.
             Remove(root(xml).child("aboutscreen").child("controls").child("lblversion"));
         },
         [](CSkinResources& skin) {
             CGraphicControl label;
             ReadControlSkin(skin, "aboutscreen", false, "lblversion", label, nullptr);
         },
         "Cannot initialize control: the <lblversion> tag not found."},
    };
    for (const auto& c : cases) {
        // Each case works on a fresh copy, so exactly one entry is missing at a time and the cases
        // can't affect each other.
        DamagedSkin copy("Resources.xml", c.damage);
        CSkinResources skin;
        // The error must name the file in the temporary copy, so the expected path is built from
        // the copy's folder.
        const std::string file = copy.Folder() + "Resources.xml";
        // For a case without a read the error has to come out of Load, so there is nothing to do
        // after it.
        if (!c.read) {
            EXPECT_EQ(Outcome([&] { skin.Load(copy.Folder()); }), ReadError(file, c.detail))
                << c.what;
            continue;
        }
        // For these cases loading must still succeed, since the missing entry is asked for later.
        // An error here would leave the test as an exception.
        skin.Load(copy.Folder());
        // The read runs inside Translated, and what comes out must be the complete message with
        // file, detail and advice.
        EXPECT_EQ(Outcome([&] { skin.Translated([&] { c.read(skin); }); }),
                  ReadError(file, c.detail))
            << c.what;
    }
}

// A picture gone from a copy of the skin: the reader that loads it fails
// with an error naming the file.
TEST(SkinWalk, APictureGoneGivesTheReadersErrorNamingTheFile) {
    struct Case {
        const char* file;
        // Gets both the skin and the res.xml provider, as the chip shadow is loaded through the
        // provider; the other cases leave it unused.
        std::function<void(CSkinResources&, Res::CResProvider&)> read;
    };
    const std::vector<Case> cases{
        {"images/lobby/background.png",
         [](CSkinResources& skin, Res::CResProvider&) { skin.ReadLobbyScreen(); }},
        {"images/tournlobby/caption_details.png",
         [](CSkinResources& skin, Res::CResProvider&) { skin.ReadTournamentLobbyScreen(); }},
        {"images/msgbox/background.png",
         [](CSkinResources& skin, Res::CResProvider&) {
             skin.ReadDialogGraphics(true, "tourskinmsgbox");
         }},
        {"images/table/button_106x26_hot.png",
         [](CSkinResources& skin, Res::CResProvider&) {
             // Reading a button loads its state pictures too, so a missing hot picture fails at
             // once and not when the mouse first moves over it.
             CGraphicControl button;
             ReadControlSkin(skin, "tablescreen", true, "btnleave", button, nullptr);
         }},
        {"images/table/seats/seats7.png",
         [](CSkinResources& skin, Res::CResProvider&) { skin.ReadTableScreen(nullptr, 7); }},
        {"images/table/cards/5c.png",
         [](CSkinResources& skin, Res::CResProvider&) { skin.ReadTableScreen(nullptr, 3); }},
        {"images/table/players/own_active.png",
         [](CSkinResources& skin, Res::CResProvider&) { skin.ReadTableScreen(nullptr, 5); }},
        {"images/table/chips/chip_shadow.png",
         [](CSkinResources& skin, Res::CResProvider& provider) {
             // Reading the table succeeds without the shadow. The error comes from the second
             // step, which loads the chip pictures through res.xml.
             auto table = skin.ReadTableScreen(nullptr, 10);
             CTableGraphics::LoadResTableGraphics(provider, "table/tablegraphics", *table);
         }},
    };
    for (const auto& c : cases) {
        // Nothing is changed in the document; the damage is the deleted picture below.
        DamagedSkin copy("res.xml", [](pugi::xml_document&) {});
        fs::remove(copy.Folder() + c.file);
        CSkinResources skin;
        // Neither the skin nor the provider may fail here: both load their documents without
        // opening the pictures in question, which are read when a window asks for them.
        skin.Load(copy.Folder());
        Res::CResProvider provider;
        provider.Initialize();
        provider.Load(copy.Folder() + "res.xml");
        const std::string error = Outcome([&] { c.read(skin, provider); });
        // Looks for the path inside the message and leaves the rest of the wording open, because
        // the cases go through different readers.
        EXPECT_NE(error.find(copy.Folder() + c.file), std::string::npos) << c.file << ": " << error;
    }
}

// A record taken out of res.xml's table graphics: their reader names it.
TEST(SkinWalk, ATableGraphicsRecordTakenOutIsNamed) {
    const std::pair<const char*, std::string> cases[] = {
        {"second_set", "Node with name 'second_set' could not be found in the collection"},
        {"chip_shadow", "Node with name 'chip_shadow' could not be found in the collection"},
    };
    for (const auto& [record, error] : cases) {
        // The record is copied into the capture under its own name, since a lambda can't capture a
        // structured binding directly in C++17.
        DamagedSkin copy("res.xml", [record = record](pugi::xml_document& xml) {
            auto graphics = xml.document_element()
                                .find_child_by_attribute("res-set", "name", "table")
                                .find_child_by_attribute("res-set", "name", "tablegraphics");
            // Searches the whole subtree below the table graphics and takes the first node with
            // that name, so the record is found whether it belongs to the cards or to the chips.
            // Nodes without a name attribute compare as empty and are passed over.
            Remove(graphics.find_node([&](pugi::xml_node node) {
                return std::string(node.attribute("name").value()) == record;
            }));
        });
        CSkinResources skin;
        skin.Load(copy.Folder());
        Res::CResProvider provider;
        provider.Initialize();
        provider.Load(copy.Folder() + "res.xml");
        // Succeeds, because it reads the skin's own document and only res.xml was damaged. The
        // error is expected from the next step alone.
        auto table = skin.ReadTableScreen(nullptr, 10);
        EXPECT_EQ(Outcome([&] {
                      CTableGraphics::LoadResTableGraphics(provider, "table/tablegraphics", *table);
                  }),
                  error);
    }
}

// Removes one button from the login form and checks both sides: the lost node gives an error, and
// its neighbour is still found.
TEST(SkinWalk, AResXmlNodeTakenOutNamesThePathSearched) {
    DamagedSkin copy("res.xml", [](pugi::xml_document& xml) {
        Remove(xml.document_element()
                   .find_child_by_attribute("res-set", "name", "login")
                   .child("res-set")
                   .find_child_by_attribute("res", "name", "btn_login"));
    });
    Res::CResProvider provider;
    provider.Initialize();
    provider.Load(copy.Folder() + "res.xml");
    // The message names the missing child and the full path of the parent where the search ended,
    // including the skin node at the top that the requested path leaves out.
    EXPECT_EQ(Outcome([&] { provider.GetNode("/login/form/btn_login"); }),
              "Child node btn_login could not be found in /skin/login/form");
    EXPECT_EQ(Outcome([&] { provider.GetNode("/login/form/btn_cancel"); }), "nothing");
}

TEST(SkinWalk, AButtonWhosePictureIsGoneStaysHiddenAndTheErrorNamesTheFile) {
    DamagedSkin copy("res.xml", [](pugi::xml_document&) {});
    fs::remove(copy.Folder() + "images/login/button.png");
    Res::CResProvider provider;
    provider.Initialize();
    provider.Load(copy.Folder() + "res.xml");
    // Background and window are declared before the button that is given their addresses, so they
    // are destroyed after it.
    Controls::CControlsBackground background;
    Platform::CWindow window;
    Controls::CButtonControl button;
    button.Create(&window, 1, &background);
    // TryLoadControl reports the failure as false and lets no exception out. The button is left
    // hidden, so the window can go on without it.
    EXPECT_FALSE(TryLoadControl(provider, "/login/form/btn_login", button));
    EXPECT_TRUE(button.isHidden());
    // LoadControl does the same load but throws, which makes the cause visible: the message must
    // contain the picture's path as written in the skin's folders.
    const std::string error =
        Outcome([&] { Controls::LoadControl(provider, "/login/form/btn_login", button); });
    EXPECT_NE(error.find("images/login/button.png"), std::string::npos) << error;
}

} // namespace
