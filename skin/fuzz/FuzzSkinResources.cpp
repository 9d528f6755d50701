// Loads fuzzed "Resources.xml" files beside a few valid tiny files, then runs
// every lookup and reader over every element, reads the table screen at
// several seat counts and releases the skin. Every input must end loaded or
// in a std::exception with one of the skin's error texts, never in a crash, a
// leak or another kind of exception.
//
// pugixml is not instrumented, so random bytes would seldom make a document
// that gets past the parser. An odd first byte writes the rest as the file
// itself; an even one builds a well-formed document from the rest, each byte
// choosing a piece of skin from the table below.
#include "platform/ui/RecordingSoundPlayer.h"
#include "skin/CashierGraphics.h"
#include "skin/DialogGraphics.h"
#include "skin/GraphicImagePoint.h"
#include "skin/GraphicText.h"
#include "skin/LobbyGraphics.h"
#include "skin/PainterContext.h"
#include "skin/SkinResources.h"
#include "skin/ToursLobbyGraphics.h"
#include "skin/graphic/ControlSkinReader.h"
#include "skin/graphic/GraphicControl.h"
#include "skin/graphic/GraphicListViewControl.h"
#include "skin/graphic/GraphicStatusBarControl.h"
#include "skin/table/TableGraphics.h"

#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <utility>
#include <vector>

namespace {

using Node = CSkinResources::Node;

// One step in building a document. Built copies the text of an Open or Leaf piece as it stands; a
// Close piece carries no text and ends whichever element was opened last. The name of an Open
// piece must match the element its text leaves open, or the end tag made from it would break the
// document.
struct CPiece {
    enum Kind { Open, Leaf, Close };
    Kind kind;
    const char* name; // the element an Open piece opens
    const char* text;
};

std::string Point(const std::string& element) {
    return "<" + element + R"( X="1" Y="2"/>)";
}

// A seat with every point it needs.
std::string Seat(int idx) {
    std::string seat = "<seat idx=\"" + std::to_string(idx) + R"(" X="1" Y="2" W="3" H="4">)";
    for (const char* element : {"cards", "showncards", "owncards", "chips", "ownchips", "avatar",
                                "dealerbutton", "infoimg", "owninfoimg", "turnmark"})
        seat += Point(element);
    return seat + "</seat>";
}

// Seats are written from the highest number down: Layout(2) holds seat 2 and then seat 1, so the
// order in the document is not the order of the idx values.
std::string Layout(int seats) {
    std::string config = "<config numseats=\"" + std::to_string(seats) + R"(" img="a.png">)";
    for (int idx = seats; idx >= 1; --idx)
        config += Seat(idx);
    return config + "</config>";
}

std::string Cards() {
    // Four suits with ranks 2 to 14 give 52 card elements, C2 to T14. The S and SECSET cards are
    // added at the end, and SECSET names set.png, the one picture here that holds a whole set of
    // cards.
    std::string cards = R"(<cards X="1" Y="2" tablecardspace="3" downcardspace="4"
                                upcardspace="5" combinationalpha="9">)";
    for (const char suit : {'C', 'D', 'P', 'T'})
        for (int rank = 2; rank <= 14; ++rank)
            cards +=
                std::string(R"(<card type=")") + suit + std::to_string(rank) + R"(" img="a.png"/>)";
    return cards + R"(<card type="S" img="a.png"/><card type="SECSET" img="set.png"/></cards>)";
}

// The elements fall into groups that share their attributes: a picture alone, a picture with a
// position, and a text with colour, font and box. An element added to a group's list gets all the
// attributes of that group.
std::string Players() {
    std::string players = "<players>";
    for (const char* element :
         {"active", "folded", "own_active", "own_folded", "turn_mark", "loadbar_disconnected"})
        players += std::string("<") + element + R"( img="a.png"/>)";
    for (const char* element : {"loadbar_bg", "loadbar", "own_loadbar_bg", "own_loadbar"})
        players += std::string("<") + element + R"( img="a.png" X="1" Y="2"/>)";
    for (const char* element : {"nicktext", "moneytext", "ownmoneytext", "actiontext"})
        players += std::string("<") + element +
                   R"( textcolor="#FF0000" fontname="DejaVu Sans" fontsize="8" fontweight=""
                       fontstyle="" X="1" Y="2" W="3" H="4"/>)";
    return players + R"(<allintext text="x"/><autoplaytext textcolor="#00FF00"/></players>)";
}

// The pieces of a table screen, and one whole screen with layouts for 2, 6
// and 10 seats.
const std::string TableParts =
    R"(<resource type="img" path=""/><table X="1" Y="2" img="a.png"/><widow X="1" Y="2"/>
       <dealerbutton img="a.png"/><congratulation X="1" Y="2" img="a.png"/>
       <log X="1" Y="2" img="a.png"/><stakes/><potlabel/><potvalue/><betlabel/><betvalue/>
       <sidepotvalue/>)";
const std::string TableCards = Cards();
// The pots count matches the two pot elements, and a comment node follows them, so a walk over the
// children also meets a node that is not an element.
const std::string TableChips =
    R"(<chips textcolor="#00FF00" fontname="DejaVu Sans" fontsize="8" fontweight=""
              fontstyle=""><pots count="2" align="left"><pot X="1" Y="2"/><pot X="3" Y="4"/><!--p-->
       </pots><rack X="1" Y="2"/></chips>)";
const std::string TableSeats = "<seats>" + Layout(2) + Layout(6) + Layout(10) + "</seats>";
const std::string TablePlayers = Players();
const std::string TableAvatars =
    R"(<avatars><resource type="img" path=""/><na_avatar src="a.png"/>
       <loading_avatar src="a.png"/></avatars>)";
// Joined from the strings above, which must stay defined before it: within one source file,
// globals that need code to run are initialised in the order of their definitions.
const std::string WholeTable = R"(<tablescreen img="a.png" icon="a.ico">)" + TableParts +
                               TableCards + TableChips + TableSeats + TablePlayers + TableAvatars +
                               "</tablescreen>";

// A byte picks the entry at its value modulo 77, so bytes 20 and 97 both pick the first Close.
// Inserting or moving an entry makes existing inputs build other documents. The size must equal
// the number of entries, since a spare one would have a null text for Built to append. The table
// strings are held by pointer, so they must be defined above and never change.
const std::array<CPiece, 77> Pieces{{
    {CPiece::Open, "resources", R"(<resources path="">)"},
    {CPiece::Open, "resources", R"(<resources path="sub\">)"},
    {CPiece::Open, "resources", R"(<resources>)"},
    {CPiece::Open, "skins", R"(<skins>)"},
    {CPiece::Open, "skin", R"(<skin name="s">)"},
    {CPiece::Open, "skin", R"(<skin name="">)"},
    {CPiece::Open, "sounds", R"(<sounds>)"},
    {CPiece::Open, "actions", R"(<actions>)"},
    {CPiece::Open, "texts", R"(<texts>)"},
    {CPiece::Open, "icons", R"(<icons>)"},
    {CPiece::Open, "options", R"(<options>)"},
    {CPiece::Open, "appearance", R"(<appearance>)"},
    {CPiece::Open, "lobbyscreen", R"(<lobbyscreen X="1" Y="2" img="a.png">)"},
    {CPiece::Open, "cashierscreen", R"(<cashierscreen img="a.png" icon="a.ico">)"},
    {CPiece::Open, "tournamentlobbyscreen", R"(<tournamentlobbyscreen img="a.png">)"},
    {CPiece::Open, "aboutscreen", R"(<aboutscreen img="missing.png" icon="a.png">)"},
    {CPiece::Open, "tourskinmsgbox", R"(<tourskinmsgbox img="a.png" icon="missing.ico">)"},
    {CPiece::Open, "controls",
     R"(<controls fontname="DejaVu Sans" fontsize="8" fontweight="bold" fontstyle=""
                  textcolor="#00FF00">)"},
    {CPiece::Open, "controls", R"(<controls fontsize="1e3">)"},
    {CPiece::Open, "statusbar", R"(<statusbar X="0" Y="200" W="300" fontname="x">)"},
    {CPiece::Close, "", ""},
    {CPiece::Close, "", ""},
    {CPiece::Close, "", ""},
    {CPiece::Leaf, "", R"(<resource type="img" path=""/>)"},
    {CPiece::Leaf, "", R"(<resource type="icon" path=""/>)"},
    {CPiece::Leaf, "", R"(<resource type="sound" path=""/>)"},
    {CPiece::Leaf, "", R"(<resource type="text" path=""/>)"},
    {CPiece::Leaf, "", R"(<resource type="img" path="..\"/>)"},
    {CPiece::Leaf, "", R"(<resource type="IMG" path="x"/>)"},
    {CPiece::Leaf, "", R"(<resource type="img"/>)"},
    {CPiece::Leaf, "", R"(<sound type="movecard" sound="a.wav"/>)"},
    {CPiece::Leaf, "", R"(<sound type="fold" sound="a.wav"/>)"},
    {CPiece::Leaf, "", R"(<sound type="hide" sound="missing.wav"/>)"},
    {CPiece::Leaf, "", R"(<sound type="Fold"/>)"},
    {CPiece::Leaf, "", R"(<sound type="error"/>)"},
    {CPiece::Leaf, "", R"(<text type="countries" main="x" text="list.txt"/>)"},
    {CPiece::Leaf, "", R"(<text type="STATES" text="missing.txt"/>)"},
    {CPiece::Leaf, "", R"(<text type="states" text=""/>)"},
    {CPiece::Leaf, "", R"(<text type="COUNTRIES"/>)"},
    {CPiece::Leaf, "", R"(<icon type="client" icon="a.ico"/>)"},
    {CPiece::Leaf, "", R"(<icon type="LOADER" icon="a.png"/>)"},
    {CPiece::Leaf, "", R"(<icon icon="a.ico"/>)"},
    {CPiece::Leaf, "", R"(<option name="HandOverButtons" value="true"/>)"},
    {CPiece::Leaf, "", R"(<option name="HandOverButtons"/>)"},
    {CPiece::Leaf, "", R"(<point X="1" Y="2" img="a.png"/>)"},
    {CPiece::Leaf, "", R"(<captiontables X="1" Y="2" img="a.png"/>)"},
    {CPiece::Leaf, "", R"(<captiondetails X="-3" Y="1" img="a.png"/>)"},
    {CPiece::Leaf, "", R"(<captiondetails X="1"/>)"},
    {CPiece::Leaf, "", R"(<btn X="1" Y="2" W="0" H="-5" tag="-1" hoffset="2" text="t" text4="4"
                          img="a.png" imghot="a.png" imgselected="missing.png"/>)"},
    {CPiece::Leaf, "", R"(<btn imgdisabled="a.png" imgfocused="a.png" voffset="x"/>)"},
    {CPiece::Leaf, "", R"(<lst iconsortasc="a.ico" iconsortdesc="a.png" fontname="y"
                          fontsize="7" fontweight="" fontstyle="i"/>)"},
    {CPiece::Leaf, "", R"(<panel type="caption1" text="c"/>)"},
    {CPiece::Leaf, "", R"(<panel type="caption2"/>)"},
    {CPiece::Leaf, "", R"(<icon type="good" icon="a.ico"/>)"},
    {CPiece::Leaf, "", R"(<icon type="unknown" icon="missing.ico"/>)"},
    {CPiece::Leaf, "", R"(<resource type="icon"/>)"},
    {CPiece::Leaf, "", R"(<point X="x" Y="99999999999" img="missing.png"/>)"},
    {CPiece::Leaf, "", R"(<box X="1" Y="2" W="3" H="4" text="t" align="RIGHT" valign="BOTTOM"
                          textcolor="#FF00FF" fontname="DejaVu Sans" fontsize="8.5"
                          fontweight="bold" fontstyle="italic"/>)"},
    {CPiece::Leaf, "", R"(<box fontname="a" fontsize="abc" fontweight="" fontstyle=""/>)"},
    {CPiece::Leaf, "", R"(<!--sounds-->)"},
    {CPiece::Leaf, "", R"(<?skin x?>)"},
    {CPiece::Leaf, "", R"(words)"},
    {CPiece::Open, "tablescreen", R"(<tablescreen img="a.png" icon="a.ico">)"},
    {CPiece::Open, "tablescreen", R"(<tablescreen img="missing.png">)"},
    {CPiece::Leaf, "", TableParts.c_str()},
    {CPiece::Leaf, "", TableCards.c_str()},
    {CPiece::Leaf, "", TableChips.c_str()},
    {CPiece::Leaf, "", TableSeats.c_str()},
    {CPiece::Leaf, "", TablePlayers.c_str()},
    {CPiece::Leaf, "", TableAvatars.c_str()},
    {CPiece::Leaf, "", WholeTable.c_str()},
    {CPiece::Open, "cards", R"(<cards X="1" Y="2" tablecardspace="3" downcardspace="4"
                                upcardspace="5" markcombination="x">)"},
    {CPiece::Leaf, "", R"(<card type="C15" img="a.png"/><card type="" img="a.png"/>)"},
    {CPiece::Leaf, "", R"(<card type="SECSET" img="a.png"/><card type="L"/>)"},
    {CPiece::Open, "seats", R"(<seats><resource type="img" path=".."/>)"},
    {CPiece::Open, "config", R"(<config numseats="255" X="-1" img="a.png">)"},
    {CPiece::Leaf, "", R"(<pots count="99999"><pot X="1" Y="2"/></pots>)"},
}};

// The names the readers look up.
constexpr std::array<const char*, 20> Names{
    "resources",     "resource",
    "skins",         "skin",
    "sounds",        "actions",
    "texts",         "icons",
    "options",       "appearance",
    "option",        "lobbyscreen",
    "cashierscreen", "tournamentlobbyscreen",
    "aboutscreen",   "tourskinmsgbox",
    "captiontables", "captiondetails",
    "point",         "box",
};

// Bytes 4, 6 and 20 open a skin, open sounds inside it and close sounds again; the loop at the end
// then closes the skin, and the skinfile root comes last. No bytes at all give an empty skinfile
// element.
std::string Built(const std::uint8_t* data, std::size_t size) {
    std::string text = "<skinfile>";
    // The elements still open, innermost last. It holds the name pointers of Pieces, which live as
    // long as the program.
    std::vector<const char*> open;
    for (std::size_t i = 0; i < size; ++i) {
        const CPiece& piece = Pieces[data[i] % Pieces.size()];
        if (piece.kind == CPiece::Close) {
            // With nothing left open a Close is ignored, so it can never end the skinfile root
            // early and leave later pieces outside it.
            if (!open.empty()) {
                text += std::string("</") + open.back() + ">";
                open.pop_back();
            }
            continue;
        }
        text += piece.text;
        if (piece.kind == CPiece::Open)
            open.push_back(piece.name);
    }
    // Whatever is still open is closed from the inside out, as XML nesting demands, so input may
    // stop after any piece.
    for (auto name = open.rbegin(); name != open.rend(); ++name)
        text += std::string("</") + *name + ">";
    return text + "</skinfile>";
}

// Set once by LLVMFuzzerInitialize, with a slash at its end, so that file names can be appended
// directly.
std::string Folder;

// Reads every kind of file once, so that what Qt allocates at first use is
// not taken for a leak of the first input.
const std::string WarmUp = R"(<skinfile>
  <resources path=""><resource type="img" path=""/><resource type="icon" path=""/>
    <resource type="sound" path=""/><resource type="text" path=""/></resources>
  <sounds><actions/></sounds>
  <texts><text type="COUNTRIES" text="list.txt"/></texts>
  <icons><icon type="CLIENT" icon="a.ico"/></icons>
  <point X="1" Y="2" img="a.png"/>
  <box fontname="DejaVu Sans" fontsize="8" fontweight="" fontstyle=""/>
  <skins><skin name="s">)" +
                           WholeTable + "</skin></skins></skinfile>";

// The stream is a temporary: opening it drops the old contents, and its destruction at the end of
// the statement flushes and closes the file before a following Load reads it.
void WriteFile(const std::string& name, const std::string& bytes) {
    std::ofstream(Folder + name, std::ios::binary) << bytes;
}

// Only the skin's own error texts may come out.
bool IsSkinError(const std::exception& error) {
    const std::string text = error.what();
    // Searching backwards from position 0 can match only at the very start, so a message that
    // merely contains one of these phrases further on is not accepted.
    return text.rfind("Error reading ", 0) == 0 || text.rfind("Error loading ", 0) == 0;
}

// Runs one call and lets it either succeed or fail with a skin error; anything else traps, which
// the fuzzer reports as a crash. Each call gets its own Expect so that an ordinary failure does
// not keep the calls after it from running.
template <class Call> void Expect(Call&& call) {
    try {
        call();
    } catch (const std::exception& error) {
        if (!IsSkinError(error))
            __builtin_trap();
    } catch (...) {
        __builtin_trap();
    }
}

void ReadElement(CSkinResources& skin, Node element) {
    // Every name is tried on every element, whether or not such a child exists, so the lookups run
    // for absent children as well as for present ones.
    for (const char* name : Names) {
        Expect([&] { skin.FindChild(element, name); });
        Expect([&] { skin.FindChildByAttribute(element, name, "type", "img", "", "", true); });
    }
    // Children of any node type count, up to 64, to bound the work. With three children the
    // indexes run from -1 to 3, which takes in one before the first and one past the last.
    int count = 0;
    for (Node child = element.first_child(); child && count < 64; child = child.next_sibling())
        ++count;
    for (int index = -1; index <= count; ++index)
        Expect([&] { skin.GetChildByIndex(element, index); });
    // Each attribute is read both as a number and as a colour, whatever it is meant to hold.
    // ParseColor stands outside Expect, so an exception from it, even one with a skin error text,
    // would end the run.
    for (const pugi::xml_attribute attribute : element.attributes()) {
        Expect([&] { skin.Translated([&] { skin.GetIntAttribute(element, attribute.name()); }); });
        CSkinResources::ParseColor(attribute.value());
    }
    Expect([&] { skin.Translated([&] { CSkinResources::ReadPoint(element); }); });
    // The image folder is looked up inside the inner lambda, so a failure of that lookup passes
    // through Translated just as a failure of the read itself does.
    Expect([&] {
        CGraphicImagePoint point;
        skin.Translated(
            [&] { skin.ReadImagePoint(element, skin.GetScreenImageFolder(element), point); });
    });
    Expect([&] {
        CGraphicText text;
        skin.Translated([&] { CSkinResources::ReadTextSkin(element, text); });
    });
}

// The screens whose controls are read, with the flag that says they lie in
// the current skin.
constexpr std::array<std::pair<const char*, bool>, 4> ControlScreens{{
    {"lobbyscreen", true},
    {"cashierscreen", true},
    {"aboutscreen", false},
    {"tourskinmsgbox", false},
}};

// Each control reader, twice on the same controls: a window made again
// reads its controls again.
void ReadControls(const CSkinResources& skin) {
    for (const auto& entry : ControlScreens) {
        const std::string screen = entry.first;
        const bool inSkin = entry.second;
        // Made anew for each screen but outside the read loop, so the second round starts from
        // whatever the first one left in them, even when that read failed partway.
        CGraphicControl button;
        CGraphicListViewControl list;
        CGraphicStatusBarControl statusBar;
        for (int read = 0; read < 2; ++read) {
            Expect([&] { ReadControlSkin(skin, screen, inSkin, "btn", button, nullptr); });
            Expect([&] { ReadListViewSkin(skin, screen, inSkin, "lst", list, nullptr); });
            Expect(
                [&] { ReadStatusBarSkin(skin, screen, inSkin, "statusbar", statusBar, nullptr); });
        }
    }
}

// Each screen reader, and the tournament lobby's merge of its captions.
void ReadScreens(const CSkinResources& skin) {
    Expect([&] { skin.ReadLobbyScreen(); });
    Expect([&] { skin.ReadCashierScreen(); });
    // Each dialog is looked for in both places, though a document may hold it in one or in
    // neither; a failed lookup must still end in a skin error.
    for (const bool underRoot : {true, false}) {
        Expect([&] { skin.ReadDialogGraphics(underRoot, "aboutscreen"); });
        Expect([&] { skin.ReadDialogGraphics(underRoot, "tourskinmsgbox"); });
    }
    Expect([&] {
        const std::unique_ptr<CToursLobbyGraphics> lobby = skin.ReadTournamentLobbyScreen();
        // The order of these declarations matters: locals are destroyed in reverse, so the painter
        // ends before the image it paints on goes away.
        QImage canvas(4, 4, QImage::Format_ARGB32_Premultiplied);
        QPainter painter(&canvas);
        Controls::CPainterContext dc(painter);
        lobby->Draw(dc);
        // Drawn again on the same object, so this call meets any state that the first Draw
        // changed.
        lobby->Draw(dc);
    });
}

// Runs the whole set of readers over one skin. The callers come here even when Load failed, so
// everything below must also cope with a skin that is empty or only partly loaded; an empty root
// merely skips the walk.
void ReadEverything(CSkinResources& skin) {
    // Counts elements only; text, comments and processing instructions are passed over without
    // using up the bound of 2000.
    int elements = 0;
    // Depth first, in document order, with a bound on the work per input.
    for (Node node = skin.GetRoot(); node && elements < 2000;) {
        if (node.type() == pugi::node_element) {
            ReadElement(skin, node);
            ++elements;
        }
        // Children come before siblings. The walk moves one node variable and does not recurse, so
        // deeply nested input cannot exhaust the call stack.
        if (node.first_child()) {
            node = node.first_child();
            continue;
        }
        // At the end of a branch, climb until some ancestor has a next sibling. Above the document
        // node pugixml gives an empty node, which stops this loop and then the outer one.
        while (node && !node.next_sibling())
            node = node.parent();
        if (node)
            node = node.next_sibling();
    }
    // The seat count is a byte from the server.
    for (const int seats : {2, 6, 10, 255})
        Expect([&] { skin.ReadTableScreen(nullptr, seats); });
    ReadScreens(skin);
    ReadControls(skin);
    // Shared by all four calls, so each one after the first starts with what the earlier ones left
    // in it.
    std::string main;
    for (const int kind : {0, 1, 2, 3})
        Expect([&] { skin.LoadTextList(kind, main); });
    Expect([&] { skin.ReadSkinOption("appearance", "HandOverButtons"); });
    // From here on no call is wrapped in Expect: icons and sounds have to deal with unknown kinds
    // and absent files without throwing, because an exception would leave the fuzz target and end
    // the run.
    for (const int kind : {0, 1, 2})
        for (const bool small : {true, false})
            skin.LoadSkinIcon(kind, small);
    // The recording player: without an audio device there is nothing to hear.
    skin.SetSoundPlayer(std::make_unique<Platform::CRecordingSoundPlayer>());
    // The ids start below zero, so the lookup also gets a number that cannot be an index. The loop
    // after this one holds the sound at 8 and varies the action instead, again from -1.
    for (int id = -1; id <= 24; ++id)
        skin.PlaySkinSound(id, 0);
    for (int action = -1; action <= 16; ++action)
        skin.PlaySkinSound(8, action);
}

} // namespace

// The fuzzer calls this once, before the first input. It prepares the folder that all inputs share
// and then takes one full pass through load, read and release.
extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    // Must come before the application object, which chooses its platform plugin when it is
    // constructed. The last argument replaces a value already set in the environment.
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    // Made once and kept: Qt's platform, fonts and image readers allocate
    // their globals at first use.
    new QGuiApplication(*argc, *argv);
    // A writable array, because mkdtemp puts the name it chose in place of the X characters.
    char folder[] = "/tmp/fuzz_skin_resources.XXXXXX";
    if (!mkdtemp(folder))
        std::abort();
    Folder = std::string(folder) + "/";
    // These files stay for the whole run. The names in Pieces that begin with "missing" are never
    // created here, so those pieces take the path of a file that cannot be opened.
    QImage picture(2, 2, QImage::Format_ARGB32);
    picture.fill(0x80FF0000);
    picture.save(QString::fromStdString(Folder + "a.png"), "PNG");
    picture.save(QString::fromStdString(Folder + "a.ico"), "ICO");
    // The second card set: 4 rows of 14 cards.
    QImage set(28, 8, QImage::Format_ARGB32);
    // At 28 by 8 pixels, 14 columns and 4 rows make each card 2 by 2.
    set.fill(0x80FF0000);
    set.save(QString::fromStdString(Folder + "set.png"), "PNG");
    // Mixes both kinds of line ending and leaves the last line without one, so the list reader
    // meets all three cases.
    WriteFile("list.txt", "Canada\r\nChile\nPeru");
    // Registered after Folder was constructed, so at exit the handler runs before Folder is
    // destroyed and can still read the path.
    std::atexit([] { std::filesystem::remove_all(Folder); });
    WriteFile("Resources.xml", WarmUp);
    CSkinResources skin;
    // The same steps as for an input, so first-use allocations in load, read and release all
    // happen here. An ordinary skin error is let through and the pass goes on.
    Expect([&] { skin.Load(Folder); });
    ReadEverything(skin);
    skin.Release();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // There is no first byte to choose the mode by, so an empty input is left out.
    if (size == 0)
        return 0;
    // A single byte is enough: an odd one then writes an empty file, an even one a document with
    // nothing but its root.
    const std::string text = data[0] % 2
                                 ? std::string(reinterpret_cast<const char*>(data) + 1, size - 1)
                                 : Built(data + 1, size - 1);
    // Only this file changes between inputs; the pictures and the text list beside it stay as they
    // were set up.
    WriteFile("Resources.xml", text);
    // A new object for each input, so nothing loaded from one document can affect the next and a
    // failure can be repeated from its input alone.
    CSkinResources skin;
    Expect([&] { skin.Load(Folder); });
    ReadEverything(skin);
    // Called whether or not Load succeeded, and while the object still exists, so Release and then
    // the destructor both run on every input.
    skin.Release();
    return 0;
}
