/*
 * Produces the skin in one pass: pictures first, then icons, sounds and text lists, and the two
 * XML documents last. Everything goes through a single CSkinWriter, which turns relative paths
 * into files and collects their names. That collection is also working state, since ControlImages
 * consults it to avoid painting a shared picture twice, so the order of the steps matters. A
 * failed write throws out of Generate and leaves the files already written in place.
 */
#include "tools/skingen/SkinGenerator.h"

#include "tools/skingen/AvatarArt.h"
#include "tools/skingen/CardArt.h"
#include "tools/skingen/ChipArt.h"
#include "tools/skingen/ControlPictures.h"
#include "tools/skingen/IcoFile.h"
#include "tools/skingen/IconArt.h"
#include "tools/skingen/ResXml.h"
#include "tools/skingen/ResourcesXml.h"
#include "tools/skingen/SceneArt.h"
#include "tools/skingen/ScreenLayout.h"
#include "tools/skingen/SkinFiles.h"
#include "tools/skingen/SkinWriter.h"
#include "tools/skingen/SoundSynth.h"
#include "tools/skingen/TableGeometry.h"
#include "tools/skingen/TableTexts.h"
#include "tools/skingen/TextLists.h"
#include "tools/skingen/WidgetArt.h"
#include "tools/skingen/XmlHelpers.h"

#include <functional>
#include <map>

namespace SkinGen {

namespace {

using namespace WidgetArt;
using Geometry = CTableGeometry;

// The result is relative to the writer's root and is also the key under which the writer remembers
// the file. Lookups in Files() only match if they build the path the same way.
std::string ImagePath(const std::string& folder, const std::string& file) {
    return std::string(SkinFiles::Images) + "/" + folder + "/" + file;
}

void Backgrounds(CSkinWriter& writer) {
    // The map holds functions, not images, so a background is painted only when its turn comes and
    // is freed once written. The key doubles as the folder name under images.
    const std::map<std::string, std::function<QImage()>> backgrounds{
        {"lobby", SceneArt::Lobby},     {"tournlobby", SceneArt::TournamentLobby},
        {"cashier", SceneArt::Cashier}, {"table", SceneArt::Table},
        {"about", SceneArt::About},     {"msgbox", SceneArt::MessageBox},
        {"login", SceneArt::Login},
    };
    for (const auto& [folder, paint] : backgrounds)
        writer.Png(ImagePath(folder, "background.png"), paint());
}

// Several controls may name the same file in one folder. The first one met decides the picture,
// and later ones are skipped before paint() is called. Backgrounds are already recorded by then,
// so a control cannot replace a background.png.
void ControlImages(CSkinWriter& writer) {
    for (const auto& screen : Screens())
        for (const auto& control : screen.controls)
            for (const auto& picture : PicturesOf(control))
                if (!writer.Files().count(ImagePath(screen.folder, picture.file)))
                    writer.Png(ImagePath(screen.folder, picture.file), picture.paint());
    // These windows come second, so where one shares a folder and file name with a screen above,
    // the screen's picture stays.
    for (const auto& window : ResWindows())
        for (const auto& control : window.controls)
            for (const auto& picture : PicturesOf(control))
                if (!writer.Files().count(ImagePath(window.folder, picture.file)))
                    writer.Png(ImagePath(window.folder, picture.file), picture.paint());
    // No check here: a caption replaces an earlier picture of the same name.
    for (const auto& caption : TournamentCaptions())
        writer.Png(ImagePath("tournlobby", caption.file), CaptionBar(caption.size, caption.text));
}

// Writes the table pictures that are not looked up through a control. None of these writes checks
// Files(), so a name used here overrides the same name from ControlImages.
void TableImages(CSkinWriter& writer) {
    auto table = [](const std::string& file) { return ImagePath("table", file); };
    writer.Png(table("nothing.png"), SceneArt::Nothing());
    writer.Png(table("dealer.png"), DealerButton());
    writer.Png(table("congratulation.png"), Banner(CongratulationSize(), "Congratulations!"));
    writer.Png(table("logo.png"), SceneArt::FeltLogo());
    // Ranks and suits count from 0, giving 4 x 13 = 52 faces. CardImage and Face must receive the
    // same pair, or a file would show another card than its name says.
    for (int suit = 0; suit < 4; ++suit)
        for (int rank = 0; rank < 13; ++rank)
            writer.Png(table("cards/" + SkinFiles::CardImage(rank, suit)),
                       CardArt::Face(Geometry::CardSize, rank, suit));
    writer.Png(table("cards/back.png"), CardArt::Back(Geometry::CardSize));
    writer.Png(table("cards/second_set.png"), CardArt::SecondSet(Geometry::SmallCardSize));
    writer.Png(table("chips/chips.png"), ChipArt::Strip());
    writer.Png(table("chips/chip_shadow.png"), ChipArt::Shadow());
    // One picture for each seat count from 2 to 10, nine in all. A wider range of seat counts has
    // to be extended here too.
    for (int count = 2; count <= 10; ++count)
        writer.Png(table("seats/" + SkinFiles::SeatLayoutImage(count)),
                   SceneArt::SeatLayout(count));
    // Pairs a file name with its painter. The own_ time bars are painted exactly like the plain
    // ones but need files of their own, while the plates do differ between the two sets.
    const std::pair<const char*, std::function<QImage()>> players[] = {
        {"active", [] { return Plate(PlateKind::Active); }},
        {"folded", [] { return Plate(PlateKind::Folded); }},
        {"own_active", [] { return Plate(PlateKind::OwnActive); }},
        {"own_folded", [] { return Plate(PlateKind::OwnFolded); }},
        {"turn_mark", TurnMark},
        {"loadbar_bg", [] { return TimeBar(BarKind::Background); }},
        {"loadbar", [] { return TimeBar(BarKind::Running); }},
        {"own_loadbar_bg", [] { return TimeBar(BarKind::Background); }},
        {"own_loadbar", [] { return TimeBar(BarKind::Running); }},
        {"loadbar_disconnected", [] { return TimeBar(BarKind::Disconnected); }},
    };
    for (const auto& [name, paint] : players)
        writer.Png(table(std::string("players/") + name + ".png"), paint());
    writer.Png(table("avatars/na.png"), AvatarArt::NotAvailable());
    writer.Png(table("avatars/loading.png"), AvatarArt::Loading());
    // File numbers start at 1 but the painter counts from 0, so the picture numbered 1 comes from
    // Avatar(0, female). Both folders get AvatarCount pictures.
    for (bool female : {false, true})
        for (int number = 1; number <= AvatarArt::AvatarCount; ++number)
            writer.Png(table("avatars/" + SkinFiles::AvatarFolder(female) + "/" +
                             SkinFiles::AvatarImage(number)),
                       AvatarArt::Avatar(number - 1, female));
}

void Icons(CSkinWriter& writer) {
    using IconArt::Icon;
    // Each program icon holds three separately drawn sizes, 16, 32 and 48 pixels, in one .ico
    // file.
    const std::pair<const char*, Icon> programIcons[] = {{"client", Icon::Client},
                                                         {"loader", Icon::Loader}};
    for (const auto& [name, icon] : programIcons)
        writer.Bytes(
            std::string(SkinFiles::Icons) + "/" + name + ".ico",
            EncodeIco({IconArt::Draw(icon, 16), IconArt::Draw(icon, 32), IconArt::Draw(icon, 48)}));
    // These are drawn at 16 pixels only, so showing them larger means scaling them up.
    const std::pair<const char*, Icon> smallIcons[] = {{"sort_asc", Icon::SortAscending},
                                                       {"sort_desc", Icon::SortDescending},
                                                       {"status_good", Icon::Good},
                                                       {"status_bad", Icon::Bad},
                                                       {"status_unknown", Icon::Unknown}};
    for (const auto& [name, icon] : smallIcons)
        writer.Bytes(std::string(SkinFiles::Icons) + "/" + name + ".ico",
                     EncodeIco({IconArt::Draw(icon, 16)}));
}

void SoundsAndTexts(CSkinWriter& writer) {
    for (const auto& sound : Sounds()) {
        // Action sounds go to sounds/actions/, the rest directly into sounds/. The subfolder is
        // spelled out here as well as in SkinFiles::ActionSounds, so the two must change together.
        const std::string folder =
            std::string(SkinFiles::Sounds) + (sound.action ? "/actions/" : "/");
        writer.Bytes(folder + SkinFiles::SoundFile(sound.type), SynthesiseWav(sound.voices));
    }
    const std::string texts = SkinFiles::Texts;
    // fromStdString copies the bytes as they are, so the file keeps whatever encoding the list
    // text has.
    writer.Bytes(texts + "/countries.txt", QByteArray::fromStdString(ListFile(Countries())));
    writer.Bytes(texts + "/states.txt", QByteArray::fromStdString(ListFile(States())));
}

// Both documents lie directly in the skin's root, not in a subfolder. Each is built completely in
// memory before its file is opened.
void Documents(CSkinWriter& writer) {
    pugi::xml_document resources;
    CResourcesXml::Build(resources);
    writer.Bytes("Resources.xml", QByteArray::fromStdString(Xml::Text(resources)));
    pugi::xml_document res;
    CResXml::Build(res);
    writer.Bytes("res.xml", QByteArray::fromStdString(Xml::Text(res)));
}

} // namespace

// Returns a copy of the written paths, relative to folder, sorted and without duplicates. It has
// to be a copy because the writer ends with this call. Backgrounds must stay ahead of
// ControlImages, which skips names already taken.
std::set<std::string> CSkinGenerator::Generate(const std::string& folder) {
    CSkinWriter writer(folder);
    Backgrounds(writer);
    ControlImages(writer);
    TableImages(writer);
    Icons(writer);
    SoundsAndTexts(writer);
    Documents(writer);
    return writer.Files();
}

} // namespace SkinGen
