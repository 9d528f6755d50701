/*
 * Builds the skin's resource description as one XML tree, drawing places, texts, colours and file
 * names from the shared layout, geometry and art tables, so that it agrees with what other code
 * takes from them. Build sends each screen either under the root or into the skin. ScreenElement
 * writes the part common to all screens and ControlElement adds what depends on the control's
 * kind. TableScreen then extends the table's element with cards, chips, seats, players and
 * avatars. Sounds, text lists, icons and options follow under the root.
 */
#include "tools/skingen/ResourcesXml.h"

#include "tools/skingen/AvatarArt.h"
#include "tools/skingen/CardArt.h"
#include "tools/skingen/ChipArt.h"
#include "tools/skingen/ControlPictures.h"
#include "tools/skingen/Palette.h"
#include "tools/skingen/ScreenLayout.h"
#include "tools/skingen/SkinFiles.h"
#include "tools/skingen/SoundSynth.h"
#include "tools/skingen/TableGeometry.h"
#include "tools/skingen/TableTexts.h"
#include "tools/skingen/XmlHelpers.h"

namespace SkinGen {

namespace {

using namespace Xml;
using Geometry = CTableGeometry;

// Any value other than 1 and 2, 0 included, gives centre. Text boxes and controls both go through
// this mapping, so a change here moves both.
const char* AlignName(int align) {
    return align == 1 ? "LEFT" : align == 2 ? "RIGHT" : "CENTER";
}

void TextBox(pugi::xml_node node, const TextEntry& entry) {
    Box(node, entry.box);
    Set(node, "text", entry.text);
    Set(node, "align", AlignName(entry.align));
    Set(node, "valign", "CENTER");
    Font(node, entry.font, entry.color);
}

// The entry's name becomes the XML element name itself, so it has to be a valid one: no spaces and
// no leading digit. pugixml does not check this when it writes.
void ControlElement(pugi::xml_node controls, const ControlEntry& entry) {
    auto node = Child(controls, entry.name.c_str());
    Box(node, entry.box);
    if (!entry.text.empty())
        Set(node, "text", entry.text);
    Set(node, "align", AlignName(entry.align));
    // Vertical codes run 0 top, 1 centre, 2 bottom, so 0 is an edge here although the same number
    // means centre in AlignName.
    Set(node, "valign", entry.valign == 0 ? "TOP" : entry.valign == 2 ? "BOTTOM" : "CENTER");
    Font(node, entry.font, entry.color);
    // Each picture names its own attribute, so the order of the pictures does not matter here,
    // unlike in res.xml.
    for (const auto& picture : PicturesOf(entry))
        Set(node, picture.attribute.c_str(), picture.file);
    switch (entry.kind) {
    case ControlKind::List:
        Set(node, "iconsortasc", "sort_asc.ico");
        Set(node, "iconsortdesc", "sort_desc.ico");
        break;
    case ControlKind::StatusBar: {
        const char* panels[][2] = {{"caption1", "Lobby server:"}, {"caption2", "Game server:"}};
        for (auto& panel : panels) {
            auto child = Child(node, "panel");
            Set(child, "type", panel[0]);
            Set(child, "text", panel[1]);
        }
        for (const char* state : {"good", "bad", "unknown"}) {
            auto child = Child(node, "icon");
            Set(child, "type", state);
            Set(child, "icon", std::string("status_") + state + ".ico");
        }
        break;
    }
    case ControlKind::Rich:
        // The choice rests on the name, not on the kind: every rich control except "chatwindow"
        // receives the about box's text. A further rich control needs its own branch, or it will
        // show that text too.
        if (entry.name == "chatwindow") {
            const auto chat = TableChatColours();
            Set(node, "textcolor2", Colour(chat.dealer));
            Set(node, "textcolor3", Colour(chat.notice));
        } else {
            Set(node, "text", CResourcesXml::AboutText());
        }
        break;
    case ControlKind::ActionButton:
        Set(node, "capitalize", 0);
        // An action button carries one child per action it can stand for, in the order of the
        // entry's list.
        for (const auto& action : entry.actions)
            Set(Child(node, "action"), "type", action);
        break;
    default:
        break;
    }
}

// Returns the new element so that the caller can hang more parts on it, as TableScreen and the
// tournament lobby's captions do. Those parts become siblings of "controls", not children of it.
pugi::xml_node ScreenElement(pugi::xml_node parent, const ScreenEntry& screen) {
    auto node = Child(parent, screen.element.c_str());
    Set(node, "img", "background.png");
    Set(node, "icon", "client.ico");
    Resource(node, "img", screen.folder);
    auto controls = Child(node, "controls");
    // This font is set on the group, and ControlElement still writes a font for each control.
    Font(controls, {9, false}, Palette::Text);
    for (const auto& control : screen.controls)
        ControlElement(controls, control);
    return node;
}

void Cards(pugi::xml_node table) {
    auto cards = Child(table, "cards");
    Point(cards, Geometry::BoardTop);
    Set(cards, "tablecardspace", Geometry::BoardSpace);
    Set(cards, "downcardspace", Geometry::DownCardSpace);
    Set(cards, "upcardspace", Geometry::UpCardSpace);
    Set(cards, "markcombination", 1);
    Set(cards, "combinationalpha", 95);
    // One row of small cards per seat: the hidden ones too, so that ten
    // seats find room on the felt.
    Set(cards, "dividehidden", 0);
    Resource(cards, "img", "cards");
    // Writes 4 × 13 = 52 cards, suit by suit, with ranks 0 to 12. TypeName and CardImage get the
    // same rank and suit, which keeps each type tied to its own picture.
    for (int suit = 0; suit < 4; ++suit)
        for (int rank = 0; rank < 13; ++rank) {
            auto card = Child(cards, "card");
            Set(card, "type", CardArt::TypeName(rank, suit));
            Set(card, "img", SkinFiles::CardImage(rank, suit));
        }
    auto back = Child(cards, "card");
    Set(back, "type", "SHIRT");
    Set(back, "img", "back.png");
    auto second = Child(cards, "card");
    Set(second, "type", "SECSET");
    Set(second, "img", "second_set.png");
}

void Chips(pugi::xml_node table) {
    auto chips = Child(table, "chips");
    Font(chips, {7.5, true}, Palette::Text);
    auto pots = Child(chips, "pots");
    const auto positions = Geometry::Pots();
    // The count comes from the same list that yields the points below, so the two cannot drift
    // apart.
    Set(pots, "count", int(positions.size()));
    Set(pots, "align", "CENTER");
    for (const auto& position : positions)
        Point(Child(pots, "pot"), position);
    auto rack = Child(chips, "rack");
    // QRect::right() is the last column inside the rectangle, not the one after it. A board
    // starting at x 100 and 200 wide has right() 299, which puts the rack at 343.
    Point(rack, {Geometry::BoardRect().right() + 44, Geometry::BoardTop.y() + 40});
    Set(rack, "align", "CENTER");
}

void Seats(pugi::xml_node table) {
    auto seats = Child(table, "seats");
    Resource(seats, "img", "seats");
    // One config for each table size from 2 to 10, nine in all, holding 2 + 3 + … + 10 = 54 seats.
    // Avatars runs over the same sizes, so a change to this range has to be made there as well.
    for (int count = 2; count <= 10; ++count) {
        auto config = Child(seats, "config");
        Set(config, "numseats", count);
        Point(config, {0, 0});
        Set(config, "img", SkinFiles::SeatLayoutImage(count));
        const auto geometry = Geometry::Seats(count);
        for (int i = 0; i < count; ++i) {
            // Seats(count) must return at least count entries, since the index is not checked.
            const auto& seat = geometry[i];
            auto node = Child(config, "seat");
            // idx starts at 1, whereas the seat numbers that Avatars writes start at 0.
            Set(node, "idx", i + 1);
            Box(node, seat.block);
            for (const char* name : {"cards", "showncards", "owncards"}) {
                auto cards = Child(node, name);
                Point(cards, seat.cards);
                // A player's own cards share the point of the other two sets but get no align
                // attribute. The comparison needs the std::string, because comparing two char
                // pointers would compare addresses.
                if (std::string(name) != "owncards")
                    Set(cards, "align", "CENTER");
            }
            auto chips = Child(node, "chips");
            Point(chips, seat.chips);
            Set(chips, "align", "CENTER");
            Point(Child(node, "ownchips"), seat.chips);
            Point(Child(node, "avatar"), seat.avatar);
            Point(Child(node, "dealerbutton"), seat.dealer);
            Point(Child(node, "infoimg"), seat.plate);
            Point(Child(node, "owninfoimg"), seat.plate);
            Point(Child(node, "turnmark"), seat.turnMark);
        }
    }
}

void Players(pugi::xml_node table) {
    auto players = Child(table, "players");
    Resource(players, "img", "players");
    for (const char* name : {"active", "folded", "own_active", "own_folded", "turn_mark"})
        Set(Child(players, name), "img", std::string(name) + ".png");
    // All four bars take the same point, so a bar and its background start at the same corner.
    for (const char* name : {"loadbar_bg", "loadbar", "own_loadbar_bg", "own_loadbar"}) {
        auto bar = Child(players, name);
        Set(bar, "img", std::string(name) + ".png");
        Point(bar, PlateTexts().timeBar);
    }
    Set(Child(players, "loadbar_disconnected"), "img", "loadbar_disconnected.png");
    // The reference keeps the texts alive to the end of the function, even if PlateTexts() returns
    // by value, so the pointers in the loop below stay valid.
    const auto& texts = PlateTexts();
    for (const auto* entry : {&texts.nick, &texts.money, &texts.ownMoney, &texts.action}) {
        auto node = Child(players, entry->name.c_str());
        Font(node, entry->font, entry->color);
        Box(node, entry->box);
    }
    for (const auto& caption : StatusCaptions()) {
        auto node = Child(players, caption.element.c_str());
        Set(node, "textcolor", Colour(caption.color));
        Set(node, "text", caption.text);
    }
}

void Avatars(pugi::xml_node table) {
    auto avatars = Child(table, "avatars");
    Resource(avatars, "img", "avatars");
    Set(Child(avatars, "na_avatar"), "src", "na.png");
    Set(Child(avatars, "loading_avatar"), "src", "loading.png");
    for (bool female : {false, true})
        for (int number = 1; number <= AvatarArt::AvatarCount; ++number) {
            auto avatar = Child(avatars, "avatar");
            Set(avatar, "num", number);
            Set(avatar, "gender", female ? "F" : "M");
            Set(avatar, "path", SkinFiles::AvatarFolder(female));
            // The picture is listed for each seat of each table size, 54 entries per avatar,
            // although its name depends only on the avatar's number. The gender shows in the
            // folder set as "path" above.
            for (int count = 2; count <= 10; ++count) {
                auto seats = Child(avatar, "seats");
                Set(seats, "n", count);
                for (int seat = 0; seat < count; ++seat) {
                    auto img = Child(seats, "img");
                    Set(img, "n", seat);
                    Set(img, "src", SkinFiles::AvatarImage(number));
                }
            }
        }
}

void TableScreen(pugi::xml_node skin) {
    // The common screen part has to come first, because it creates the element to which everything
    // below is attached.
    auto table = ScreenElement(skin, Screen("tablescreen"));
    auto imagePoint = [&](const char* name, QPoint at, const char* file) {
        auto node = Child(table, name);
        Point(node, at);
        Set(node, "img", file);
    };
    imagePoint("table", {0, 0}, "nothing.png");
    // The offsets tie this point to the board: 12 left of the table's centre and 30 above the
    // board's top, so it moves along when the geometry changes.
    Point(Child(table, "widow"), {Geometry::Centre.x() - 12, Geometry::BoardTop.y() - 30});
    Set(Child(table, "dealerbutton"), "img", "dealer.png");
    imagePoint("congratulation", CongratulationPoint(), "congratulation.png");
    imagePoint("log", LogoPoint(), "logo.png");
    for (const auto& text : TableTexts())
        TextBox(Child(table, text.name.c_str()), text);
    Cards(table);
    Chips(table);
    Seats(table);
    Players(table);
    Avatars(table);
}

void Sounds(pugi::xml_node root) {
    auto sounds = Child(root, "sounds");
    // Starts as an empty handle and is filled at the first action sound. Without any action sound
    // no "actions" element is written, and later ones reuse the same element wherever they stand
    // in the list.
    auto actions = pugi::xml_node();
    // The qualifier is needed: inside this function a plain Sounds would find the function itself,
    // which hides the list of the same name.
    for (const auto& sound : SkinGen::Sounds()) {
        if (sound.action && !actions) {
            actions = Child(sounds, "actions");
            Resource(actions, "sound", SkinFiles::ActionSounds);
        }
        auto node = Child(sound.action ? actions : sounds, "sound");
        Set(node, "type", sound.type);
        Set(node, "sound", SkinFiles::SoundFile(sound.type));
    }
}

void Lists(pugi::xml_node root) {
    auto texts = Child(root, "texts");
    auto countries = Child(texts, "text");
    Set(countries, "type", "COUNTRIES");
    Set(countries, "main", "United States");
    Set(countries, "text", "countries.txt");
    auto states = Child(texts, "text");
    Set(states, "type", "STATES");
    Set(states, "text", "states.txt");
}

} // namespace

// In RTF the colour table's empty first entry is number 0, so \\cf1 picks the first colour spelled
// out, 226, 184, 87. Sizes count half points: \\fs20 is 10 points and \\fs18 is 9. The space after
// a control word ends it and is not shown; without it, \\b would run into the heading's first
// word. The opening brace is closed only at the very end.
std::string CResourcesXml::AboutText() {
    return "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 DejaVu Sans;}}"
           "{\\colortbl;\\red226\\green184\\blue87;\\red238\\green242\\blue246;"
           "\\red176\\green186\\blue198;}"
           "\\f0\\fs20\\cf1\\b Orbelle Poker\\b0\\par\\cf2\\fs18 "
           "A poker client for cash tables and tournaments, with as many tables open as you "
           "like.\\par\\par"
           "\\cf3 Play responsibly. Play money has no value and cannot be cashed out.\\par}";
}

// Appends to the document without clearing it, so it should be given an empty one; a second call
// would add a second root element.
void CResourcesXml::Build(pugi::xml_document& document) {
    auto root = document.append_child("skinresources");
    auto resources = Child(root, "resources");
    Set(resources, "path", "");
    Resource(resources, "img", SkinFiles::Images);
    Resource(resources, "icon", SkinFiles::Icons);
    Resource(resources, "sound", SkinFiles::Sounds);
    Resource(resources, "text", SkinFiles::Texts);
    auto skin = Child(Child(root, "skins"), "skin");
    Set(skin, "name", "default");
    for (const auto& screen : Screens()) {
        // This test comes first, so a screen marked underRoot gets only the common part, whatever
        // its element name is.
        if (screen.underRoot)
            ScreenElement(root, screen);
        else if (screen.element == "tablescreen")
            TableScreen(skin);
        else {
            auto node = ScreenElement(skin, screen);
            if (screen.element == "tournamentlobbyscreen")
                for (const auto& caption : TournamentCaptions()) {
                    // The captions sit directly under the screen's element, each with its own
                    // element name, point and picture.
                    auto child = Child(node, caption.element.c_str());
                    Point(child, caption.at);
                    Set(child, "img", caption.file);
                }
        }
    }
    Sounds(root);
    Lists(root);
    auto icons = Child(root, "icons");
    const std::pair<const char*, const char*> programIcons[] = {{"CLIENT", "client.ico"},
                                                                {"LOADER", "loader.ico"}};
    for (const auto& [kind, file] : programIcons) {
        auto icon = Child(icons, "icon");
        Set(icon, "type", kind);
        Set(icon, "icon", file);
    }
    auto option = Child(Child(Child(root, "options"), "appearance"), "option");
    Set(option, "name", "HandOverButtons");
    Set(option, "value", "true");
}

} // namespace SkinGen
